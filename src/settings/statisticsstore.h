// StatisticsStore: the player's record in a file of its own, $XDG_DATA_HOME/pilkar/statistics.ini,
// replaced whole at every write.
#pragma once

#include "game/statistics.h"
#include "settingsstore.h"

#include <QString>

class StatisticsStore
{
public:
    // What was found in the file.
    struct Loaded
    {
        pilkar::Statistics statistics; // empty unless the file held a record
        bool usable = true;            // false: a file is there that holds no record
        QString reason;                // why it is not used
    };

    // The user's file: $XDG_DATA_HOME/pilkar/statistics.ini when XDG_DATA_HOME is absolute, else
    // ~/.local/share/pilkar/statistics.ini, as the XDG rules ask.
    StatisticsStore();
    // Another file; the tests use it.
    explicit StatisticsStore(const QString &fileName);

    // The record, or none yet (no file); a damaged, foreign or oversized file is not used.
    Loaded Load() const;

    // Counts the finished game into the record the file holds now (another copy of the program
    // may have counted since) and writes the file whole, replacing it in one step: afterwards it
    // holds either the new record or, after a failure or a kill, the old one. A file that holds
    // no record is left as it is and the write fails. Nothing is written for a game that does
    // not count.
    SettingsStore::Outcome Count(const pilkar::GameResult &result) const;

    // Writes `statistics` whole, in one step, over whatever the file held: the player asked.
    SettingsStore::Outcome Replace(const pilkar::Statistics &statistics) const;

    const QString &fileName() const { return fileName_; }

    static QString UserDataFolder();

private:
    QString fileName_;
};
