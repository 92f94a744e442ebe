// A voice for the screen reader: a widget that is an accessible notification only, which says
// each text it is given once, without drawing anything or taking the focus.
#pragma once

#include <QTimer>
#include <QWidget>

class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Says `text` as soon as the event loop runs. A screen reader speaks a notification when it
    // is shown, so each text shows it afresh and the same text twice is said twice. Texts said in
    // one pass of the event loop are said together in one utterance: a screen reader reads a
    // notification's text when it gets to the event, and of two shown in the same pass it would
    // read only the second. An empty text says nothing.
    void Say(const QString &text);
    // The text said last; a screen reader reads it as the notification's name.
    QString text() const { return text_; }

signals:
    // The notification was shown with `text`: it is being said.
    void said(const QString &text);

private:
    void Show();

    QString text_;
    QStringList pending_;
    QTimer show_;
};
