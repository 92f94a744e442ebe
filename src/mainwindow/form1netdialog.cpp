// Form1 opens the network game's dialog: this window waits disabled until it closes.
#include "form1.h"

#include "network/form5.h"
#include "settings/networksettings.h"

#include <QWindow>

void Form1::OpenNetworkDialog()
{
    if (quitting())
        return;
    // Its menu entry lies in this window, which is disabled while the dialog is open.
    if (networkDialog_ && !networkDialog_->isHidden()) {
        networkDialog_->raise();
        networkDialog_->activateWindow();
        return;
    }
    // Whatever network game is under way ends here; the peer is told.
    EndNetworkGame();
    setEnabled(false);

    // The preferences as stored now, checked: the name others see and the port to offer on.
    const pilkar::NetworkSettings settings = pilkar::ReadNetworkSettings(store_);
    // No parent, as with the information window: a child would be disabled with this window.
    auto *dialog = new Form5(networkGame(), announcer(), {settings.name, settings.port},
                             session().language);
    networkDialog_ = dialog;
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
    // A started game, Abbrechen, Escape and a window manager's close all end here.
    connect(dialog, &QDialog::finished, this, [this] { setEnabled(true); });
    if (QWindow *handle = windowHandle()) {
        dialog->winId();
        dialog->windowHandle()->setTransientParent(handle);
    }
    dialog->show();
    dialog->CentreOnScreen(screen());
    dialog->raise();
    dialog->activateWindow();
}
