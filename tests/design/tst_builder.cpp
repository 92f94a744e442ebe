// Tests of the window builder: what makes a design table well formed (the check that stops a
// misspelt parent from building), a table built into widgets with their names, places, colours,
// visibility and texts, the texts following the language, and every window's table checked.
#include "design/windowbuilder.h"
#include "mainwindow/form1design.h"
#include "settings/form3design.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <vector>

using namespace design;
using pilkar::Language;
using T = pilkar::TextId;

// Makes a whole table usable as a test column, which is stored in a QVariant.
Q_DECLARE_METATYPE(std::vector<design::Row>)

namespace {

// clang-format off
constexpr Row Sample[] = {
    // name      make    parent    x   y    w   h  shown   enabled   colour    text                    accessible name
    {"Box",     Frame,  nullptr, 10, 20, 100, 80, Shown,  Enabled,  NoColour, {},                     T::BoardName},
    {"Turn",    Label,  "Box",    5,  6,  50, 13, Hidden, Enabled,  {0x008000, 0xFFFFFF}, T::HumanToMove},
    {"Go",      Button, "Box",    7,  8,  40, 25, Shown,  Disabled, NoColour, T::Execute},
    {"Name",    Option, nullptr, 30, 40,  60, 17, Shown,  Enabled,  NoColour, "Deutsch"},
};
// clang-format on
static_assert(IsWellFormed(Sample));
// A row's number is its place in the table, from 0: Box 0, Turn 1, Go 2. The tests below pass
// these numbers to Get(), so reordering Sample means changing them too.
static_assert(RowOf(Sample, "Go") == 2);

} // namespace

class BuilderTest : public QObject
{
    Q_OBJECT

private slots:
    // Each refused table breaks one rule, most of them by a small change to the good pair box and
    // child, so a failing row points at the rule that is not kept.
    void wellFormed_data()
    {
        QTest::addColumn<std::vector<Row>>("rows");
        QTest::addColumn<bool>("wellFormed");
        const Row box{"Box", Frame, nullptr, 0, 0, 10, 10};
        const Row child{"Child", Label, "Box", 0, 0, 5, 5};
        QTest::newRow("a parent, then its child") << std::vector<Row>{box, child} << true;
        QTest::newRow("a child before its parent") << std::vector<Row>{child, box} << false;
        QTest::newRow("a misspelt parent")
            << std::vector<Row>{box, {"Child", Label, "Bx", 0, 0, 5, 5}} << false;
        // A parent must stand in an earlier row, and no row is earlier than itself.
        QTest::newRow("its own parent")
            << std::vector<Row>{{"Box", Frame, "Box", 0, 0, 10, 10}} << false;
        QTest::newRow("two rows of one name") << std::vector<Row>{box, child, box} << false;
        QTest::newRow("no name") << std::vector<Row>{{"", Frame, nullptr, 0, 0, 1, 1}} << false;
        QTest::newRow("a background without its text colour")
            << std::vector<Row>{{"Box", Label, nullptr, 0, 0, 1, 1, Shown, Enabled, {0x008000}}}
            << false;
        // -1 stands for no colour, as 0 is a real one: black. A text colour alone is refused just
        // like a background alone.
        QTest::newRow("a text colour without its background")
            << std::vector<Row>{{"Box", Label, nullptr, 0, 0, 1, 1, Shown, Enabled, {-1, 0}}}
            << false;
    }
    void wellFormed()
    {
        QFETCH(std::vector<Row>, rows);
        QFETCH(bool, wellFormed);
        // The same function as in the static_assert above, here at run time, so that tables that
        // are not well formed can be tried without stopping the build.
        QCOMPARE(IsWellFormed(rows), wellFormed);
    }

    void builtAsDesigned()
    {
        // Parent of the built widgets, directly or through Box, and so their owner: the pointers
        // below are never deleted by hand and are valid as long as the window lives.
        QWidget window;
        const Built built = BuildFromTable(&window, Sample, Language::German);
        QCOMPARE(built.size(), std::size(Sample));

        auto *box = built.Get<QFrame>(0);
        auto *turn = built.Get<QLabel>(1);
        auto *go = built.Get<QPushButton>(2);
        auto *name = built.Get<QRadioButton>(3);
        QVERIFY(box && turn && go && name);
        // Get() gives null for a row of another widget type, so the check above proves the types
        // as well as the presence.
        QVERIFY(!built.Get<QLabel>(2)); // a button is no label

        QCOMPARE(go->objectName(), QStringLiteral("Go"));
        QCOMPARE(turn->parentWidget(), box);
        QCOMPARE(name->parentWidget(), &window);
        // Places count from the parent, not the window: with Box at 10, 20 the button lies at 17,
        // 28 in the window.
        QCOMPARE(go->geometry(), QRect(7, 8, 40, 25));
        // The window is never shown, so isVisible() would be false for all its widgets. isHidden()
        // tells only what was set on the widget itself.
        QVERIFY(turn->isHidden());
        QVERIFY(!go->isHidden() && !go->isEnabled());
        QVERIFY(turn->autoFillBackground());
        // The first colour of the pair is the background: 0x008000 is red 0, green 128, blue 0. A
        // label paints it only with autoFillBackground on, which is checked above.
        QCOMPARE(turn->palette().color(QPalette::Window), QColor(0, 128, 0));
        QCOMPARE(turn->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        QVERIFY(!go->autoFillBackground());
        QCOMPARE(turn->alignment(), Qt::AlignCenter);
        // Later rows lie above earlier ones of the same parent.
        QCOMPARE(box->children().indexOf(go), box->children().indexOf(turn) + 1);

        QCOMPARE(turn->text(), QStringLiteral("Ihr Zug, Mensch"));
        QCOMPARE(go->text(), QStringLiteral("Ausf\u00fchren"));
        QCOMPARE(box->accessibleName(), QStringLiteral("Spielbrett"));

        // Changes the texts of the widgets already built, so the pointers taken earlier show the
        // new language.
        built.texts().Apply(Language::English);
        QCOMPARE(turn->text(), QStringLiteral("Your move, Human"));
        QCOMPARE(go->text(), QStringLiteral("Apply"));
        QCOMPARE(box->accessibleName(), QStringLiteral("Game board"));
        QCOMPARE(name->text(), QStringLiteral("Deutsch")); // a name no language changes
        // Going back shows that a change of language can be repeated and undone.
        built.texts().Apply(Language::German);
        QCOMPARE(turn->text(), QStringLiteral("Ihr Zug, Mensch"));
    }

    // Text that did not come from the tables (a peer's name, an address) is never read as
    // markup: a label shows it as typed, and names it so for the screen reader; a maker that
    // asks for markup keeps it.
    void labelsShowPlainText()
    {
        QWidget window;
        const Built built = BuildFromTable(&window, Sample, Language::German);
        auto *turn = built.Get<QLabel>(1);
        QCOMPARE(turn->textFormat(), Qt::PlainText);
        const QString markup = QStringLiteral("<h1>H1</h1> <img src=\"/nonexistent/x.png\">");
        turn->setText(markup);
        QCOMPARE(turn->text(), markup);
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(turn);
        QVERIFY(read);
        QCOMPARE(read->text(QAccessible::Name), markup);

        constexpr Row Marked[] = {
            {"Rich",
             [](const Row &row, QWidget *parent) {
                 auto *label = static_cast<QLabel *>(Label(row, parent));
                 label->setTextFormat(Qt::RichText);
                 return static_cast<QWidget *>(label);
             },
             nullptr, 0, 0, 50, 13},
        };
        const Built rich = BuildFromTable(&window, Marked, Language::German);
        QCOMPARE(rich.Get<QLabel>(0)->textFormat(), Qt::RichText);
    }

    // No Apply() here: the texts must be right from the build alone, and in English, so a builder
    // that starts in German whatever it is asked would fail.
    void builtInTheLanguageAsked()
    {
        QWidget window;
        const Built built = BuildFromTable(&window, Sample, Language::English);
        QCOMPARE(built.Get<QLabel>(1)->text(), QStringLiteral("Your move, Human"));
        QCOMPARE(built.Get<QFrame>(0)->accessibleName(), QStringLiteral("Game board"));
    }

    // The windows' tables are checked where they are defined; the same check here shows the
    // rows that stand for something do so for what their names say.
    void windowTables()
    {
        QVERIFY(IsWellFormed(form1design::Controls));
        QVERIFY(IsWellFormed(form3design::Controls));
        for (std::size_t i = 0; i < pilkar::IndicatorNames.size(); ++i)
            QCOMPARE(form1design::Controls[form1design::IndicatorRows[i]].name,
                     pilkar::IndicatorNames[i]);
        // The cells' rows follow one another from FirstElementRow in the order of RealCells, so a
        // cell's row is found by adding its index. A cell with row 2 and pos 3 must be named
        // Reihe2Elem3.
        for (std::size_t e = 0; e < pilkar::RealCells.size(); ++e) {
            const Row &row = form1design::Controls[form1design::FirstElementRow + e];
            const pilkar::Cell cell = pilkar::RealCells[e];
            QCOMPARE(QLatin1String(row.name),
                     QStringLiteral("Reihe%1Elem%2").arg(cell.row).arg(cell.pos));
            QCOMPARE(row.number, form1design::CellNumber(cell));
        }
        // The style rows also lie in one run, in catalogue order, and each carries its catalogue
        // index as its number. A row put between them would shift those after it and fail here.
        for (std::size_t n = 0; n < pilkar::StyleCatalogue.size(); ++n) {
            const Row &row = form3design::Controls[form3design::FirstStyleRow + n];
            QCOMPARE(std::string_view(row.name), pilkar::StyleCatalogue[n].preferenceOption);
            QCOMPARE(row.number, int(n));
        }
        for (const Language language : pilkar::AllLanguages)
            QCOMPARE(
                form3design::Controls[form3design::LanguageOptionRows[pilkar::Column(language)]]
                    .name,
                form3design::LanguageOptions[language]);
    }

    void centredOnScreen()
    {
        QWidget window;
        window.resize(200, 100);
        // Starts in the corner, where a window of 200 by 100 has its centre far from the screen's,
        // so the test passes only if the window is really moved.
        window.move(0, 0);
        window.show();
        // The size of the frame around a window is known only once it is on the screen, and the
        // comparison below uses the frame.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CentreOnScreen(&window);
        QCOMPARE(window.frameGeometry().center(), window.screen()->availableGeometry().center());
    }
};

// Widgets need a QApplication, which this main function creates, unlike the guiless one.
QTEST_MAIN(BuilderTest)
#include "tst_builder.moc"
