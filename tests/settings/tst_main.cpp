// Runs every test class of the settings: one application, the store always in a temporary folder.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

int runStartUpTests(int argc, char **argv);
int runStoreTests(int argc, char **argv);
int runForm3Tests(int argc, char **argv);
int runForm1SettingsTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // Before the first QSettings and QStandardPaths call: nothing below may reach ~/.config.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));

    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false); // as the program does
    int failed = 0;
    failed += runStartUpTests(argc, argv);
    failed += runStoreTests(argc, argv);
    failed += runForm3Tests(argc, argv);
    failed += runForm1SettingsTests(argc, argv);
    return failed;
}
