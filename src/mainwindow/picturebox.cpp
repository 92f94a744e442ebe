// PictureBox: a click is a left-button release inside the box; the focus frame is drawn on top.
#include "picturebox.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::setFocusFrame(const QRect &frame)
{
    if (frame == focusFrame_)
        return;
    update(focusFrame_);
    focusFrame_ = frame;
    update(focusFrame_);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (focusFrame_.isEmpty())
        return;
    // Black, white, black: the frame stands out on the dark and on the light backgrounds alike.
    QPainter painter(this);
    QRect ring = focusFrame_;
    for (const QColor &colour :
         {QColor(Qt::black), QColor(Qt::white), QColor(Qt::white), QColor(Qt::black)}) {
        painter.setPen(colour);
        painter.drawRect(ring.adjusted(0, 0, -1, -1));
        ring.adjust(1, 1, -1, -1);
    }
}
