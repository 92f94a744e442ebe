// Form1 built from its design tables: the controls, the menu tree, the logo and the window-start
// steps.
#include "boardaccess.h"
#include "boarddisplay.h"
#include "boardkeys.h"
#include "elementpicture.h"
#include "form1.h"
#include "form1design.h"
#include "picturebox.h"
#include "styles/stylecatalogue.h"
#include "styles/stylepictures.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <vector>

using namespace form1design;
using pilkar::Cell;

namespace {

QString ElementName(Cell cell)
{
    return QStringLiteral("Reihe%1Elem%2").arg(cell.row).arg(cell.pos);
}

// The menu table with the style catalogue's rows put in place of the entries that stand for
// them.
struct ExpandedEntry
{
    int depth;
    QString name, caption;
    const char *shortcut;
    unsigned flags;
};

std::vector<ExpandedEntry> ExpandedMenu()
{
    std::vector<ExpandedEntry> entries;
    for (const MenuEntry &entry : Menu()) {
        if (!(entry.flags & StyleEntries)) {
            entries.push_back({entry.depth, QLatin1String(entry.name),
                               QString::fromUtf8(entry.caption), entry.shortcut, entry.flags});
            continue;
        }
        for (int n = entry.firstStyle; n <= entry.lastStyle; ++n) {
            const pilkar::StyleEntry &style = pilkar::StyleRow(pilkar::StyleNumber(n));
            entries.push_back({entry.depth, QString::fromUtf8(style.menuEntry),
                               QString::fromUtf8(style.menuCaption), nullptr,
                               n == pilkar::ClassicStyle ? unsigned(Checked) : Checkable});
        }
    }
    return entries;
}

} // namespace

void Form1::BuildControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    InstallBoardAccessibility();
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
                auto *box = new ElementPicture(cell, parentWidget);
                box->setObjectName(ElementName(cell));
                box->setGeometry(ElementX(cell.pos), ElementY(cell.row), ElementWidth,
                                 ElementHeight);
                box->setAutoFillBackground(true);
                box->setCursor(Qt::PointingHandCursor);
                box->show();
                connect(box, &PictureBox::clicked, this, [this, cell] { ElementClick(cell); });
                controls.elements[cell] = box;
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
    keys_ = std::make_unique<BoardKeys>(state_, controls.elements, controls.ausfuehren,
                                        client->findChild<PictureBox *>(QStringLiteral("Picture1")),
                                        [this](Cell cell) { ElementClick(cell); });
    access_ = std::make_unique<BoardAccess>(controls.elements, controls.gameFrame);
    keys_->SetRefusedHandler([this] { access_->ExplainRefusal(); });
    keys_->SetIdleFocus(client->findChild<QLabel *>(QStringLiteral("Image1")));

    // A main window has no default button: Return and keypad Enter are shortcuts of the button
    // itself, so they work exactly while it is shown and enabled.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), controls.ausfuehren);
        connect(shortcut, &QShortcut::activated, controls.ausfuehren, &QPushButton::click);
    }
    // The desktop's quit key, beside the menu's designed entry, which shows no shortcut.
    auto *quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    quit->setObjectName(QStringLiteral("QuitShortcut"));
    connect(quit, &QShortcut::activated, this, &Form1::Shutdown);
}

void Form1::BuildMenu()
{
    std::vector<QMenu *> open; // the menu at each depth
    const std::vector<ExpandedEntry> entries = ExpandedMenu();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ExpandedEntry &entry = entries[i];
        open.resize(std::size_t(entry.depth));
        const bool opensSubmenu = i + 1 < entries.size() && entries[i + 1].depth > entry.depth;

        if (opensSubmenu) {
            QMenu *menu = entry.depth == 0 ? menuBar()->addMenu(entry.caption)
                                           : open.back()->addMenu(entry.caption);
            menu->setObjectName(entry.name);
            menu->menuAction()->setObjectName(entry.name);
            open.push_back(menu);
            continue;
        }
        QAction *action = entry.caption == QLatin1String("-")
                              ? open.back()->addSeparator()
                              : open.back()->addAction(entry.caption);
        action->setObjectName(entry.name);
        if (entry.shortcut)
            action->setShortcut(QKeySequence(QLatin1String(entry.shortcut)));
        action->setCheckable(entry.flags & Checkable);
        action->setChecked((entry.flags & Checked) == Checked);
        action->setEnabled(!(entry.flags & Disabled));
    }

    // The display keeps these two entries enabled as the game state says.
    display_->SetGameMenus(Action("mnuSpielDemo"), Action("mnuExtrasSchwierigkeitsgrad"));
}

void Form1::BuildLogo()
{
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

void Form1::WindowStart()
{
    state_.gameOver = false;

    auto *image1 = findChild<QLabel *>(QStringLiteral("Image1"));
    image1->setFrameStyle(QFrame::NoFrame);
    image1->setScaledContents(true);
    image1->setPixmap(logo_->findChild<QLabel *>(QStringLiteral("LogoBild"))->pixmap());

    Action("mnuExtrasSpracheLatinum")->setEnabled(false);
}
