// Form1's commands wired to the game: the game menu, the board's clicks, the execute button,
// the language and style menus and the help menu.
#include "boarddisplay.h"
#include "form1.h"
#include "form1design.h"
#include "form1turns.h"
#include "help/helpwindows.h"
#include "language/languageswitch.h"
#include "styles/styleselection.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using pilkar::GameType;

void Form1::WireCommands()
{
    const auto on = [this](const char *name, auto slot) {
        connect(Action(name), &QAction::triggered, this, slot);
    };
    on("mnuSpielMC", [this] { NewGameCommand(GameType::MC); });
    on("mnuSpielCM", [this] { NewGameCommand(GameType::CM); });
    on("mnuSpielMM", [this] { NewGameCommand(GameType::MM); });
    on("mnuSpielDemo", [this] { NewGameCommand(GameType::CC); });
    connect(controls_.Get<QPushButton>(form1design::AusfuehrenRow), &QPushButton::clicked, this,
            &Form1::AusfuehrenClick);

    language_ = std::make_unique<LanguageSwitch>(texts_, Action("mnuExtrasSpracheDeutsch"),
                                                 Action("mnuExtrasSpracheEnglisch"));
    // The board's names and description speak the language at once.
    language_->SetAppliedHandler([this] { ShowState(); });
    on("mnuExtrasSpracheDeutsch", [this] { language_->GermanCommand(); });
    on("mnuExtrasSpracheEnglisch", [this] { language_->EnglishCommand(); });

    StyleSelection::Controls styles{};
    for (const pilkar::StyleEntry &style : pilkar::StyleCatalogue)
        styles.entries[std::size_t(style.number)] = Action(style.menuEntry.data());
    styles.vorhBild = controls_.Get<QLabel>(form1design::VorhBildRow);
    styles.gewBild = controls_.Get<QLabel>(form1design::GewBildRow);
    styles.picture1 = controls_.Get<QLabel>(form1design::Picture1Row);
    styles_ = std::make_unique<StyleSelection>(styles);
    // A new style reaches every element on the board at once.
    connect(styles_.get(), &StyleSelection::picturesChanged, this, &Form1::ShowState);

    auto *help = new HelpWindows(this, Action("mnuExtrasSpracheDeutsch"),
                                 Action("mnuExtrasSpracheEnglisch"));
    on("mnuHelpHilfe", [help] { help->ShowHelp(); });
    on("mnuHelpInfo", [help] { help->ShowInfo(); });

    WireSettingsCommands();
}

void Form1::NewGameCommand(GameType type)
{
    if (state_.quitting)
        return;
    // The style is drawn before the fresh board is shown.
    if (styles_->RandomStyle())
        styles_->DrawRandomStyle(random_);
    pilkar::NewGame(state_, type, random_, *turns_);
}

void Form1::ElementClick(pilkar::Cell cell)
{
    if (pilkar::ToggleMark(state_, cell))
        ShowState();
}

void Form1::AusfuehrenClick()
{
    // The command checks the marks itself: a click, Return or Space may reach the button in
    // the same pass of the event loop as the click that made the marks illegal.
    pilkar::ExecuteMove(state_, random_, *turns_);
}
