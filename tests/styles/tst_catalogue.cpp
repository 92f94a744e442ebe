// Tests of the style catalogue: the mapping of stored texts, the naming of the pictures and the
// agreement of the table with the Style menu.
#include "mainwindow/form1.h"
#include "picturecheck.h"
#include "styles/stylecatalogue.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace pilkar;
using namespace pilkar::test;

class CatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void styleFromText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("style");
        for (int n = 0; n <= 10; ++n)
            QTest::addRow("\"%d\"", n) << QByteArray::number(n) << n;
        QTest::newRow("empty: a missing value") << QByteArray() << 2;
        QTest::newRow("leading zero") << QByteArray("02") << 2;
        QTest::newRow("leading zero of 10") << QByteArray("010") << 2;
        QTest::newRow("double zero") << QByteArray("00") << 2;
        QTest::newRow("leading blank") << QByteArray(" 2") << 2;
        QTest::newRow("trailing blank") << QByteArray("7 ") << 2;
        QTest::newRow("trailing line break") << QByteArray("7\n") << 2;
        QTest::newRow("plus sign") << QByteArray("+1") << 2;
        QTest::newRow("minus one") << QByteArray("-1") << 2;
        QTest::newRow("one past the end") << QByteArray("11") << 2;
        QTest::newRow("far past the end") << QByteArray("65538") << 2;
        QTest::newRow("decimal point") << QByteArray("1.0") << 2;
        QTest::newRow("digits and more") << QByteArray("3abc") << 2;
        QTest::newRow("a style's name") << QByteArray("Classic") << 2;
        QTest::newRow("another style's name") << QByteArray("Egypt") << 2;
        QTest::newRow("full-width digit") << QByteArray("\xef\xbc\x93") << 2;
        QTest::newRow("embedded NUL") << QByteArray("3\0", 2) << 2;
    }
    void styleFromText()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, style);
        QCOMPARE(int(StyleFromText(std::string_view(text.constData(), std::size_t(text.size())))),
                 style);
    }

    // Each style's pictures, menu entry and option carry its name with the role as suffix; the
    // name is the resource form's, except that Time's form is TimeStil.
    void namesFollowTheStylesName()
    {
        for (StyleNumber n = 1; n <= StyleCount; ++n) {
            const StyleEntry &style = StyleRow(n);
            QCOMPARE(int(style.number), int(n));
            QString name = FromView(style.resourceForm);
            if (name == QLatin1String("TimeStil"))
                name = QStringLiteral("Time");
            QCOMPARE(FromView(style.presentPicture), name + QLatin1String("Vorhanden"));
            QCOMPARE(FromView(style.markedPicture), name + QLatin1String("Gewaehlt"));
            QCOMPARE(FromView(style.background), name + QLatin1String("Back"));
            QCOMPARE(FromView(style.menuEntry), QLatin1String("mnuStil") + name);
            QCOMPARE(FromView(style.preferenceOption), QLatin1String("Pref") + name);
        }
        QVERIFY(StyleRow(RandomStyleNumber).resourceForm.empty());
        QVERIFY(StyleRow(RandomStyleNumber).presentPicture.empty());
    }

    // The Style menu of the window holds the catalogue's entries, in number order after the random
    // entry and its separator, with the catalogue's captions, all of them checkable.
    void styleMenuMatchesTheCatalogue()
    {
        Form1 form;
        auto *menu = form.findChild<QMenu *>(QStringLiteral("mnuStil"));
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), int(StyleCatalogue.size()) + 1);
        QCOMPARE(actions[0]->objectName(), QStringLiteral("mnuStilZufall"));
        QVERIFY(actions[1]->isSeparator());
        QCOMPARE(actions[1]->objectName(), QStringLiteral("mnustrich"));
        for (StyleNumber n = 0; n <= StyleCount; ++n) {
            const StyleEntry &style = StyleRow(n);
            QAction *entry = actions[n == 0 ? 0 : n + 1];
            QCOMPARE(entry->objectName(), FromView(style.menuEntry));
            QCOMPARE(entry->text(), FromView(style.menuCaption));
            QVERIFY(entry->isCheckable());
        }
    }
};

int runCatalogueTests(int argc, char **argv)
{
    CatalogueTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_catalogue.moc"
