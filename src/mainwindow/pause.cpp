// Pause: two nested event loops, each ended by a timer on the monotonic clock, so a pause across
// midnight or a change of the wall clock ends on time and nothing spins while it waits.
#include "pause.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

void RunEventsFor(Pause::Duration duration, QEventLoop::ProcessEventsFlags flags)
{
    if (duration.count() <= 0)
        return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(duration);
    loop.exec(flags);
}

} // namespace

void Pause::Run(const bool &quitting) const
{
    // Clicks and commands given now run at once, nested inside the pause.
    QCoreApplication::processEvents();
    if (quitting)
        return;
    RunEventsFor(reacting_, QEventLoop::AllEvents);
    if (quitting)
        return;
    // Timers and repaints go on; clicks, keys and commands wait until the pause is over.
    RunEventsFor(drawingOnly_, QEventLoop::ExcludeUserInputEvents);
}
