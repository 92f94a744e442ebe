// Form1: builds the window from its design tables and wires the board to the game state.
#include "form1.h"

#include "form1design.h"
#include "picturebox.h"
#include "settings/form3.h"
#include "settings/settingstexts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

using namespace form1design;
using pilkar::Cell;

namespace {

QString ElementName(Cell cell)
{
    return QStringLiteral("Reihe%1Elem%2").arg(cell.row).arg(cell.pos);
}

// Stand-in pictures of the designed sizes, drawn until the style pictures are built in.
QPixmap StandInPicture(QSize size, QColor colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

QPixmap StandInLogo()
{
    QPixmap pixmap(160, 40);
    pixmap.fill(QColor(0x20, 0x30, 0x60));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Pilkar"));
    return pixmap;
}

QIcon StandInIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(QColor(0x20, 0x60, 0xd0));
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i)
        painter.drawRect(5 + 6 * i, 6, 4, 20);
    return QIcon(pixmap);
}

} // namespace

Form1::Form1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Das Pilkar-Spiel"));
    setWindowIcon(StandInIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    BuildControls();
    BuildMenu();

    using pilkar::Level;
    for (const auto &[name, level] :
         {std::pair{"mnuExtrasSchwierigkeitsgradSchwer", Level::Schwer},
          std::pair{"mnuExtrasSchwierigkeitsgradMittel", Level::Mittel},
          std::pair{"mnuExtrasSchwierigkeitsgradLeicht", Level::Leicht}})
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

    controls.vorhBild->setPixmap(StandInPicture({12, 50}, QColor(0x20, 0x50, 0xd0)));
    controls.gewBild->setPixmap(StandInPicture({12, 50}, QColor(0xf0, 0x90, 0x10)));
    client->findChild<QLabel *>(QStringLiteral("Picture1"))
        ->setPixmap(StandInPicture({218, 334}, QColor(0xd8, 0xd4, 0xc8)));

    // The hidden window that only carries the logo picture; it is never shown.
    logo_ = new QWidget(this, Qt::Window);
    logo_->setObjectName(QStringLiteral("Logo"));
    logo_->setWindowTitle(QStringLiteral("Form4"));
    logo_->resize(312, 213);
    auto *logoBild = new PictureBox(logo_);
    logoBild->setObjectName(QStringLiteral("LogoBild"));
    logoBild->setGeometry(56, 32, 185, 57);
    logoBild->setPixmap(StandInLogo());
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
            QMenu *menu = entry.depth == 0 ? menuBar()->addMenu(caption)
                                           : open.back()->addMenu(caption);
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
    if (action("mnuExtrasSchwierigkeitsgradSchwer")->isChecked())
        return pilkar::Level::Schwer;
    if (action("mnuExtrasSchwierigkeitsgradMittel")->isChecked())
        return pilkar::Level::Mittel;
    return pilkar::Level::Leicht;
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
    using pilkar::Level;
    action("mnuExtrasSchwierigkeitsgradSchwer")->setChecked(level == Level::Schwer);
    action("mnuExtrasSchwierigkeitsgradMittel")->setChecked(level == Level::Mittel);
    action("mnuExtrasSchwierigkeitsgradLeicht")->setChecked(level == Level::Leicht);
}

void Form1::OpenPreferences()
{
    // Its menu entry lies in this window, which is disabled and hidden while the dialog is open.
    if (preferences_)
        return;
    preferences_ = Form3::Open(this, store_, *this);
}

// Stand-in for the language switch: only the language check marks, which are the record of the
// language. To be replaced by ApplyEnglishTexts() / ApplyGermanTexts().
void Form1::ApplyLanguage(bool english)
{
    action("mnuExtrasSpracheDeutsch")->setChecked(!english);
    action("mnuExtrasSpracheEnglisch")->setChecked(english);
}

// Stand-in for the style selection: only the Style menu's check mark moves, no picture changes.
// To be replaced by the command of the Style menu entry of that number.
void Form1::RunStyleCommand(int styleNumber)
{
    static constexpr const char *Entries[] = {"mnuStilZufall",   "mnuStilArctic",  "mnuStilClassic",
                                              "mnuStilEgypt",    "mnuStilEmerald", "mnuStilFantasy",
                                              "mnuStilHighTech", "mnuStilOcean",   "mnuStilSpace",
                                              "mnuStilTime",     "mnuStilWalhalla"};
    for (int number = 0; number < int(std::size(Entries)); ++number)
        action(Entries[number])->setChecked(number == styleNumber);
}

void Form1::Shutdown()
{
    if (quitting_)
        return;
    state_.stopDemo = true;
    const std::string_view level = pilkar::LevelText(CheckedLevel());
    settings_.levelSetting = QString::fromLatin1(level.data(), qsizetype(level.size()));
    store_.WriteSetting(LevelKey, settings_.levelSetting); // a failed write does not stop the end
    quitting_ = true;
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
