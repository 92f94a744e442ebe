// Form1's commands wired to the game: the game menu, the board's clicks, the execute button,
// the language and style menus and the help menu. Each command goes to the model; the menus'
// check marks are set back from it when it announces the change.
#include "boarddisplay.h"
#include "form1.h"
#include "form1design.h"
#include "form1turns.h"
#include "help/helpwindows.h"
#include "language/languageswitch.h"
#include "styles/styleselection.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QPushButton>

using form1design::MenuRow;
using pilkar::GameType;

void Form1::WireCommands()
{
    const auto on = [this](std::size_t row, auto slot) {
        connect(Entry(row), &QAction::triggered, this, slot);
    };
    on(MenuRow("mnuSpielMC"), [this] { NewGameCommand(GameType::MC); });
    on(MenuRow("mnuSpielCM"), [this] { NewGameCommand(GameType::CM); });
    on(MenuRow("mnuSpielMM"), [this] { NewGameCommand(GameType::MM); });
    on(MenuRow("mnuSpielDemo"), [this] { NewGameCommand(GameType::CC); });
    on(MenuRow("mnuSpielZurueck"), [this] { match_.Undo(); });
    on(MenuRow("mnuSpielWiederholen"), [this] { match_.Redo(); });
    on(MenuRow("mnuSpielTipp"), [this] { match_.ShowHint(); });
    connect(controls_.Get<QPushButton>(form1design::AusfuehrenRow), &QPushButton::clicked, this,
            &Form1::AusfuehrenClick);

    // One language entry is checked at any time; which one, the session says.
    LanguageSwitch::Entries languageEntries{};
    languageGroup_ = new QActionGroup(this);
    languageGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const pilkar::Language language : pilkar::AllLanguages) {
        QAction *entry = Entry(form1design::LanguageRows[pilkar::Column(language)]);
        languageEntries[pilkar::Column(language)] = entry;
        languageGroup_->addAction(entry);
        connect(entry, &QAction::triggered, this,
                [this, language] { match_.ChooseLanguage(language); });
    }
    language_ = std::make_unique<LanguageSwitch>(texts_, languageEntries);

    StyleSelection::Controls styles{};
    for (const pilkar::StyleEntry &style : pilkar::StyleCatalogue) {
        QAction *entry = Entry(form1design::StyleRows[std::size_t(style.number)]);
        styles.entries[std::size_t(style.number)] = entry;
        connect(entry, &QAction::triggered, this,
                [this, n = style.number] { match_.ChooseStyle(n); });
    }
    styles.vorhBild = controls_.Get<QLabel>(form1design::VorhBildRow);
    styles.gewBild = controls_.Get<QLabel>(form1design::GewBildRow);
    styles.picture1 = controls_.Get<QLabel>(form1design::Picture1Row);
    styles_ = std::make_unique<StyleSelection>(styles);

    auto *help = new HelpWindows(this, [this] { return session().language; });
    on(MenuRow("mnuHelpHilfe"), [help] { help->ShowHelp(); });
    on(MenuRow("mnuHelpInfo"), [help] { help->ShowInfo(); });

    WireSettingsCommands();
}

void Form1::NewGameCommand(GameType type)
{
    // Any other game ends the network game; the peer is told.
    EndNetworkGame();
    match_.NewGame(type);
}

void Form1::ElementClick(pilkar::Cell cell)
{
    match_.ToggleMark(cell);
}

void Form1::AusfuehrenClick()
{
    // The command checks the marks itself: a click, Return or Space may reach the button in
    // the same pass of the event loop as the click that made the marks illegal.
    match_.Execute();
}
