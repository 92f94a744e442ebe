// A voice for the screen reader: a widget that is an accessible notification only, which says
// each text it is given once, without drawing anything or taking the focus.
#pragma once

#include <QTimer>
#include <QWidget>
#include <vector>

class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Says `text` as soon as the event loop runs. A screen reader speaks a notification when it
    // is shown, so each text shows one afresh and the same text twice is said twice. Texts said
    // in one pass of the event loop are said together in one utterance: a screen reader reads a
    // notification's text when it gets to the event, and of two shown in the same pass it would
    // read only the second. An empty text says nothing.
    //
    // For the same reason the texts take turns among a few notifications (this one first and
    // its twins beside it): a screen reader that falls behind, on a busy machine, still finds
    // each earlier text on its own notification instead of the newest one twice.
    void Say(const QString &text);
    // The text said last, by whichever of the notifications.
    QString text() const { return text_; }
    // What this notification says: its accessible name.
    QString spoken() const { return spoken_; }

signals:
    // The notification was shown with `text`: it is being said.
    void said(const QString &text);

private:
    struct Twin
    {
    };
    Announcer(QWidget *parent, Twin);
    void Show();

    QString text_;
    QString spoken_;
    QStringList pending_;
    QTimer show_;
    std::vector<Announcer *> voices_; // this one and its twins, in turn
    std::size_t next_ = 0;
};
