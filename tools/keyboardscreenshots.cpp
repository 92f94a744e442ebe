// Saves pictures of keyboard play: the main window during a game, the cursor's focus frame on the
// board, in a light and a dark style.
#include "mainwindow/form1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

int main(int argc, char *argv[])
{
    // Settings of its own, so the preferences dialog stays shut and the user's are left alone.
    QTemporaryDir settings;
    QFile ini(settings.filePath(QStringLiteral("TolvaneSoft.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[PilkarSpiel]\nShowSettingsAtStart=0\n") < 0)
        return 1;
    ini.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!dir.exists() && !QDir().mkpath(dir.path()))
        return 1;

    bool ok = true;
    for (const char *style : {"Classic", "Space"}) {
        Form1::Options options;
        options.seed = 1;
        Form1 form1(options);
        form1.show();
        QApplication::setActiveWindow(&form1);
        ok &= QTest::qWaitForWindowActive(&form1);
        form1.findChild<QAction *>(QStringLiteral("mnuStil%1").arg(QLatin1String(style)))
            ->trigger();
        form1.findChild<QAction *>(QStringLiteral("mnuSpielMM"))->trigger();
        // Two elements of row 2 marked by Space, the cursor on the third.
        for (const Qt::Key key :
             {Qt::Key_Down, Qt::Key_End, Qt::Key_Space, Qt::Key_Left, Qt::Key_Space, Qt::Key_Left})
            QTest::keyClick(form1.windowHandle(), key);
        QTest::qWait(100);
        ok &= form1.grab().save(
            dir.filePath(
                QStringLiteral("keyboard-%1.png").arg(QString::fromLatin1(style).toLower())),
            "PNG");
    }
    return ok ? 0 : 1;
}
