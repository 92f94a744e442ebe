// Tests of the help menu: the rules windows, the information window and the main window meanwhile.
#include "help/documents.h"
#include "help/form2.h"
#include "language/qttext.h"
#include "mainwindow/form1.h"
#include "support/testbasics.h"

#include <initializer_list>
#include <memory>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

using testsupport::DeleteClosedWindows;
using pilkar::Language;
// The language columns below pass their values through addColumn() and QFETCH, which identify a
// type by its Qt meta type. The macro specialises a Qt template, so it has to stand here at global
// scope and not in the unnamed namespace.
Q_DECLARE_METATYPE(pilkar::Language)

namespace {

// The shown top-level windows of that name; closed ones may still wait for their deletion.
QList<QWidget *> ShownWindows(const QString &name)
{
    QList<QWidget *> found;
    // topLevelWidgets() also lists hidden windows, hence the filter. isHidden() stays false for a
    // minimised window, so such a window still counts as shown here.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && !w->isHidden())
            found.append(w);
    return found;
}

// Gives null when no such window is shown and also when there are two or more. A QVERIFY on the
// result therefore proves that the window is there and that it is the only one of its name.
QWidget *ShownWindow(const QString &name)
{
    const QList<QWidget *> found = ShownWindows(name);
    return found.size() == 1 ? found.first() : nullptr;
}

// One letter per block: H heading or title (bold), E empty, P plain paragraph.
QString BlockPattern(const QTextDocument &document)
{
    QString pattern;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The empty case has to come first, since an empty block has no fragment whose weight
        // could be read. For other blocks the first fragment alone decides: a paragraph that
        // merely began with a bold name would count as H. A title, an empty line and a paragraph
        // give "HEP".
        if (block.text().isEmpty())
            pattern += QLatin1Char('E');
        else if (block.begin().fragment().charFormat().fontWeight() >= QFont::Bold)
            pattern += QLatin1Char('H');
        else
            pattern += QLatin1Char('P');
    }
    return pattern;
}

// Decodes the literals explicitly as UTF-8, so that expected texts such as "Weitere Menüs" compare
// equal to the text in the documents.
QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// A fragment is a run of text in one character format. A bold italic name inside a sentence
// therefore arrives as a fragment of its own, with exactly the name as its text, and the font
// checks can compare it directly. Empty blocks add nothing to the list.
QList<QTextFragment> Fragments(const QTextDocument &document)
{
    QList<QTextFragment> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.append(it.fragment());
    return fragments;
}

} // namespace

// Drives the program through its menu commands and F1, then looks among the application's
// top-level windows for what has opened, finding windows and controls by their object names.
// QtTest calls init() before and cleanup() after each test function, and again for each row of a
// function with a matching _data slot, so each row starts with a new main window. Tests that
// choose no language expect the German window and so rely on a new Form1 starting in German.
// Within a test the order counts: windows closed earlier may still exist until
// DeleteClosedWindows() is called.
class HelpTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> form1_;

    // The language command, as the menu gives it.
    void SetLanguage(Language language)
    {
        // trigger() runs the command without a key or mouse event, so a disabled main window does
        // not hold it back. This is how a test can switch the language while the information
        // window is open. The result of findChild() is used unchecked, so the object names here
        // must match those of the menu.
        switch (language) {
        case Language::German:
            form1_->findChild<QAction *>("mnuExtrasSpracheDeutsch")->trigger();
            return;
        case Language::English:
            form1_->findChild<QAction *>("mnuExtrasSpracheEnglisch")->trigger();
            return;
        case Language::Latin:
            form1_->findChild<QAction *>("mnuExtrasSpracheLatinum")->trigger();
            return;
        }
    }

    // F1 as the player presses it: on the main window, which must be the active one.
    void PressF1()
    {
        // A help or information window opened before may have become the active one, so the main
        // window is activated again for every press. Activation can take a while, hence the
        // repeated comparison. If it fails, the macro leaves only this method: the failure is
        // recorded, but the calling test runs on.
        form1_->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form1_.get());
        QTest::keyClick(form1_.get(), Qt::Key_F1);
    }

    // Expects the command to return while the window is still open; a command that waited for the
    // window to close would never let the test look at it. Gives null if there is not exactly one
    // shown window of that name, or if it is no Form2. A closed one awaiting its deletion is not
    // counted.
    Form2 *OpenInfo()
    {
        form1_->findChild<QAction *>("mnuHelpInfo")->trigger();
        return qobject_cast<Form2 *>(ShownWindow(QStringLiteral("Form2")));
    }

private slots:
    void init()
    {
        form1_ = std::make_unique<Form1>();
        form1_->show();
        // The tests need a main window that is really on the screen, because F1 and the focus
        // depend on activation. If this check fails, QtTest does not run the test function itself.
        QVERIFY(QTest::qWaitForWindowExposed(form1_.get()));
    }

    void cleanup()
    {
        // Order matters: the main window goes first and may take its windows along, then the
        // closed windows still waiting are deleted, and only then does the search below count what
        // is left. Searching earlier would report windows that are merely waiting. If a test has
        // already destroyed the main window, reset() does nothing.
        form1_.reset();
        DeleteClosedWindows();
        // The help and information windows have no parent; they must go with the main window.
        for (const char *name : {"HilfeDt", "HilfeEng", "HilfeLat", "Form2"})
            for (QWidget *w : QApplication::topLevelWidgets())
                QVERIFY2(w->objectName() != QLatin1String(name), name);
    }

    void windowsAsDesigned_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("boxes"); // minimise button, system menu and close box
        // Values go to the columns by position, so their order must follow the addColumn() calls.
        // A string literal is stored as a QString and fits a QString column; other values must
        // have exactly the column's type.
        QTest::newRow("HilfeDt") << Language::German << "mnuHelpHilfe"
                                 << "HilfeDt"
                                 << "Hilfe" << QSize(279, 483) << true;
        QTest::newRow("HilfeEng") << Language::English << "mnuHelpHilfe"
                                  << "HilfeEng"
                                  << "Help" << QSize(279, 483) << true;
        QTest::newRow("HilfeLat") << Language::Latin << "mnuHelpHilfe"
                                  << "HilfeLat"
                                  << "Auxilium" << QSize(279, 483) << true;
        QTest::newRow("Form2 German") << Language::German << "mnuHelpInfo"
                                      << "Form2"
                                      << "Information" << QSize(312, 350) << false;
        QTest::newRow("Form2 English") << Language::English << "mnuHelpInfo"
                                       << "Form2"
                                       << "Information" << QSize(312, 350) << false;
        QTest::newRow("Form2 Latin") << Language::Latin << "mnuHelpInfo"
                                     << "Form2"
                                     << "Notitia" << QSize(312, 350) << false;
    }
    void windowsAsDesigned()
    {
        QFETCH(Language, language);
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(bool, boxes);

        SetLanguage(language);
        form1_->findChild<QAction *>(command.toLatin1().constData())->trigger();
        QWidget *window = ShownWindow(name);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->size(), size);
        // Equal minimum and maximum sizes are what make the window impossible to resize: a help
        // window stays at 279 by 483 and the information window at 312 by 350, whatever the user
        // drags.
        QCOMPARE(window->minimumSize(), size);
        QCOMPARE(window->maximumSize(), size);
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // One column serves three flags, since the help windows have all three boxes and the
        // information window has none of them. The maximise button is absent in both cases and so
        // is tested without the column.
        QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), boxes);
        QCOMPARE(flags.testFlag(Qt::WindowSystemMenuHint), boxes);
        QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), boxes);
        // Whole pixels cannot always hit the centre. A frame 279 wide on an area 1920 wide would
        // start at 820.5: starting at 820 its centre is 959, the same as the area's, and starting
        // at 821 it is 960, one off. The limit is on the sum of both directions, so one pixel in x
        // and one in y together already fail.
        const QPoint offCentre =
            window->frameGeometry().center() - form1_->screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 1, "not centred on the screen");
        // QIcon has no comparison operator, but copies of one icon share a cache key. The check
        // thus asks for the main window's own icon and not just for one that looks the same.
        if (boxes)
            QCOMPARE(window->windowIcon().cacheKey(), form1_->windowIcon().cacheKey());
    }

    // Each row names both of the other windows as well, so that a command opening the right window
    // together with a wrong one fails too.
    void helpOpensWindowOfCheckedLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QString>("heading");
        QTest::newRow("German") << Language::German << "HilfeDt"
                                << QStringList{"HilfeEng", "HilfeLat"} << "Spielregeln";
        QTest::newRow("English") << Language::English << "HilfeEng"
                                 << QStringList{"HilfeDt", "HilfeLat"} << "Rules of the game";
        QTest::newRow("Latin") << Language::Latin << "HilfeLat"
                               << QStringList{"HilfeDt", "HilfeEng"} << "Leges lusus";
    }
    void helpOpensWindowOfCheckedLanguage()
    {
        QFETCH(Language, language);
        QFETCH(QString, name);
        QFETCH(QStringList, others);
        QFETCH(QString, heading);

        SetLanguage(language);
        // Goes through the key, so the shortcut is covered along with the command;
        // windowsAsDesigned() and rulesDocuments() trigger the action directly.
        PressF1();
        QWidget *window = ShownWindow(name);
        QVERIFY(window);
        for (const QString &other : others)
            QVERIFY(ShownWindows(other).isEmpty());
        auto *view = window->findChild<QTextBrowser *>(QStringLiteral("HilfeText"));
        QVERIFY(view);
        QCOMPARE(view->document()->firstBlock().text(), heading);
        // The help window stands beside the game: the main window goes on taking input.
        QVERIFY(form1_->isEnabled());
    }

    void helpTwiceGivesOneWindow()
    {
        PressF1();
        QWidget *first = ShownWindow(QStringLiteral("HilfeDt"));
        QVERIFY(first);
        PressF1();
        // Comparing with a list of one pointer checks two things at once: there is a single shown
        // window, and it is the same object as before and not a replacement.
        QCOMPARE(ShownWindows(QStringLiteral("HilfeDt")), QList<QWidget *>{first});

        // A minimised help window comes back rather than being built a second time.
        first->setWindowState(Qt::WindowMinimized);
        PressF1();
        QCOMPARE(ShownWindows(QStringLiteral("HilfeDt")), QList<QWidget *>{first});
        // The list comparison above cannot tell whether the window was restored, because a
        // minimised window is not hidden and is listed either way.
        QVERIFY(!first->isMinimized());
    }

    // The rows include both directions between German and English, and Latin once as the second
    // and once as the first language.
    void languageSwitchOpensOtherWindowBesideFirst_data()
    {
        QTest::addColumn<Language>("firstLanguage");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<Language>("secondLanguage");
        QTest::addColumn<QString>("secondName");
        QTest::newRow("German, then English")
            << Language::German << "HilfeDt" << Language::English << "HilfeEng";
        QTest::newRow("English, then German")
            << Language::English << "HilfeEng" << Language::German << "HilfeDt";
        QTest::newRow("German, then Latin")
            << Language::German << "HilfeDt" << Language::Latin << "HilfeLat";
        QTest::newRow("Latin, then English")
            << Language::Latin << "HilfeLat" << Language::English << "HilfeEng";
    }
    void languageSwitchOpensOtherWindowBesideFirst()
    {
        QFETCH(Language, firstLanguage);
        QFETCH(QString, firstName);
        QFETCH(Language, secondLanguage);
        QFETCH(QString, secondName);

        SetLanguage(firstLanguage);
        PressF1();
        // A QPointer turns null if the window is deleted, so the comparisons further down never
        // work with the address of a window that is gone.
        QPointer<QWidget> first = ShownWindow(firstName);
        QVERIFY(first);

        SetLanguage(secondLanguage);
        PressF1();
        QWidget *second = ShownWindow(secondName);
        QVERIFY(second);
        QCOMPARE(ShownWindow(firstName), first.data());

        // Both windows are open now and the second language is still checked. A further F1 must
        // find the second window again and must leave the first one alone, so each name still has
        // its one window and the same object.
        PressF1();
        QCOMPARE(ShownWindows(firstName), QList<QWidget *>{first});
        QCOMPARE(ShownWindows(secondName), QList<QWidget *>{second});
    }

    void closedHelpWindowIsBuiltAnew()
    {
        PressF1();
        QPointer<QWidget> first = ShownWindow(QStringLiteral("HilfeDt"));
        QVERIFY(first);
        // close() returns true only if the window accepted it. From here on the window is hidden,
        // and ShownWindow() passes over it even while the object still exists.
        QVERIFY(first->close());

        // The closed window may still exist, waiting for its deletion; F1 must not revive it.
        PressF1();
        // Deleting only after the second F1 is the point of the test: the new window is built
        // while the old object may still be there, and the old one's deletion must not take the
        // new one with it. That is why the new window is looked up afterwards.
        DeleteClosedWindows();
        QVERIFY(first.isNull());
        QWidget *again = ShownWindow(QStringLiteral("HilfeDt"));
        QVERIFY(again);
        QCOMPARE(again->findChild<QTextBrowser *>(QStringLiteral("HilfeText"))
                     ->document()
                     ->firstBlock()
                     .text(),
                 QStringLiteral("Spielregeln"));
    }

    // What each language's documents must agree on with its text table: a document of its
    // own, whose first line is what the window's text calls it.
    void documentsOfEveryLanguage_data()
    {
        // The rows come from AllLanguages, so a language added there is tested without a change
        // here. Its column number only serves to name the row.
        QTest::addColumn<pilkar::Language>("language");
        for (const pilkar::Language language : pilkar::AllLanguages)
            QTest::addRow("language %d", int(pilkar::Column(language))) << language;
    }
    void documentsOfEveryLanguage()
    {
        QFETCH(pilkar::Language, language);
        QTextDocument rules, info;
        // Parsing the HTML first means that plain text is compared, without tags or entities. The
        // documents come straight from their functions, so no help or information window has to be
        // opened.
        rules.setHtml(RulesDocument(language));
        info.setHtml(InfoDocument(language));
        // The view is named by the first heading of the rules.
        QCOMPARE(rules.firstBlock().text(), pilkar::QtText(pilkar::TextId::RulesName, language));
        // The information opens with the title the main window has in the language.
        QCOMPARE(info.firstBlock().text(),
                 pilkar::QtText(pilkar::TextId::MainTitle, language) + QStringLiteral(" v1.02"));
        // Catches a language that is given another one's document, for instance by a fallback. The
        // sources are compared as returned, before parsing.
        for (const pilkar::Language other : pilkar::AllLanguages)
            if (other != language) {
                QVERIFY(RulesDocument(other) != RulesDocument(language));
                QVERIFY(InfoDocument(other) != InfoDocument(language));
            }
    }

    // "names" must be exactly the bold italic texts of the document, while "unmentioned" lists
    // texts that may not occur anywhere in it, not even inside a longer word.
    void rulesDocuments_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("unmentioned");
        QTest::newRow("German") << Language::German << "HilfeDt"
                                << Texts({"Spielregeln", "Weitere Menüs"})
                                << Texts({"Spiel", "Computer vs. Mensch", "Mensch vs. Computer",
                                          "Extras", "Schwierigkeitsgrad", "Stil",
                                          "Voreinstellungen", "Sprache", "Zug zurücknehmen",
                                          "Zug wiederholen", "Tipp"})
                                << Texts({"Mensch vs. Mensch", "Demo"});
        QTest::newRow("English") << Language::English << "HilfeEng"
                                 << Texts({"Rules of the game", "Other menus"})
                                 << Texts({"Game", "Human vs. Computer", "Extras", "Level", "Style",
                                           "Random Style", "Preferences", "Language", "Undo move",
                                           "Redo move", "Hint"})
                                 << Texts({"Human vs. Human", "Demo"});
        QTest::newRow("Latin") << Language::Latin << "HilfeLat"
                               << Texts({"Leges lusus", "Alii indices"})
                               << Texts({"Lusus", "Computatrum contra hominem",
                                         "Homo contra computatrum", "Varia", "Gradus difficultatis",
                                         "Stilus", "Optiones", "Lingua", "Motum revoca",
                                         "Motum itera", "Consilium"})
                               << Texts({"Homo contra hominem", "Demonstratio"});
    }
    void rulesDocuments()
    {
        QFETCH(Language, language);
        QFETCH(QString, name);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, names);
        QFETCH(QStringList, unmentioned);

        SetLanguage(language);
        form1_->findChild<QAction *>("mnuHelpHilfe")->trigger();
        QWidget *window = ShownWindow(name);
        QVERIFY(window);
        // The document belongs to the text browser, so the reference is good only as long as the
        // help window exists. This test keeps the window open to its end.
        const QTextDocument &document =
            *window->findChild<QTextBrowser *>(QStringLiteral("HilfeText"))->document();

        // Headings, then paragraphs each after one empty line; two empty lines before the second
        // heading.
        QCOMPARE(BlockPattern(document), QStringLiteral("HEPEPEPEPEPEPEPEEHEPEPEP"));
        QStringList foundHeadings;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty())
                continue;
            // The same rule as in BlockPattern(): the first fragment decides. The skip above is
            // needed because an empty block has no fragment. Headings are collected in document
            // order, and the list comparison after the loop checks that order too.
            const bool heading = block.begin().fragment().charFormat().fontWeight() >= QFont::Bold;
            if (heading) {
                foundHeadings.append(block.text());
                QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                         Qt::AlignHCenter);
            } else {
                QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
            }
        }
        QCOMPARE(foundHeadings, headings);

        // A set, because a name may occur several times in the text and its place does not matter.
        QSet<QString> boldItalic;
        for (const QTextFragment &fragment : Fragments(document)) {
            const QTextCharFormat format = fragment.charFormat();
            const QStringList families = format.fontFamilies().toStringList();
            // value() gives an empty string for an index outside the list, so a fragment without
            // font families fails the comparison and does not crash the test. The first family is
            // the wanted font and the last the generic fallback.
            QCOMPARE(families.value(0), QStringLiteral("Times New Roman"));
            QCOMPARE(families.value(families.size() - 1), QStringLiteral("serif"));
            const bool bold = format.fontWeight() >= QFont::Bold;
            // A heading is recognised by its whole text. It has rules of its own, 14 points and
            // bold without italic, so the loop skips the 12 point rules below, where bold alone
            // would fail.
            if (headings.contains(fragment.text())) {
                QVERIFY(bold && !format.fontItalic());
                QCOMPARE(format.fontPointSize(), 14.0);
                continue;
            }
            QCOMPARE(format.fontPointSize(), 12.0);
            QCOMPARE(bold, format.fontItalic()); // names are bold italic, all else plain
            if (bold)
                boldItalic.insert(fragment.text());
        }
        // Equality of the sets works both ways: a name missing from the text fails, and so does a
        // bold italic text that is not in the row.
        QCOMPARE(boldItalic, QSet<QString>(names.begin(), names.end()));
        for (const QString &text : unmentioned)
            QVERIFY2(!document.toPlainText().contains(text), qPrintable(text));
    }

    void infoShowsDocumentOfLanguageCheckedAtOpening_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("by");
        QTest::addColumn<Language>("switchTo"); // a language chosen while the window is open
        // The window's title and its two captions.
        QTest::addColumn<QStringList>("captions");
        // German and English share these captions; only the Latin row has its own. The order must
        // be that in which the test collects them: window title, Text2, Text3.
        const QStringList designed{"Information", "Homepage:", "eMail:"};
        QTest::newRow("German") << Language::German << "InfoDeutsch"
                                << QStringList{"InfoEnglisch", "InfoLatein"}
                                << "Das Pilkar-Spiel v1.02"
                                << "von" << Language::English << designed;
        QTest::newRow("English") << Language::English << "InfoEnglisch"
                                 << QStringList{"InfoDeutsch", "InfoLatein"}
                                 << "The Pilkar Spiel v1.02"
                                 << "by" << Language::Latin << designed;
        QTest::newRow("Latin") << Language::Latin << "InfoLatein"
                               << QStringList{"InfoDeutsch", "InfoEnglisch"}
                               << "Lusus Pilkar v1.02"
                               << "auctores" << Language::German
                               << QStringList{"Notitia", "Pagina:", "Cursus el.:"};
    }
    void infoShowsDocumentOfLanguageCheckedAtOpening()
    {
        QFETCH(Language, language);
        QFETCH(QString, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QString, title);
        QFETCH(QString, by);
        QFETCH(Language, switchTo);
        QFETCH(QStringList, captions);

        SetLanguage(language);
        Form2 *form2 = OpenInfo();
        QVERIFY(form2);
        QVERIFY(!form1_->isEnabled());
        auto *view = form2->findChild<QTextBrowser *>(shown);
        // The window holds a view for every language, and the hidden state tells which one was
        // chosen. isHidden() on a child reports its own state, whether or not its window is on the
        // screen.
        QVERIFY(view && !view->isHidden());
        for (const QString &other : hidden)
            QVERIFY(form2->findChild<QTextBrowser *>(other)->isHidden());

        // Every line centred: the title bold at 10 pt, all else plain at 8 pt; empty lines after
        // the title, the authors, the notice and the address.
        const QTextDocument &document = *view->document();
        QCOMPARE(BlockPattern(document), QStringLiteral("HEPPEPEPPPPEP"));
        QCOMPARE(document.firstBlock().text(), title);
        // Blocks are numbered from 0 and empty ones count: 0 is the title, 1 the empty line, 2 the
        // line tested here. The pattern compared before guarantees that the block exists.
        QCOMPARE(document.findBlockByNumber(2).text(), by);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        for (const QTextFragment &fragment : Fragments(document)) {
            const QTextCharFormat format = fragment.charFormat();
            const QStringList families = format.fontFamilies().toStringList();
            QCOMPARE(families.value(0), QStringLiteral("MS Sans Serif"));
            QCOMPARE(families.value(families.size() - 1), QStringLiteral("sans-serif"));
            // The size is chosen by the fragment's text, so the title must be one single fragment.
            // Split into two formats, its parts would be expected at 8 points and fail.
            QCOMPARE(format.fontPointSize(), fragment.text() == title ? 10.0 : 8.0);
        }

        // The rest of the window reads the same in German and English.
        const QStringList shownCaptions{
            form2->windowTitle(), form2->findChild<QLabel *>(QStringLiteral("Text2"))->text(),
            form2->findChild<QLabel *>(QStringLiteral("Text3"))->text()};
        QCOMPARE(shownCaptions, captions);
        auto *ok = form2->findChild<QPushButton *>(QStringLiteral("Command1"));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());

        // A switch while the window is open leaves its document as it was.
        SetLanguage(switchTo);
        // The language command has run on the main window by now. The open window must still show
        // the view chosen when it was opened, and no other.
        QVERIFY(!view->isHidden());
        for (const QString &other : hidden)
            QVERIFY(form2->findChild<QTextBrowser *>(other)->isHidden());
    }

    void infoFieldsCanBeCopiedButNotChanged()
    {
        Form2 *form2 = OpenInfo();
        QVERIFY(form2);
        for (const char *name : {"Text1", "Text4"}) {
            auto *field = form2->findChild<QLineEdit *>(QLatin1String(name));
            QVERIFY2(field && !field->isHidden(), name);
            const QString before = field->text();
            // An empty field would pass the selection check below without proving that anything
            // can be copied.
            QVERIFY2(!before.isEmpty(), name);
            field->selectAll();
            QCOMPARE(field->selectedText(), before);
            // Typing over the selection would replace the whole text of an editable field.
            QTest::keyClicks(field, QStringLiteral("x"));
            QCOMPARE(field->text(), before);
            QCOMPARE(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        }
    }

    void mainWindowTakesNoInputWhileInfoIsOpen()
    {
        Form2 *form2 = OpenInfo();
        QVERIFY(form2);
        QVERIFY(!form1_->isEnabled());
        // PressF1() still requires the main window to become the active one, disabled or not. So
        // if no help window appears, it is not because the key went to another window.
        PressF1();
        QVERIFY(ShownWindows(QStringLiteral("HilfeDt")).isEmpty());
    }

    void infoClosesAndMainWindowTakesInputAgain_data()
    {
        QTest::addColumn<QString>("how");
        // "return" and "enter" are followed by the object name of the control that gets the key.
        // The other values are compared as a whole.
        QTest::newRow("OK clicked") << "click";
        QTest::newRow("Return on OK") << "return Command1";
        QTest::newRow("keypad Enter on OK") << "enter Command1";
        QTest::newRow("Return in a text field") << "return Text1";
        QTest::newRow("Return in the document") << "return InfoDeutsch";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close()") << "close";
        QTest::newRow("window manager's close event") << "close event";
    }
    void infoClosesAndMainWindowTakesInputAgain()
    {
        QFETCH(QString, how);

        QPointer<Form2> form2 = OpenInfo();
        QVERIFY(form2);
        QVERIFY(!form1_->isEnabled());
        // qWaitForWindowActive() can report the window before QApplication has made it active.
        QTRY_COMPARE(QApplication::activeWindow(), form2.data());

        // "return Text1" gives the key word "return" and the control "Text1". "close event" also
        // has two words, but neither the key words nor the whole "close" match it, so it reaches
        // the last branch.
        const QStringList words = how.split(QLatin1Char(' '));
        if (how == QLatin1String("click")) {
            QTest::mouseClick(form2->findChild<QPushButton *>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        } else if (words.first() == QLatin1String("return") ||
                   words.first() == QLatin1String("enter")) {
            auto *target = form2->findChild<QWidget *>(words.last());
            QVERIFY(target);
            // A widget gets the application's focus only while its window is active, which is why
            // the test waited for that above. The focus check makes sure that the key is tried on
            // the intended control.
            target->setFocus();
            QCOMPARE(QApplication::focusWidget(), target);
            QTest::keyClick(
                target, words.first() == QLatin1String("return") ? Qt::Key_Return : Qt::Key_Enter,
                words.first() == QLatin1String("enter") ? Qt::KeypadModifier : Qt::NoModifier);
        } else if (how == QLatin1String("escape")) {
            QTest::keyClick(form2.data(), Qt::Key_Escape);
        } else if (how == QLatin1String("close")) {
            form2->close();
        } else {
            // sendEvent() delivers at once and does not take ownership, so the event can live on
            // the stack. Unlike close(), it does not hide the window afterwards: the window's own
            // handling of the event has to do that and also enable the main window again.
            QCloseEvent event;
            QApplication::sendEvent(form2.data(), &event);
        }

        // The window may be deleted at once or only hidden until later; both are allowed here. The
        // main window, however, must take input immediately, before any waiting deletion is
        // carried out.
        QVERIFY(!form2 || form2->isHidden());
        QVERIFY(form1_->isEnabled());
        DeleteClosedWindows();
        QVERIFY(form2.isNull());

        // The main window works again: F1 reaches it, and the information window opens anew.
        PressF1();
        QVERIFY(ShownWindow(QStringLiteral("HilfeDt")));
        QVERIFY(OpenInfo());
    }

    void infoOpensAgainAtOnceAfterClosing()
    {
        QPointer<Form2> first = OpenInfo();
        QVERIFY(first);
        QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        // The closed window may still exist, waiting for its deletion.
        Form2 *second = OpenInfo();
        QVERIFY(second);
        // The first window must not be shown again. If it still exists, the two addresses differ;
        // if it is already gone, the QPointer is null and differs from the verified second one.
        QVERIFY(second != first);
        DeleteClosedWindows();
        QVERIFY(first.isNull());
        QCOMPARE(ShownWindow(QStringLiteral("Form2")), second);
        // Now that the first window has been deleted, the main window must still be disabled for
        // the second. A window that enabled it again on its destruction, and not on closing, would
        // fail here.
        QVERIFY(!form1_->isEnabled());
    }

    void closingMainWindowTakesHelpAndInfoAlong()
    {
        PressF1();
        SetLanguage(Language::English);
        PressF1();
        SetLanguage(Language::Latin);
        PressF1();
        QList<QPointer<QWidget>> windows;
        for (const char *name : {"HilfeDt", "HilfeEng", "HilfeLat"})
            windows << ShownWindow(QLatin1String(name));
        // The information window has to come last, since it disables the main window and F1 would
        // open no more help windows after it.
        windows << OpenInfo();
        // Without this check a window that never opened would be null from the start and would
        // pass the final test as if it had been deleted.
        for (const QPointer<QWidget> &window : windows)
            QVERIFY(window);

        form1_.reset();
        // DeleteClosedWindows() is deliberately not called before this: destroying the main window
        // must itself delete all four windows, not merely close them for later deletion.
        for (const QPointer<QWidget> &window : windows)
            QVERIFY(window.isNull());
    }
};

// Supplies main() with the application object that widgets need, and runs the private slots. The
// moc include after it is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(HelpTest)
#include "tst_help.moc"
