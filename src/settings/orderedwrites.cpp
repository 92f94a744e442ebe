// OrderedWrites: a pool of one thread keeps the writes in the order they were given.
#include "orderedwrites.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

OrderedWrites::OrderedWrites(const QString &name, QObject *parent) : QObject(parent)
{
    pool_.setMaxThreadCount(1);
    pool_.setObjectName(name);
}

OrderedWrites::~OrderedWrites()
{
    pool_.waitForDone();
}

void OrderedWrites::Run(Write write, QObject *context, Done done)
{
    // The answer comes back to this object, which outlives every write (its end waits for
    // them), and only there is `context` looked at: a QPointer is not for another thread.
    QPointer<QObject> receiver(context);
    pool_.start([this, write = std::move(write), receiver, done = std::move(done)] {
        const SettingsStore::Outcome outcome = write();
        QMetaObject::invokeMethod(
            this,
            [receiver, done, outcome] {
                if (receiver)
                    done(outcome);
            },
            Qt::QueuedConnection);
    });
}

void OrderedWrites::Settle()
{
    pool_.waitForDone();
    // The answers wait in this object's queue; only they are taken from it.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}
