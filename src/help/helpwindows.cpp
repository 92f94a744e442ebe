// HelpWindows: keeps at most one window of each kind and never leaves the main window disabled.
#include "helpwindows.h"

#include "design/windowbuilder.h"
#include "form2.h"
#include "hilfe.h"

#include <QWidget>
#include <QWindow>

HelpWindows::HelpWindows(QWidget *mainWindow, std::function<pilkar::Language()> language)
    : QObject(mainWindow), mainWindow_(mainWindow), language_(std::move(language))
{
}

HelpWindows::~HelpWindows()
{
    // The windows have no parent, so they go with the main window here. The information window
    // must not reach back into a main window that is being destroyed.
    if (form2_)
        form2_->disconnect(this);
    delete form2_.data();
    for (QPointer<QWidget> &window : rulesWindows_)
        delete window.data();
}

void HelpWindows::ShowHelp()
{
    const pilkar::Language language = language_();
    ShowRules(rulesWindows_[pilkar::Column(language)], language);
}

void HelpWindows::ShowRules(QPointer<QWidget> &window, pilkar::Language language)
{
    // A window closed a moment ago is hidden and waits for its deferred deletion: it counts as
    // gone.
    if (!window || window->isHidden()) {
        window = CreateHilfe(language, mainWindow_->windowIcon());
        window->setAttribute(Qt::WA_DeleteOnClose);
        // An open help window neither keeps the program running nor ends it when closed.
        window->setAttribute(Qt::WA_QuitOnClose, false);
        window->show();
        CentreOnScreen(window);
    } else {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->raise();
    window->activateWindow();
}

void HelpWindows::ShowInfo()
{
    // The menu cannot give this twice, since the main window is disabled meanwhile. A closed
    // window waiting for its deletion counts as gone, as with the help windows.
    if (form2_ && !form2_->isHidden()) {
        form2_->raise();
        form2_->activateWindow();
        return;
    }

    mainWindow_->setEnabled(false);
    // The language of this moment stays the window's language until it closes.
    const pilkar::Language language = language_();
    // No parent: Qt carries a disabled state down to child windows, so a child Form2 would lose
    // its OK whenever the main window is disabled again. The transient parent still keeps it
    // above the main window.
    Form2 *form2 = new Form2(language);
    form2->setWindowIcon(mainWindow_->windowIcon());
    form2_ = form2;
    form2->setAttribute(Qt::WA_QuitOnClose, false);
    // OK, Enter, Escape and a window manager's close all end in finished().
    connect(form2, &QDialog::finished, this, [this, form2] {
        mainWindow_->setEnabled(true);
        form2->deleteLater();
    });
    if (QWindow *mainHandle = mainWindow_->windowHandle()) {
        form2->winId();
        form2->windowHandle()->setTransientParent(mainHandle);
    }
    // Not modal: the disabled main window already takes no input, the help windows stay
    // readable, and no nested event loop stands between the program and its end.
    form2->show();
    CentreOnScreen(form2);
    // Enter and Escape must reach it at once: the main window, disabled, cannot take them.
    form2->raise();
    form2->activateWindow();
}

void HelpWindows::CentreOnScreen(QWidget *window) const
{
    // On the main window's screen, where the user asked for it.
    design::CentreOnScreen(window, mainWindow_->screen());
}
