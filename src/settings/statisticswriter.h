// StatisticsWriter: the writes of the record, one after another on a thread of their own, so
// that a disk slow to sync never holds up the window (or a screen reader asking it about the
// game's last move).
#pragma once

#include "statisticsstore.h"

#include <functional>
#include <QObject>
#include <QThreadPool>

class StatisticsWriter : public QObject
{
    Q_OBJECT

public:
    using Done = std::function<void(const SettingsStore::Outcome &)>;

    explicit StatisticsWriter(StatisticsStore store, QObject *parent = nullptr);
    // Waits for the writes given: a game counted before the end is in the file.
    ~StatisticsWriter() override;

    // Each write runs after those given before it, and `done` is called on this object's thread
    // with its outcome once the file is on the disk, or the write failed. `done` is not called
    // when `context` has gone meanwhile.
    void Count(const pilkar::GameResult &result, QObject *context, Done done);
    void Replace(const pilkar::Statistics &statistics, QObject *context, Done done);

    const StatisticsStore &store() const { return store_; }

private:
    void Run(std::function<SettingsStore::Outcome()> write, QObject *context, Done done);

    const StatisticsStore store_;
    QThreadPool writes_;
};
