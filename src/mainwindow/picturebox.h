// A picture box: a label that shows a picture unscaled from its top-left corner and reports clicks.
#pragma once

#include <QLabel>

class PictureBox : public QLabel
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    // A focus frame drawn over the box's own picture, in the box's coordinates; an empty
    // rectangle draws none. The board background carries the frame around the element that
    // has the keyboard focus, so the element pictures themselves stay as designed.
    void setFocusFrame(const QRect &frame);
    QRect focusFrame() const { return focusFrame_; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect focusFrame_;
};
