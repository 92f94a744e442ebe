// LevelRecord: the difficulty level kept in the store as soon as it is chosen, so that an end
// that runs no shutdown (a kill, a lost X display) does not lose it.
#pragma once

#include "game/strategy.h"
#include "settingsstore.h"

#include <QObject>
#include <QString>
#include <QTimer>

class LevelRecord : public QObject
{
public:
    // `storedText` is the "Level" text the start-up read from `store`: what the store holds
    // until this record writes it. Checking that level at start is no choice and writes nothing.
    LevelRecord(const SettingsStore &store, const QString &storedText, QObject *parent = nullptr);

    // A level chosen from the menu. It is written once the event loop runs again, so never
    // inside the menu's own handling; choices made before then give one write, of the last.
    void Chosen(pilkar::Level level);

    // The end of the program, with the level checked then: written at once, and a write still
    // waiting is dropped. False when the write failed.
    bool Shutdown(pilkar::Level level);

private:
    // A level the store holds already (as this session last read or wrote it) is not written
    // again. A failed write is told on standard error and leaves the store as it was.
    bool Store(pilkar::Level level);

    SettingsStore store_;
    QString held_;
    pilkar::Level pending_ = pilkar::Level::Mittel;
    QTimer write_;
};
