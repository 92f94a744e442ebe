// CaptionFrame: an etched line around the frame, the caption drawn over a gap in it.
#include "form3frame.h"

#include <qdrawutil.h>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int CaptionLeft = 8; // where the caption's text starts, in line with the options
constexpr int CaptionGap = 2;  // the line stops this far before and after the caption

} // namespace

CaptionFrame::CaptionFrame(const QString &caption, QWidget *parent) : QGroupBox(caption, parent) {}

int CaptionFrame::LineY() const
{
    return fontMetrics().height() / 2;
}

QRect CaptionFrame::CaptionRect() const
{
    const QFontMetrics metrics = fontMetrics();
    return QRect(CaptionLeft - CaptionGap, 0, metrics.horizontalAdvance(title()) + 2 * CaptionGap,
                 metrics.height());
}

void CaptionFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Not the style's group box frame: styles such as Fusion move that one down below a caption
    // of their own.
    qDrawShadeRect(&painter, rect().adjusted(0, LineY(), 0, 0), palette(), true, 1, 0);
    if (title().isEmpty())
        return;
    const QRect caption = CaptionRect();
    painter.fillRect(caption, palette().brush(backgroundRole()));
    style()->drawItemText(&painter, caption, Qt::AlignCenter, palette(), isEnabled(), title(),
                          foregroundRole());
}

QWidget *CaptionFrameWidget(const design::Row &, QWidget *parent)
{
    return new CaptionFrame(QString(), parent);
}
