// The frames of the preferences dialog: a line around the options with the caption in it.
#pragma once

#include "design/windowbuilder.h"

#include <QGroupBox>

// Drawn as the dialog's design means a frame: the caption stands in the top line, near its
// left end, and the whole widget, from its outer top-left corner, is the frame's own area, so
// the controls lie at their designed places inside it. (A QGroupBox of most styles puts the
// caption above the line and the line lower, where it crosses the first option.)
class CaptionFrame : public QGroupBox
{
    Q_OBJECT

public:
    explicit CaptionFrame(const QString &caption, QWidget *parent = nullptr);

    // The top line's height in the widget: the caption's middle.
    int LineY() const;
    // Where the caption is drawn, the gap it leaves in the line included.
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The frame as a design table makes it; the builder gives it its caption.
QWidget *CaptionFrameWidget(const design::Row &row, QWidget *parent);
