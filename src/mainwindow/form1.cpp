// Form1: the window's life - construction in the designed order, the view of the game state,
// the messages and the centring on screen.
#include "form1.h"

#include "boardaccess.h"
#include "boarddisplay.h"
#include "boardkeys.h"
#include "form1turns.h"
#include "language/languageswitch.h"
#include "styles/stylepictures.h"
#include "styles/styleselection.h"

#include <QAction>
#include <QMessageBox>
#include <QScreen>

Form1::Form1(const Options &options, QWidget *parent)
    : QMainWindow(parent),
      random_(options.seed ? pilkar::RandomSource(*options.seed) : pilkar::RandomSource()),
      pause_(options.reacting, options.drawingOnly), turns_(std::make_unique<Turns>(*this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Das Pilkar-Spiel"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    BuildControls();
    BuildMenu();
    BuildLogo();
    WireCommands();

    // Load: the start-up settings come first, then the window-start steps.
    settings_ = RunStartUp(store_, *this);
    WindowStart();
    ShowState();
}

// The icon is read when the window first comes up, not while it is built: at the first start
// the preferences dialog comes up first, and this window only once it is closed.
void Form1::showEvent(QShowEvent *event)
{
    if (!iconSet_) {
        iconSet_ = true;
        setWindowIcon(pilkar::ProgramIcon());
    }
    QMainWindow::showEvent(event);
}

// A dialog still open when the program ends has no parent to take it along.
Form1::~Form1()
{
    delete preferences_;
}

void Form1::ShowState()
{
    keys_->Follow();
    display_->Show(state_);
    access_->Show(state_, CheckedLanguage());
    keys_->Settle();
}

QAction *Form1::Action(const char *name) const
{
    const QString wanted = QLatin1String(name);
    for (QAction *a : findChildren<QAction *>())
        if (a->objectName() == wanted)
            return a;
    return nullptr;
}

pilkar::Language Form1::CheckedLanguage() const
{
    return language_->IsChecked(pilkar::Language::English) ? pilkar::Language::English
                                                           : pilkar::Language::German;
}

void Form1::CentreOnScreen()
{
    if (QScreen *s = screen())
        move(pos() + s->availableGeometry().center() - frameGeometry().center());
}

void Form1::ShowMessageBox(const QString &text, const QString &title)
{
    if (state_.quitting)
        return;
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, title, shown, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
