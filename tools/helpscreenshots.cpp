// Saves pictures of the help windows and of the information window in every language.
#include "help/documents.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1design.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

namespace {

// Hidden windows of the same name are passed over, so a closed window that still exists is not
// mistaken for the open one.
QWidget *ShownWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && !w->isHidden())
            return w;
    return nullptr;
}

// False both when the window is not open and when the file cannot be written.
bool Save(const QString &name, const QDir &dir, const QString &file)
{
    QWidget *window = ShownWindow(name);
    if (!window)
        return false;
    return window->grab().save(dir.filePath(file), "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!dir.exists() && !QDir().mkpath(dir.path()))
        return 1;

    bool ok = true;
    // Each language gets a main window of its own, destroyed at the end of its turn.
    for (const pilkar::Language language : pilkar::AllLanguages) {
        Form1 form1;
        form1.show();
        const form1design::MenuEntry &entry = form1design::LanguageMenuEntries[language];
        form1.findChild<QAction *>(QLatin1String(entry.name))->trigger();
        // The files are named by the first two letters of the language's own name: de, en, ...
        const std::string_view name = entry.caption.In(language);
        // The menu's mnemonic mark must go before the cut: "&Deutsch" gives "de", whereas cutting
        // first would leave only "d".
        const QString suffix = QString::fromUtf8(name.data(), qsizetype(name.size()))
                                   .remove(QLatin1Char('&'))
                                   .left(2)
                                   .toLower();

        form1.findChild<QAction *>(QStringLiteral("mnuHelpHilfe"))->trigger();
        // Runs the event loop for a while, so the window can be laid out and painted before it is
        // grabbed.
        QTest::qWait(200);
        const QString hilfe = QLatin1String(Documents[language].helpWindow);
        // The &= keeps an earlier failure and still makes the call, so one missing picture does
        // not stop the rest.
        ok &= Save(hilfe, dir, QStringLiteral("help-%1.png").arg(suffix));
        // The rules are longer than the window: the second picture shows their end.
        if (QWidget *window = ShownWindow(hilfe)) {
            // Without an open window this part is skipped; the Save above has then already turned
            // ok false.
            QScrollBar *bar =
                window->findChild<QTextBrowser *>(QStringLiteral("HilfeText"))->verticalScrollBar();
            bar->setValue(bar->maximum());
            ok &= Save(hilfe, dir, QStringLiteral("help-%1-end.png").arg(suffix));
        }

        // The help window is not closed first. That does not matter, as Save picks its window by
        // name.
        form1.findChild<QAction *>(QStringLiteral("mnuHelpInfo"))->trigger();
        QTest::qWait(200);
        ok &= Save(QStringLiteral("Form2"), dir, QStringLiteral("info-%1.png").arg(suffix));
    }
    return ok ? 0 : 1;
}
