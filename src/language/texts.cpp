// The text table: one row per text, one column per language, in the order of AllLanguages.
#include "texts.h"

#include <iterator>

namespace pilkar {

namespace {

struct Row
{
    TextId id;
    PerLanguage<std::string_view> text;
};

using T = TextId;

// clang-format off
constexpr Row Table[] = {
    // The main window's menus; '&' marks the access key.
    // identifier                  German                           English
    {T::MenuProgram,              {"&Programm",                    "&Program"}},
    {T::MenuQuit,                 {"&Beenden",                     "&Quit"}},
    {T::MenuGame,                 {"&Spiel",                       "&Game"}},
    {T::MenuHumanVsComputer,      {"&Mensch vs. Computer",         "Hu&man vs. Computer"}},
    {T::MenuComputerVsHuman,      {"&Computer vs. Mensch",         "&Computer vs. Human"}},
    {T::MenuHumanVsHuman,         {"Mensc&h vs. Mensch",           "&Human vs. Human"}},
    {T::MenuDemo,                 {"&Demo",                        "&Demo"}},
    {T::MenuNetworkGame,          {"&Netzwerkspiel",               "Game via &Network"}},
    {T::MenuExtras,               {"&Extras",                      "&Extras"}},
    {T::MenuLevel,                {"Sch&wierigkeitsgrad",          "&Level"}},
    {T::MenuHard,                 {"&Schwer",                      "&Difficult"}},
    {T::MenuMedium,               {"&Mittel",                      "&Medium"}},
    {T::MenuEasy,                 {"&Leicht",                      "&Easy"}},
    {T::MenuLanguage,             {"&Sprache",                     "&Language"}},
    {T::MenuPreferences,          {"&Voreinstellungen...",         "&Preferences..."}},
    {T::MenuStyle,                {"S&til",                        "&Style"}},
    {T::MenuRandomStyle,          {"&Zuf\u00e4lliger Stil",        "&Random Style"}},
    {T::MenuHelp,                 {"&Hilfe",                       "&Help"}},
    {T::MenuInfo,                 {"&Info",                        "&Info"}},

    // The main window's labels, its button and its title.
    {T::Player1ToMove,            {"Ihr Zug, Spieler 1",           "Your move, Player 1"}},
    {T::Player2ToMove,            {"Ihr Zug, Spieler 2",           "Your move, Player 2"}},
    {T::HumanToMove,              {"Ihr Zug, Mensch",              "Your move, Human"}},
    {T::ComputerToMove,           {"Computer am Zug",              "Computer moving"}},
    {T::TypeHumanVsHuman,         {"Mensch vs. Mensch",            "Human vs. Human"}},
    {T::TypeHumanVsComputer,      {"Mensch vs. Computer",          "Human vs. Computer"}},
    {T::TypeComputerVsHuman,      {"Computer vs. Mensch",          "Computer vs. Human"}},
    {T::TypeComputerVsComputer,   {"Computer vs. Computer",        "Computer vs. Computer"}},
    {T::Execute,                  {"Ausf\u00fchren",               "Apply"}},
    {T::MainTitle,                {"Das Pilkar-Spiel",             "The Pilkar Spiel"}},

    // What a screen reader calls the pictures of the main window.
    {T::BoardName,                {"Spielbrett",                   "Game board"}},
    {T::BoardBackgroundName,      {"Hintergrund des Spielbretts",  "Board background"}},
    {T::LogoName,                 {"Pilkar-Logo",                  "Pilkar logo"}},
    {T::ElementPictureName,       {"Bild eines Elements",          "Picture of an element"}},
    {T::MarkedPictureName,        {"Bild eines markierten Elements", "Picture of a marked element"}},

    // The board in words: %1 and %2 stand for numbers.
    {T::ElementName,              {"Reihe %1, Element %2",         "Row %1, element %2"}},
    {T::RowSummary,               {"Reihe %1: %2",                 "Row %1: %2"}},
    // %1 elements taken from row %2
    {T::ComputerTakesOne,         {"Der Computer nimmt %1 Element aus Reihe %2.",
                                   "The computer takes %1 element from row %2."}},
    {T::ComputerTakesSeveral,     {"Der Computer nimmt %1 Elemente aus Reihe %2.",
                                   "The computer takes %1 elements from row %2."}},

    // The messages at the end of a game: text and title; '\r' starts a second line.
    {T::HumanLosesText,           {"Mensch, Sie haben verloren !", "You lose the game, Human !"}},
    {T::HumanLosesTitle,          {"Tja, das war's ...",           "Well, that's it ..."}},
    {T::HumanWinsText,            {"Mensch, Sie haben gewonnen !", "You win, Human !"}},
    {T::HumanWinsTitle,           {"Oh, nein ...",                 "Oh, no ..."}},
    {T::DemoEndsText,             {"Tja, der Computer gewinnt immer !",
                                   "Every time you look at it, the Computer wins the game !"}},
    {T::DemoEndsTitle,            {"Wer h\u00e4tte das gedacht ?", "Did you already know ...?"}},
    {T::Player1WinsText,          {"Spieler 1 hat gewonnen !!!\r    Spieler 2 hat versagt !",
                                   "Player 1 wins the game !!!"}},
    {T::Player2WinsText,          {"Spieler 2 hat gewonnen !!!\r    Spieler 1 hat versagt !",
                                   "Player 2 wins the game !!!"}},
    {T::PlayersGameEndsTitle,     {"Spielende",                    "End of game"}},

    // The preferences dialog.
    {T::PreferencesTitle,         {"Voreinstellungen",             "Preferences"}},
    {T::PreferencesExplanation,   {"Hier k\u00f6nnen Sie die Einstellungen \u00e4ndern, die beim "
                                   "Start des Programms geladen werden. Sie k\u00f6nnen dieses "
                                   "Fenster jederzeit \u00fcber den Eintrag 'Voreinstellungen' im "
                                   "Men\u00fc 'Extras' erreichen.",
                                   "These settings are loaded at the program start. You can always "
                                   "get this window from the entry 'Preference' in the 'Extras' "
                                   "menu."}},
    {T::PreferencesLanguage,      {"Sprache",                      "Language"}},
    {T::PreferencesStyle,         {"Stil",                         "Style"}},
    {T::PreferencesNetwork,       {"Netzwerk",                     "Network"}},
    {T::PreferencesRandomStyle,   {"Zuf\u00e4lliger Stil",         "Random Style"}},
    {T::PreferencesAtStart,       {"Dieses Fenster bei jedem Start einblenden",
                                   "Show this window at every program start"}},
    {T::Ok,                       {"OK",                           "OK"}},
    {T::Cancel,                   {"Abbrechen",                    "Cancel"}},

    // The message that the preferences could not be stored: %1 the file, %2 the reason.
    {T::NotSavedTitle,            {"Voreinstellungen nicht gespeichert", "Preferences not saved"}},
    {T::NotSavedText,             {"Die Voreinstellungen (Sprache, Stil und ob dieses Fenster bei "
                                   "jedem Start erscheint) konnten nicht gespeichert werden. Sie "
                                   "gelten bis zum Ende des Programms.\n\nDatei: %1\nGrund: %2",
                                   "The preferences (language, style and whether this window opens "
                                   "at every start) could not be saved. They apply until the "
                                   "program ends.\n\nFile: %1\nReason: %2"}},

    // The help window: its title, and its view named by the rules' first heading.
    {T::HelpTitle,                {"Hilfe",                        "Help"}},
    {T::RulesName,                {"Spielregeln",                  "Rules of the game"}},
    // The information window: its title, its frame's and its document's names, the fields.
    {T::InfoTitle,                {"Information",                  "Information"}},
    {T::InfoName,                 {"Information",                  "Information"}},
    {T::InfoDocumentName,         {"\u00dcber das Programm",       "About the program"}},
    {T::HomepageCaption,          {"Homepage:",                    "Homepage:"}},
    {T::HomepageName,             {"Homepage",                     "Homepage"}},
    {T::EmailCaption,             {"eMail:",                       "eMail:"}},
    {T::EmailName,                {"eMail",                        "eMail"}},

    // The network game
    {T::TypeNetworkGame,          {"Netzwerkspiel",                "Game via Network"}},
    {T::OwnTurn,                  {"Ihr Zug",                      "Your move"}},
    // Stands for the other player while no name is known.
    {T::OpponentName,             {"Gegner",                       "Opponent"}},
    {T::OpponentToMove,           {"Gegner am Zug",                "Opponent moving"}},
    {T::PeerToMove,               {"%1 am Zug",                    "%1 moving"}},
    {T::NetworkWonText,           {"Sie haben gegen %1 gewonnen !", "You win against %1 !"}},
    {T::NetworkWonTitle,          {"Gewonnen !",                   "Victory !"}},
    {T::NetworkLostText,          {"Sie haben gegen %1 verloren !", "You lose against %1 !"}},
    {T::NetworkLostTitle,         {"Verloren ...",                 "Defeat ..."}},
    {T::RematchYouBegin,          {"Noch ein Spiel gegen %1 ?\rDiesmal beginnen Sie.",
                                   "Another game against %1 ?\rThis time you begin."}},
    {T::RematchPeerBegins,        {"Noch ein Spiel gegen %1 ?\rDiesmal beginnt %1.",
                                   "Another game against %1 ?\rThis time %1 begins."}},
    {T::RematchTitle,             {"Revanche ?",                   "Rematch ?"}},
    {T::Yes,                      {"Ja",                           "Yes"}},
    {T::No,                       {"Nein",                         "No"}},
    {T::PeerEndedText,            {"%1 hat das Spiel beendet",     "%1 has ended the game"}},
    {T::ConnectionLostText,       {"Die Verbindung zu %1 ist abgebrochen",
                                   "The connection to %1 was lost"}},
    {T::PeerDeclinedText,         {"%1 m\u00f6chte kein weiteres Spiel.",
                                   "%1 does not want another game."}},
    {T::PeerMoveRefusedText,      {"%1 hat einen Zug gesendet, der nicht erlaubt ist. Das Spiel ist "
                                   "beendet.",
                                   "%1 sent a move that is not allowed. The game is over."}},
    {T::OwnMoveRefusedText,       {"%1 hat Ihren Zug nicht angenommen. Das Spiel ist beendet.",
                                   "%1 did not accept your move. The game is over."}},
    {T::ProtocolErrorText,        {"%1 hat etwas gesendet, das nicht zum Spiel geh\u00f6rt. Das "
                                   "Spiel ist beendet.",
                                   "%1 sent something that is not part of the game. The game is "
                                   "over."}},
    {T::OfferWaitingText,         {"Das Spiel ist angeboten und wartet auf den Gegner.\r"
                                   "Adressen: %1\rCode: %2",
                                   "The game is offered and waits for the opponent.\r"
                                   "Addresses: %1\rCode: %2"}},
    {T::ListenFailedText,         {"Der Port %1 konnte nicht ge\u00f6ffnet werden.",
                                   "Port %1 could not be opened."}},
    {T::UnreachableText,          {"%1 ist nicht erreichbar.",     "%1 cannot be reached."}},
    {T::WrongCodeText,            {"Der Code ist falsch.",         "The code is wrong."}},
    {T::BusyText,                 {"Dort wird schon gespielt.",    "A game is already being played there."}},
    {T::TooManyWrongCodesText,    {"F\u00fcnfmal kam ein falscher Code. Das Angebot ist beendet.",
                                   "A wrong code came five times. The offer has ended."}},
    {T::NetworkStartFailedText,   {"Das Netzwerkspiel konnte nicht beginnen.",
                                   "The network game could not begin."}},
    // The network game's dialog: offering a game, joining one, and what became of it.
    {T::NetworkDialogTitle,       {"Netzwerkspiel",                "Game via Network"}},
    {T::NetworkOfferFrame,        {"Spiel anbieten",               "Offer a game"}},
    {T::NetworkLocalBegins,       {"Ich beginne",                  "I begin"}},
    {T::NetworkPeerBegins,        {"Der Gegner beginnt",           "The opponent begins"}},
    {T::NetworkOffer,             {"Anbieten",                     "Offer"}},
    {T::NetworkWithdraw,          {"Zur\u00fcckziehen",            "Withdraw"}},
    {T::NetworkAddressesCaption,  {"Adressen:",                    "Addresses:"}},
    {T::NetworkAddressesName,     {"Adressen dieses Rechners",     "Addresses of this machine"}},
    {T::NetworkCodeCaption,       {"Code:",                        "Code:"}},
    {T::NetworkCodeName,          {"Code",                         "Code"}},
    {T::NetworkJoinFrame,         {"Spiel beitreten",              "Join a game"}},
    {T::NetworkGamesName,         {"Gefundene Spiele",             "Games found"}},
    {T::NetworkAddressCaption,    {"Adresse:",                     "Address:"}},
    {T::NetworkJoin,              {"Beitreten",                    "Join"}},
    {T::NetworkSearching,         {"Spiele im lokalen Netzwerk werden gesucht ...",
                                   "Looking for games on the local network ..."}},
    {T::NetworkNoneFound,         {"Noch kein Spiel gefunden. Sie k\u00f6nnen auch eine Adresse "
                                   "eingeben.",
                                   "No game found yet. You can also type an address."}},
    {T::NetworkChooseGame,        {"W\u00e4hlen Sie ein Spiel oder geben Sie eine Adresse ein.",
                                   "Choose a game or type an address."}},
    {T::NetworkNotFindable,       {"Spiele k\u00f6nnen nicht automatisch gefunden werden. Geben "
                                   "Sie die Adresse des Gegners ein.",
                                   "Games cannot be found automatically. Type the other player's "
                                   "address."}},
    {T::NetworkWaiting,           {"Warten auf den Gegner ... Nennen Sie ihm eine Adresse und den "
                                   "Code.",
                                   "Waiting for the other player ... Tell them an address and the "
                                   "code."}},
    {T::NetworkWaitingNotAnnounced, {"Warten auf den Gegner ... Das Spiel kann nicht im Netzwerk "
                                   "angek\u00fcndigt werden: nennen Sie ihm eine Adresse und den "
                                   "Code.",
                                   "Waiting for the other player ... The game cannot be announced "
                                   "on the network: tell them an address and the code."}},
    {T::NetworkConnecting,        {"Verbindung mit %1 ...",        "Connecting to %1 ..."}},
    {T::NetworkWrongCodeTried,    {"Jemand hat einen falschen Code versucht (%1 von %2).",
                                   "Someone tried a wrong code (%1 of %2)."}},
    {T::NetworkListenFailed,      {"Port %1 kann nicht ge\u00f6ffnet werden. W\u00e4hlen Sie in "
                                   "den Voreinstellungen einen anderen.",
                                   "Port %1 cannot be opened. Choose another one in the "
                                   "preferences."}},
    {T::NetworkBadAddress,        {"\u201e%1\u201c ist keine Adresse (Rechner oder Rechner:Port, "
                                   "IPv6 in eckigen Klammern).",
                                   "\"%1\" is not an address (host or host:port, IPv6 in "
                                   "brackets)."}},
    {T::NetworkBadCode,           {"Der Code besteht aus sechs Ziffern.", "The code is six digits."}},
    {T::NetworkHandshakeTimeout,  {"Die Gegenseite hat nicht rechtzeitig geantwortet.",
                                   "The other side did not answer in time."}},
    {T::NetworkHostNotProven,     {"Die Gegenseite kennt den Code nicht.",
                                   "The other side does not know the code."}},
    {T::NetworkOtherVersion,      {"Die Gegenseite hat eine andere Version des Programms.",
                                   "The other side runs another version of the program."}},
    {T::NetworkProtocolError,     {"Die Gegenseite hat etwas gesendet, das nicht zum Spiel "
                                   "geh\u00f6rt.",
                                   "The other side sent something that is not part of the game."}},
    {T::NetworkStatusName,        {"Meldung",                      "Message"}},
    // The network frame of the preferences dialog.
    {T::PreferencesNetworkName,   {"Ihr Name:",                    "Your name:"}},
    {T::PreferencesNetworkPort,   {"Port:",                        "Port:"}},
};
// clang-format on

constexpr bool EveryTextInItsPlace()
{
    if (std::size(Table) != TextCount)
        return false;
    for (std::size_t i = 0; i < TextCount; ++i)
        if (Table[i].id != TextId(i))
            return false;
    return true;
}
static_assert(EveryTextInItsPlace(), "one row for every text, in the order of TextId");

constexpr bool EveryCellFilled()
{
    for (const Row &row : Table)
        for (const std::string_view cell : row.text)
            if (cell.empty())
                return false;
    return true;
}
static_assert(EveryCellFilled(), "every text in every language");

} // namespace

std::string_view Text(TextId id, Language language)
{
    return Table[std::size_t(id)].text[language];
}

std::string Text(TextId id, Language language, std::initializer_list<std::string_view> arguments)
{
    const std::string_view pattern = Text(id, language);
    std::string filled;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t n = std::size_t(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && n < arguments.size()) {
            filled += *(arguments.begin() + n);
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}

} // namespace pilkar
