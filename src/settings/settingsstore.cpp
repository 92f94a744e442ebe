// SettingsStore: read through QSettings with fresh objects for every call, so one fault never
// sticks to the next call; written by replacing the whole file at once, under QSettings' lock.
#include "settingsstore.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>
#include <QThread>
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

// Whether the file holds every text already, so that nothing needs to be written.
bool FileHolds(const QString &file, const SettingsStore::Texts &texts)
{
    if (!QFileInfo(file).isFile())
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(Section);
    for (const auto &[key, text] : texts) {
        const QVariant value = settings.value(key);
        if (value.typeId() != QMetaType::QString || value.toString() != text)
            return false;
    }
    return true;
}

// The whole of `bytes` in a new file, on the disk before it returns.
bool WriteWhole(const QString &path, const QByteArray &bytes, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        *reason = file.errorString();
        // Closed before it is removed by name: removing an open QFile flushes it again first,
        // which fails the same way on a full disk and leaves the file.
        file.close();
        QFile::remove(path);
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        *reason = SystemReason(errno);
        return false;
    }
    return true;
}

bool SyncFile(const QString &path, QString *reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (!synced)
        *reason = SystemReason(errno);
    if (fd >= 0)
        ::close(fd);
    return synced;
}

// A stale lock left by a program that was killed is taken over; only a live writer is waited
// for.
bool Lock(QLockFile &lock, const QString &probePath, QString *reason)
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
    // QLockFile does not say why it could not make or fill its file. A file of the same size
    // in the same folder meets the same obstacle (a closed folder, a full disk) and says what
    // it is.
    if (!QFileInfo::exists(probePath) && !WriteWhole(probePath, QByteArray(64, '\n'), reason))
        return false;
    QFile::remove(probePath);
    *reason = QStringLiteral("the lock %1 cannot be made").arg(lock.fileName());
    return false;
}

// The lock that guards a stale lock's removal is a lock file too, and a kill can leave it
// behind: empty when the kill came right after it was made, or naming a program that is gone.
// Qt would wait half a minute before it takes over an empty one, and taking over one of a dead
// program makes yet another such lock beside it. So these go first, outright: those of a
// program that is gone, and those that are empty and older than a writer ever holds one. A
// live writer's is left alone.
// Without `wait`, an empty one young enough to be a writer's that is still filling it stays.
void RemoveDeadRemovalLocks(const QString &removalLock, bool wait = true)
{
    constexpr qint64 StaleMs = SettingsStore::LockWaitMs / 2;
    for (QString name = removalLock; QFileInfo::exists(name); name += QStringLiteral(".rmlock")) {
        qint64 pid = 0;
        QString host, application;
        if (QLockFile(name).getLockInfo(&pid, &host, &application)) {
            // Only a program of this machine can be seen to be gone.
            if (pid <= 0 || host != QSysInfo::machineHostName() || ::kill(pid_t(pid), 0) == 0 ||
                errno != ESRCH)
                break;
        } else {
            // An empty one is given what a writer could need to fill it, then taken as stale.
            const qint64 age = QFileInfo(name).lastModified().msecsTo(QDateTime::currentDateTime());
            if (age >= 0 && age < StaleMs) {
                if (!wait)
                    break;
                QThread::msleep(unsigned(StaleMs - age));
            }
            if (QLockFile(name).getLockInfo(&pid, &host, &application))
                break;
        }
        QFile::remove(name);
    }
}

void SyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Removes what a write made or a kill left in the folder of the write.
void RemoveWorkFolder(const QString &work)
{
    if (QFileInfo(work).isDir() && !QFileInfo(work).isSymLink())
        QDir(work).removeRecursively();
    else if (QFileInfo::exists(work) || QFileInfo(work).isSymLink())
        QFile::remove(work);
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

    // The write works in a folder beside the file, under QSettings' lock of the file. Both have
    // fixed names, so what a kill leaves behind (the folder, a stale lock, and the lock that
    // guards a stale lock's removal) is found and removed by the next write and never adds up.
    const QString work = target + QStringLiteral(".writing");
    QLockFile lock(fileName_ + QStringLiteral(".lock"));
    const QString removalLock = lock.fileName() + QStringLiteral(".rmlock");
    const bool leftovers = QFileInfo::exists(work) || QFileInfo::exists(lock.fileName()) ||
                           QFileInfo::exists(removalLock);
    // What is stored already needs no write: a file that holds the texts counts as stored
    // also where nothing may be written.
    if (!leftovers && FileHolds(target, texts))
        return {};

    std::error_code folderError;
    std::filesystem::create_directories(QFile::encodeName(info.absolutePath()).toStdString(),
                                        folderError);
    if (folderError)
        return Failed(QString::fromLocal8Bit(folderError.message()));
    QString reason;
    RemoveDeadRemovalLocks(removalLock);
    if (!Lock(lock, work, &reason))
        return Failed(reason);
    RemoveWorkFolder(work);
    // Another program may have written the file since it was looked at.
    if (FileHolds(target, texts))
        return {};

    QByteArray old;
    if (QFileInfo::exists(target)) {
        // Opened for writing as well: a file closed to writing is left alone.
        QFile file(target);
        if (!file.open(QIODevice::ReadWrite))
            return Failed(file.errorString());
        old = file.read(MaxFileSize + 1);
        if (old.size() > MaxFileSize)
            return Failed(QStringLiteral("it has grown beyond %1 KiB").arg(MaxFileSize / 1024));
    }

    if (::mkdir(QFile::encodeName(work).constData(), 0700) != 0)
        return Failed(SystemReason(errno));
    struct Cleanup
    {
        const QString &work;
        ~Cleanup() { RemoveWorkFolder(work); }
    } cleanup{work};

    // The new file is made by QSettings from a copy of the old one, so it is laid out exactly
    // as QSettings lays it out: the file is shared with the makers' other programs.
    const QString staged = work + QLatin1Char('/') + FileName;
    if (!WriteWhole(staged, old, &reason))
        return Failed(reason);
    {
        QSettings settings(staged, QSettings::IniFormat);
        settings.beginGroup(Section);
        for (const auto &[key, text] : texts)
            settings.setValue(key, text);
        settings.endGroup();
        settings.sync();
        // A FormatError only says that lines QSettings could not make sense of were dropped,
        // as they always were.
        if (settings.status() == QSettings::AccessError) {
            // QSettings gives no reason; a file of about the same size says what stood in its
            // way.
            if (WriteWhole(work + QStringLiteral("/probe"), QByteArray(old.size() + 1024, '\n'),
                           &reason))
                reason = QStringLiteral("%1 could not be written").arg(staged);
            return Failed(reason);
        }
    }
    if (info.exists())
        QFile::setPermissions(staged, QFileInfo(target).permissions());
    if (!SyncFile(staged, &reason))
        return Failed(reason);
    // The one moment the file changes: from all the old bytes to all the new ones.
    if (::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) != 0)
        return Failed(SystemReason(errno));
    SyncFolder(info.absolutePath());
    return {};
}

void SettingsStore::RemoveLeftovers() const
{
    if (fileName_.isEmpty())
        return;
    const QFileInfo link(fileName_);
    const QString work = (link.isSymLink() ? link.symLinkTarget() : fileName_) +
                         QStringLiteral(".writing");
    QLockFile lock(fileName_ + QStringLiteral(".lock"));
    const QString removalLock = lock.fileName() + QStringLiteral(".rmlock");
    if (!QFileInfo::exists(work) && !QFileInfo(work).isSymLink() &&
        !QFileInfo::exists(lock.fileName()) && !QFileInfo::exists(removalLock))
        return; // the usual start: nothing made, nothing touched
    RemoveDeadRemovalLocks(removalLock, false);
    // The work folder belongs to whoever holds the lock. A lock of a program that is gone is
    // taken over at once; an empty one only once it is older than a writer ever needs to fill
    // it, and a live writer's never.
    lock.setStaleLockTime(LockWaitMs / 2);
    if (!lock.tryLock(0))
        return;
    RemoveWorkFolder(work);
    lock.unlock();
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
