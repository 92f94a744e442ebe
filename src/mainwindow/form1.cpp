// Form1: builds the window from its design tables and wires the board to the game state.
#include "form1.h"

#include "form1design.h"
#include "help/helpwindows.h"
#include "language/languageswitch.h"
#include "picturebox.h"
#include "styles/stylepictures.h"

#include "settings/form3.h"
#include "settings/settingstexts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <utility>

using namespace form1design;
using pilkar::Cell;
using enum pilkar::Indicator;

namespace {

// The difficulty entries and the level each one stands for, Schwer first: that entry wins when
// the marks are read.
constexpr std::pair<const char *, pilkar::Level> LevelEntries[] = {
    {"mnuExtrasSchwierigkeitsgradSchwer", pilkar::Level::Schwer},
    {"mnuExtrasSchwierigkeitsgradMittel", pilkar::Level::Mittel},
    {"mnuExtrasSchwierigkeitsgradLeicht", pilkar::Level::Leicht},
};

QString ElementName(Cell cell)
{
    return QStringLiteral("Reihe%1Elem%2").arg(cell.row).arg(cell.pos);
}

} // namespace

Form1::Form1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Das Pilkar-Spiel"));
    setWindowIcon(pilkar::ProgramIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    BuildControls();
    BuildMenu();
    WireCommands();
    BuildStyleSelection();

    for (const auto &[name, level] : LevelEntries)
        connect(action(name), &QAction::triggered, this,
                [this, level = level] { CheckLevel(level); });
    connect(action("mnuExtrasVoreinstellungen"), &QAction::triggered, this,
            &Form1::OpenPreferences);
    connect(action("mnuProgrammBeenden"), &QAction::triggered, this, &Form1::Shutdown);

    // Load: the start-up settings come first, then the window-start steps.
    settings_ = RunStartUp(store_, *this);
    WindowStart();
}

// A dialog still open when the program ends has no parent to take it along.
Form1::~Form1()
{
    delete preferences_;
}

void Form1::BuildControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QFont smallFont = font();
    smallFont.setPixelSize(11);

    BoardDisplay::Controls controls{};
    int indicatorCount = 0;
    for (const Control &design : Controls()) {
        QWidget *parentWidget =
            design.parent ? client->findChild<QWidget *>(QLatin1String(design.parent)) : client;
        QWidget *widget = nullptr;
        switch (design.kind) {
        case Kind::PictureBox:
            widget = new PictureBox(parentWidget);
            break;
        case Kind::Frame:
            widget = new QFrame(parentWidget);
            break;
        case Kind::Label:
        case Kind::Image: {
            auto *label = new QLabel(QString::fromUtf8(design.text), parentWidget);
            label->setAlignment(Qt::AlignCenter);
            widget = label;
            break;
        }
        case Kind::Button:
            widget = new QPushButton(QString::fromUtf8(design.text), parentWidget);
            break;
        }
        widget->setObjectName(QLatin1String(design.name));
        widget->setGeometry(design.x, design.y, design.width, design.height);
        if (design.background != NoColour) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Window, QColor::fromRgb(QRgb(design.background)));
            widget->setPalette(palette);
            widget->setAutoFillBackground(true);
            if (design.height < 17)
                widget->setFont(smallFont);
        }
        widget->setVisible(design.shown);

        // The element pictures lie above the board background, below the execute button.
        if (widget->objectName() == QLatin1String("Picture1")) {
            static_cast<QFrame *>(widget)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            for (const Cell cell : pilkar::RealCells) {
                auto *box = new PictureBox(parentWidget);
                box->setObjectName(ElementName(cell));
                box->setGeometry(ElementX(cell.pos), ElementY(cell.row), ElementWidth,
                                 ElementHeight);
                box->setAutoFillBackground(true);
                box->setCursor(Qt::PointingHandCursor);
                box->show();
                connect(box, &PictureBox::clicked, this, [this, cell] { ElementClick(cell); });
                controls.elements[cell.row - 1][cell.pos - 1] = box;
            }
        }
        for (std::size_t i = 0; i < pilkar::IndicatorNames.size(); ++i)
            if (widget->objectName() == QLatin1String(pilkar::IndicatorNames[i].data()))
                controls.indicators[i] = static_cast<QLabel *>(widget), ++indicatorCount;
    }
    Q_ASSERT(indicatorCount == 12);

    controls.gameFrame = client->findChild<QWidget *>(QStringLiteral("GameFrame"));
    controls.ausfuehren = client->findChild<QPushButton *>(QStringLiteral("Ausfuehren"));
    controls.vorhBild = client->findChild<QLabel *>(QStringLiteral("VorhBild"));
    controls.gewBild = client->findChild<QLabel *>(QStringLiteral("GewBild"));
    display_ = std::make_unique<BoardDisplay>(controls);

    // A main window has no default button: Return and keypad Enter are shortcuts of the button
    // itself, so they work exactly while it is shown and enabled.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), controls.ausfuehren);
        connect(shortcut, &QShortcut::activated, controls.ausfuehren, &QPushButton::click);
    }
    connect(controls.ausfuehren, &QPushButton::clicked, this, &Form1::AusfuehrenClick);

    // The hidden window that only carries the logo picture; it is never shown.
    logo_ = new QWidget(this, Qt::Window);
    logo_->setObjectName(QStringLiteral("Logo"));
    logo_->setWindowTitle(QStringLiteral("Form4"));
    logo_->resize(312, 213);
    auto *logoBild = new PictureBox(logo_);
    logoBild->setObjectName(QStringLiteral("LogoBild"));
    logoBild->setGeometry(56, 32, 185, 57);
    logoBild->setPixmap(
        pilkar::LoadPicture(pilkar::LogoForm, pilkar::LogoPicture, pilkar::PictureScale(logoBild)));
}

void Form1::BuildMenu()
{
    std::vector<QMenu *> open; // the menu at each depth
    const auto entries = Menu();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry &entry = entries[i];
        const QString name = QLatin1String(entry.name);
        const QString caption = QString::fromUtf8(entry.caption);
        open.resize(std::size_t(entry.depth));
        const bool opensSubmenu = i + 1 < entries.size() && entries[i + 1].depth > entry.depth;

        if (opensSubmenu) {
            QMenu *menu =
                entry.depth == 0 ? menuBar()->addMenu(caption) : open.back()->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            open.push_back(menu);
            continue;
        }
        QAction *action = caption == QLatin1String("-") ? open.back()->addSeparator()
                                                        : open.back()->addAction(caption);
        action->setObjectName(name);
        if (entry.shortcut)
            action->setShortcut(QKeySequence(QLatin1String(entry.shortcut)));
        action->setCheckable(entry.flags & Checkable);
        action->setChecked((entry.flags & Checked) == Checked);
        action->setEnabled(!(entry.flags & Disabled));
    }
}

void Form1::WireCommands()
{
    language_ = std::make_unique<LanguageSwitch>(this, action("mnuExtrasSpracheDeutsch"),
                                                 action("mnuExtrasSpracheEnglisch"));
    const auto on = [this](const char *name, auto slot) {
        connect(action(name), &QAction::triggered, this, slot);
    };
    on("mnuSpielMC", &Form1::mnuSpielMCClick);
    on("mnuSpielCM", &Form1::mnuSpielCMClick);
    on("mnuSpielMM", &Form1::mnuSpielMMClick);
    on("mnuSpielDemo", &Form1::mnuSpielDemoClick);
    on("mnuExtrasSpracheDeutsch", [this] { language_->GermanCommand(); });
    on("mnuExtrasSpracheEnglisch", [this] { language_->EnglishCommand(); });

    auto *help = new HelpWindows(this, action("mnuExtrasSpracheDeutsch"),
                                 action("mnuExtrasSpracheEnglisch"));
    connect(action("mnuHelpHilfe"), &QAction::triggered, help, &HelpWindows::ShowHelp);
    connect(action("mnuHelpInfo"), &QAction::triggered, help, &HelpWindows::ShowInfo);
}

void Form1::BuildStyleSelection()
{
    StyleSelection::Controls controls{};
    for (const pilkar::StyleEntry &style : pilkar::StyleCatalogue)
        controls.entries[std::size_t(style.number)] = action(style.menuEntry.data());
    controls.vorhBild = findChild<QLabel *>(QStringLiteral("VorhBild"));
    controls.gewBild = findChild<QLabel *>(QStringLiteral("GewBild"));
    controls.picture1 = findChild<QLabel *>(QStringLiteral("Picture1"));
    styles_ = std::make_unique<StyleSelection>(controls);
}

QAction *Form1::action(const char *name) const
{
    const QString wanted = QLatin1String(name);
    for (QAction *a : findChildren<QAction *>())
        if (a->objectName() == wanted)
            return a;
    return nullptr;
}

pilkar::Level Form1::CheckedLevel() const
{
    for (const auto &[name, level] : LevelEntries)
        if (level != pilkar::Level::Leicht && action(name)->isChecked())
            return level;
    return pilkar::Level::Leicht; // neither Schwer nor Mittel checked
}

void Form1::WindowStart()
{
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(10);
    connect(timer1_, &QTimer::timeout, this, &Form1::Timer1Tick);
    timer1_->start();

    state_.gameOver = false;

    auto *image1 = findChild<QLabel *>(QStringLiteral("Image1"));
    image1->setFrameStyle(QFrame::NoFrame);
    image1->setScaledContents(true);
    image1->setPixmap(logo_->findChild<QLabel *>(QStringLiteral("LogoBild"))->pixmap());

    action("mnuExtrasSpracheLatinum")->setEnabled(false);
}

// Level choice: the clicked entry ends up checked, the two others unchecked. Qt has already
// flipped the clicked entry, so clicking the checked one would otherwise clear it.
void Form1::CheckLevel(pilkar::Level level)
{
    for (const auto &[name, entryLevel] : LevelEntries)
        action(name)->setChecked(entryLevel == level);
}

void Form1::OpenPreferences()
{
    // Its menu entry lies in this window, which is disabled and hidden while the dialog is open.
    if (preferences_)
        return;
    preferences_ = Form3::Open(this, store_, *this);
}

void Form1::ApplyLanguage(bool english)
{
    english ? language_->ApplyEnglishTexts() : language_->ApplyGermanTexts();
}

void Form1::RunStyleCommand(int styleNumber)
{
    styles_->Choose(pilkar::StyleNumber(styleNumber));
}

void Form1::Shutdown()
{
    if (state_.quitting)
        return;
    state_.stopDemo = true;
    const std::string_view level = pilkar::LevelText(CheckedLevel());
    settings_.levelSetting = QString::fromLatin1(level.data(), qsizetype(level.size()));
    store_.WriteSettingOrComplain(LevelKey, settings_.levelSetting); // and the end goes on
    state_.quitting = true;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    // Ends every event loop, the nested ones of a message box included; loops that process
    // events by hand stop on quitting().
    QCoreApplication::exit(0);
}

void Form1::closeEvent(QCloseEvent *event)
{
    Shutdown();
    event->accept();
}

void Form1::ElementClick(Cell cell)
{
    // While the computer is to move the board is its own: a click then would add to its move.
    if (display_->ComputerToMove() || display_->IsShown(SpieltypCC))
        return;
    pilkar::ElementState &state = state_.board.at(cell);
    state = state == pilkar::ElementState::Marked ? pilkar::ElementState::Present
                                                  : pilkar::ElementState::Marked;
}

void Form1::Timer1Tick()
{
    display_->Tick(state_.board);
}

void Form1::centreOnScreen()
{
    if (QScreen *s = screen())
        move(pos() + s->availableGeometry().center() - frameGeometry().center());
}

void Form1::ShowMessageBox(const QString &text, const QString &title)
{
    if (state_.quitting)
        return;
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, title, shown, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The game commands ------------------------------------------------------------------------

void Form1::SetGameMenus(bool demoEnabled, bool levelEnabled)
{
    action("mnuSpielDemo")->setEnabled(demoEnabled);
    action("mnuExtrasSchwierigkeitsgrad")->setEnabled(levelEnabled);
}

void Form1::DrawStyleForNewGame()
{
    if (styles_->RandomStyle())
        styles_->DrawRandomStyle(random_);
}

void Form1::LayOutBoard()
{
    ++state_.game;
    pilkar::FillBoard(state_.board);
    display_->ShowAllElements();
    display_->HideGameDisplay();
}

void Form1::ShowGame(pilkar::Indicator type, pilkar::Indicator turn)
{
    findChild<QWidget *>(QStringLiteral("GameFrame"))->show();
    display_->SetShown(type, true);
    display_->SetShown(turn, true);
}

void Form1::StartGameAgainstTheComputer(pilkar::Indicator type, pilkar::Indicator turn)
{
    state_.stopDemo = true;
    SetGameMenus(true, true);
    state_.gameOver = false;
    DrawStyleForNewGame();
    LayOutBoard();
    ShowGame(type, turn);
}

void Form1::mnuSpielMCClick()
{
    StartGameAgainstTheComputer(SpieltypMC, SpielerAmZugLinks);
}

void Form1::mnuSpielCMClick()
{
    StartGameAgainstTheComputer(SpieltypCM, ComputerAmZugLinks);
    pilkar::ComputerTurn(state_, random_, *this);
}

void Form1::mnuSpielMMClick()
{
    state_.stopDemo = true;
    state_.gameOver = false;
    DrawStyleForNewGame();
    action("mnuExtrasSchwierigkeitsgrad")->setEnabled(false);
    LayOutBoard();
    ShowGame(SpieltypMM, Spieler1amZug);
}

void Form1::mnuSpielDemoClick()
{
    state_.gameOver = false;
    action("mnuSpielDemo")->setEnabled(false);
    state_.stopDemo = false;
    DrawStyleForNewGame();
    LayOutBoard();
    ShowGame(SpieltypCC, Computer1AmZug);
    action("mnuExtrasSchwierigkeitsgrad")->setEnabled(false);

    pilkar::DemoOpeningMove(state_, random_, *this);
    // A new game or the end of the program stops the demo; it is tested again right before
    // each move, so no demo move runs on the board of a game started meanwhile.
    while (!state_.stopDemo && !state_.quitting) {
        QCoreApplication::processEvents();
        if (state_.stopDemo || state_.quitting)
            break;
        pilkar::ComputerTurn(state_, random_, *this);
        QCoreApplication::processEvents();
    }
    SetGameMenus(true, true);
}

void Form1::AusfuehrenClick()
{
    pilkar::ExecuteMove(state_, random_, *this);
}

// What a move needs of the window ----------------------------------------------------------

bool Form1::IsShown(pilkar::Indicator indicator) const
{
    return display_->IsShown(indicator);
}

void Form1::SetShown(pilkar::Indicator indicator, bool shown)
{
    display_->SetShown(indicator, shown);
}

void Form1::HideExecuteButton()
{
    findChild<QPushButton *>(QStringLiteral("Ausfuehren"))->hide();
}

void Form1::HideElementPicture(Cell cell)
{
    display_->HideElementPicture(cell);
}

void Form1::RefreshElementPictures()
{
    display_->RefreshElementPictures(state_.board);
}

void Form1::Pause()
{
    pause_.Run(state_.quitting);
}

bool Form1::IsLanguageChecked(pilkar::Language language) const
{
    return language_->IsChecked(language);
}

void Form1::ShowMessage(const pilkar::EndMessage &message)
{
    ShowMessageBox(QString::fromUtf8(message.text.data(), qsizetype(message.text.size())),
                   QString::fromUtf8(message.title.data(), qsizetype(message.title.size())));
}

void Form1::HideGameDisplay()
{
    display_->HideGameDisplay();
}

void Form1::EnableLevelMenu()
{
    action("mnuExtrasSchwierigkeitsgrad")->setEnabled(true);
}
