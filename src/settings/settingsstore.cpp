// SettingsStore over QSettings: fresh objects for every call, so one fault never sticks to the
// next call.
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
    // A file that cannot be read gives no value; of a file with lines QSettings cannot make
    // sense of, the lines it can read count.
    QSettings settings(fileName_, QSettings::IniFormat);
    settings.beginGroup(Section);
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool SettingsStore::WriteSetting(const QString &key, const QString &text) const
{
    if (!Usable())
        return false;
    // QSettings' status never clears, and it parses the file lazily: a line it cannot make
    // sense of would show up as an error of this write. So the file is parsed first by a
    // reader that takes any such error with it, and the writer, sharing what was parsed,
    // reports the write alone.
    QSettings reader(fileName_, QSettings::IniFormat);
    reader.allKeys();
    QSettings writer(fileName_, QSettings::IniFormat);
    if (writer.status() != QSettings::NoError) // the file cannot be read: nothing to merge into
        return false;
    // Written to a temporary file and renamed into place, never in place: a write that fails
    // leaves the old file whole.
    writer.setAtomicSyncRequired(true);
    writer.beginGroup(Section);
    writer.setValue(key, text);
    writer.endGroup();
    writer.sync();
    return writer.status() == QSettings::NoError;
}
