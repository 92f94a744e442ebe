// Form1: the window's life - construction in the designed order, the view of the game state,
// the messages and the centring on screen.
#include "form1.h"

#include "boardaccess.h"
#include "boarddisplay.h"
#include "boardkeys.h"
#include "design/boxfocus.h"
#include "form1turns.h"
#include "language/languageswitch.h"
#include "networkplay.h"
#include "styles/stylepictures.h"
#include "styles/styleselection.h"

#include "settings/networksettings.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>

Form1::Form1(const Options &options, QWidget *parent)
    : QMainWindow(parent),
      random_(options.seed ? pilkar::RandomSource(*options.seed) : pilkar::RandomSource()),
      turns_(std::make_unique<Turns>(*this)),
      match_(*turns_, random_, options.reacting + options.drawingOnly), step_(new QTimer(this)),
      skipPreferencesAtStart_(options.skipPreferencesAtStart)
{
    // The one timer of the game: it runs only while the computer's or the peer's move is marked.
    step_->setObjectName(QStringLiteral("ComputerStep"));
    step_->setSingleShot(true);
    // The pause is the designed one to the millisecond (a coarse timer may end it 5 % early),
    // which is what a peer's move on the other machine is measured against.
    step_->setTimerType(Qt::PreciseTimer);
    connect(step_, &QTimer::timeout, this, [this] { match_.StepDue(); });

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Das Pilkar-Spiel"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The information window, the network dialog and the end message keep the keyboard when
    // this window behind them is clicked.
    design::HandActivationToBoxes(this);

    // The dialog is the first window on screen, so it may be opened before this window, which
    // stays hidden behind it, is built; the start-up then finds it open. The dialog reads the
    // store itself and takes input only once the start-up has ended, when this window is
    // complete.
    if (options.preferencesFirst)
        OpenPreferences();

    // Decoding the icon loads every image format plugin: it comes after the dialog, which
    // shows no picture.
    setWindowIcon(pilkar::ProgramIcon());
    // A dialog opened first got this window's icon before there was one.
    if (preferences_)
        preferences_->setWindowIcon(windowIcon());
    BuildControls();
    BuildMenu();
    FitToFont();
    BuildLogo();
    network_ = std::make_unique<NetworkPlay>(*this);
    WireCommands();

    // Load: the start-up settings come first, then the window-start steps.
    settings_ = RunStartUp(store_, *this);
    skipPreferencesAtStart_ = false;
    levelRecord_ = std::make_unique<LevelRecord>(store_, settings_.levelSetting);
    WindowStart();
}

// A dialog still open when the program ends has no parent to take it along.
Form1::~Form1()
{
    delete preferences_;
}

void Form1::Follow(const pilkar::Announcement &announcement)
{
    using pilkar::Change;
    switch (announcement.change) {
    case Change::NewGame:
    case Change::Marks:
    case Change::MoveTaken:
    case Change::GameOver:
    case Change::GameCleared:
    case Change::Undone:
    case Change::Redone:
    case Change::Hint:
        break;
    case Change::Language:
        // The texts of the window, then the board's names below speak the language.
        language_->Apply(session().language);
        break;
    case Change::Level:
    case Change::StyleChosen:
        ShowSessionMenus();
        return;
    case Change::StyleShown:
        // The background changes at once, the elements with the board below.
        styles_->ShowStyle(session().styleShown);
        break;
    }
    keys_->Follow(announcement.change == Change::NewGame);
    display_->Show(game(), styles_->pictures(), session().language);
    ShowHint(announcement.change == Change::Hint);
    access_->Show(game(), session().language, announcement, HintText());
    keys_->Settle();
    ShowGameMenus();
    network_->Follow(announcement);
}

void Form1::ShowGameMenus()
{
    const pilkar::GameMenus menus = pilkar::EnabledGameMenus(game());
    Entry(form1design::MenuRow("mnuSpielDemo"))->setEnabled(menus.demoEntry);
    Entry(form1design::MenuRow("mnuExtrasSchwierigkeitsgrad"))->setEnabled(menus.levelMenu);
    Entry(form1design::MenuRow("mnuSpielZurueck"))->setEnabled(match_.CanUndo());
    Entry(form1design::MenuRow("mnuSpielWiederholen"))->setEnabled(match_.CanRedo());
    Entry(form1design::MenuRow("mnuSpielTipp"))->setEnabled(match_.CanHint());
}

QString Form1::HintText() const
{
    if (!match_.hint())
        return {};
    const std::string text = pilkar::HintText(*match_.hint(), game().board, session().language);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void Form1::ShowHint(bool shown)
{
    // The sentence stays until the next change of the game; the window grows below the board
    // for it and back again.
    const QString text = shown ? HintText() : QString();
    if (hintLabel_->text() == text)
        return;
    hintLabel_->setText(text);
    statusBar()->setVisible(!text.isEmpty());
}

void Form1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A submenu enabled again with its window takes its own entry along, whatever the game says.
    if (event->type() == QEvent::EnabledChange && isEnabled() && display_)
        ShowGameMenus();
}

pilkar::Verdict Form1::Deliver(pilkar::Player from, pilkar::Side side, const pilkar::Move &move)
{
    return match_.Deliver(from, side, move);
}

net::NetworkGame &Form1::networkGame()
{
    return network_->game();
}

net::ServiceAnnouncer &Form1::announcer()
{
    return network_->announcer();
}

void Form1::EndNetworkGame()
{
    network_->End();
}

void Form1::StartNetworkGame(const pilkar::NetworkStart &start)
{
    if (quitting())
        return;
    const pilkar::NetworkSettings settings = pilkar::ReadNetworkSettings(store_);
    network_->Start(start, settings.name, settings.port);
}

void Form1::NewNetworkGame(bool localBegins, const QString &peerName)
{
    match_.NewNetworkGame(localBegins, peerName.toStdString());
}

void Form1::ClearGame()
{
    match_.ClearGame();
}

void Form1::CentreOnScreen()
{
    design::CentreOnScreen(this);
}
