// StatisticsWriter: the record's two kinds of write, given to the ordered writes.
#include "statisticswriter.h"

StatisticsWriter::StatisticsWriter(StatisticsStore store, QObject *parent)
    : QObject(parent), store_(std::move(store))
{
}

void StatisticsWriter::Count(const pilkar::GameResult &result, QObject *context, Done done)
{
    writes_.Run([store = store_, result] { return store.Count(result); }, context, std::move(done));
}

void StatisticsWriter::Replace(const pilkar::Statistics &statistics, QObject *context, Done done)
{
    writes_.Run([store = store_, statistics] { return store.Replace(statistics); }, context,
                std::move(done));
}
