// Runs a script inside the real program (built from its own main.cpp) once its event loop has
// started, for the tests that need the program's exit code and what it left in the store.
// PILKAR_PROBE names the script, PILKAR_PROBE_LEVEL an entry of the difficulty menu to choose,
// PILKAR_PROBE_WAIT_IN the state the script "wait" waits in; what the script sees goes to
// standard output, one line per report.
#include "game/hint.h"
#include "mainwindow/form1.h"
#include "settings/settingsstore.h"
#include "support/testbasics.h"

#include <cstdio>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using testsupport::OpenDialog;

namespace {

const QString ProbeTitle = QStringLiteral("Probe");

void Say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

Form1 *MainWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *form1 = qobject_cast<Form1 *>(window))
            return form1;
    return nullptr;
}

QString Checked(Form1 *form1, std::initializer_list<const char *> names)
{
    QStringList checked;
    for (const char *name : names)
        if (form1->findChild<QAction *>(QLatin1String(name))->isChecked())
            checked << QLatin1String(name);
    return checked.join(QLatin1Char(','));
}

void Report(const char *when, Form1 *form1)
{
    Say(QStringLiteral("%1 dialog=%2 shown=%3 enabled=%4 language=%5 style=%6 level=%7")
            .arg(QLatin1String(when))
            .arg(OpenDialog() ? 1 : 0)
            .arg(form1->isHidden() ? 0 : 1)
            .arg(form1->isEnabled() ? 1 : 0)
            .arg(Checked(form1, {"mnuExtrasSpracheDeutsch", "mnuExtrasSpracheEnglisch"}),
                 Checked(form1, {"mnuStilZufall", "mnuStilArctic", "mnuStilClassic", "mnuStilEgypt",
                                 "mnuStilEmerald", "mnuStilFantasy", "mnuStilHighTech",
                                 "mnuStilOcean", "mnuStilSpace", "mnuStilTime", "mnuStilWalhalla"}),
                 Checked(form1,
                         {"mnuExtrasSchwierigkeitsgradLeicht", "mnuExtrasSchwierigkeitsgradMittel",
                          "mnuExtrasSchwierigkeitsgradSchwer"})));
}

// Any message box but the script's own is reported and closed.
void WatchForMessageBoxes()
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (box && box->isVisible() && box->windowTitle() != ProbeTitle) {
                // One line per message: its line breaks are shown as " | ".
                QString text = box->text();
                text.replace(QLatin1Char('\n'), QStringLiteral(" | "));
                Say(QStringLiteral("message %1: %2").arg(box->windowTitle(), text));
                box->close();
            }
        }
    });
    timer->start(10);
}

void RunScript()
{
    Form1 *form1 = MainWindow();
    if (!form1) {
        QTimer::singleShot(10, qApp, &RunScript);
        return;
    }
    WatchForMessageBoxes();
    Report("start", form1);
    // The session bus the start left to the toolkit ("disabled:" when it launches none).
    Say(QStringLiteral("bus ") + qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));

    const QString script = qEnvironmentVariable("PILKAR_PROBE");
    const QString level = qEnvironmentVariable("PILKAR_PROBE_LEVEL");
    if (!level.isEmpty())
        form1->findChild<QAction *>(QStringLiteral("mnuExtrasSchwierigkeitsgrad") + level)
            ->trigger();
    QAction *beenden = form1->findChild<QAction *>(QStringLiteral("mnuProgrammBeenden"));

    if (script == QLatin1String("beenden")) {
        beenden->trigger();
    } else if (script == QLatin1String("closebox")) {
        // What a window manager's close sends to the window.
        QCloseEvent close;
        QCoreApplication::sendEvent(form1->windowHandle(), &close);
    } else if (script == QLatin1String("messagebox")) {
        QTimer::singleShot(50, beenden, &QAction::trigger);
        QMessageBox box(QMessageBox::NoIcon, ProbeTitle, QStringLiteral("open"), QMessageBox::Ok,
                        form1);
        box.exec();
        Say(QStringLiteral("box returned"));
    } else if (script == QLatin1String("pause")) {
        // Quit while the computer's first move is shown marked, inside its pause.
        QTimer::singleShot(50, beenden, &QAction::trigger);
        form1->findChild<QAction *>(QStringLiteral("mnuSpielCM"))->trigger();
        Say(QStringLiteral("command returned"));
    } else if (script == QLatin1String("demo")) {
        // Close the window in the middle of the demo, a few moves in.
        QTimer::singleShot(2500, form1, [form1] {
            QCloseEvent close;
            QCoreApplication::sendEvent(form1->windowHandle(), &close);
        });
        form1->findChild<QAction *>(QStringLiteral("mnuSpielDemo"))->trigger();
        Say(QStringLiteral("demo returned"));
    } else if (script == QLatin1String("dialog")) {
        // The dialog from the menu is the only window shown; Escape closes it.
        form1->findChild<QAction *>(QStringLiteral("mnuExtrasVoreinstellungen"))->trigger();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(OpenDialog(), &escape);
        QTimer::singleShot(300, form1, [form1, beenden] {
            Report("after", form1);
            beenden->trigger();
        });
    } else if (script == QLatin1String("wait")) {
        // Waits for the end from outside (a signal, a lost display), idle or in some state.
        const QString state = qEnvironmentVariable("PILKAR_PROBE_WAIT_IN");
        if (state == QLatin1String("demo")) {
            QTimer::singleShot(300, form1, [] { Say(QStringLiteral("ready")); });
            form1->findChild<QAction *>(QStringLiteral("mnuSpielDemo"))->trigger();
            Say(QStringLiteral("demo returned"));
        } else if (state == QLatin1String("messagebox")) {
            QTimer::singleShot(100, form1, [] { Say(QStringLiteral("ready")); });
            QMessageBox box(QMessageBox::NoIcon, ProbeTitle, QStringLiteral("open"),
                            QMessageBox::Ok, form1);
            box.exec();
            Say(QStringLiteral("box returned"));
        } else if (state == QLatin1String("dialog")) {
            if (!OpenDialog())
                form1->findChild<QAction *>(QStringLiteral("mnuExtrasVoreinstellungen"))->trigger();
            Say(OpenDialog() ? QStringLiteral("ready") : QStringLiteral("no dialog"));
        } else {
            Say(QStringLiteral("ready"));
        }
    } else if (script == QLatin1String("okquit")) {
        // The dialog open at start gets three new choices; "ok" comes right before OK is
        // pressed, "ended" once OK has done all it does, and the program ends at once after.
        QWidget *dialog = OpenDialog();
        if (!dialog) {
            Say(QStringLiteral("no dialog"));
            QCoreApplication::exit(3);
            return;
        }
        for (const char *name : {"PrefCheck", "PrefEnglisch", "PrefEgypt"})
            dialog->findChild<QAbstractButton *>(QLatin1String(name))->click();
        Say(QStringLiteral("ok"));
        dialog->findChild<QPushButton *>(QStringLiteral("PrefOK"))->click();
        Say(QStringLiteral("ended"));
        // A box that OK opened is open without holding OK up; it is seen before the end.
        QTimer::singleShot(100, form1, [beenden] { beenden->trigger(); });
    } else if (script == QLatin1String("wingame")) {
        // A game against the computer, which begins, played perfectly by the human until the
        // end box opens; the box is reported and closed, then the program waits to be killed.
        form1->findChild<QAction *>(QStringLiteral("mnuSpielCM"))->trigger();
        auto *player = new QTimer(form1);
        QObject::connect(player, &QTimer::timeout, form1, [form1] {
            const pilkar::GameState &game = form1->game();
            if (game.type != pilkar::GameType::CM || game.gameOver ||
                pilkar::PlayerOf(game.type, game.toMove) != pilkar::Player::Human)
                return;
            form1->Deliver(pilkar::Player::Human, game.toMove, pilkar::FindHint(game.board)->move);
        });
        player->start(10);
    } else if (script == QLatin1String("startonly")) {
        // Started, and gone again without writing anything.
        Say(QStringLiteral("file ") + SettingsStore().fileName());
        QCoreApplication::exit(0);
    } else if (script == QLatin1String("report")) {
        if (QWidget *dialog = OpenDialog()) {
            dialog->findChild<QPushButton *>(QStringLiteral("PrefOK"))->click();
            Report("after", form1);
            // A box that OK opened is open without holding OK up; it is seen before the end.
            QTimer::singleShot(100, form1, [beenden] { beenden->trigger(); });
            return;
        }
        beenden->trigger();
    } else {
        Say(QStringLiteral("unknown script ") + script);
        QCoreApplication::exit(3);
    }
}

void InstallScript()
{
    // Runs once the event loop processes events, after main() has built and shown Form1.
    QMetaObject::invokeMethod(qApp, &RunScript, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallScript)
