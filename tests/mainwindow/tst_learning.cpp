// Tests of taking moves back and again and of the hint through the window: the keys, the board,
// the labels, what is said and where the keyboard focus is afterwards, in every language.
#include "game/board.h"
#include "game/hint.h"
#include "design/announcer.h"
#include "mainwindow/form1.h"
#include "mainwindow/picturebox.h"
#include "support/testsupport.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using pilkar::Cell;
using pilkar::ElementState;

Q_DECLARE_METATYPE(pilkar::Language)

class LearningTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> form;

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(form->windowHandle(), key, modifiers);
    }
    bool BoardFocused() const
    {
        for (const Cell cell : pilkar::RealCells)
            if (testsupport::Element(*form, cell)->hasFocus())
                return true;
        return false;
    }
    // The human's move: the rightmost element of row 1 clicked, then the execute button.
    void TakeOneFromRowOne() const
    {
        Cell last{1, 1};
        for (int pos = 1; pos <= 7; ++pos)
            if (form->game().board.at(1, pos) != ElementState::Absent)
                last = {1, pos};
        QTest::mouseClick(testsupport::Element(*form, last), Qt::LeftButton);
        QTest::mouseClick(testsupport::ExecuteButton(*form), Qt::LeftButton);
    }

private slots:
    void cleanup() { form.reset(); }

    void languages_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<pilkar::Language>("language");
        QTest::addColumn<QString>("undone");
        QTest::addColumn<QString>("redone");
        QTest::addColumn<QString>("hintStart");
        QTest::newRow("German")
            << "mnuExtrasSpracheDeutsch" << pilkar::Language::German
            << "Zug zurückgenommen. Übrig: Reihe 1: 7, Reihe 2: 5, Reihe 3: 3, Reihe 4: 1. Ihr Zug"
            << "Zug wiederholt. Übrig: "
            << "Kein Zug gewinnt";
        QTest::newRow("English")
            << "mnuExtrasSpracheEnglisch" << pilkar::Language::English
            << "Move undone. Left: Row 1: 7, Row 2: 5, Row 3: 3, Row 4: 1. Your move"
            << "Move redone. Left: "
            << "No move wins";
        QTest::newRow("Latin")
            << "mnuExtrasSpracheLatinum" << pilkar::Language::Latin
            << "Motus revocatus. Restant: Ordo 1: 7, Ordo 2: 5, Ordo 3: 3, Ordo 4: 1. Tuae partes"
            << "Motus iteratus. Restant: "
            << "Nullus motus vincit";
    }

    // Ctrl+Z takes back the human's move with the computer's answer, Ctrl+Shift+Z takes both
    // again; the board, the labels, the menu, what is said and the focus follow.
    void undoAndRedoByKeys_data() { languages_data(); }
    void undoAndRedoByKeys()
    {
        QFETCH(QString, entry);
        QFETCH(QString, undone);
        QFETCH(QString, redone);
        form = testsupport::PlayingWindow(7);
        form->findChild<QAction *>(entry)->trigger();
        QSignalSpy said(form->findChild<Announcer *>(), &Announcer::said);
        QAction *undo = form->findChild<QAction *>(QStringLiteral("mnuSpielZurueck"));
        QAction *redo = form->findChild<QAction *>(QStringLiteral("mnuSpielWiederholen"));
        form->findChild<QAction *>(QStringLiteral("mnuSpielMC"))->trigger();
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());

        TakeOneFromRowOne();
        QTRY_VERIFY(pilkar::HumanToMove(form->game()));
        const pilkar::Board answered = form->game().board;
        QCOMPARE(testsupport::Total(*form), 14);
        QVERIFY(undo->isEnabled());

        Press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(testsupport::Total(*form), 16);
        QVERIFY(pilkar::HumanToMove(form->game()));
        QCOMPARE(testsupport::ShownIndicators(*form),
                 (QStringList{"SpielerAmZugLinks", "SpieltypMC"}));
        for (const Cell cell : pilkar::RealCells)
            QVERIFY(!testsupport::Element(*form, cell)->isHidden());
        QVERIFY(!undo->isEnabled() && redo->isEnabled());
        QTRY_VERIFY(!said.isEmpty() && said.last().at(0).toString() == undone);
        QVERIFY(BoardFocused());

        Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(form->game().board, answered);
        QVERIFY(pilkar::HumanToMove(form->game()));
        QVERIFY(undo->isEnabled() && !redo->isEnabled());
        QTRY_VERIFY(said.last().at(0).toString().startsWith(redone));
        QVERIFY(BoardFocused());
    }

    // H marks the hint's move without taking it (at 7-5-3-1 no move wins, which it says); its
    // sentence is shown below the board and said, and the focus stays on the board. Return then
    // takes the move.
    void hintByKey_data() { languages_data(); }
    void hintByKey()
    {
        QFETCH(QString, entry);
        QFETCH(pilkar::Language, language);
        QFETCH(QString, hintStart);
        form = testsupport::PlayingWindow(3);
        form->findChild<QAction *>(entry)->trigger();
        QSignalSpy said(form->findChild<Announcer *>(), &Announcer::said);
        form->findChild<QAction *>(QStringLiteral("mnuSpielMC"))->trigger();
        auto *area = form->findChild<QWidget *>(QStringLiteral("StatusArea"));
        auto *text = form->findChild<QLabel *>(QStringLiteral("HintText"));
        QVERIFY(area->isHidden());
        const QSize before = form->centralWidget()->size();
        QTRY_COMPARE(said.count(), 1); // whose turn it is

        Press(Qt::Key_H);
        const std::optional<pilkar::Hint> expected = pilkar::FindHint(form->game().board);
        QVERIFY(expected);
        QCOMPARE(pilkar::MarkedMove(form->game().board), std::optional(expected->move));
        QCOMPARE(pilkar::CountRows(pilkar::WithMarks(form->game().board, {})).total(),
                 16); // marked, not taken
        QVERIFY(!area->isHidden());
        const std::string sentence =
            pilkar::HintText(*expected, pilkar::WithMarks(form->game().board, {}), language);
        QCOMPARE(text->text(), QString::fromStdString(sentence));
        QVERIFY(text->text().startsWith(hintStart));
        QCOMPARE(text->textFormat(), Qt::PlainText);
        QTRY_COMPARE(said.count(), 2);
        QCOMPARE(said.last().at(0).toString(), text->text());
        QVERIFY(BoardFocused());
        QCOMPARE(form->centralWidget()->size(), before); // the board keeps its place and size
        // The window grows below the board until the whole sentence fits, every line of it.
        QTRY_VERIFY(form->rect().contains(area->geometry()) &&
                    text->height() >= text->heightForWidth(text->width()));
        QVERIFY(area->geometry().top() >= form->centralWidget()->geometry().bottom());

        Press(Qt::Key_Return);
        // The hint's elements are gone (the computer may have answered already).
        for (int pos = 1; pos <= pilkar::MaxPosition; ++pos)
            if (expected->move.Takes(pos))
                QCOMPARE(form->game().board.at(expected->move.row, pos), ElementState::Absent);
        QTRY_VERIFY(area->isHidden());
    }

    // In the demo and in a game of two players at one screen the entries follow the game: the
    // demo has neither undo nor hint; two players take back one move each.
    void entriesFollowTheGame()
    {
        form = testsupport::PlayingWindow(5);
        QAction *undo = form->findChild<QAction *>(QStringLiteral("mnuSpielZurueck"));
        QAction *hint = form->findChild<QAction *>(QStringLiteral("mnuSpielTipp"));
        form->findChild<QAction *>(QStringLiteral("mnuSpielMM"))->trigger();
        QVERIFY(hint->isEnabled() && !undo->isEnabled());
        TakeOneFromRowOne();
        QVERIFY(undo->isEnabled());
        QCOMPARE(form->game().toMove, pilkar::Side::Second);
        undo->trigger();
        QCOMPARE(form->game().toMove, pilkar::Side::First);
        QCOMPARE(testsupport::Total(*form), 16);

        form->findChild<QAction *>(QStringLiteral("mnuSpielDemo"))->trigger();
        QVERIFY(!undo->isEnabled() && !hint->isEnabled());
        Press(Qt::Key_H);
        Press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(form->findChild<QWidget *>(QStringLiteral("StatusArea"))->isHidden());
    }
};

int runLearningTests(int argc, char **argv)
{
    LearningTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_learning.moc"
