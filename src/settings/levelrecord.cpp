// LevelRecord: one write per choice, after the menu is done and on a thread of its own, and none
// for a level already held.
#include "levelrecord.h"

#include "settingstexts.h"

namespace {

QString LevelString(pilkar::Level level)
{
    const std::string_view view = pilkar::LevelText(level);
    return QString::fromLatin1(view.data(), qsizetype(view.size()));
}

} // namespace

LevelRecord::LevelRecord(const SettingsStore &store, const QString &storedText, QObject *parent)
    : QObject(parent), store_(store), held_(storedText), given_(storedText)
{
    write_.setSingleShot(true);
    write_.setInterval(0);
    connect(&write_, &QTimer::timeout, this, [this] { Give(pending_); });
}

void LevelRecord::Chosen(pilkar::Level level)
{
    pending_ = level;
    write_.start();
}

void LevelRecord::Give(pilkar::Level level)
{
    const QString text = LevelString(level);
    if (text == given_)
        return;
    given_ = text;
    // In the order the levels were chosen.
    writes_.Run(
        [store = store_, text] {
            return SettingsStore::Outcome{store.WriteSettingOrComplain(LevelKey, text), {}};
        },
        this,
        [this, text](const SettingsStore::Outcome &outcome) { Written(text, outcome.stored); });
}

void LevelRecord::Written(const QString &text, bool stored)
{
    if (stored)
        held_ = text;
    // The last write given failed: choosing that level again tries again.
    if (!stored && given_ == text)
        given_ = held_;
}

void LevelRecord::Settle()
{
    writes_.Settle();
}

bool LevelRecord::Shutdown(pilkar::Level level)
{
    write_.stop();
    Settle();
    return Store(level);
}

bool LevelRecord::Store(pilkar::Level level)
{
    const QString text = LevelString(level);
    if (text == held_)
        return true;
    if (!store_.WriteSettingOrComplain(LevelKey, text))
        return false;
    held_ = given_ = text;
    return true;
}
