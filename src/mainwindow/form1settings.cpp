// Form1's settings: the start-up's steps, the preferences dialog, the level record and the end
// of the program.
#include "form1.h"
#include "language/languageswitch.h"
#include "settings/notsaved.h"
#include "settings/settingstexts.h"
#include "styles/styleselection.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QWindow>
#include <utility>

namespace {

// The difficulty entries and the level each one stands for, Schwer first: that entry wins when
// the marks are read.
using form1design::MenuRow;
constexpr std::pair<std::size_t, pilkar::Level> LevelEntries[] = {
    {MenuRow("mnuExtrasSchwierigkeitsgradSchwer"), pilkar::Level::Schwer},
    {MenuRow("mnuExtrasSchwierigkeitsgradMittel"), pilkar::Level::Mittel},
    {MenuRow("mnuExtrasSchwierigkeitsgradLeicht"), pilkar::Level::Leicht},
};

} // namespace

void Form1::WireSettingsCommands()
{
    // Exactly one entry is checked at any time: choosing the checked one leaves it checked.
    levelGroup_ = new QActionGroup(this);
    levelGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const auto &[row, level] : LevelEntries) {
        levelGroup_->addAction(Entry(row));
        connect(Entry(row), &QAction::triggered, this, [this, level = level] {
            match_.ChooseLevel(level);
            levelRecord_->Chosen(level);
        });
    }
    // From the menu the dialog speaks the language this window shows; at the start, the stored
    // one.
    connect(Entry(form1design::MenuRow("mnuExtrasVoreinstellungen")), &QAction::triggered, this,
            [this] { OpenPreferencesIn(CheckedLanguage()); });
    connect(Entry(form1design::MenuRow("mnuExtrasStatistik")), &QAction::triggered, this,
            &Form1::OpenStatistics);
    connect(Entry(form1design::MenuRow("mnuSpielNetzwerk")), &QAction::triggered, this,
            &Form1::OpenNetworkDialog);
    connect(Entry(form1design::MenuRow("mnuProgrammBeenden")), &QAction::triggered, this,
            &Form1::Shutdown);
}

// The check marks of the level and the style, set from the session.
void Form1::ShowSessionMenus()
{
    for (const auto &[row, level] : LevelEntries)
        if (level == session().level)
            Entry(row)->setChecked(true);
    styles_->ShowChosen(session().styleChosen);
}

void Form1::CheckLevel(pilkar::Level level)
{
    match_.ChooseLevel(level);
}

void Form1::ApplyLanguage(pilkar::Language language)
{
    match_.ChooseLanguage(language);
}

void Form1::RunStyleCommand(pilkar::StyleNumber styleNumber)
{
    match_.ChooseStyle(styleNumber);
}

void Form1::OpenPreferences()
{
    OpenPreferencesIn(std::nullopt);
}

void Form1::OpenPreferencesIn(std::optional<pilkar::Language> language)
{
    // Its menu entry lies in this window, which is disabled and hidden while the dialog is open.
    if (preferences_ || quitting() || skipPreferencesAtStart_)
        return;
    setEnabled(false);
    auto *dialog = new Form3(store_);
    if (language)
        dialog->ShowTextsIn(*language);
    dialog->setWindowIcon(windowIcon());
    preferences_ = dialog;
    connect(dialog, &Form3::preferencesAccepted, this, &Form1::ApplyPreferences);
    connect(dialog, &Form3::preferencesNotSaved, this,
            [this](pilkar::Language language, const QString &fileName, const QString &reason) {
                if (!quitting())
                    ShowPreferencesNotSaved(this, language, fileName, reason);
            });
    // OK, Abbrechen and every other way out end here: this window is usable again.
    connect(dialog, &QDialog::finished, this, [this] {
        setEnabled(true);
        if (quitting())
            return;
        // Kept hidden since the start, the window now comes up where it would have then.
        const bool first = !testAttribute(Qt::WA_Moved);
        show();
        if (first)
            CentreOnScreen();
    });
    // Kept above this window like a child dialog; no parent, which would pass on the disabled
    // state. Only a window on screen can hold it: at the first start this window has never been
    // mapped, and a transient hint naming it would name a window no window manager knows.
    if (isVisible()) {
        dialog->winId();
        dialog->windowHandle()->setTransientParent(windowHandle());
    }
    dialog->show();
    dialog->CentreOnScreen();
    hide();
    // With this window gone from the screen, nothing else hands the focus on to the dialog.
    dialog->raise();
    dialog->activateWindow();
}

void Form1::ShowAtStart()
{
    // The dialog opened by the start-up holds this window hidden until it closes.
    if (preferences_)
        return;
    show();
    CentreOnScreen();
}

void Form1::ApplyPreferences(const Preferences &choice)
{
    ApplyLanguage(choice.language);
    // The chosen style takes effect at once, as if chosen in the Style menu, so the menu's
    // check mark always names the style in use.
    RunStyleCommand(choice.style);
}

void Form1::Shutdown()
{
    if (quitting())
        return;
    // The peer hears that the game is over before anything else ends.
    EndNetworkGame();
    // A computer move waiting to be taken, a demo, an end message: all simply end here.
    match_.Stop();
    const std::string_view level = pilkar::LevelText(CheckedLevel());
    settings_.levelSetting = QString::fromLatin1(level.data(), qsizetype(level.size()));
    // Written unless a choice stored it already; a failed write is told on standard error and
    // does not stop the end.
    levelRecord_->Shutdown(CheckedLevel());
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    QCoreApplication::exit(0);
}

void Form1::closeEvent(QCloseEvent *event)
{
    Shutdown();
    event->accept();
}
