// The text table: one row per text, one column per language, in the order of AllLanguages.
#include "texts.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <vector>

namespace pilkar {

namespace {

// A row is built entirely at compile time: the literals become string_views, so the table copies
// no text and needs no initialisation at start-up. The checks below the table rely on this,
// because they read the rows in constant expressions. A member that cannot be built at compile
// time would break the constexpr table and both checks.
struct Row
{
    // Text() never reads this field; it finds a row by its position alone. The id is here so that
    // EveryTextInItsPlace() can compare the position with the text that the row claims to hold,
    // and so that a reader of the table can see which text a row is.
    TextId id;
    PerLanguage<std::string_view> text;
};

using T = TextId;

// clang-format off
constexpr Row Table[] = {
    // The main window's menus; '&' marks the access key.
    // identifier                  German                           English
    //                             Latin
    {T::MenuProgram,              {"&Programm",                    "&Program",
                                   "&Programma"}},
    {T::MenuQuit,                 {"&Beenden",                     "&Quit",
                                   "&Exi"}},
    {T::MenuGame,                 {"&Spiel",                       "&Game",
                                   "&Lusus"}},
    {T::MenuHumanVsComputer,      {"&Mensch vs. Computer",         "Hu&man vs. Computer",
                                   "&Homo contra computatrum"}},
    {T::MenuComputerVsHuman,      {"&Computer vs. Mensch",         "&Computer vs. Human",
                                   "&Computatrum contra hominem"}},
    {T::MenuHumanVsHuman,         {"Mensc&h vs. Mensch",           "&Human vs. Human",
                                   "Ho&mo contra hominem"}},
    {T::MenuDemo,                 {"&Demo",                        "&Demo",
                                   "&Demonstratio"}},
    {T::MenuNetworkGame,          {"&Netzwerkspiel",               "Game via &Network",
                                   "Lusus per &rete"}},
    {T::MenuExtras,               {"&Extras",                      "&Extras",
                                   "&Varia"}},
    {T::MenuLevel,                {"Sch&wierigkeitsgrad",          "&Level",
                                   "&Gradus difficultatis"}},
    {T::MenuHard,                 {"&Schwer",                      "&Difficult",
                                   "&Difficilis"}},
    {T::MenuMedium,               {"&Mittel",                      "&Medium",
                                   "&Medius"}},
    {T::MenuEasy,                 {"&Leicht",                      "&Easy",
                                   "&Facilis"}},
    {T::MenuLanguage,             {"&Sprache",                     "&Language",
                                   "&Lingua"}},
    {T::MenuPreferences,          {"&Voreinstellungen...",         "&Preferences...",
                                   "&Optiones..."}},
    {T::MenuStyle,                {"S&til",                        "&Style",
                                   "&Stilus"}},
    {T::MenuRandomStyle,          {"&Zuf\u00e4lliger Stil",        "&Random Style",
                                   "Stilus fo&rtuitus"}},
    {T::MenuHelp,                 {"&Hilfe",                       "&Help",
                                   "&Auxilium"}},
    {T::MenuInfo,                 {"&Info",                        "&Info",
                                   "&Notitia"}},
    {T::MenuUndo,                 {"Zug &zur\u00fccknehmen",         "&Undo move",
                                   "Motum re&voca"}},
    {T::MenuRedo,                 {"Zug &wiederholen",             "&Redo move",
                                   "Motum &itera"}},
    {T::MenuHint,                 {"&Tipp",                        "H&int",
                                   "Consi&lium"}},
    {T::MenuStatistics,           {"S&tatistik...",
                                   "&Statistics...",
                                   "&Statistica..."}},

    // The main window's labels, its button and its title.
    {T::Player1ToMove,            {"Ihr Zug, Spieler 1",           "Your move, Player 1",
                                   "Tuae partes, lusor 1"}},
    {T::Player2ToMove,            {"Ihr Zug, Spieler 2",           "Your move, Player 2",
                                   "Tuae partes, lusor 2"}},
    {T::HumanToMove,              {"Ihr Zug, Mensch",              "Your move, Human",
                                   "Tuae partes, homo"}},
    {T::ComputerToMove,           {"Computer am Zug",              "Computer moving",
                                   "Computatrum ludit"}},
    {T::TypeHumanVsHuman,         {"Mensch vs. Mensch",            "Human vs. Human",
                                   "Homo contra hominem"}},
    {T::TypeHumanVsComputer,      {"Mensch vs. Computer",          "Human vs. Computer",
                                   "Homo contra computatrum"}},
    {T::TypeComputerVsHuman,      {"Computer vs. Mensch",          "Computer vs. Human",
                                   "Computatrum contra hominem"}},
    {T::TypeComputerVsComputer,   {"Computer vs. Computer",        "Computer vs. Computer",
                                   "Computatrum contra se"}},
    {T::Execute,                  {"Ausf\u00fchren",               "Apply",
                                   "Perfice"}},
    {T::MainTitle,                {"Das Pilkar-Spiel",             "The Pilkar Spiel",
                                   "Lusus Pilkar"}},

    // What a screen reader calls the pictures of the main window.
    {T::BoardName,                {"Spielbrett",                   "Game board",
                                   "Tabula lusoria"}},
    {T::BoardBackgroundName,      {"Hintergrund des Spielbretts",  "Board background",
                                   "Fundus tabulae lusoriae"}},
    {T::LogoName,                 {"Pilkar-Logo",                  "Pilkar logo",
                                   "Signum Pilkar"}},
    {T::ElementPictureName,       {"Bild eines Elements",          "Picture of an element",
                                   "Imago calculi"}},
    {T::MarkedPictureName,        {"Bild eines markierten Elements", "Picture of a marked element",
                                   "Imago calculi notati"}},

    // The board in words: %1 and %2 stand for numbers.
    {T::ElementName,              {"Reihe %1, Element %2",         "Row %1, element %2",
                                   "Ordo %1, calculus %2"}},
    {T::RowSummary,               {"Reihe %1: %2",                 "Row %1: %2",
                                   "Ordo %1: %2"}},
    // %1 elements taken from row %2
    {T::ComputerTakesOne,         {"Der Computer nimmt %1 Element aus Reihe %2.",
                                   "The computer takes %1 element from row %2.",
                                   "Computatrum %1 calculum ex ordine %2 tollit."}},
    {T::ComputerTakesSeveral,     {"Der Computer nimmt %1 Elemente aus Reihe %2.",
                                   "The computer takes %1 elements from row %2.",
                                   "Computatrum %1 calculos ex ordine %2 tollit."}},
    // The other player of a network game, %1, takes %2 elements from row %3.
    {T::PeerTakesOne,             {"%1 nimmt %2 Element aus Reihe %3.",
                                   "%1 takes %2 element from row %3.",
                                   "%1 %2 calculum ex ordine %3 tollit."}},
    {T::PeerTakesSeveral,         {"%1 nimmt %2 Elemente aus Reihe %3.",
                                   "%1 takes %2 elements from row %3.",
                                   "%1 %2 calculos ex ordine %3 tollit."}},

    // Said aloud as the game goes on; %1 is the rows' summary.
    {T::SaidLeft,                 {"\u00dcbrig: %1.",              "Left: %1.",
                                   "Restant: %1."}},
    {T::SaidHumanTurn,            {"Ihr Zug",                      "Your move",
                                   "Tuae partes"}},
    {T::SaidComputerTurn,         {"Der Computer ist am Zug",      "The computer is moving",
                                   "Computatrum ludit"}},
    {T::SaidPlayer1Turn,          {"Spieler 1 ist am Zug",         "Player 1 is moving",
                                   "Lusor 1 ludit"}},
    {T::SaidPlayer2Turn,          {"Spieler 2 ist am Zug",         "Player 2 is moving",
                                   "Lusor 2 ludit"}},
    {T::SaidFocus,                {"Fokus: %1",                    "Focus: %1",
                                   "Locus tuus: %1"}},
    {T::SaidMarksInTwoRows,       {"Markierungen in zwei Reihen: so kann nicht gezogen werden",
                                   "Marks in two rows: this is not a move",
                                   "Notae in duobus ordinibus: talis motus fieri non potest"}},
    {T::SaidUndone,               {"Zug zur\u00fcckgenommen.",      "Move undone.",
                                   "Motus revocatus."}},
    {T::SaidRedone,               {"Zug wiederholt.",              "Move redone.",
                                   "Motus iteratus."}},

    // The hint: the move it marks (%1 elements from row %2), then why it wins, or that none does.
    {T::HintTake,                 {"Nimm %1 aus Reihe %2.",        "Take %1 from row %2.",
                                   "Tolle %1 ex ordine %2."}},
    {T::HintTakeWholeRow,         {"Nimm alle %1 aus Reihe %2: die Reihe ganz.",
                                   "Take all %1 from row %2: the whole row.",
                                   "Tolle omnes %1 ex ordine %2: ordinem totum."}},
    {T::HintWhyEven,              {"Danach kommt jede der Zahlen 4, 2 und 1 in den Reihen gerade oft vor: was der Gegner auch nimmt, du kannst das wieder herstellen.",
                                   "Then each of the numbers 4, 2 and 1 occurs an even number of times in the rows: whatever the opponent takes, you can restore that.",
                                   "Tum quisque numerorum 4, 2 et 1 in ordinibus pari numero inest: quidquid adversarius tollit, tu id restituere potes."}},
    {T::HintWhyOddOnes,           {"Dann bleibt eine ungerade Zahl von Reihen mit einem Element: der Gegner muss das letzte nehmen.",
                                   "Then an odd number of rows with one element is left: the opponent must take the last one.",
                                   "Tum ordines singulorum calculorum numero impares restant: adversarius ultimum tollere debet."}},
    {T::HintNoWin,                {"Kein Zug gewinnt, wenn der Gegner richtig spielt. Nimm %1 aus Reihe %2: das l\u00e4sst ihm die meisten Elemente, so ist ein Fehler am wahrscheinlichsten.",
                                   "No move wins if the opponent plays well. Take %1 from row %2: that leaves the most elements, so a mistake is likeliest.",
                                   "Nullus motus vincit, si adversarius recte ludit. Tolle %1 ex ordine %2: sic plurimi calculi relinquuntur et error maxime verisimilis est."}},
    {T::HintAreaName,             {"Tipp",                         "Hint",
                                   "Consilium"}},

    // The messages at the end of a game: text and title; '\r' starts a second line.
    {T::HumanLosesText,           {"Mensch, Sie haben verloren !", "You lose the game, Human !",
                                   "Homo, victus es !"}},
    {T::HumanLosesTitle,          {"Tja, das war's ...",           "Well, that's it ...",
                                   "Actum est ..."}},
    {T::HumanWinsText,            {"Mensch, Sie haben gewonnen !", "You win, Human !",
                                   "Homo, vicisti !"}},
    {T::HumanWinsTitle,           {"Oh, nein ...",                 "Oh, no ...",
                                   "Eheu ..."}},
    {T::DemoEndsText,             {"Tja, der Computer gewinnt immer !",
                                   "Every time you look at it, the Computer wins the game !",
                                   "Ecce, computatrum semper vincit !"}},
    {T::DemoEndsTitle,            {"Wer h\u00e4tte das gedacht ?", "Did you already know ...?",
                                   "Quis hoc putavisset ?"}},
    {T::Player1WinsText,          {"Spieler 1 hat gewonnen !!!\r    Spieler 2 hat versagt !",
                                   "Player 1 wins the game !!!",
                                   "Lusor 1 vicit !!!\r    Lusor 2 defecit !"}},
    {T::Player2WinsText,          {"Spieler 2 hat gewonnen !!!\r    Spieler 1 hat versagt !",
                                   "Player 2 wins the game !!!",
                                   "Lusor 2 vicit !!!\r    Lusor 1 defecit !"}},
    {T::PlayersGameEndsTitle,     {"Spielende",                    "End of game",
                                   "Finis lusus"}},

    // The preferences dialog.
    {T::PreferencesTitle,         {"Voreinstellungen",             "Preferences",
                                   "Optiones"}},
    {T::PreferencesExplanation,   {"Hier k\u00f6nnen Sie die Einstellungen \u00e4ndern, die beim "
                                   "Start des Programms geladen werden. Sie k\u00f6nnen dieses "
                                   "Fenster jederzeit \u00fcber den Eintrag 'Voreinstellungen' im "
                                   "Men\u00fc 'Extras' erreichen.",
                                   "These settings are loaded at the program start. You can always "
                                   "get this window from the entry 'Preference' in the 'Extras' "
                                   "menu.",
                                   "Hic optiones mutare potes, quae initio programmatis leguntur. "
                                   "Hanc fenestram quovis tempore aperire potes per 'Optiones' in "
                                   "indice 'Varia'."}},
    {T::PreferencesLanguage,      {"Sprache",                      "Language",
                                   "Lingua"}},
    {T::PreferencesStyle,         {"Stil",                         "Style",
                                   "Stilus"}},
    {T::PreferencesNetwork,       {"Netzwerk",                     "Network",
                                   "Rete"}},
    {T::PreferencesRandomStyle,   {"Zuf\u00e4lliger Stil",         "Random Style",
                                   "Stilus fortuitus"}},
    {T::PreferencesAtStart,       {"Dieses Fenster bei jedem Start einblenden",
                                   "Show this window at every program start",
                                   "Hanc fenestram omni initio ostendere"}},
    {T::Ok,                       {"OK",                           "OK",
                                   "OK"}},
    {T::Cancel,                   {"Abbrechen",                    "Cancel",
                                   "Omitte"}},

    // The message that the preferences could not be stored: %1 the file, %2 the reason.
    {T::NotSavedTitle,            {"Voreinstellungen nicht gespeichert", "Preferences not saved",
                                   "Optiones non servatae"}},
    {T::NotSavedText,             {"Die Voreinstellungen (Sprache, Stil und ob dieses Fenster bei "
                                   "jedem Start erscheint) konnten nicht gespeichert werden. Sie "
                                   "gelten bis zum Ende des Programms.\n\nDatei: %1\nGrund: %2",
                                   "The preferences (language, style and whether this window opens "
                                   "at every start) could not be saved. They apply until the "
                                   "program ends.\n\nFile: %1\nReason: %2",
                                   "Optiones (lingua, stilus et num haec fenestra omni initio "
                                   "appareat) servari non potuerunt. Valent usque ad finem "
                                   "programmatis.\n\nFasciculus: %1\nCausa: %2"}},
    // Said on the terminal, in one line, when no window can be opened.
    {T::NoDisplayText,            {"die Anzeige kann nicht ge\u00f6ffnet werden; ist DISPLAY oder "
                                   "WAYLAND_DISPLAY gesetzt?",
                                   "cannot open the display; is DISPLAY or WAYLAND_DISPLAY set?",
                                   "fenestrae ostendi non possunt; estne DISPLAY aut "
                                   "WAYLAND_DISPLAY positum?"}},

    // The help window: its title, and its view named by the rules' first heading.
    {T::HelpTitle,                {"Hilfe",                        "Help",
                                   "Auxilium"}},
    {T::RulesName,                {"Spielregeln",                  "Rules of the game",
                                   "Leges lusus"}},
    // The information window: its title, its frame's and its document's names, the fields.
    {T::InfoTitle,                {"Information",                  "Information",
                                   "Notitia"}},
    {T::InfoName,                 {"Information",                  "Information",
                                   "Notitia"}},
    {T::InfoDocumentName,         {"\u00dcber das Programm",       "About the program",
                                   "De programmate"}},
    {T::HomepageCaption,          {"Homepage:",                    "Homepage:",
                                   "Pagina:"}},
    {T::HomepageName,             {"Homepage",                     "Homepage",
                                   "Pagina domestica"}},
    {T::EmailCaption,             {"eMail:",                       "eMail:",
                                   "Cursus el.:"}},
    {T::EmailName,                {"eMail",                        "eMail",
                                   "Cursus electronicus"}},

    // The network game
    {T::TypeNetworkGame,          {"Netzwerkspiel",                "Game via Network",
                                   "Lusus per rete"}},
    {T::OwnTurn,                  {"Ihr Zug",                      "Your move",
                                   "Tuae partes"}},
    // Stands for the other player while no name is known.
    {T::OpponentName,             {"Gegner",                       "Opponent",
                                   "Adversarius"}},
    {T::OpponentToMove,           {"Gegner am Zug",                "Opponent moving",
                                   "Adversarius ludit"}},
    {T::PeerToMove,               {"%1 am Zug",                    "%1 moving",
                                   "%1 ludit"}},
    {T::NetworkWonText,           {"Sie haben gegen %1 gewonnen !", "You win against %1 !",
                                   "%1 vicisti !"}},
    {T::NetworkWonTitle,          {"Gratuliere ...",               "Well done ...",
                                   "Euge ..."}},
    {T::NetworkLostText,          {"%1 hat gewonnen, Sie haben verloren !",
                                   "%1 wins, you lose the game !",
                                   "%1 te vicit !"}},
    {T::NetworkLostTitle,         {"Tja, das war's ...",           "Well, that's it ...",
                                   "Actum est ..."}},
    {T::RematchYouBegin,          {"Noch ein Spiel? Sie beginnen.", "Another game? You begin.",
                                   "Iterumne ludamus? Tu incipis."}},
    {T::RematchPeerBegins,        {"Noch ein Spiel? %1 beginnt.",  "Another game? %1 begins.",
                                   "Iterumne ludamus? %1 incipit."}},
    {T::RematchTitle,             {"Revanche ?",                   "Rematch ?",
                                   "Iterumne ?"}},
    {T::Yes,                      {"Ja",                           "Yes",
                                   "Ita"}},
    {T::No,                       {"Nein",                         "No",
                                   "Minime"}},
    {T::PeerEndedText,            {"%1 hat das Spiel beendet",     "%1 has ended the game",
                                   "%1 lusum finivit"}},
    {T::ConnectionLostText,       {"Die Verbindung zu %1 ist abgebrochen",
                                   "The connection to %1 is lost",
                                   "Coniunctio cum %1 interrupta est"}},
    {T::PeerDeclinedText,         {"%1 m\u00f6chte kein weiteres Spiel.",
                                   "%1 does not want another game.",
                                   "%1 iterum ludere non vult."}},
    {T::PeerMoveRefusedText,      {"%1 hat einen ung\u00fcltigen Zug gesandt: das Spiel ist beendet",
                                   "%1 sent a move that is not allowed: the game is over",
                                   "%1 motum vetitum misit: lusus finitus est"}},
    {T::OwnMoveRefusedText,       {"%1 hat Ihren Zug nicht angenommen: das Spiel ist beendet",
                                   "%1 did not accept your move: the game is over",
                                   "%1 motum tuum non accepit: lusus finitus est"}},
    {T::ProtocolErrorText,        {"%1 hat etwas gesandt, das nicht zum Spiel geh\u00f6rt: das "
                                   "Spiel ist beendet",
                                   "%1 sent something that is not part of the game: the game is "
                                   "over",
                                   "%1 aliquid misit quod ad lusum non pertinet: lusus finitus "
                                   "est"}},
    {T::TamperedText,             {"Die Verbindung wurde ver\u00e4ndert.",
                                   "The connection was tampered with.",
                                   "Conexio mutata est."}},
    {T::PeerTooOldText,           {"Das Programm der Gegenseite ist zu alt f\u00fcr dieses.",
                                   "The other program is too old for this one.",
                                   "Programma alterius partis huic nimis vetus est."}},
    {T::OlderPeerTriedText,       {"Jemand mit einem zu alten Programm wollte beitreten.",
                                   "Someone with a program too old for this one tried to join.",
                                   "Aliquis programmate nimis vetere accedere voluit."}},
    {T::OfferWaitingText,         {"Das Spiel ist angeboten und wartet auf den Gegner.\r"
                                   "Adressen: %1\rCode: %2",
                                   "The game is offered and waits for the opponent.\r"
                                   "Addresses: %1\rCode: %2",
                                   "Lusus offertur et adversarium exspectat.\r"
                                   "Inscriptiones: %1\rTessera: %2"}},
    {T::ListenFailedText,         {"Der Port %1 konnte nicht ge\u00f6ffnet werden.",
                                   "Port %1 could not be opened.",
                                   "Portus %1 aperiri non potuit."}},
    {T::UnreachableText,          {"%1 ist nicht erreichbar.",     "%1 cannot be reached.",
                                   "%1 attingi non potest."}},
    {T::WrongCodeText,            {"Falscher Code",                "Wrong code",
                                   "Tessera falsa"}},
    {T::BusyText,                 {"Dort wird schon gespielt.",    "A game is already being played there.",
                                   "Ibi iam luditur."}},
    {T::TooManyWrongCodesText,    {"F\u00fcnf falsche Codes: das Angebot ist beendet",
                                   "Five wrong codes: the offer is closed",
                                   "Quinque tesserae falsae: lusus non iam offertur"}},
    {T::NetworkStartFailedText,   {"Das Netzwerkspiel konnte nicht beginnen.",
                                   "The network game could not begin.",
                                   "Lusus per rete incohari non potuit."}},
    // The network game's dialog: offering a game, joining one, and what became of it.
    {T::NetworkDialogTitle,       {"Netzwerkspiel",                "Game via Network",
                                   "Lusus per rete"}},
    {T::NetworkOfferFrame,        {"Spiel anbieten",               "Offer a game",
                                   "Lusum offerre"}},
    {T::NetworkLocalBegins,       {"Ich beginne",                  "I begin",
                                   "Ego incipio"}},
    {T::NetworkPeerBegins,        {"Der Gegner beginnt",           "The opponent begins",
                                   "Adversarius incipit"}},
    {T::NetworkOffer,             {"Anbieten",                     "Offer",
                                   "Offer"}},
    {T::NetworkWithdraw,          {"Zur\u00fcckziehen",            "Withdraw",
                                   "Revoca"}},
    {T::NetworkAddressesCaption,  {"Adressen:",                    "Addresses:",
                                   "Inscriptiones:"}},
    {T::NetworkAddressesName,     {"Adressen dieses Rechners",     "Addresses of this machine",
                                   "Inscriptiones huius computatri"}},
    {T::NetworkCodeCaption,       {"Code:",                        "Code:",
                                   "Tessera:"}},
    {T::NetworkCodeName,          {"Code",                         "Code",
                                   "Tessera"}},
    {T::NetworkJoinFrame,         {"Spiel beitreten",              "Join a game",
                                   "Lusui accedere"}},
    {T::NetworkGamesName,         {"Gefundene Spiele",             "Games found",
                                   "Lusus inventi"}},
    {T::NetworkAddressCaption,    {"Adresse:",                     "Address:",
                                   "Inscriptio:"}},
    {T::NetworkJoin,              {"Beitreten",                    "Join",
                                   "Accede"}},
    {T::NetworkSearching,         {"Spiele im lokalen Netzwerk werden gesucht ...",
                                   "Looking for games on the local network ...",
                                   "Lusus in rete locali quaeruntur ..."}},
    {T::NetworkNoneFound,         {"Noch kein Spiel gefunden. Sie k\u00f6nnen auch eine Adresse "
                                   "eingeben.",
                                   "No game found yet. You can also type an address.",
                                   "Nullus lusus adhuc inventus est. Inscriptionem quoque scribere potes."}},
    {T::NetworkChooseGame,        {"W\u00e4hlen Sie ein Spiel oder geben Sie eine Adresse ein.",
                                   "Choose a game or type an address.",
                                   "Elige lusum aut scribe inscriptionem."}},
    {T::NetworkNotFindable,       {"Spiele k\u00f6nnen nicht automatisch gefunden werden. Geben "
                                   "Sie die Adresse des Gegners ein.",
                                   "Games cannot be found automatically. Type the other player's "
                                   "address.",
                                   "Programma ipsum lusus per rete invenire non potest. Scribe inscriptionem adversarii."}},
    {T::NetworkWaiting,           {"Warten auf den Gegner ... Nennen Sie ihm eine Adresse und den "
                                   "Code.",
                                   "Waiting for the other player ... Tell them an address and the "
                                   "code.",
                                   "Adversarius exspectatur ... Dic ei inscriptionem et tesseram."}},
    {T::NetworkWaitingNotAnnounced, {"Warten auf den Gegner ... Das Spiel kann nicht im Netzwerk "
                                   "angek\u00fcndigt werden: nennen Sie ihm eine Adresse und den "
                                   "Code.",
                                   "Waiting for the other player ... The game cannot be announced "
                                   "on the network: tell them an address and the code.",
                                   "Adversarius exspectatur ... Lusus in rete nuntiari non potest: dic ei inscriptionem et tesseram."}},
    {T::NetworkConnecting,        {"Verbindung mit %1 ...",        "Connecting to %1 ...",
                                   "Coniunctio cum %1 ..."}},
    {T::NetworkWrongCodeTried,    {"Jemand hat einen falschen Code versucht (%1 von %2).",
                                   "Someone tried a wrong code (%1 of %2).",
                                   "Aliquis tesseram falsam temptavit (%1 ex %2)."}},
    {T::NetworkListenFailed,      {"Port %1 kann nicht ge\u00f6ffnet werden. W\u00e4hlen Sie in "
                                   "den Voreinstellungen einen anderen.",
                                   "Port %1 cannot be opened. Choose another one in the "
                                   "preferences.",
                                   "Portus %1 aperiri non potest. Elige alium in optionibus."}},
    {T::NetworkBadAddress,        {"\u201e%1\u201c ist keine Adresse (Rechner oder Rechner:Port, "
                                   "IPv6 in eckigen Klammern).",
                                   "\"%1\" is not an address (host or host:port, IPv6 in "
                                   "brackets).",
                                   "\"%1\" inscriptio non est (computatrum aut computatrum:portus, IPv6 inter uncos quadratos)."}},
    {T::NetworkBadCode,           {"Der Code besteht aus sechs Ziffern.", "The code is six digits.",
                                   "Tessera sex digitis constat."}},
    {T::NetworkHandshakeTimeout,  {"Die Gegenseite hat nicht rechtzeitig geantwortet.",
                                   "The other side did not answer in time.",
                                   "Altera pars ad tempus non respondit."}},
    {T::NetworkHostNotProven,     {"Die Gegenseite kennt den Code nicht.",
                                   "The other side does not know the code.",
                                   "Altera pars tesseram non novit."}},
    {T::NetworkOtherVersion,      {"Die Gegenseite hat eine andere Version des Programms.",
                                   "The other side runs another version of the program.",
                                   "Altera pars aliam programmatis versionem habet."}},
    {T::NetworkProtocolError,     {"Die Gegenseite hat etwas gesendet, das nicht zum Spiel "
                                   "geh\u00f6rt.",
                                   "The other side sent something that is not part of the game.",
                                   "Altera pars aliquid misit quod ad lusum non pertinet."}},
    {T::NetworkStatusName,        {"Meldung",                      "Message",
                                   "Nuntius"}},
    // The network frame of the preferences dialog.
    {T::PreferencesNetworkName,   {"Ihr Name:",                    "Your name:",
                                   "Nomen tuum:"}},
    {T::PreferencesNetworkPort,   {"Port:",                        "Port:",
                                   "Portus:"}},
    // The statistics.
    {T::StatisticsTitle,          {"Statistik",
                                   "Statistics",
                                   "Statistica"}},
    {T::StatisticsTableName,      {"Gewonnene und verlorene Spiele",
                                   "Games won and lost",
                                   "Lusus victi et amissi"}},
    {T::StatisticsWon,            {"Gewonnen",
                                   "Won",
                                   "Victi"}},
    {T::StatisticsLost,           {"Verloren",
                                   "Lost",
                                   "Amissi"}},
    {T::StatisticsWonWithHelp,    {"Mit Hilfe gewonnen",
                                   "Won with help",
                                   "Auxilio victi"}},
    {T::StatisticsStreak,         {"Serie",
                                   "Streak",
                                   "Series"}},
    {T::StatisticsBestStreak,     {"Beste Serie",
                                   "Best streak",
                                   "Series optima"}},
    {T::StatisticsRow,            {"%1, %2",
                                   "%1, %2",
                                   "%1, %2"}},
    {T::StatisticsReset,          {"Zur\u00fccksetzen",
                                   "Reset",
                                   "Rescinde"}},
    {T::StatisticsClose,          {"Schlie\u00dfen",
                                   "Close",
                                   "Claude"}},
    {T::StatisticsResetTitle,     {"Statistik zur\u00fccksetzen",
                                   "Reset statistics",
                                   "Statisticam rescinde"}},
    {T::StatisticsResetQuestion,  {"Alle Zahlen der Statistik l\u00f6schen? Das l\u00e4sst sich nicht r\u00fcckg\u00e4ngig machen.",
                                   "Clear every figure of the statistics? This cannot be undone.",
                                   "Omnesne numeros statisticae deles? Id revocari non potest."}},
    {T::StatisticsDamaged,        {"Die Datei der Statistik wird nicht verwendet und bleibt, wie sie ist: %2. Zur\u00fccksetzen ersetzt sie.\nDatei: %1",
                                   "The statistics file is not used and is left as it is: %2. Reset replaces it.\nFile: %1",
                                   "Fasciculus statisticae non adhibetur et manet ut est: %2. Rescinde eum substituit.\nFasciculus: %1"}},
    {T::StatisticsNotSavedTitle,  {"Statistik nicht gespeichert",
                                   "Statistics not saved",
                                   "Statistica non servata"}},
    {T::StatisticsNotSavedText,   {"Das Ergebnis des Spiels konnte nicht in der Statistik gespeichert werden.\n\nDatei: %1\nGrund: %2",
                                   "The result of the game could not be saved in the statistics.\n\nFile: %1\nReason: %2",
                                   "Exitus lusus in statistica servari non potuit.\n\nFasciculus: %1\nCausa: %2"}},
};
// clang-format on

constexpr bool EveryTextInItsPlace()
{
    // The size is compared first because the loop below looks at TextCount rows and no further.
    // With one row too many at the end, the loop alone would find nothing wrong. With one row too
    // few, it would read past the end of the table, which a constant expression may not do, and
    // the build would stop with a less helpful error than the message of the static_assert.
    if (std::size(Table) != TextCount)
        return false;
    // Row i must carry the id whose numeric value is i, which also means that the ids have to
    // count up from 0 without gaps. MenuProgram is row 0 and MenuQuit is row 1; if the two rows
    // were swapped, row 0 would hold the id with value 1 and the check would fail at i = 0. A row
    // put in at the wrong place shifts its neighbours and is found in the same way, as is a row
    // entered twice.
    for (std::size_t i = 0; i < TextCount; ++i)
        if (Table[i].id != TextId(i))
            return false;
    // From here on it holds that Table[std::size_t(id)].id == id for each id below TextCount. This
    // is the one property that lets Text() index the table directly instead of searching it.
    return true;
}
// The check runs in the compiler and costs nothing in the running program. A new text therefore
// needs two changes made together: its id in TextId and its row at the same position in the table.
// Reordering one of the two without the other stops the build here.
static_assert(EveryTextInItsPlace(), "one row for every text, in the order of TextId");

// PerLanguage already makes sure that a row has a cell for each language, but an empty literal
// would satisfy it. This function covers that case, which would otherwise show up as a blank label
// or an unnamed control in one language only.
constexpr bool EveryCellFilled()
{
    // The inner loop works through PerLanguage's begin() and end(), so it visits a new language's
    // column without a change here. Only emptiness is tested: a cell holding a single space
    // passes, and the placeholders of a row's cells are not compared with each other. That matters
    // when editing a row, because a caller passes the same arguments whichever language is
    // current, so each cell has to use the same set of numbers, though their order may differ.
    for (const Row &row : Table)
        for (const std::string_view cell : row.text)
            if (cell.empty())
                return false;
    // Reached only when no cell of the table has length 0. Cells may repeat each other: the row of
    // T::Ok holds "OK" three times and passes.
    return true;
}
// Because of this check, callers of Text() need no fallback for a missing translation. It also
// means that a text cannot be entered in one language first and left as "" in the others; the
// build stops until each cell has some wording.
static_assert(EveryCellFilled(), "every text in every language");

} // namespace

// Returns a view of the literal in the table, without copying it. The literal lives as long as the
// program, so the view may be kept. The text comes back raw: the '&' of a menu entry, the '\r' of
// a message and placeholders such as %1 are still in it. A text with placeholders goes through the
// overloads that take arguments.
std::string_view Text(TextId id, Language language)
{
    // Two direct lookups: the id's value picks the row, then PerLanguage turns the language into a
    // column. Text(TextId::MenuQuit, Language::Latin) reads row 1, column 2 and gives "&Exi".
    // Neither index is checked at run time, so the id has to be below TextCount and the language
    // has to be one of the enumerators. For another value Column() returns LanguageCount, which
    // lies one past the last cell.
    return Table[std::size_t(id)].text[language];
}

namespace {

// The placeholder at `i` of `pattern`: its number from 1 to 9, or 0 for none.
std::size_t PlaceholderAt(std::string_view pattern, std::size_t i)
{
    // The order of the tests matters. The length is compared before pattern[i + 1] is read, so a
    // '%' at the very end of a pattern gives 0 and nothing past the end is touched. The caller
    // must pass an i below pattern.size(), since pattern[i] is read without a check. "%0", "%%"
    // and "%x" are not placeholders, and there is no escape: a '%' directly followed by a digit
    // from 1 to 9 is always taken as one.
    if (pattern[i] != '%' || i + 1 >= pattern.size() || pattern[i + 1] < '1' ||
        pattern[i + 1] > '9')
        return 0;
    // The digits have consecutive character codes in C++, so '2' - '0' is 2. One digit is read and
    // no more: in "%12" the placeholder is number 1 and the '2' after it is ordinary text. A
    // pattern can therefore use at most nine different arguments.
    return std::size_t(pattern[i + 1] - '0');
}

} // namespace

// Gives the highest placeholder number, not how often placeholders occur: "%1 %1" gives 1, and
// "%2" on its own gives 2. The result equals the number of arguments that FillPlaceholders() needs
// only if the numbers run from 1 without a gap. For a pattern "%2" alone no argument list fits,
// because with two arguments the first one would never be shown.
std::size_t PlaceholderCount(std::string_view pattern)
{
    // Zero is also the answer for a pattern without placeholders and for an empty one, where the
    // loop does not run at all. PlaceholderAt() returns 0 for ordinary characters, so they never
    // raise this value.
    std::size_t highest = 0;
    // The loop steps one character at a time, even after a placeholder, unlike the loop in
    // FillPlaceholders(). That does no harm here: the next character is the digit, which is not a
    // '%' and so counts as 0. For "%1 takes %2 element from row %3." the highest number goes from
    // 0 to 1, 2 and then 3.
    for (std::size_t i = 0; i < pattern.size(); ++i)
        highest = std::max(highest, PlaceholderAt(pattern, i));
    // The maximum does not depend on the order in which the numbers appear. The text of
    // StatisticsDamaged names %2 before %1: the value is 2 after the first of them, and the later
    // 1 does not lower it.
    return highest;
}

// Succeeds only if pattern and arguments match in both directions: each placeholder has an
// argument, and each argument is shown at least once. "Row %1: %2" with "3" and "5" gives "Row 3:
// 5". With "3" alone the %2 has nothing to show, and with a third argument that one would be
// dropped silently; both cases give nullopt. The arguments are only read during the call, so their
// views need not outlive it.
std::optional<std::string> FillPlaceholders(std::string_view pattern,
                                            std::span<const std::string_view> arguments)
{
    // The result is built in a string of its own, in one pass over the pattern. Inserted text
    // lands here and is never searched for placeholders again. If %1 is a player's name and that
    // name happens to be "%2", it appears as "%2" and does not pull in the second argument.
    // Replacing placeholders one after another within a single string would lose this property.
    std::string filled;
    // One flag for each argument, at index n - 1 for placeholder n. Flags are used instead of a
    // counter because a pattern may repeat a number: "%1 %1" with two arguments has two
    // placeholders and yet never shows the second argument.
    std::vector<bool> shown(arguments.size(), false);
    // The index i walks over the pattern alone, never over the text built so far. An empty pattern
    // skips the loop, and the test after it then decides whether there were arguments left over.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // n counts from 1, as the placeholders are written, while the arguments and the flags
        // count from 0. Hence the n - 1 in the accesses below, which cannot wrap around because n
        // == 0 has been dealt with before them.
        const std::size_t n = PlaceholderAt(pattern, i);
        // Ordinary characters are copied byte by byte. UTF-8 letters of several bytes come through
        // whole, because none of their bytes can equal '%' and be taken for the start of a
        // placeholder. A '%' that starts no placeholder is copied here as well, so "50 %" keeps
        // its sign.
        if (n == 0) {
            filled += pattern[i];
            continue;
        }
        // This test has to come before arguments[n - 1], since a span does not promise to check
        // its index. With two arguments, %3 ends the whole call here, and the text collected so
        // far is discarded rather than returned half filled.
        if (n > arguments.size())
            return std::nullopt;
        // An argument may be empty: nothing is added, but it still counts as shown below. "Row %1:
        // %2" with "3" and an empty text gives "Row 3: " and is a success.
        filled += arguments[n - 1];
        // Setting a flag twice changes nothing, so a number may occur several times in a pattern
        // and its argument is inserted each time.
        shown[n - 1] = true;
        // Steps over the digit; the loop's own ++i has only the '%' to account for. Without this
        // line the digit would be copied as ordinary text on the next round, and "Row %1: %2" with
        // "3" and "5" would come out as "Row 31: 52".
        ++i;
    }
    // This can be decided only after the whole pattern has been read, because the placeholders may
    // stand in any order and the last one may show the first argument. With no arguments the
    // vector is empty, find() returns end(), and a pattern without placeholders succeeds as an
    // unchanged copy.
    if (std::find(shown.begin(), shown.end(), false) != shown.end())
        return std::nullopt;
    // The optional holds a value here even if the string is empty, as for an empty pattern without
    // arguments. Callers have to test the optional itself, not the length of the string, to tell
    // success from a mismatch.
    return filled;
}

// Unlike the overload without arguments, this one returns a string that owns its characters,
// because the filled text exists nowhere in the table. The arguments are matched by number and not
// by position in the sentence, so one list serves a language that names %2 first as well as one
// that names %1 first.
std::string Text(TextId id, Language language, std::span<const std::string_view> arguments)
{
    // With two arguments this picks the overload that reads the table, so it is not a recursion.
    // The view stays valid throughout the function, which matters for the last line, where the
    // pattern may be needed again.
    const std::string_view pattern = Text(id, language);
    // The result is kept as an optional, since both the assertion and the return statement have to
    // know whether the filling succeeded. It is not const, so that the string can be moved out of
    // it at the end.
    std::optional<std::string> filled = FillPlaceholders(pattern, arguments);
    // A mismatch is an error in the calling code or in a table row, not something a player can
    // cause by what an argument contains: only the number of arguments and the pattern decide. The
    // literal after && is always true and serves to put the message into the assertion's output.
    // With NDEBUG defined the line vanishes, so the function must not depend on it for its result.
    assert(filled && "the arguments do not match the text's placeholders");
    // When assertions are off, a mismatch shows the raw pattern, for instance "Row %1: %2" with
    // its placeholders visible, instead of reading an empty optional. The move hands over the
    // string already built rather than copying it. The pattern is wrapped in std::string because a
    // view of it is not the return type, and the caller gets a string of its own in both cases.
    return filled ? *std::move(filled) : std::string(pattern);
}

// Lets a caller write the arguments in place, as in Text(id, language, {"3", "5"}), while
// QtText(), which collects its arguments in a vector, uses the span overload. Both forms follow
// the same matching rules, since this one does no filling itself.
std::string Text(TextId id, Language language, std::initializer_list<std::string_view> arguments)
{
    // Passing an explicit span selects the overload above; passing the initializer_list on as it
    // is would call this function again without end. The span only points at the list's array,
    // which exists at least until the caller's full expression ends. That is long enough, because
    // the returned string holds copies and keeps no view of the arguments.
    return Text(id, language,
                std::span<const std::string_view>(arguments.begin(), arguments.size()));
}

} // namespace pilkar
