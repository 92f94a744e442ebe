// Form1 built from its design tables: the controls, the menu tree, the logo and the window-start
// steps.
#include "boardaccess.h"
#include "boarddisplay.h"
#include "boardkeys.h"
#include "design/windowbuilder.h"
#include "elementpicture.h"
#include "form1.h"
#include "form1design.h"
#include "picturebox.h"
#include "styles/stylecatalogue.h"
#include "styles/stylepictures.h"

#include <algorithm>
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <vector>

using namespace form1design;
using pilkar::Cell;

// The widgets of the main window's design table beyond the standard ones.
namespace form1design {

QWidget *PictureBoxWidget(const Row &, QWidget *parent)
{
    return new PictureBox(parent);
}

QWidget *BorderedPictureBox(const Row &, QWidget *parent)
{
    auto *box = new PictureBox(parent);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return box;
}

// CellNumber packed the cell into the row as ten times its row plus its position, and the division
// and remainder undo that: 23 gives row 2, position 3. This holds as long as a position stays a
// single digit.
QWidget *ElementPictureWidget(const Row &row, QWidget *parent)
{
    auto *box = new ElementPicture(Cell{row.number / 10, row.number % 10}, parent);
    box->setAutoFillBackground(true);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

// The unchecked cast relies on design::Label making a QLabel. Scaled contents let WindowStart hand
// over the logo at its own size: the label stretches it to the size the table gives.
QWidget *LogoImage(const Row &row, QWidget *parent)
{
    auto *image = static_cast<QLabel *>(design::Label(row, parent));
    image->setFrameStyle(QFrame::NoFrame);
    image->setScaledContents(true);
    return image;
}

QWidget *IndicatorLabel(const Row &row, QWidget *parent)
{
    auto *label = static_cast<QLabel *>(design::Label(row, parent));
    // The turn labels, 13 pixels high, get the small font, while the game type labels and the
    // bottom bar, exactly 17, keep theirs.
    if (row.height < 17) {
        QFont small = label->font();
        // At a desktop font scale of 1.0 this gives 11 pixels, at 1.5 it rounds 16.5 up to 17.
        small.setPixelSize(qRound(11 * design::DesktopFontScale(parent)));
        label->setFont(small);
    }
    return label;
}

} // namespace form1design

namespace {

QString Utf8(std::string_view text)
{
    // A string_view need not end in a null character, so the length is passed along.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// Must run before BuildMenu, FitToFont, WireCommands and WindowStart: they take widgets from
// controls_ or add to texts_, both of which are filled here.
void Form1::BuildControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    setCentralWidget(client);
    // The window follows its layout's size hint and the user cannot resize it, yet it can still
    // grow when the status bar appears.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    InstallBoardAccessibility();
    controls_ = design::BuildFromTable(client, Controls, pilkar::Language::German);
    // This assignment replaces the whole registry, so the title, the status area's name and the
    // menu captions have to be added after it.
    texts_ = controls_.texts();
    texts_.Add(pilkar::TextId::MainTitle, [this](const QString &title) { setWindowTitle(title); });

    BoardDisplay::Controls controls{};
    for (std::size_t e = 0; e < pilkar::RealCells.size(); ++e) {
        const Cell cell = pilkar::RealCells[e];
        // Table() places the elements right after BeforeElements in the order of RealCells, so
        // element e sits at FirstElementRow + e.
        auto *box = controls_.Get<ElementPicture>(FirstElementRow + e);
        connect(box, &PictureBox::clicked, this, [this, cell] { ElementClick(cell); });
        controls.elements[cell] = box;
    }
    for (std::size_t i = 0; i < IndicatorRows.size(); ++i)
        controls.indicators[i] = controls_.Get<QLabel>(IndicatorRows[i]);
    controls.gameFrame = controls_.Widget(GameFrameRow);
    controls.ausfuehren = controls_.Get<QPushButton>(AusfuehrenRow);
    display_ = std::make_unique<BoardDisplay>(controls);
    keys_ = std::make_unique<BoardKeys>(game(), controls.elements, controls.ausfuehren,
                                        controls_.Get<PictureBox>(Picture1Row),
                                        [this](Cell cell) { ElementClick(cell); });
    access_ = std::make_unique<BoardAccess>(controls.elements, controls.gameFrame);
    // access_ is read when a refusal happens, not when the handler is set.
    keys_->SetRefusedHandler([this] { access_->ExplainRefusal(); });
    keys_->SetIdleFocus(controls_.Get<QLabel>(Image1Row));

    // A main window has no default button: Return and keypad Enter are shortcuts of the button
    // itself, so they work exactly while it is shown and enabled.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), controls.ausfuehren);
        // click() does nothing on a disabled button and otherwise emits clicked, so the keys reach
        // AusfuehrenClick by the same path as the mouse.
        connect(shortcut, &QShortcut::activated, controls.ausfuehren, &QPushButton::click);
    }
    // The hint's sentence: plain text in the status area, never focused, shown with a hint.
    hintLabel_ = new QLabel(this);
    hintLabel_->setObjectName(QStringLiteral("HintText"));
    hintLabel_->setTextFormat(Qt::PlainText);
    hintLabel_->setWordWrap(true);
    hintLabel_->setFocusPolicy(Qt::NoFocus);
    hintLabel_->setMargin(4);
    statusBar()->setObjectName(QStringLiteral("StatusArea"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(hintLabel_, 1);
    texts_.Add(pilkar::TextId::HintAreaName,
               [bar = statusBar()](const QString &name) { bar->setAccessibleName(name); });
    // The window keeps the designed size while no hint is shown.
    statusBar()->hide();

    // The desktop's quit key, beside the menu's designed entry, which shows no shortcut.
    auto *quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    quit->setObjectName(QStringLiteral("QuitShortcut"));
    connect(quit, &QShortcut::activated, this, &Form1::Shutdown);
}

// Turns the flat, depth-first list into nested menus. Each entry on the menu bar must be followed
// by a deeper one, since a plain entry is added to open.back(), which needs an open menu.
void Form1::BuildMenu()
{
    std::vector<QMenu *> open; // the menu at each depth
    const auto &entries = Menu;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ExpandedEntry &entry = entries[i];
        // Closes the menus that are deeper than this entry's parent. After the languages at depth
        // 2, open holds Extras and its language menu; the separator at depth 1 cuts it to Extras,
        // which then receives it. Depth may rise by just one step at a time, or null menus would
        // fill the gap.
        open.resize(std::size_t(entry.depth));
        const bool opensSubmenu = i + 1 < entries.size() && entries[i + 1].depth > entry.depth;
        const QString caption = Utf8(entry.caption.In(pilkar::Language::German));
        const QString name = QLatin1String(entry.name);

        QAction *action = nullptr;
        if (opensSubmenu) {
            QMenu *menu =
                entry.depth == 0 ? menuBar()->addMenu(caption) : open.back()->addMenu(caption);
            menu->setObjectName(name);
            open.push_back(menu);
            // A submenu is represented by its action, so it can be stored and retitled like a
            // plain entry.
            action = menu->menuAction();
        } else {
            action = caption == QLatin1String("-") ? open.back()->addSeparator()
                                                   : open.back()->addAction(caption);
            if (entry.shortcut)
                action->setShortcut(QKeySequence(QLatin1String(entry.shortcut)));
            action->setCheckable(entry.flags & Checkable);
            // Checked includes the Checkable bit, so both bits are compared: plain Checkable gives
            // 1 & 3 = 1, which is nonzero but not 3, and stays unchecked.
            action->setChecked((entry.flags & Checked) == Checked);
            action->setEnabled(!(entry.flags & Disabled));
        }
        action->setObjectName(name);
        // The index is the entry's row in Menu, the same number that MenuRow, LanguageRows and
        // StyleRows yield.
        menuEntries_[i] = action;
        if (entry.caption.FollowsLanguage())
            texts_.Add(entry.caption.id, [action](const QString &text) { action->setText(text); });
    }
}

// Measures the menu bar for each language and keeps the widest, so a change of language needs no
// new width for it.
void Form1::FitToFont()
{
    // The menu bar holds every menu in every language, all on one line.
    QMenuBar *bar = menuBar();
    // Applies the style's font and settings first; the metrics read below could otherwise be out
    // of date.
    bar->ensurePolished();
    const QStyle *style = bar->style();
    const QFontMetrics metrics = bar->fontMetrics();
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, bar);
    // Both edges plus one extra spacing, as each item adds one of its own. With panel 1, margin 2
    // and spacing 4 this is 10, and two items 40 wide bring the total to 98.
    const int ends = 2 * (style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar) +
                          style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar)) +
                     spacing;
    int menuWidth = 0;
    for (const pilkar::Language language : pilkar::AllLanguages) {
        int width = ends;
        for (const ExpandedEntry &entry : Menu) {
            if (entry.depth != 0)
                continue;
            QStyleOptionMenuItem item;
            item.initFrom(bar);
            item.menuItemType = QStyleOptionMenuItem::Normal;
            item.text = Utf8(entry.caption.In(language));
            // The mnemonic flag leaves the ampersand out of the measured width, so "&?" counts as
            // "?".
            const QSize text = metrics.size(Qt::TextShowMnemonic, item.text);
            width += style->sizeFromContents(QStyle::CT_MenuBarItem, &item, text, bar).width() +
                     spacing;
        }
        menuWidth = std::max(menuWidth, width);
    }
    centralWidget()->setFixedSize(
        design::FitToTexts(controls_, Controls, QSize(ClientWidth, ClientHeight), menuWidth));
}

void Form1::BuildLogo()
{
    // The hidden window that only carries the logo picture; it is never shown.
    logo_ = new QWidget(this, Qt::Window);
    logo_->setObjectName(QStringLiteral("Logo"));
    logo_->setWindowTitle(QStringLiteral("Form4"));
    logo_->resize(312, 213);
    auto *logoBild = logoBild_ = new PictureBox(logo_);
    logoBild->setObjectName(QStringLiteral("LogoBild"));
    logoBild->setGeometry(56, 32, 185, 57);
    logoBild->setPixmap(
        pilkar::LoadPicture(pilkar::LogoForm, pilkar::LogoPicture, pilkar::PictureScale(logoBild)));
}

// Needs BuildControls for the label and BuildLogo for the picture it copies.
void Form1::WindowStart()
{
    controls_.Get<QLabel>(Image1Row)->setPixmap(logoBild_->pixmap());
}
