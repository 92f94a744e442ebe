// Tests of the secondary windows for keyboard and screen-reader users: Escape closes the help and
// information windows, every control is named in the accessible tree, the help window is a
// window there and the information window's fields are read-only; a message box stays usable
// while the information window holds the main window.
#include "mainwindow/form1.h"
#include "support/testbasics.h"
#include "support/testsupport.h"

#include <memory>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>

using testsupport::DeleteClosedWindows;

namespace {

// Every design name the accessible tree of the window reaches, with the names it gives them;
// Qt's own inner parts of the controls (scroll-area viewports and the like) are left out.
void CollectNames(QAccessibleInterface *node, QHash<QString, QString> &names)
{
    if (!node || !node->isValid())
        return;
    if (QObject *object = node->object()) {
        const QString design = object->objectName();
        if (!design.isEmpty() && !design.startsWith(QLatin1String("qt_")))
            names.insert(design, node->text(QAccessible::Name));
    }
    for (int i = 0; i < node->childCount(); ++i)
        CollectNames(node->child(i), names);
}

} // namespace

class HelpAccessTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> form1_;

    // The language command, as the menu gives it.
    void SetLanguage(bool german)
    {
        form1_
            ->findChild<QAction *>(german ? "mnuExtrasSpracheDeutsch" : "mnuExtrasSpracheEnglisch")
            ->trigger();
    }

    // Opens the window the way the player does, and waits until it has the keyboard (not
    // qWaitForWindowActive, which counts a dialog as active while its neighbour is).
    QWidget *Open(const char *command, const char *name)
    {
        form1_->findChild<QAction *>(command)->trigger();
        QWidget *window = testsupport::ShownWindow(name);
        if (!window ||
            !QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
            return nullptr;
        return window;
    }

private slots:
    void init()
    {
        form1_ = testsupport::PlayingWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1_.get()));
    }

    void cleanup()
    {
        form1_.reset();
        DeleteClosedWindows();
    }

    void escapeCloses_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::newRow("HilfeDt") << true << "mnuHelpHilfe"
                                 << "HilfeDt";
        QTest::newRow("HilfeEng") << false << "mnuHelpHilfe"
                                  << "HilfeEng";
        QTest::newRow("Form2") << true << "mnuHelpInfo"
                               << "Form2";
    }
    void escapeCloses()
    {
        QFETCH(bool, german);
        QFETCH(QString, command);
        QFETCH(QString, name);
        SetLanguage(german);
        QWidget *window = Open(qPrintable(command), qPrintable(name));
        QVERIFY(window);
        // The key goes where the player's key goes: to the control with the focus.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && focus->window() == window);
        QTest::keyClick(focus, Qt::Key_Escape);
        QTRY_VERIFY(window->isHidden());
        QVERIFY(form1_->isEnabled());
        // The main window takes its commands again: F1 opens the help once more.
        DeleteClosedWindows();
        form1_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1_.get()));
        QTest::keyClick(form1_.get(), Qt::Key_F1);
        QVERIFY(testsupport::ShownWindow(german ? "HilfeDt" : "HilfeEng"));
    }

    void everyControlIsNamed_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("controls");
        const QStringList hilfe{QStringLiteral("HilfeText")};
        const QStringList form2{"Command1", "Frame1", "InfoEnglisch", "InfoDeutsch",
                                "Text1",    "Text2",  "Text3",        "Text4"};
        const QStringList form3{"PrefLabel",   "PrefSprache",  "PrefDeutsch", "PrefEnglisch",
                                "PrefLatein",  "PrefNetzwerk", "PrefStil",    "PrefZufall",
                                "PrefArctic",  "PrefClassic",  "PrefEgypt",   "PrefEmerald",
                                "PrefFantasy", "PrefHighTech", "PrefOcean",   "PrefSpace",
                                "PrefTime",    "PrefWalhalla", "PrefOK",      "PrefAbbrechen",
                                "PrefCheck"};
        QTest::newRow("HilfeDt") << true << "mnuHelpHilfe"
                                 << "HilfeDt" << hilfe;
        QTest::newRow("HilfeEng") << false << "mnuHelpHilfe"
                                  << "HilfeEng" << hilfe;
        QTest::newRow("Form2 German") << true << "mnuHelpInfo"
                                      << "Form2" << form2;
        QTest::newRow("Form2 English") << false << "mnuHelpInfo"
                                       << "Form2" << form2;
        QTest::newRow("Form3") << true << "mnuExtrasVoreinstellungen"
                               << "Form3" << form3;
    }
    void everyControlIsNamed()
    {
        QFETCH(bool, german);
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QStringList, controls);
        SetLanguage(german);
        QWidget *window = Open(qPrintable(command), qPrintable(name));
        QVERIFY(window);

        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
        QVERIFY(root);
        QVERIFY(!root->text(QAccessible::Name).isEmpty());
        QHash<QString, QString> names;
        CollectNames(root, names);
        for (const QString &control : controls) {
            QVERIFY2(names.contains(control), qPrintable(control + " not in the tree"));
            QVERIFY2(!names.value(control).trimmed().isEmpty(), qPrintable(control));
        }
        // Nothing named in the design is left without an accessible name.
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            QVERIFY2(!it.value().trimmed().isEmpty(), qPrintable(it.key()));
        // Leave without touching the store.
        if (name == QLatin1String("Form3"))
            window->findChild<QPushButton *>(QStringLiteral("PrefAbbrechen"))->click();
    }

    void helpWindowIsAWindow_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("viewName");
        QTest::newRow("HilfeDt") << true << "HilfeDt"
                                 << "Hilfe"
                                 << "Spielregeln";
        QTest::newRow("HilfeEng") << false << "HilfeEng"
                                  << "Help"
                                  << "Rules of the game";
    }
    void helpWindowIsAWindow()
    {
        QFETCH(bool, german);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, viewName);
        SetLanguage(german);
        QWidget *window = Open("mnuHelpHilfe", qPrintable(name));
        QVERIFY(window);
        QAccessibleInterface *top = QAccessible::queryAccessibleInterface(window);
        QVERIFY(top);
        QCOMPARE(top->role(), QAccessible::Window);
        QCOMPARE(top->text(QAccessible::Name), title);
        QVERIFY(top->state().active);
        // The rules are the window's one child: a read-only text.
        QCOMPARE(top->childCount(), 1);
        QAccessibleInterface *view = top->child(0);
        QCOMPARE(view->object()->objectName(), QStringLiteral("HilfeText"));
        QCOMPARE(view->text(QAccessible::Name), viewName);
        QVERIFY(view->state().readOnly);
        QVERIFY(!view->state().editable);
        QVERIFY(view->textInterface());
        QVERIFY(view->textInterface()->characterCount() > 100);
    }

    // The captions are labels of their fields: a screen reader says "Homepage:" with the field,
    // and Tab goes from field to field.
    void infoCaptionsLabelTheirFields_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("next"); // where Tab goes from the field
        QTest::newRow("Homepage:") << "Text2"
                                   << "Text1"
                                   << "Text4";
        QTest::newRow("eMail:") << "Text3"
                                << "Text4"
                                << "Command1";
    }
    void infoCaptionsLabelTheirFields()
    {
        QFETCH(QString, caption);
        QFETCH(QString, field);
        QFETCH(QString, next);
        QWidget *form2 = Open("mnuHelpInfo", "Form2");
        QVERIFY(form2);
        auto *label = form2->findChild<QLabel *>(caption);
        auto *edit = form2->findChild<QLineEdit *>(field);
        QVERIFY(label && edit);
        QCOMPARE(label->buddy(), edit);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);

        QAccessibleInterface *labelNode = QAccessible::queryAccessibleInterface(label);
        QAccessibleInterface *fieldNode = QAccessible::queryAccessibleInterface(edit);
        QVERIFY(labelNode && fieldNode);
        QCOMPARE(labelNode->role(), QAccessible::StaticText);
        QVERIFY(!labelNode->state().focusable);
        const auto labelledBy = fieldNode->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy.front().first->object(), label);
        const auto labels = labelNode->relations(QAccessible::Labelled);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->object(), edit);

        edit->setFocus();
        QTest::keyClick(form2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }

    void infoFieldsAreReadOnly_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("Text1") << "Text1"
                               << "Homepage";
        QTest::newRow("Text4") << "Text4"
                               << "eMail";
    }
    void infoFieldsAreReadOnly()
    {
        QFETCH(QString, field);
        QFETCH(QString, accessibleName);
        QWidget *form2 = Open("mnuHelpInfo", "Form2");
        QVERIFY(form2);
        auto *edit = form2->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        const QString shown = edit->text();
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(edit);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), accessibleName);
        QCOMPARE(node->text(QAccessible::Value), shown);
        const QAccessible::State state = node->state();
        QVERIFY(state.readOnly);
        QVERIFY(!state.editable);
        QVERIFY(state.selectableText);
        // Nothing to edit through the interface; the text itself is there to read and select.
        QCOMPARE(node->editableTextInterface(), nullptr);
        QAccessibleTextInterface *text = node->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), int(shown.size()));
        QCOMPARE(text->text(0, text->characterCount()), shown);
        text->setSelection(0, 1, 4);
        QCOMPARE(edit->selectedText(), shown.mid(1, 3));
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(QPair(start, end), QPair(1, 4));
        // Each character is reported where it is drawn: inside the field, left to right.
        const QRect first = text->characterRect(0);
        const QRect last = text->characterRect(text->characterCount() - 1);
        const QRect fieldOnScreen(edit->mapToGlobal(QPoint(0, 0)), edit->size());
        QVERIFY(fieldOnScreen.contains(first.center()));
        QVERIFY(fieldOnScreen.contains(last.center()));
        QVERIFY(first.right() < last.left());
        QCOMPARE(text->offsetAtPoint(last.center()), text->characterCount() - 1);
        QCOMPARE(edit->text(), shown);
    }

    // The information window disables the main window; a message the game shows meanwhile (the
    // demo can end while it is open) must still have the keyboard and take its OK.
    void messageBoxWhileMainWindowIsDisabled()
    {
        QWidget *form2 = Open("mnuHelpInfo", "Form2");
        QVERIFY(form2);
        QVERIFY(!form1_->isEnabled());
        form1_->ShowMessageBox(QStringLiteral("Text"), QStringLiteral("Titel"));
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())));
        // Shown before the window system makes it active: the box is judged once it has the
        // keyboard, which it must get.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == box, 30000);
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        const bool usable = box->isEnabled() && ok && ok->isEnabled();
        // An unusable box could not be clicked away: close it so that nothing is left open.
        usable ? ok->click() : box->done(0);
        QVERIFY(usable);
    }
};

QTEST_MAIN(HelpAccessTest)
#include "tst_helpaccess.moc"
