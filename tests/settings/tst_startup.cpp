// Tests of the start-up: what each stored text means, and the order of the start-up's steps.
#include "settings/settingsstore.h"
#include "settings/startup.h"
#include "settingsfixture.h"

#include <QTest>

using namespace settingstest;

namespace {

class StartUpTest : public QObject
{
    Q_OBJECT

private slots:
    void storedText_data();
    void storedText();
    void everythingStored();
};

void StartUpTest::storedText_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text"); // null: the key is missing
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("language"); // the language in effect, as stored
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("level");

    const QString none;
    auto row = [](const QString &key, const QString &text, bool opens, const char *language,
                  int style, const char *level) {
        const QString name = text.isNull() ? key + QStringLiteral(" missing")
                                           : key + QStringLiteral("=\"") + text + u'"';
        QTest::newRow(qPrintable(name))
            << key << text << opens << QString::fromLatin1(language) << style
            << QString::fromLatin1(level);
    };

    row(QStringLiteral("nothing"), none, true, "German", 2, "Mittel");

    // Only exactly "0" keeps the dialog closed.
    const QString show = ShowSettingsAtStartKey;
    row(show, QStringLiteral("0"), false, "German", 2, "Mittel");
    for (const char *text : {"1", "", "00", "no", " 0", "0 ", "false"})
        row(show, QString::fromLatin1(text), true, "German", 2, "Mittel");

    // Only exactly "English" is English and only exactly "Latin" Latin; anything else is German.
    const QString language = LanguageKey;
    row(language, QStringLiteral("English"), true, "English", 2, "Mittel");
    row(language, QStringLiteral("Latin"), true, "Latin", 2, "Mittel");
    for (const char *text : {"German", "english", "Englisch", "German ", " English", "ENGLISH", "",
                             "latin", "Latein", "Latinum", "LATIN", "Latin ", " Latin", "Lat",
                             "English\nLatin", "\xff\xfeL"})
        row(language, QString::fromLatin1(text), true, "German", 2, "Mittel");

    // "0" to "10" name the styles, anything else is Classic.
    const QString style = StyleKey;
    for (int number = 0; number <= 10; ++number)
        row(style, QString::number(number), true, "German", number, "Mittel");
    for (const char *text : {"11", "-1", " 3", "03", "+3", "2 ", "00", "Arctic", "", "0x1"})
        row(style, QString::fromLatin1(text), true, "German", 2, "Mittel");

    // "1" and "3" are easy and hard, anything else medium.
    const QString level = LevelKey;
    row(level, QStringLiteral("1"), true, "German", 2, "Leicht");
    row(level, QStringLiteral("2"), true, "German", 2, "Mittel");
    row(level, QStringLiteral("3"), true, "German", 2, "Schwer");
    for (const char *text : {"4", "0", "", " 1", "01", "3 ", "Schwer"})
        row(level, QString::fromLatin1(text), true, "German", 2, "Mittel");
}

void StartUpTest::storedText()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(bool, opens);
    QFETCH(QString, language);
    QFETCH(int, style);
    QFETCH(QString, level);

    ConfigFolder config;
    config.Store(key, text);
    RecordingTarget target;
    const StartSettings settings = RunStartUp(SettingsStore(), target);

    QStringList expected{QStringLiteral("language ") + language};
    if (opens)
        expected << QStringLiteral("open");
    expected << QStringLiteral("style %1").arg(style) << QStringLiteral("level ") + level;
    QCOMPARE(target.calls, expected);

    QCOMPARE(settings.showSettingsFlag, opens);
    QCOMPARE(settings.languageSetting, language);
    // Style and level are kept as read; only their use maps them.
    QCOMPARE(settings.styleSetting, key == StyleKey ? text : QString());
    QCOMPARE(settings.levelSetting, key == LevelKey ? text : QString());
}

void StartUpTest::everythingStored()
{
    ConfigFolder config;
    config.Store(ShowSettingsAtStartKey, QStringLiteral("1"));
    config.Store(LanguageKey, QStringLiteral("English"));
    config.Store(StyleKey, QStringLiteral("0"));
    config.Store(LevelKey, QStringLiteral("3"));
    RecordingTarget target;
    RunStartUp(SettingsStore(), target);
    // The dialog only opens here; style and level follow before it can take any input.
    QCOMPARE(target.calls,
             (QStringList{QStringLiteral("language English"), QStringLiteral("open"),
                          QStringLiteral("style 0"), QStringLiteral("level Schwer")}));
}

} // namespace

int runStartUpTests(int argc, char **argv)
{
    StartUpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
