// LevelRecord: the difficulty level kept in the store as soon as it is chosen, so that an end
// that runs no shutdown (a kill, a lost X display) does not lose it.
#pragma once

#include "game/strategy.h"
#include "orderedwrites.h"
#include "settingsstore.h"

#include <QObject>
#include <QString>
#include <QTimer>

class LevelRecord : public QObject
{
public:
    // `storedText` is the "Level" text the start-up read from `store`: what the store holds
    // until this record writes it. Checking that level at start is no choice and writes nothing.
    // Its end waits for the writes given.
    LevelRecord(const SettingsStore &store, const QString &storedText, QObject *parent = nullptr);

    // A level chosen from the menu. It is given to a thread of its own once the event loop runs
    // again, so never inside the menu's own handling, and a disk slow to sync never holds up the
    // window; choices made before then give one write, of the last.
    void Chosen(pilkar::Level level);

    // The end of the program, with the level checked then: a write still waiting for the event
    // loop is dropped, those given are finished, and the level is written at once unless the
    // store holds it already. False when the write failed.
    bool Shutdown(pilkar::Level level);

    // Waits until every write given so far is finished and taken into account.
    void Settle();

private:
    // Gives the level to the writes, unless the store holds it already or a write of it is
    // under way.
    void Give(pilkar::Level level);
    // The answer of a write, on this object's thread.
    void Written(const QString &text, bool stored);
    // A level the store holds already (as this session last read or wrote it) is not written
    // again. A failed write is told on standard error and leaves the store as it was.
    bool Store(pilkar::Level level);

    SettingsStore store_;
    QString held_;  // what the store holds, as far as this session knows
    QString given_; // the text of the last write given, or held_ when none is under way
    pilkar::Level pending_ = pilkar::Level::Mittel;
    QTimer write_;
    OrderedWrites writes_{QStringLiteral("LevelWrites")};
};
