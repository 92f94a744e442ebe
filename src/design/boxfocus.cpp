// The filter on a window's activation that gives the keyboard back to the box blocking it.
#include "boxfocus.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace design {

namespace {

// The box that holds `window`: the modal one, or the shown window kept above it.
QWidget *BoxOf(QWidget *window)
{
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window)
        return modal;
    const QWindow *handle = window->windowHandle();
    for (QWidget *other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && other->isEnabled() && other->windowHandle() &&
            other->windowHandle()->transientParent() == handle)
            return other;
    return nullptr;
}

bool Blocked(const QWidget *window)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return !window->isEnabled() || (modal && modal != window);
}

class ActivationFilter : public QObject
{
public:
    explicit ActivationFilter(QWidget *window) : QObject(window), window_(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::ActivationChange &&
            window_->isActiveWindow() && Blocked(window_))
            // After the window manager is done with the click that activated the window.
            QTimer::singleShot(0, this, [this] {
                if (!window_ || !window_->isActiveWindow() || !Blocked(window_))
                    return;
                if (QWidget *box = BoxOf(window_)) {
                    box->raise();
                    box->activateWindow();
                }
            });
        return false;
    }

private:
    QPointer<QWidget> window_;
};

} // namespace

void HandActivationToBoxes(QWidget *window)
{
    window->installEventFilter(new ActivationFilter(window));
}

} // namespace design
