// StatisticsWriter: a pool of one thread keeps the writes in the order they were given.
#include "statisticswriter.h"

#include <QPointer>

StatisticsWriter::StatisticsWriter(StatisticsStore store, QObject *parent)
    : QObject(parent), store_(std::move(store))
{
    writes_.setMaxThreadCount(1);
    writes_.setObjectName(QStringLiteral("StatisticsWrites"));
}

StatisticsWriter::~StatisticsWriter()
{
    writes_.waitForDone();
}

void StatisticsWriter::Count(const pilkar::GameResult &result, QObject *context, Done done)
{
    Run([store = store_, result] { return store.Count(result); }, context, std::move(done));
}

void StatisticsWriter::Replace(const pilkar::Statistics &statistics, QObject *context, Done done)
{
    Run([store = store_, statistics] { return store.Replace(statistics); }, context,
        std::move(done));
}

void StatisticsWriter::Run(std::function<SettingsStore::Outcome()> write, QObject *context,
                           Done done)
{
    // The answer comes back to this object, which outlives every write (its end waits for
    // them), and only there is `context` looked at: a QPointer is not for another thread.
    QPointer<QObject> receiver(context);
    writes_.start([this, write = std::move(write), receiver, done = std::move(done)] {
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
