// The filter of accessibility updates that keeps a field's selection from being told before
// or after its focus.
#include "fieldspeech.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>

namespace design {

namespace {

QPointer<QObject> &FocusTold()
{
    static QPointer<QObject> told;
    return told;
}

bool HoldsToldFocus(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    QObject *told = FocusTold();
    if (!widget || !told || !widget->hasFocus())
        return false;
    // A spin box's own line edit tells the selection of the spin box that took the focus.
    return widget == told ||
           (told->isWidgetType() && static_cast<QWidget *>(told)->isAncestorOf(widget));
}

void Update(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        FocusTold() = event->object();
    else if (event->type() == QAccessible::TextSelectionChanged && !HoldsToldFocus(event->object()))
        return;
    // Qt hands an event either to an installed handler or to the platform's bridge: the filter
    // steps aside for the moment it passes one on.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&Update);
}

} // namespace

void TellSelectionsAfterFocus()
{
    static const bool installed = [] {
        QAccessible::installUpdateHandler(&Update);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace design
