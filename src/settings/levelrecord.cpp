// LevelRecord: one write per choice, after the menu is done, and none for a level already held.
#include "levelrecord.h"

#include "settingstexts.h"

// Menu choices wait in pending_ for the zero timer while shutdown writes directly; both end in
// Store, which compares with held_.
LevelRecord::LevelRecord(const SettingsStore &store, const QString &storedText, QObject *parent)
    : QObject(parent), store_(store), held_(storedText)
{
    write_.setSingleShot(true);
    write_.setInterval(0);
    connect(&write_, &QTimer::timeout, this, [this] { Store(pending_); });
}

void LevelRecord::Chosen(pilkar::Level level)
{
    pending_ = level;
    write_.start();
}

bool LevelRecord::Shutdown(pilkar::Level level)
{
    // Otherwise a later timeout could store pending_ over this level.
    write_.stop();
    return Store(level);
}

bool LevelRecord::Store(pilkar::Level level)
{
    const std::string_view view = pilkar::LevelText(level);
    const QString text = QString::fromLatin1(view.data(), qsizetype(view.size()));
    // Texts are compared, not levels: with held_ empty, Mittel still writes "2".
    if (text == held_)
        return true;
    if (!store_.WriteSettingOrComplain(LevelKey, text))
        return false;
    // Set only after success, so a failed level is tried again at the next call.
    held_ = text;
    return true;
}
