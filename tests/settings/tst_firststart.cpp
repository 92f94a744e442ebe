// Tests of the program's first showing: with the preferences dialog opened by the start-up, the
// main window stays out of sight until the dialog closes, however it closes, and then comes up
// centred and usable; without the dialog it comes up centred at once.
#include "mainwindow/form1.h"
#include "support/testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>

namespace {

QString StoreFile()
{
    // The test start put the store in a folder of its own; see quietstart.cpp.
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
        .filePath(QStringLiteral("TolvaneSoft.ini"));
}

bool Centred(const QWidget &window)
{
    const QPoint off =
        window.frameGeometry().center() - window.screen()->availableGeometry().center();
    return off.manhattanLength() <= 1;
}

} // namespace

class FirstStartTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // An empty store: the first start of a new user, which opens the dialog.
        QFile::remove(StoreFile());
    }

    void mainWindowWaitsForTheDialog_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("OK") << "PrefOK";
        QTest::newRow("Abbrechen") << "PrefAbbrechen";
        QTest::newRow("Escape") << "Escape";
    }
    void mainWindowWaitsForTheDialog()
    {
        QFETCH(QString, way);
        Form1 form1;
        form1.ShowAtStart();
        QWidget *dialog = testsupport::ShownWindow("Form3");
        QVERIFY(dialog);
        QVERIFY(form1.isHidden());
        QVERIFY(!form1.isEnabled());
        QVERIFY(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));

        if (way == QLatin1String("Escape"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            dialog->findChild<QAbstractButton *>(way)->click();
        QVERIFY(!testsupport::ShownWindow("Form3"));
        QVERIFY(form1.isVisible());
        QVERIFY(form1.isEnabled());
        QVERIFY(Centred(form1));
        QVERIFY(QTest::qWaitForWindowActive(&form1));
    }

    void withoutTheDialogTheMainWindowComesAtOnce()
    {
        QFile file(StoreFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[PilkarSpiel]\nShowSettingsAtStart=0\n");
        file.close();
        Form1 form1;
        form1.ShowAtStart();
        QVERIFY(!testsupport::ShownWindow("Form3"));
        QVERIFY(form1.isVisible());
        QVERIFY(form1.isEnabled());
        QVERIFY(Centred(form1));
    }
};

QTEST_MAIN(FirstStartTest)
#include "tst_firststart.moc"
