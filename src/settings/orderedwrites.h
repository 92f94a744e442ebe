// OrderedWrites: writes to the disk, one after another on a thread of their own, so that a disk
// slow to sync never holds up the window (or a screen reader asking it about the game), each
// answered back on the window's thread.
#pragma once

#include "settingsstore.h"

#include <functional>
#include <QObject>
#include <QThreadPool>

class OrderedWrites : public QObject
{
public:
    using Write = std::function<SettingsStore::Outcome()>;
    using Done = std::function<void(const SettingsStore::Outcome &)>;

    // `name` names the thread, for a debugger or `ps`.
    explicit OrderedWrites(const QString &name, QObject *parent = nullptr);
    // Waits for the writes given.
    ~OrderedWrites() override;

    // `write` runs after those given before it, and `done` is called on this object's thread
    // with its outcome once it has finished. `done` is not called when `context` has gone
    // meanwhile.
    void Run(Write write, QObject *context, Done done);

    // Waits until every write given so far has finished, and calls their `done` now.
    void Settle();

private:
    QThreadPool pool_;
};
