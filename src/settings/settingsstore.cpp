// SettingsStore over QSettings: fresh for every call, so one fault never sticks to the next call.
#include "settingsstore.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString Section = QStringLiteral("PilkarSpiel");

} // namespace

SettingsStore::SettingsStore()
    : SettingsStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                    QStringLiteral("/TolvaneSoft.ini"))
{
}

SettingsStore::SettingsStore(const QString &fileName) : fileName_(fileName) {}

bool SettingsStore::Usable() const
{
    // Checked before QSettings reads anything: it would read and parse a file of any size.
    const QFileInfo info(fileName_);
    return !info.exists() || (info.isFile() && info.size() <= MaxFileSize);
}

QString SettingsStore::ReadSetting(const QString &key) const
{
    if (!Usable())
        return {};
    QSettings settings(fileName_, QSettings::IniFormat);
    // A file that cannot be read or parsed counts as empty: the defaults apply.
    if (settings.status() != QSettings::NoError)
        return {};
    settings.beginGroup(Section);
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool SettingsStore::WriteSetting(const QString &key, const QString &text) const
{
    if (!Usable())
        return false;
    QSettings settings(fileName_, QSettings::IniFormat);
    // QSettings' status never clears, so only a clean start makes the status after sync()
    // mean this write. It also keeps us from rewriting a file we could not parse, which would
    // lose whatever it holds that QSettings did not understand.
    if (settings.status() != QSettings::NoError)
        return false;
    // Written to a temporary file and renamed into place, never in place: a write that fails
    // leaves the old file whole.
    settings.setAtomicSyncRequired(true);
    settings.beginGroup(Section);
    settings.setValue(key, text);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}
