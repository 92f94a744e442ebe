// A picture box: a label that shows a picture unscaled from its top-left corner and reports clicks.
#pragma once

#include <QLabel>

class PictureBox : public QLabel
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
