// SettingsStore: read through QSettings with fresh objects for every call, so one fault never
// sticks to the next call; written by replacing the whole file under QSettings' own lock.
#include "settingsstore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

const QString Section = QStringLiteral("PilkarSpiel");
const QString FileName = QStringLiteral("TolvaneSoft.ini");

SettingsStore::Outcome Failed(const QString &reason)
{
    return {false, reason};
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString PasswordFileHome()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < 1024 * 1024)
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir)
        return {};
    const QString home = QFile::decodeName(found->pw_dir);
    return QDir::isAbsolutePath(home) ? home : QString();
}

// The file as the texts make it, laid out by QSettings itself: the file is shared with the
// makers' other programs, which read it with QSettings. QSettings writes only files of its own,
// so it works on a copy in a private temporary folder.
bool Merge(const QByteArray &old, const SettingsStore::Texts &texts, QByteArray *merged,
           QString *reason)
{
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        *reason = QStringLiteral("%1: %2").arg(QDir::tempPath(), folder.errorString());
        return false;
    }
    const QString copy = folder.filePath(FileName);
    {
        QFile file(copy);
        if (!file.open(QIODevice::WriteOnly) || file.write(old) != old.size() || !file.flush()) {
            *reason = QStringLiteral("%1: %2").arg(copy, file.errorString());
            return false;
        }
    }
    {
        QSettings settings(copy, QSettings::IniFormat);
        settings.beginGroup(Section);
        for (const auto &[key, text] : texts)
            settings.setValue(key, text);
        settings.endGroup();
        settings.sync();
        // A FormatError only says that lines QSettings could not make sense of were dropped,
        // as they always were.
        if (settings.status() == QSettings::AccessError) {
            *reason = QStringLiteral("%1 could not be written").arg(copy);
            return false;
        }
    }
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("%1: %2").arg(copy, file.errorString());
        return false;
    }
    *merged = file.readAll();
    return true;
}

// A stale lock left by a program that was killed is taken over; only a live writer is waited
// for.
bool Lock(QLockFile &lock, const QString &spare, const QByteArray &bytes, QString *reason)
{
    // A lock whose owner cannot be told (a kill between making the lock file and filling it
    // leaves it empty) counts as stale after a second rather than half a minute: no writer of
    // this small file holds the lock for that long.
    lock.setStaleLockTime(SettingsStore::LockWaitMs / 2);
    if (lock.tryLock(SettingsStore::LockWaitMs))
        return true;
    if (lock.error() == QLockFile::LockFailedError) {
        *reason = QStringLiteral("another program is writing the file (its lock %1 stays)")
                      .arg(lock.fileName());
        return false;
    }
    // QLockFile does not say why it could not make or fill its file. Writing the spare file in
    // the same folder meets the same obstacle (a closed folder, a full disk) and says what it is.
    // A spare file there now is a leftover: no writer holds the lock.
    QFile probe(spare);
    const bool written = probe.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         probe.write(bytes) == bytes.size() && probe.flush();
    *reason = probe.errorString();
    // By its name: removing an open QFile first flushes it again, which fails on a full disk.
    if (probe.isOpen()) {
        probe.close();
        QFile::remove(spare);
    }
    if (!written)
        return false;
    *reason = QStringLiteral("the lock %1 cannot be made").arg(lock.fileName());
    return false;
}

void SyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes the spare file whole, then renames it over the file: the rename is the one moment
// the file changes, from the old bytes to the new ones.
SettingsStore::Outcome Replace(const QString &target, const QString &spare, const QByteArray &bytes,
                               const QFileInfo &old)
{
    QFile out(spare);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Failed(out.errorString());
    if (old.exists())
        out.setPermissions(old.permissions());
    const bool written = out.write(bytes) == bytes.size() && out.flush();
    const int syncError = written && ::fsync(out.handle()) != 0 ? errno : 0;
    if (!written || syncError) {
        const QString reason = written ? SystemReason(syncError) : out.errorString();
        out.close();
        QFile::remove(spare);
        return Failed(reason);
    }
    out.close();
    if (::rename(QFile::encodeName(spare).constData(), QFile::encodeName(target).constData()) !=
        0) {
        const int error = errno;
        QFile::remove(spare);
        return Failed(SystemReason(error));
    }
    SyncFolder(QFileInfo(target).absolutePath());
    return {};
}

} // namespace

QString SettingsStore::UserHome()
{
    const QString home = qEnvironmentVariable("HOME");
    return QDir::isAbsolutePath(home) ? home : PasswordFileHome();
}

QString SettingsStore::UserConfigFolder()
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(config))
        return config;
    const QString home = UserHome();
    return home.isEmpty() ? QString() : home + QStringLiteral("/.config");
}

SettingsStore::SettingsStore()
    : SettingsStore(UserConfigFolder().isEmpty() ? QString()
                                                 : UserConfigFolder() + QLatin1Char('/') + FileName)
{
}

SettingsStore::SettingsStore(const QString &fileName) : fileName_(fileName) {}

bool SettingsStore::Usable() const
{
    // Checked before QSettings reads anything: it would read and parse a file of any size.
    const QFileInfo info(fileName_);
    return !fileName_.isEmpty() &&
           (!info.exists() || (info.isFile() && info.size() <= MaxFileSize));
}

QString SettingsStore::ReadSetting(const QString &key) const
{
    if (!Usable())
        return {};
    // A file that cannot be read gives no value; of a file with lines QSettings cannot make
    // sense of, the lines it can read count.
    QSettings settings(fileName_, QSettings::IniFormat);
    settings.beginGroup(Section);
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

SettingsStore::Outcome SettingsStore::WriteSettings(const Texts &texts) const
{
    if (fileName_.isEmpty())
        return Failed(QStringLiteral("there is no home folder to keep the settings in"));

    // A link to the file, as some keep their settings, is followed; QSettings does the same.
    const QFileInfo link(fileName_);
    const QString target = link.isSymLink() ? link.symLinkTarget() : fileName_;
    const QFileInfo info(target);
    if (info.exists()) {
        if (info.isDir())
            return Failed(SystemReason(EISDIR));
        if (!info.isFile())
            return Failed(QStringLiteral("it is not a plain file"));
        if (info.size() > MaxFileSize)
            return Failed(QStringLiteral("it is larger than %1 KiB, which this program's file "
                                         "never is")
                              .arg(MaxFileSize / 1024));
    }
    // What an earlier write that was cut off by a kill left behind: the spare file, which the
    // next write reuses, and the stale lock, which the next lock takes over and removes.
    const QString spare = target + QStringLiteral(".new");
    QLockFile lock(fileName_ + QStringLiteral(".lock"));

    std::error_code folderError;
    std::filesystem::create_directories(QFile::encodeName(info.absolutePath()).toStdString(),
                                        folderError);
    if (folderError)
        return Failed(QString::fromLocal8Bit(folderError.message()));

    // Read and merged first without the lock: what is stored already needs no write, so a file
    // that holds the texts counts as stored also where nothing may be written.
    const auto readOld = [&](QByteArray *old) -> Outcome {
        old->clear();
        if (!QFileInfo::exists(target))
            return {};
        // Opened for writing as well: a file closed to writing is left alone, as before.
        QFile file(target);
        if (!file.open(QIODevice::ReadWrite))
            return Failed(file.errorString());
        *old = file.read(MaxFileSize + 1);
        if (old->size() > MaxFileSize)
            return Failed(QStringLiteral("it has grown beyond %1 KiB").arg(MaxFileSize / 1024));
        return {};
    };
    QByteArray old;
    QByteArray merged;
    QString reason;
    if (Outcome read = readOld(&old); !read)
        return read;
    if (!Merge(old, texts, &merged, &reason))
        return Failed(reason);
    // QLockFile guards the removal of a stale lock with a lock of its own.
    const QString removalLock = lock.fileName() + QStringLiteral(".rmlock");
    const bool leftovers = QFileInfo::exists(spare) || QFileInfo::exists(lock.fileName()) ||
                           QFileInfo::exists(removalLock);
    if (merged == old && QFileInfo::exists(target) && !leftovers)
        return {};

    if (!Lock(lock, spare, merged, &reason))
        return Failed(reason);
    // A kill while a stale lock was being removed leaves the removal's lock, which nothing
    // else would take away: taken over (being stale) and let go, it is gone.
    if (QFileInfo::exists(removalLock)) {
        QLockFile removal(removalLock);
        if (removal.tryLock(0))
            removal.unlock();
    }
    // Another program may have written the file since it was read.
    QByteArray current;
    if (Outcome read = readOld(&current); !read)
        return read;
    if (current != old && !Merge(current, texts, &merged, &reason))
        return Failed(reason);
    old = current;
    if (merged == old && QFileInfo::exists(target)) {
        QFile::remove(spare);
        return {};
    }
    return Replace(target, spare, merged, QFileInfo(target));
}

bool SettingsStore::WriteSettingOrComplain(const QString &key, const QString &text) const
{
    const Outcome outcome = WriteSettings({{key, text}});
    if (!outcome)
        std::fprintf(
            stderr, "pilkar: %s=%s was not saved in %s: %s\n", qPrintable(key), qPrintable(text),
            qPrintable(fileName_.isEmpty() ? QStringLiteral("the settings file") : fileName_),
            qPrintable(outcome.reason));
    return outcome.stored;
}
