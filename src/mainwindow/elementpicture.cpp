// ElementPicture and the accessible interfaces of the board: the elements as check boxes that a
// screen reader can also toggle, and the board frame as a group.
#include "elementpicture.h"

#include <QAccessibleWidget>

namespace {

class ElementAccessible : public QAccessibleWidget
{
public:
    explicit ElementAccessible(ElementPicture *element)
        : QAccessibleWidget(element, QAccessible::CheckBox)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = static_cast<ElementPicture *>(widget())->marked();
        return s;
    }

    // Toggling from assistive technology is a click on the picture, with the click's rules.
    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << toggleAction();
    }
    void doAction(const QString &actionName) override
    {
        if (actionName == toggleAction())
            emit static_cast<ElementPicture *>(widget())->clicked();
        else
            QAccessibleWidget::doAction(actionName);
    }
    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == toggleAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }
};

QAccessibleInterface *BoardFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ElementPicture"))
        return new ElementAccessible(static_cast<ElementPicture *>(object));
    // A plain frame is a "border" to Qt; the board frame groups the elements.
    if (className == QLatin1String("QFrame") && object->objectName() == QLatin1String("GameFrame"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    return nullptr;
}

} // namespace

ElementPicture::ElementPicture(pilkar::Cell cell, QWidget *parent) : PictureBox(parent), cell_(cell)
{
    InstallBoardAccessibility();
}

void ElementPicture::setMarked(bool marked)
{
    if (marked == marked_)
        return;
    marked_ = marked;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void InstallBoardAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
