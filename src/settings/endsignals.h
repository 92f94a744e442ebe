// EndSignals: the signals that end a session (SIGTERM, SIGHUP, SIGINT) as a Qt signal.
#pragma once

#include <QObject>

class QSocketNotifier;

// While it lives, the three signals no longer kill the program: their handler only writes the
// signal's number into a pipe, and the event loop reports it by `received`, where any Qt call
// is safe. A logout, a closed terminal or Ctrl+C thus end the program the orderly way.
// One at a time.
class EndSignals : public QObject
{
    Q_OBJECT

public:
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override; // the former handlers are back

signals:
    void received(int signalNumber);

private:
    void Drain();

    QSocketNotifier *notifier_ = nullptr;
};
