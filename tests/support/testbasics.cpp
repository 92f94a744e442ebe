// The helpers every part's tests share.
#include "testbasics.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

namespace testsupport {

void WriteFile(const QString &path, const QByteArray &bytes)
{
    // QVERIFY and QCOMPARE leave only this helper when they fail: the failure is recorded, but the
    // calling test goes on after the call.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QWidget *OpenDialog()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("Form3") && window->isVisible())
            return window;
    return nullptr;
}

void DeleteClosedWindows()
{
    // A null receiver means the pending deletions of every object run now, without waiting for an
    // event loop to come round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

XServer::XServer()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return;
    // The number comes on standard output once the server takes connections.
    process_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                          QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("800x600x24")});
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    // A busy machine may take its time to start the server; one that never starts fails later.
    constexpr qint64 StartMs = 60000;
    while (!number.contains('\n') && clock.elapsed() < StartMs &&
           process_.waitForReadyRead(int(StartMs - clock.elapsed())))
        number += process_.readAllStandardOutput();
    bool ok = false;
    const int display = number.trimmed().toInt(&ok);
    if (ok)
        display_ = QStringLiteral(":%1").arg(display);
}

void XServer::Stop()
{
    // Makes a second call harmless, as the destructor calls Stop() again after a test has done so.
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

} // namespace testsupport
