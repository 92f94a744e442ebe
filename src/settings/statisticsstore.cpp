// StatisticsStore: read with a size limit and checked line by line before use; written through
// QSaveFile, which fills a file beside it and renames it over the old one.
#include "statisticsstore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <unistd.h>

namespace {

SettingsStore::Outcome Failed(const QString &reason)
{
    return {false, reason};
}

// Puts the folder's entry for the renamed file on the disk too, since syncing a file does not
// cover its name. A folder that cannot be opened or synced is passed over: by then the new record
// is in place.
void SyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

// An unset, empty or relative XDG_DATA_HOME fails the absolute test and falls through to the home
// folder. Empty when there is no home either.
QString StatisticsStore::UserDataFolder()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(data))
        return data;
    const QString home = SettingsStore::UserHome();
    return home.isEmpty() ? QString() : home + QStringLiteral("/.local/share");
}

// Without a data folder the name stays empty, the mark Load and Replace test for; appending
// regardless would give "/pilkar/statistics.ini" at the root.
StatisticsStore::StatisticsStore()
    : StatisticsStore(UserDataFolder().isEmpty()
                          ? QString()
                          : UserDataFolder() + QStringLiteral("/pilkar/statistics.ini"))
{
}

StatisticsStore::StatisticsStore(const QString &fileName) : fileName_(fileName) {}

StatisticsStore::Loaded StatisticsStore::Load() const
{
    // Counts as usable, so Count goes on to Replace, which reports the missing home folder.
    if (fileName_.isEmpty())
        return {};
    const QFileInfo info(fileName_);
    // A dangling link does not "exist" but is still something there, so it goes on to the plain
    // file test and is refused.
    if (!info.exists() && !info.isSymLink())
        return {};
    if (!info.isFile())
        return {{}, false, QStringLiteral("it is not a plain file")};
    if (info.size() > qint64(pilkar::MaxStatisticsSize))
        return {{},
                false,
                QStringLiteral("it is larger than %1 bytes, which this program's file never is")
                    .arg(pilkar::MaxStatisticsSize)};
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, false, file.errorString()};
    // Read no further than a record can reach, whatever the file has grown to meanwhile.
    const QByteArray bytes = file.read(qint64(pilkar::MaxStatisticsSize) + 1);
    const auto statistics =
        pilkar::ReadStatistics(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!statistics)
        return {{}, false, QStringLiteral("it does not hold a record this program wrote")};
    return {*statistics, true, {}};
}

SettingsStore::Outcome StatisticsStore::Count(const pilkar::GameResult &result) const
{
    // The default Outcome has stored = true, so a game that does not count is reported as a
    // success.
    if (!pilkar::Counts(result.type))
        return {};
    Loaded loaded = Load();
    // Going on with the empty statistics would replace the unreadable file with a record of one
    // game.
    if (!loaded.usable)
        return Failed(loaded.reason + QStringLiteral("; it is left as it is"));
    pilkar::Count(loaded.statistics, result);
    return Replace(loaded.statistics);
}

SettingsStore::Outcome StatisticsStore::Replace(const pilkar::Statistics &statistics) const
{
    if (fileName_.isEmpty())
        return Failed(QStringLiteral("there is no home folder to keep the statistics in"));
    const QFileInfo info(fileName_);
    if (info.isDir())
        return Failed(QString::fromLocal8Bit(std::strerror(EISDIR)));
    if (!QDir().mkpath(info.absolutePath()))
        return Failed(QStringLiteral("the folder %1 cannot be made").arg(info.absolutePath()));
    const std::string text = pilkar::WriteStatistics(statistics);
    QSaveFile file(fileName_);
    // The rename is the one moment the file changes; without it nothing is written at all.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Failed(reason);
    }
    // flush only hands the bytes to the system. They must be on the disk before commit renames, or
    // a power cut could leave the new name on an incomplete file.
    if (::fsync(file.handle()) != 0) {
        // errno is read first, as cancelWriting may change it.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return Failed(reason);
    }
    if (!file.commit())
        return Failed(file.errorString());
    SyncFolder(info.absolutePath());
    return {};
}
