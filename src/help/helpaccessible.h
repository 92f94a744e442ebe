// The help and information windows' widgets whose accessibility Qt's own interfaces get wrong:
// the help window's top level and the information window's read-only fields.
#pragma once

#include <QLineEdit>
#include <QRect>
#include <QWidget>

// A top-level window that assistive technology sees as a window. Qt exposes a plain QWidget as a
// client area, which the AT-SPI bridge reports as a "filler".
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(Qt::WindowFlags flags);
};

// A one-line field that can be selected and copied from but never changed. Qt's own line edit
// interface reports it editable and offers editing even when the field is read-only; this one
// is exposed read-only, with its text readable and selectable and nothing to edit.
class ReadOnlyField : public QLineEdit
{
    Q_OBJECT

public:
    explicit ReadOnlyField(const QString &text, QWidget *parent = nullptr);

    // Where the character at offset is drawn, in the field's own coordinates.
    QRect characterRect(int offset) const;
};
