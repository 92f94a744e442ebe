// The accessible interfaces of HelpWindow and ReadOnlyField, and the factory that hands them out.
#include "helpaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

namespace {

// Gives assistive technology its view of the two help widgets. The constructors of HelpWindow and
// ReadOnlyField install a factory, which Qt then asks by class name: the window gets the plain
// widget interface with a window role, the field gets this class. The text methods keep no state
// but read and move the line edit itself, so selection and cursor are those the user sees. Screen
// positions start from ReadOnlyField::characterRect and are mapped to global coordinates here.
class ReadOnlyFieldInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ReadOnlyFieldInterface(ReadOnlyField *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // No EditableTextInterface: there is nothing to insert, delete or replace.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // The role given to the constructor is still EditableText, so these flags are what says
        // that the text cannot be changed.
        state.readOnly = true;
        state.editable = false;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && field()->hasSelectedText()) {
            *startOffset = field()->selectionStart();
            *endOffset = *startOffset + field()->selectionLength();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // Offsets end before endOffset, while QLineEdit wants a length: 4 to 11 selects 7
        // characters from position 4.
        if (selectionIndex == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(field()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QRect local = field()->characterRect(offset);
        return QRect(field()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    // A line edit scrolls to keep its cursor in view, so moving the cursor brings the start into
    // sight.
    void scrollToSubstring(int startIndex, int) override { field()->setCursorPosition(startIndex); }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        // One plain run of text: no attributes anywhere.
        *startOffset = 0;
        *endOffset = characterCount();
        Q_UNUSED(offset);
        return {};
    }

private:
    ReadOnlyField *field() const { return static_cast<ReadOnlyField *>(widget()); }
};

// The names come from the meta-objects, so both classes need Q_OBJECT, and a renamed class needs
// its string changed here. Null leaves an object to Qt's other interfaces.
QAccessibleInterface *HelpInterfaces(const QString &className, QObject *object)
{
    if (className == QLatin1String("HelpWindow"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String("ReadOnlyField"))
        return new ReadOnlyFieldInterface(static_cast<ReadOnlyField *>(object));
    return nullptr;
}

void InstallFactory()
{
    // The initialiser runs once, at the first construction of either widget.
    static const bool installed = [] {
        QAccessible::installFactory(&HelpInterfaces);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

HelpWindow::HelpWindow(Qt::WindowFlags flags) : QWidget(nullptr, flags)
{
    InstallFactory();
}

ReadOnlyField::ReadOnlyField(const QString &text, QWidget *parent) : QLineEdit(text, parent)
{
    InstallFactory();
    setReadOnly(true);
}

QRect ReadOnlyField::characterRect(int offset) const
{
    // The cursor's place is the one position Qt tells; the others follow from the font.
    const QFontMetrics metrics = fontMetrics();
    const QString shown = text();
    offset = qBound(0, offset, int(shown.size()));
    const QRect cursor = cursorRect();
    // Steps back from the cursor to the start of the text, then forward to offset: with the cursor
    // at 5 and offset 2, minus five characters' width, plus two. Alignment and scrolling are
    // already in the cursor's place.
    const int left = cursor.center().x() - metrics.horizontalAdvance(shown.left(cursorPosition())) +
                     metrics.horizontalAdvance(shown.left(offset));
    // The offset just past the last character is allowed and has no width; at() must not be asked
    // for it.
    const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
    return QRect(left, cursor.center().y() - metrics.height() / 2, width, metrics.height());
}
