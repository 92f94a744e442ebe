// The level record with a real store in a temporary folder: when a chosen level reaches the
// file, when it is not written again, what a failed write leaves, and that a write kept waiting
// does not hold up the window's thread.
#include "settings/levelrecord.h"
#include "settings/settingsstore.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <unistd.h>

namespace {

// "9" is no level: while the file holds it, nothing has been written since it was put there.
const QByteArray Untouched = "[PilkarSpiel]\nShowSettingsAtStart=0\nLanguage=English\nStyle=7\n"
                             "Level=9\n";
const QString Nothing = QStringLiteral("9");

void Put(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray Bytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Read from the bytes, not through QSettings, whose cache of the file could hide a replacement.
QString LevelIn(const QString &file)
{
    for (const QByteArray &line : Bytes(file).split('\n'))
        if (line.startsWith("Level="))
            return QString::fromLatin1(line.mid(6));
    return QString();
}

// Every key but the level, as the file has them.
QList<QByteArray> OtherLines(const QString &file)
{
    QList<QByteArray> lines = Bytes(file).split('\n');
    lines.removeIf([](const QByteArray &line) { return line.startsWith("Level="); });
    lines.removeAll(QByteArray());
    std::sort(lines.begin(), lines.end());
    return lines;
}

pilkar::Level LevelNamed(const QString &name)
{
    if (name == QLatin1String("Leicht"))
        return pilkar::Level::Leicht;
    if (name == QLatin1String("Schwer"))
        return pilkar::Level::Schwer;
    return pilkar::Level::Mittel;
}

// Lets the event loop run, as it does once a menu command has been handled, and then waits for
// the writes that this started.
void RunEventLoop(LevelRecord &record)
{
    QTest::qWait(20);
    record.Settle();
}

// Standard error of this process, taken into a file while it lives.
class ErrorCapture
{
public:
    ErrorCapture()
    {
        if (!file_.open())
            return;
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~ErrorCapture() { Restore(); }
    ErrorCapture(const ErrorCapture &) = delete;
    ErrorCapture &operator=(const ErrorCapture &) = delete;

    // The program's own lines so far (Qt's warnings go there too).
    QStringList Lines()
    {
        std::fflush(stderr);
        file_.seek(0);
        QStringList lines = QString::fromLocal8Bit(file_.readAll()).split(QLatin1Char('\n'));
        return lines.filter(QRegularExpression(QStringLiteral("^pilkar: ")));
    }
    bool capturing() const { return saved_ >= 0; }

private:
    void Restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    QTemporaryFile file_;
    int saved_ = -1;
};

class LevelRecordTest : public QObject
{
    Q_OBJECT

private slots:
    void writes_data();
    void writes();
    void failedWrite_data();
    void failedWrite();
    void writeAwayFromTheWindow();
};

void LevelRecordTest::writes_data()
{
    QTest::addColumn<QString>("read"); // the "Level" text the start-up read
    // Steps: a level name is a choice, and right after it nothing is written yet;
    // "loop=T": the event loop runs and the file then holds level T ("9": nothing written);
    // "end:L=T": the end with level L checked, and the file then holds T.
    // After each check the file is put back to "9", so that a later write shows.
    QTest::addColumn<QString>("steps");

    QTest::newRow("the stored level chosen") << "2" << "Mittel loop=9 end:Mittel=9";
    QTest::newRow("another level chosen") << "2" << "Schwer loop=3 end:Schwer=9";
    QTest::newRow("the level just written chosen again")
        << "2" << "Schwer loop=3 Schwer loop=9 end:Schwer=9";
    QTest::newRow("several choices before the loop: the last one")
        << "2" << "Schwer Leicht loop=1 end:Leicht=9";
    QTest::newRow("back to the stored level before the loop")
        << "2" << "Schwer Mittel loop=9 end:Mittel=9";
    QTest::newRow("three choices, each in its own pass")
        << "1" << "Schwer loop=3 Mittel loop=2 Leicht loop=1 end:Leicht=9";
    QTest::newRow("a choice, then another level at the end")
        << "2" << "Schwer loop=3 end:Leicht=1";
    QTest::newRow("nothing chosen, the stored level at the end") << "3" << "loop=9 end:Schwer=9";
    QTest::newRow("nothing chosen, a new level at the end") << "3" << "loop=9 end:Leicht=1";
    QTest::newRow("the end before the loop ran") << "2" << "Schwer end:Schwer=3 loop=9";
    QTest::newRow("the end before the loop ran, with another level")
        << "2" << "Schwer end:Leicht=1 loop=9";
    // Medium is checked then, but the store does not hold a level.
    QTest::newRow("a stored text that is no level") << "4" << "loop=9 end:Mittel=2";
    QTest::newRow("nothing stored, medium chosen") << "" << "Mittel loop=2 end:Mittel=9";
}

void LevelRecordTest::writes()
{
    QFETCH(QString, read);
    QFETCH(QString, steps);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("TolvaneSoft.ini"));
    Put(file, Untouched);
    const QList<QByteArray> others = OtherLines(file);

    LevelRecord record{SettingsStore(file), read};
    for (const QString &step : steps.split(QLatin1Char(' '))) {
        if (step.startsWith(QLatin1String("loop="))) {
            RunEventLoop(record);
            QVERIFY2(LevelIn(file) == step.mid(5), qPrintable(step + " found " + LevelIn(file)));
        } else if (step.startsWith(QLatin1String("end:"))) {
            const QStringList parts = step.mid(4).split(QLatin1Char('='));
            QVERIFY(record.Shutdown(LevelNamed(parts[0])));
            QVERIFY2(LevelIn(file) == parts[1], qPrintable(step + " found " + LevelIn(file)));
        } else {
            QVERIFY(QStringList({"Leicht", "Mittel", "Schwer"}).contains(step));
            record.Chosen(LevelNamed(step));
            QVERIFY2(LevelIn(file) == Nothing, qPrintable(step + " wrote " + LevelIn(file)));
        }
        QCOMPARE(OtherLines(file), others);
        Put(file, Untouched);
    }
    // Nothing is left waiting.
    RunEventLoop(record);
    QCOMPARE(LevelIn(file), Nothing);
}

void LevelRecordTest::failedWrite_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("a file too large to be the program's") << "large";
    QTest::newRow("a folder where the file belongs") << "folder";
}

// A write that fails is told on standard error, each time it is tried, and the store stays as
// it was; as the level is not stored, the end tries again.
void LevelRecordTest::failedWrite()
{
    QFETCH(QString, fault);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("TolvaneSoft.ini"));
    if (fault == QLatin1String("large"))
        Put(file, Untouched + QByteArray(SettingsStore::MaxFileSize, ';'));
    else
        QVERIFY(QDir().mkdir(file));
    const QByteArray before = Bytes(file);

    QStringList lines;
    {
        ErrorCapture errors;
        QVERIFY(errors.capturing());
        LevelRecord record{SettingsStore(file), QStringLiteral("2")};
        record.Chosen(pilkar::Level::Schwer);
        QCOMPARE(errors.Lines(), QStringList());
        RunEventLoop(record);
        QCOMPARE(errors.Lines().size(), 1);
        QVERIFY(!record.Shutdown(pilkar::Level::Schwer));
        lines = errors.Lines();
    }
    QCOMPARE(lines.size(), 2);
    for (const QString &line : lines)
        QVERIFY2(line.startsWith(QStringLiteral("pilkar: Level=3 was not saved in %1: ").arg(file)),
                 qPrintable(line));
    QCOMPARE(Bytes(file), before);
    QCOMPARE(QFileInfo(file).isDir(), fault == QLatin1String("folder"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("TolvaneSoft.ini")});
}

// Another writer holds the file's lock when the level is chosen, and lets it go from a timer of
// the window's thread that is due after the write has been given. A write made on that thread
// would hold the timer up until the lock wait gave up, and fail.
void LevelRecordTest::writeAwayFromTheWindow()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("TolvaneSoft.ini"));
    Put(file, Untouched);
    QLockFile otherWriter(file + QStringLiteral(".lock"));
    QVERIFY(otherWriter.tryLock(0));

    ErrorCapture errors;
    QVERIFY(errors.capturing());
    LevelRecord record{SettingsStore(file), QStringLiteral("2")};
    record.Chosen(pilkar::Level::Schwer);
    bool released = false;
    QTimer::singleShot(50, &record, [&] {
        otherWriter.unlock();
        released = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return released; }, 60000));
    record.Settle();
    QCOMPARE(LevelIn(file), QStringLiteral("3"));
    QCOMPARE(errors.Lines(), QStringList());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    LevelRecordTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_levelrecord.moc"
