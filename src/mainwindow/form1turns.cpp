// Form1::Turns: the window's side of a move - show the state, pause, ask the menus, tell the end.
#include "form1turns.h"

#include <QCoreApplication>

void Form1::Turns::ShowState()
{
    form_.ShowState();
}

void Form1::Turns::Pause()
{
    form_.pause_.Run(form_.state_.quitting);
}

void Form1::Turns::ProcessEvents()
{
    QCoreApplication::processEvents();
}

void Form1::Turns::ShowMessage(const pilkar::EndMessage &message)
{
    form_.ShowMessageBox(QString::fromUtf8(message.text), QString::fromUtf8(message.title));
}

pilkar::Level Form1::Turns::CheckedLevel() const
{
    return form_.CheckedLevel();
}

pilkar::Language Form1::Turns::CheckedLanguage() const
{
    return form_.CheckedLanguage();
}
