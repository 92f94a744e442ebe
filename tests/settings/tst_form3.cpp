// Tests of the preferences dialog on its own: opening, the load step, the options, OK and what
// it reports, and every way out ending in one finished().
#include "settings/form3.h"
#include "settings/settingsstore.h"
#include "settingsfixture.h"
#include "support/testbasics.h"

#include <algorithm>
#include <iterator>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <string_view>

#include <pwd.h>
#include <unistd.h>

using namespace settingstest;

namespace {

// The store in a temporary folder and the dialog opened on it; what OK reports is recorded as
// the main window would apply it.
struct Fixture
{
    // Members are destroyed in reverse order, and only after the destructor body has run, so the
    // folder and the target outlive the dialog that works on them.
    ConfigFolder config;
    RecordingTarget target;
    // A QPointer turns null by itself when the dialog is destroyed. Gone() relies on that, and so
    // does the destructor, since a dialog that has already deleted itself must not be deleted
    // twice.
    QPointer<Form3> dialog;

    // Takes care of tests that leave the dialog open, and of those that stop early at a failed
    // check. After a way out that has already destroyed the dialog this deletes null, which does
    // nothing.
    ~Fixture() { delete dialog; }

    // A test stores the values it wants loaded before calling this, because the controls are
    // checked right after it returns. No event loop is run here: show() returns at once.
    void Open()
    {
        dialog = new Form3(SettingsStore());
        // The dialog is also the context object, so the connection ends with it. The lambda
        // captures the fixture's address, which means a Fixture has to stay where it was created
        // while its dialog lives. Language goes before style, and the tests compare the recorded
        // calls in that order.
        QObject::connect(dialog, &Form3::preferencesAccepted, dialog, [this](const Preferences &p) {
            target.ApplyLanguage(p.language);
            target.RunStyleCommand(p.style);
        });
        dialog->show();
    }

    // Looks a control up by its object name anywhere below the dialog. With the default T any
    // widget matches; a narrower T also demands the type, so a control of that name but another
    // class is not found.
    template <typename T = QWidget> T *Control(const char *name) const
    {
        T *control = dialog->findChild<T *>(QLatin1String(name));
        Q_ASSERT(control);
        return control;
    }
    // Goes through real mouse events at the middle of the control instead of calling click() or
    // setChecked(), so the test takes the path a user does.
    void Click(const char *name) const
    {
        QTest::mouseClick(Control<QAbstractButton>(name), Qt::LeftButton);
    }
    // Gives the object name of the first checked option in the frame, or an empty string if none
    // is checked, which then fails the comparison with the expected name.
    QString CheckedOption(const char *frame) const
    {
        for (QRadioButton *option : Control(frame)->findChildren<QRadioButton *>())
            if (option->isChecked())
                return option->objectName();
        return {};
    }
    // Finds the visible text wherever the kind of widget keeps it: window title, label text, frame
    // title or button text. A name that is neither the dialog, a label nor a frame has to belong
    // to a button, because the last cast is used without a test.
    QString Text(const char *name) const
    {
        // The dialog is not among its own children, so the lookup by name could not find it.
        if (QLatin1String(name) == QLatin1String("Form3"))
            return dialog->windowTitle();
        QWidget *w = Control(name);
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text();
        if (auto *frame = qobject_cast<QGroupBox *>(w))
            return frame->title();
        return qobject_cast<QAbstractButton *>(w)->text();
    }
    // The dialog is gone once pending deletions have run.
    bool Gone() const
    {
        // A closed dialog may still be waiting for its deferred deletion, so that is run first. A
        // null pointer afterwards shows that the object was destroyed and not merely hidden.
        testsupport::DeleteClosedWindows();
        return dialog.isNull();
    }
};

// Qt Test runs the private slots one by one and calls a slot once for each row of the _data slot
// that carries its name. Each test builds its own Fixture, so no dialog or store is carried from
// one test or row to the next.
class Form3Test : public QObject
{
    Q_OBJECT

private slots:
    void opening();
    void layout_data();
    void layout();
    void emptyStore();
    void load_data();
    void load();
    void waysOut_data();
    void waysOut();
    void okOrder();
    void pickingALanguageRetextsAtOnce();
    void enterPressesNothing();
    void networkFrame_data();
    void networkFrame();
    void networkNameNotUtf8();
    void networkEdits_data();
    void networkEdits();
    void tabEntersAGroupAtItsSelectedOption_data();
    void tabEntersAGroupAtItsSelectedOption();
};

void Form3Test::opening()
{
    Fixture f;
    f.Open();
    QVERIFY(f.dialog->isVisible());
    // Non-blocking: show() has returned with the dialog still open, and nothing is modal.
    QVERIFY(!f.dialog->isModal());
    // Checked apart from the dialog's own flag, so that no other window has been made modal on its
    // behalf either.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(f.dialog->objectName(), QStringLiteral("Form3"));
    QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Voreinstellungen"));
    QCOMPARE(f.dialog->size(), QSize(261, 498));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(f.dialog->minimumSize(), f.dialog->maximumSize());
    QVERIFY(!(f.dialog->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinMaxButtonsHint)));
    // The dialog itself stays usable while the main window is disabled.
    QVERIFY(f.dialog->isEnabled());
    QVERIFY(f.Control("PrefOK")->isEnabled());
}

void Form3Test::layout_data()
{
    // Places inside the dialog, the frames' own places added for the options they hold.
    QTest::addColumn<QString>("name");
    // Each place is x, y, width and height. PrefNetzName, for example, is expected at 24, 272:
    // that is 8 to the right of and 40 below the corner of PrefNetzwerk at 16, 232.
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("enabled");
    // The options designed 13 high grow to the height of the style's circle, if that is more.
    const int low =
        std::max(13, QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight));
    QTest::newRow("PrefLabel") << QStringLiteral("PrefLabel") << QRect(16, 8, 225, 97) << true;
    // With a style whose circle is 16 high, low is 16 and this option is expected to be 65 by 16;
    // with a circle of 13 or less it stays at 13.
    QTest::newRow("PrefDeutsch") << QStringLiteral("PrefDeutsch") << QRect(24, 136, 65, low)
                                 << true;
    QTest::newRow("PrefLatein") << QStringLiteral("PrefLatein") << QRect(24, 184, 65, low) << true;
    QTest::newRow("PrefNetzwerk") << QStringLiteral("PrefNetzwerk") << QRect(16, 232, 89, 169)
                                  << true;
    QTest::newRow("PrefNetzName") << QStringLiteral("PrefNetzName") << QRect(24, 272, 73, 21)
                                  << true;
    QTest::newRow("PrefNetzPortText")
        << QStringLiteral("PrefNetzPortText") << QRect(24, 304, 73, 17) << true;
    QTest::newRow("PrefNetzPort") << QStringLiteral("PrefNetzPort") << QRect(24, 324, 73, 21)
                                  << true;
    // This option is designed 17 high, not 13, so it takes its own height and not low.
    QTest::newRow("PrefZufall") << QStringLiteral("PrefZufall") << QRect(144, 136, 89, 17) << true;
    QTest::newRow("PrefWalhalla") << QStringLiteral("PrefWalhalla") << QRect(144, 376, 65, low)
                                  << true;
    QTest::newRow("PrefAbbrechen")
        << QStringLiteral("PrefAbbrechen") << QRect(136, 424, 89, 25) << true;
    QTest::newRow("PrefCheck") << QStringLiteral("PrefCheck") << QRect(16, 464, 225, 25) << true;
}

void Form3Test::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(bool, enabled);
    Fixture f;
    f.Open();
    // Looked up directly and not through Control(), so a wrong name fails this one row instead of
    // stopping the whole run at an assertion.
    QWidget *control = f.dialog->findChild<QWidget *>(name);
    QVERIFY(control);
    // An option's own position counts from the frame that holds it. mapTo() adds up the offsets on
    // the way to the dialog, which makes it comparable with the table.
    QCOMPARE(QRect(control->mapTo(f.dialog, QPoint(0, 0)), control->size()), place);
    QCOMPARE(control->isEnabled(), enabled);
    // Nothing is cut off: the text fits the control's designed size.
    if (auto *label = qobject_cast<QLabel *>(control))
        QVERIFY(label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                  : label->sizeHint().width() <= label->width());
    else if (qobject_cast<QRadioButton *>(control) || qobject_cast<QCheckBox *>(control))
        QVERIFY(control->sizeHint().width() <= control->width());
}

// With nothing stored the dialog falls back to German, Classic and a ticked box. OK writes these
// fallbacks out as if they had been chosen, so the store is complete afterwards.
void Form3Test::emptyStore()
{
    Fixture f;
    f.Open();
    QCOMPARE(f.CheckedOption("PrefSprache"), QStringLiteral("PrefDeutsch"));
    QCOMPARE(f.CheckedOption("PrefStil"), QStringLiteral("PrefClassic"));
    QVERIFY(f.Control<QCheckBox>("PrefCheck")->isChecked());
    f.Click("PrefOK");
    QCOMPARE(f.config.Stored(ShowSettingsAtStartKey), QStringLiteral("1"));
    QCOMPARE(f.config.Stored(LanguageKey), QStringLiteral("German"));
    QCOMPARE(f.config.Stored(StyleKey), QStringLiteral("2"));
    // The language and the style are reported even though the user has changed neither.
    QCOMPARE(f.target.calls,
             (QStringList{QStringLiteral("language German"), QStringLiteral("style 2")}));
}

// The first three columns are the raw texts put into the store, the next three what the dialog
// shows for them. The language OK writes has no column, since load() derives it from the option.
void Form3Test::load_data()
{
    QTest::addColumn<QString>("show");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("languageOption");
    QTest::addColumn<QString>("styleOption");
    // What OK then writes.
    QTest::addColumn<QString>("storedShow");
    QTest::addColumn<QString>("storedStyle");

    QTest::newRow("all set") << "0"
                             << "English"
                             << "0" << false << "PrefEnglisch"
                             << "PrefZufall"
                             << "0"
                             << "0";
    // The only two-digit style here that has an option. It would go wrong if just the first digit
    // were read.
    QTest::newRow("Walhalla") << "1"
                              << "German"
                              << "10" << true << "PrefDeutsch"
                              << "PrefWalhalla"
                              << "1"
                              << "10";
    // A number without an option shows Classic, and OK then replaces the stored 12 by 2.
    QTest::newRow("style 12") << "1"
                              << "German"
                              << "12" << true << "PrefDeutsch"
                              << "PrefClassic"
                              << "1"
                              << "2";
    QTest::newRow("style empty") << "1"
                                 << "German"
                                 << "" << true << "PrefDeutsch"
                                 << "PrefClassic"
                                 << "1"
                                 << "2";
    // Stored texts have to match exactly. "00" is not "0", so the box stays ticked and "1" is
    // written; "english" in lower case falls back to German; " 3" with its blank falls back to
    // Classic, which is written as 2.
    QTest::newRow("near misses") << "00"
                                 << "english"
                                 << " 3" << true << "PrefDeutsch"
                                 << "PrefClassic"
                                 << "1"
                                 << "2";
    QTest::newRow("Latin") << "0"
                           << "Latin"
                           << "4" << false << "PrefLatein"
                           << "PrefEmerald"
                           << "0"
                           << "4";
    // Other spellings, a longer word and a trailing blank: none of them counts as Latin, so each
    // falls back to German. The text goes into the row's name to tell the rows apart in the
    // output.
    for (const char *near : {"latin", "Latein", "Latinum", "Latin "})
        QTest::addRow("Language %s", near) << "1" << near << "2" << true << "PrefDeutsch"
                                           << "PrefClassic"
                                           << "1"
                                           << "2";
}

void Form3Test::load()
{
    QFETCH(QString, show);
    QFETCH(QString, language);
    QFETCH(QString, style);
    QFETCH(bool, ticked);
    QFETCH(QString, languageOption);
    QFETCH(QString, styleOption);
    QFETCH(QString, storedShow);
    QFETCH(QString, storedStyle);

    Fixture f;
    // All three values are stored before the dialog is opened, so that it finds them when it
    // loads.
    f.config.Store(ShowSettingsAtStartKey, show);
    f.config.Store(LanguageKey, language);
    f.config.Store(StyleKey, style);
    f.Open();
    QCOMPARE(f.Control<QCheckBox>("PrefCheck")->isChecked(), ticked);
    QCOMPARE(f.CheckedOption("PrefSprache"), languageOption);
    QCOMPARE(f.CheckedOption("PrefStil"), styleOption);
    // The dialog speaks the language of its option, and OK stores that language's text.
    const struct
    {
        // Ties each language option to the window title it brings and to the text stored for it,
        // so the rows need to name only the option.
        const char *option, *title, *stored;
    } languages[] = {{"PrefDeutsch", "Voreinstellungen", "German"},
                     {"PrefEnglisch", "Preferences", "English"},
                     {"PrefLatein", "Optiones", "Latin"}};
    const auto *chosen = std::find_if(std::begin(languages), std::end(languages),
                                      [&](const auto &l) { return languageOption == l.option; });
    // Stops a row whose option is not in the table before the end iterator is dereferenced below.
    QVERIFY(chosen != std::end(languages));
    QCOMPARE(f.dialog->windowTitle(), QString::fromLatin1(chosen->title));

    // Nothing has been changed since loading, so what OK writes is purely what the dialog made of
    // the stored values.
    f.Click("PrefOK");
    QCOMPARE(f.config.Stored(ShowSettingsAtStartKey), storedShow);
    QCOMPARE(f.config.Stored(LanguageKey), QString::fromLatin1(chosen->stored));
    QCOMPARE(f.config.Stored(StyleKey), storedStyle);
}

void Form3Test::waysOut_data()
{
    // The way is a keyword that waysOut() compares, separate from the row's name: the row "window
    // manager's close" carries "close". Any keyword not compared there ends up in the last branch,
    // hide().
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("stores");
    QTest::newRow("OK") << QStringLiteral("OK") << true;
    QTest::newRow("Abbrechen") << QStringLiteral("Abbrechen") << false;
    QTest::newRow("Escape") << QStringLiteral("Escape") << false;
    QTest::newRow("window manager's close") << QStringLiteral("close") << false;
    QTest::newRow("reject()") << QStringLiteral("reject") << false;
    QTest::newRow("hide()") << QStringLiteral("hide") << false;
}

void Form3Test::waysOut()
{
    QFETCH(QString, way);
    QFETCH(bool, stores);

    Fixture f;
    // Every value here differs from what the clicks below select: 1 becomes 0, German becomes
    // English, style 5 becomes 1. Each setting therefore shows by itself whether it was written.
    f.config.Store(ShowSettingsAtStartKey, QStringLiteral("1"));
    f.config.Store(LanguageKey, QStringLiteral("German"));
    f.config.Store(StyleKey, QStringLiteral("5"));
    f.config.Store(LevelKey, QStringLiteral("3"));
    f.Open();
    // The same three changes are made for every way out, so the ways that discard have something
    // to lose.
    f.Click("PrefEnglisch");
    f.Click("PrefArctic");
    f.Click("PrefCheck");
    // Has to be set up before the dialog is left. The spy keeps copies of the signal's arguments,
    // so it can still be read after the dialog has been destroyed.
    QSignalSpy finished(f.dialog.data(), &QDialog::finished);

    if (way == QLatin1String("OK")) {
        f.Click("PrefOK");
    } else if (way == QLatin1String("Abbrechen")) {
        f.Click("PrefAbbrechen");
    } else if (way == QLatin1String("Escape")) {
        QTest::keyClick(f.dialog, Qt::Key_Escape);
    } else if (way == QLatin1String("close")) {
        // What a window manager sends, close box or not.
        QCloseEvent close;
        // The event goes to the QWindow behind the dialog, which is where the platform delivers a
        // close request. That window exists because Open() has shown the dialog. sendEvent() has
        // handled the event by the time it returns.
        QCoreApplication::sendEvent(f.dialog->windowHandle(), &close);
    } else if (way == QLatin1String("reject")) {
        f.dialog->reject();
    } else {
        // hide() passes no result code, yet it has to end in finished() with Rejected like the
        // other ways that discard.
        f.dialog->hide();
    }

    // From here on f.dialog is null, so only the spy, the store and the target may be used below.
    QVERIFY(f.Gone());
    // Once, whichever way: Accepted for OK alone.
    QCOMPARE(finished.count(), 1);
    // The first argument of the first emission is the dialog's result code.
    QCOMPARE(finished.at(0).at(0).toInt(), int(stores ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(f.config.Stored(ShowSettingsAtStartKey),
             stores ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(f.config.Stored(LanguageKey),
             stores ? QStringLiteral("English") : QStringLiteral("German"));
    QCOMPARE(f.config.Stored(StyleKey), stores ? QStringLiteral("1") : QStringLiteral("5"));
    QCOMPARE(f.config.Stored(LevelKey), QStringLiteral("3")); // never the dialog's
    const QStringList applied{QStringLiteral("language English"), QStringLiteral("style 1")};
    // A way out that discards must not reach the target at all, so the list of calls has to be
    // empty, not merely unchanged in content.
    QCOMPARE(f.target.calls, stores ? applied : QStringList());
}

// OK stores first, closes, and only then reports the language and style to apply.
void Form3Test::okOrder()
{
    Fixture f;
    f.Open();
    f.Click("PrefEnglisch");
    f.Click("PrefSpace");
    QStringList seen;
    // Set after the clicks and before OK, so it takes a snapshot of store and dialog at the moment
    // each report arrives.
    f.target.beforeEachCall = [&f, &seen] {
        // The bool is written as 0 or 1. It is 0 when the dialog is hidden and also when it is
        // already destroyed; either counts as closed.
        seen << QStringLiteral("stored=%1 dialog=%2")
                    .arg(f.config.Stored(StyleKey))
                    .arg(f.dialog && f.dialog->isVisible());
    };
    f.Click("PrefOK");
    QCOMPARE(f.target.calls,
             (QStringList{QStringLiteral("language English"), QStringLiteral("style 8")}));
    // Two equal entries, one for the language and one for the style: already at the first report
    // the new style 8 was in the store and the dialog was gone from the screen.
    QCOMPARE(seen, QStringList(2, QStringLiteral("stored=8 dialog=0")));
}

void Form3Test::pickingALanguageRetextsAtOnce()
{
    struct Row
    {
        // The name is what Text() takes, so "Form3" stands for the window title. The other three
        // are UTF-8 texts and are decoded with fromUtf8() when compared.
        const char *name, *german, *english, *latin;
    };
    const Row rows[] = {
        {"Form3", "Voreinstellungen", "Preferences", "Optiones"},
        {"PrefSprache", "Sprache", "Language", "Lingua"},
        {"PrefStil", "Stil", "Style", "Stilus"},
        {"PrefNetzwerk", "Netzwerk", "Network", "Rete"},
        {"PrefAbbrechen", "Abbrechen", "Cancel", "Omitte"},
        {"PrefCheck", "Dieses Fenster bei jedem Start einblenden",
         "Show this window at every program start", "Hanc fenestram omni initio ostendere"},
        {"PrefZufall", "Zuf\u00e4lliger Stil", "Random Style", "Stilus fortuitus"},
        {"PrefLabel",
         "Hier k\u00f6nnen Sie die Einstellungen \u00e4ndern, die beim Start des Programms "
         "geladen werden. Sie k\u00f6nnen dieses Fenster jederzeit \u00fcber den Eintrag "
         "'Voreinstellungen' im Men\u00fc 'Extras' erreichen.",
         "These settings are loaded at the program start. You can always get this window from "
         "the entry 'Preference' in the 'Extras' menu.",
         "Hic optiones mutare potes, quae initio programmatis leguntur. Hanc fenestram quovis "
         "tempore aperire potes per 'Optiones' in indice 'Varia'."},
        // The same in every language.
        {"PrefOK", "OK", "OK", "OK"},
        {"PrefEnglisch", "English", "English", "English"},
        {"PrefLatein", "Latinum", "Latinum", "Latinum"},
        {"PrefWalhalla", "Walhalla", "Walhalla", "Walhalla"},
    };
    Fixture f;
    f.Open();
    // The store is empty, so the dialog has to start in German before anything is clicked.
    for (const Row &row : rows)
        QCOMPARE(f.Text(row.name), QString::fromUtf8(row.german));
    // Every language from every other one, and back to German.
    for (const char *option : {"PrefEnglisch", "PrefLatein", "PrefEnglisch", "PrefDeutsch",
                               "PrefLatein", "PrefDeutsch"}) {
        // Starting from German, the six clicks go through all six ordered pairs of the three
        // languages: German to English, English to Latin, Latin to English, English to German,
        // German to Latin, Latin to German. A text left behind by any one change shows up.
        f.Click(option);
        for (const Row &row : rows) {
            // The string_view makes == compare the characters; two plain char pointers would be
            // compared by address.
            const char *expected = option == std::string_view("PrefEnglisch") ? row.english
                                   : option == std::string_view("PrefLatein") ? row.latin
                                                                              : row.german;
            QCOMPARE(f.Text(row.name), QString::fromUtf8(expected));
        }
    }
    QCOMPARE(f.target.calls, QStringList()); // the main window is not touched before OK
}

// Neither button is the default, so Enter closes nothing, whatever has the focus.
void Form3Test::enterPressesNothing()
{
    Fixture f;
    f.Open();
    for (const char *name : {"PrefOK", "PrefAbbrechen", "PrefClassic", "PrefCheck"}) {
        f.Control(name)->setFocus();
        // The key is sent straight to the control, so the result does not hang on the window being
        // active. Both buttons are tried as well as an option and the check box.
        QTest::keyClick(f.Control(name), Qt::Key_Return);
        QVERIFY2(f.dialog && f.dialog->isVisible(), name);
    }
    // The store still holds no bytes, so neither opening the dialog nor any of the Enter presses
    // has written to it.
    QCOMPARE(f.config.Bytes(), QByteArray());
}

// The login's full name as the user database gives it (before the first comma), else the login.
QString LoginName()
{
    // Null if the user database has no entry for this user. The empty name returned then fails
    // networkFrame()'s check that a name was found, instead of being compared as if it were valid.
    const passwd *entry = getpwuid(getuid());
    if (!entry)
        return {};
    // Field 0 of the comma-separated text; if there is no comma it is the whole text.
    const QString full = QString::fromLocal8Bit(entry->pw_gecos).section(QLatin1Char(','), 0, 0);
    // A full name made up of blanks only counts as none. Otherwise blanks at the ends are dropped
    // and runs inside become one, so that the result has the form the dialog shows.
    return full.trimmed().isEmpty() ? QString::fromLocal8Bit(entry->pw_name) : full.simplified();
}

// What the network frame shows of what is stored, and what OK then stores: always a clean name
// and a port a user's program can open.
void Form3Test::networkFrame_data()
{
    QTest::addColumn<QString>("name"); // null: not stored
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("shownName"); // null: the login's name
    QTest::addColumn<int>("shownPort");
    // A null string, as opposed to the empty but non-null one in the row "empty": the null marks a
    // key that is not stored, the other a key stored with an empty value.
    const QString none;
    const QString anna = QStringLiteral("Anna Berg");
    QTest::newRow("nothing stored") << none << none << none << 47150;
    QTest::newRow("as stored") << anna << "50000" << anna << 50000;
    QTest::newRow("lowest port") << anna << "1024" << anna << 1024;
    QTest::newRow("highest port") << anna << "65535" << anna << 65535;
    // A port out of range is not moved to the nearest allowed one: 80 gives the default 47150, not
    // 1024. The same holds at the top, where 65536 does not become 65535.
    QTest::newRow("a port only root opens") << anna << "80" << anna << 47150;
    QTest::newRow("port 0") << anna << "0" << anna << 47150;
    QTest::newRow("beyond 65535") << anna << "65536" << anna << 47150;
    // Too large even for a 64-bit integer, so a conversion that wraps around could not pass
    // unnoticed.
    QTest::newRow("20 digits") << anna << "99999999999999999999" << anna << 47150;
    // Only plain digits are accepted. 5000 would be in range, but the sign here and the blank in
    // the next row spoil it; 0x2000 would be 8192, also in range, and is refused too.
    QTest::newRow("a sign") << anna << "+5000" << anna << 47150;
    QTest::newRow("a blank") << anna << " 5000" << anna << 47150;
    QTest::newRow("hexadecimal") << anna << "0x2000" << anna << 47150;
    QTest::newRow("not a number") << anna << "Port" << anna << 47150;
    QTest::newRow("empty") << QString("") << QString("") << none << 47150;
    // The control character and the direction mark vanish, blanks, tab and newline at the ends are
    // trimmed, and one blank is left between the two words.
    QTest::newRow("control and bidi characters, runs of blanks")
        << QStringLiteral("  Anna\u0007 \u202eBerg\t\n  ") << "47151" << anna << 47151;
    // Of 40 letters the first 32 are kept.
    QTest::newRow("longer than a name may be")
        << QString(40, QLatin1Char('x')) << "47150" << QString(32, QLatin1Char('x')) << 47150;
    // After cleaning nothing is left, so this is treated like a name that was never stored and the
    // login's name is shown.
    QTest::newRow("nothing printable") << QStringLiteral("\u200e\u0001 \t") << "47150" << none
                                       << 47150;
}

void Form3Test::networkFrame()
{
    QFETCH(QString, name);
    QFETCH(QString, port);
    QFETCH(QString, shownName);
    QFETCH(int, shownPort);
    // The login's name differs from machine to machine, so the table can only mark it with null
    // and it is looked up here.
    if (shownName.isNull())
        shownName = LoginName();
    QVERIFY(!shownName.isEmpty());
    Fixture f;
    f.config.Store(NetworkNameKey, name);
    f.config.Store(NetworkPortKey, port);
    f.Open();
    QVERIFY(f.Control("PrefNetzwerk")->isEnabled());
    QCOMPARE(f.Control<QLineEdit>("PrefNetzName")->text(), shownName);
    QCOMPARE(f.Control<QSpinBox>("PrefNetzPort")->value(), shownPort);
    // OK without any edit writes back the cleaned values, so a name or port that was unusable in
    // the store is replaced by the one shown.
    f.Click("PrefOK");
    QCOMPARE(f.config.Stored(NetworkNameKey), shownName);
    QCOMPARE(f.config.Stored(NetworkPortKey), QString::number(shownPort));
}

// A settings file whose name is no UTF-8 (written by another program): the field shows what is
// left of it once cleaned, never replacement characters, and OK stores that.
void Form3Test::networkNameNotUtf8()
{
    Fixture f;
    // Goes through the store first, so the raw line below is appended to a file that the store
    // itself has begun.
    f.config.Store(LanguageKey, QStringLiteral("German"));
    QFile file(f.config.file());
    QVERIFY(file.open(QIODevice::Append));
    // Three kinds of damage: 0xff and 0xfe, which never occur in UTF-8; 0xc3, which opens a
    // two-byte character but is followed by a plain letter; and a correctly encoded replacement
    // character. The literal is split because a hex escape takes in every hex digit that follows,
    // so the A after \xfe and the B after \xbd would become part of the escape.
    file.write("NetworkName=\xff\xfe"
               "An\xc3"
               "na \xef\xbf\xbd"
               "Berg\n");
    // Closing writes out what QFile still buffers, so the line is in the file before the dialog
    // reads it.
    file.close();
    f.Open();
    QCOMPARE(f.Control<QLineEdit>("PrefNetzName")->text(), QStringLiteral("Anna Berg"));
    f.Click("PrefOK");
    QCOMPARE(f.config.Stored(NetworkNameKey), QStringLiteral("Anna Berg"));
}

// Typed into the frame: OK stores it cleaned with the other settings, every other way out
// leaves the file as it was.
void Form3Test::networkEdits_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedPort");
    QTest::addColumn<QString>("storedName"); // after OK
    QTest::addColumn<QString>("storedPort");
    QTest::newRow("OK") << "OK" << "  Carl   Meyer " << "50001" << "Carl Meyer" << "50001";
    // The field takes 7000, but the fifth digit would make 70000, beyond 65535, and is refused.
    // The four digits typed before it remain.
    QTest::newRow("OK, a port too high") << "OK" << "Carl" << "70000" << "Carl" << "7000";
    // Letters never get in; what is left is below the lowest port, and becomes it.
    QTest::newRow("OK, letters in the port") << "OK" << "Carl" << "5x0y2" << "Carl" << "1024";
    // The last two columns stay empty where nothing is stored; networkEdits() skips the port check
    // on the empty text and compares the whole file instead.
    QTest::newRow("Abbrechen") << "Abbrechen" << "Carl" << "50001" << "" << "";
    QTest::newRow("Escape") << "Escape" << "Carl" << "50001" << "" << "";
}

void Form3Test::networkEdits()
{
    QFETCH(QString, way);
    QFETCH(QString, typedName);
    QFETCH(QString, typedPort);
    QFETCH(QString, storedName);
    QFETCH(QString, storedPort);
    Fixture f;
    f.config.Store(NetworkNameKey, QStringLiteral("Anna"));
    f.config.Store(NetworkPortKey, QStringLiteral("48000"));
    f.config.Store(LanguageKey, QStringLiteral("German"));
    // Taken before the dialog exists, so a write while opening it would be noticed too.
    const QByteArray before = f.config.Bytes();
    f.Open();
    auto *name = f.Control<QLineEdit>("PrefNetzName");
    // With everything selected the first key replaces the old name; otherwise the typed text would
    // be added to it. The port field below is treated the same way.
    name->selectAll();
    QTest::keyClicks(name, typedName);
    auto *port = f.Control<QSpinBox>("PrefNetzPort");
    port->selectAll();
    QTest::keyClicks(port, typedPort);
    // Enter in a field closes nothing.
    QTest::keyClick(port, Qt::Key_Return);
    QVERIFY(f.dialog && f.dialog->isVisible());
    // Return makes a spin box settle its text, so the typed 502 already reads 1024 at this point,
    // before OK is clicked.
    if (!storedPort.isEmpty())
        QCOMPARE(port->text(), storedPort); // what is shown is what is stored
    if (way == QLatin1String("OK"))
        f.Click("PrefOK");
    else if (way == QLatin1String("Abbrechen"))
        f.Click("PrefAbbrechen");
    else
        QTest::keyClick(f.dialog, Qt::Key_Escape);
    QVERIFY(f.Gone());
    if (way != QLatin1String("OK")) {
        // Byte for byte, so even a rewrite with the same values in another order or layout would
        // fail.
        QCOMPARE(f.config.Bytes(), before);
        return;
    }
    QCOMPARE(f.config.Stored(NetworkNameKey), storedName);
    QCOMPARE(f.config.Stored(NetworkPortKey), storedPort);
    // The language was not touched in the dialog, so OK has to write it back as it was.
    QCOMPARE(f.config.Stored(LanguageKey), QStringLiteral("German"));
}

void Form3Test::tabEntersAGroupAtItsSelectedOption_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("selectedStyle");
    QTest::addColumn<QString>("selectedLanguage");
    // The three rows select an option inside the style group, its first and its last one, since
    // the Up key further down behaves differently at the first.
    QTest::newRow("Classic, as an empty store has it") << ""
                                                        << ""
                                                        << "PrefClassic"
                                                        << "PrefDeutsch";
    QTest::newRow("the first style") << "0"
                                     << "German"
                                     << "PrefZufall"
                                     << "PrefDeutsch";
    QTest::newRow("the last style, in English") << "10"
                                                << "English"
                                                << "PrefWalhalla"
                                                << "PrefEnglisch";
}

// Tab and Backtab go into each group at its selected option, and on out of it; the arrows move
// the selection within it, and Tab then comes back to the new one.
void Form3Test::tabEntersAGroupAtItsSelectedOption()
{
    QFETCH(QString, style);
    QFETCH(QString, language);
    QFETCH(QString, selectedStyle);
    QFETCH(QString, selectedLanguage);
    Fixture f;
    f.config.Store(StyleKey, style);
    f.config.Store(LanguageKey, language);
    f.Open();
    // Until the window is active the application has no focus widget, and the helpers below send
    // their keys to that widget.
    QVERIFY(QTest::qWaitForWindowActive(f.dialog));
    auto focus = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    // The focus widget is looked up anew at every press, so each key goes to where the one before
    // it has led.
    auto press = [&f](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };

    f.Control("PrefCheck")->setFocus(); // the last stop: Tab goes round to the first group
    press(Qt::Key_Tab);
    QCOMPARE(focus(), selectedLanguage);
    // Below the language frame, the network frame's two fields come next.
    press(Qt::Key_Tab);
    QCOMPARE(focus(), QStringLiteral("PrefNetzName"));
    press(Qt::Key_Tab);
    QCOMPARE(focus(), QStringLiteral("PrefNetzPort"));
    press(Qt::Key_Tab);
    QCOMPARE(focus(), selectedStyle);
    press(Qt::Key_Tab);
    QCOMPARE(focus(), QStringLiteral("PrefOK"));
    // Coming back from behind, the group must again be entered at its selected option and not at
    // its last one.
    press(Qt::Key_Backtab);
    QCOMPARE(focus(), selectedStyle);

    // Up from the first option stays; otherwise one option up, selected.
    press(Qt::Key_Up);
    const QString moved = f.CheckedOption("PrefStil");
    QCOMPARE(focus(), moved);
    // Compares two truth values: the selection may stay the same exactly when it was already on
    // the first style, PrefZufall. For the other rows it has to have moved.
    QCOMPARE(moved == selectedStyle, selectedStyle == QLatin1String("PrefZufall"));
    press(Qt::Key_Tab);
    QCOMPARE(focus(), QStringLiteral("PrefOK"));
    press(Qt::Key_Backtab);
    // Backtab now has to land on the option the arrow has chosen. A tab stop still set to the
    // option selected at loading would fail here in the rows where the selection moved.
    QCOMPARE(focus(), moved);
}

} // namespace

// Outside the unnamed namespace, so that other source files can call it. A QApplication must
// already exist, since the tests create widgets. The result is the one of qExec(): 0 when all
// tests pass, otherwise not 0.
int runForm3Tests(int argc, char **argv)
{
    Form3Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form3.moc"
