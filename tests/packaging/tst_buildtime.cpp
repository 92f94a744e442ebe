// The files built into the program carry the release's moment, not the time their checkout was
// made: otherwise two builds of the same source on different days differ.
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>

class BuildTimeTest : public QObject
{
    Q_OBJECT

private slots:
    void builtInFiles_data();
    void builtInFiles();
};

void BuildTimeTest::builtInFiles_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("files");
    QTest::newRow("pictures") << ":/styles" << 62;
    QTest::newRow("icons") << ":/icons" << 8;
    QTest::newRow("documents") << ":/help" << 4;
}

void BuildTimeTest::builtInFiles()
{
    QFETCH(QString, folder);
    QFETCH(int, files);
    const QDateTime release = QDateTime::fromSecsSinceEpoch(PILKAR_RELEASE_EPOCH, Qt::UTC);
    QStringList seen;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        seen << file;
        QVERIFY2(QFileInfo(file).lastModified().toUTC() == release,
                 qPrintable(file + QLatin1Char(' ') + QFileInfo(file).lastModified().toString()));
    }
    QVERIFY2(seen.size() >= files, qPrintable(seen.join(u' ')));
}

QTEST_GUILESS_MAIN(BuildTimeTest)
#include "tst_buildtime.moc"
