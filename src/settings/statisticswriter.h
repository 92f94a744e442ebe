// StatisticsWriter: the writes of the record, one after another on a thread of their own, so
// that a disk slow to sync never holds up the window (or a screen reader asking it about the
// game's last move).
#pragma once

#include "orderedwrites.h"
#include "statisticsstore.h"

#include <QObject>

class StatisticsWriter : public QObject
{
    Q_OBJECT

public:
    using Done = OrderedWrites::Done;

    // Its end waits for the writes given: a game counted before the end is in the file.
    explicit StatisticsWriter(StatisticsStore store, QObject *parent = nullptr);

    // Each write runs after those given before it, and `done` is called on this object's thread
    // with its outcome once the file is on the disk, or the write failed. `done` is not called
    // when `context` has gone meanwhile.
    void Count(const pilkar::GameResult &result, QObject *context, Done done);
    void Replace(const pilkar::Statistics &statistics, QObject *context, Done done);

    const StatisticsStore &store() const { return store_; }

private:
    const StatisticsStore store_;
    OrderedWrites writes_{QStringLiteral("StatisticsWrites")};
};
