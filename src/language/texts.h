// Every text the program shows or speaks, looked up by what it says and the language to say it
// in. The table itself, one column per language, is texts.cpp.
#pragma once

#include "language.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pilkar {

enum class TextId : std::uint8_t {
    // The main window's menus.
    MenuProgram,
    MenuQuit,
    MenuGame,
    MenuHumanVsComputer,
    MenuComputerVsHuman,
    MenuHumanVsHuman,
    MenuDemo,
    MenuNetworkGame,
    MenuExtras,
    MenuLevel,
    MenuHard,
    MenuMedium,
    MenuEasy,
    MenuLanguage,
    MenuPreferences,
    MenuStyle,
    MenuRandomStyle,
    MenuHelp,
    MenuInfo,
    MenuUndo,
    MenuRedo,
    MenuHint,
    MenuStatistics,
    // The main window's labels, button and title.
    Player1ToMove,
    Player2ToMove,
    HumanToMove,
    ComputerToMove,
    TypeHumanVsHuman,
    TypeHumanVsComputer,
    TypeComputerVsHuman,
    TypeComputerVsComputer,
    Execute,
    MainTitle,
    // What a screen reader calls the main window's pictures.
    BoardName,
    BoardBackgroundName,
    LogoName,
    ElementPictureName,
    MarkedPictureName,
    // The board in words: %1 and %2 are numbers.
    ElementName,
    RowSummary,
    ComputerTakesOne,
    ComputerTakesSeveral,
    PeerTakesOne,
    PeerTakesSeveral,
    // Said aloud as the game goes on: what a move left (%1 the rows' summary), whose turn it is,
    // where the focus is, and that marks in two rows make no move.
    SaidLeft,
    SaidHumanTurn,
    SaidComputerTurn,
    SaidPlayer1Turn,
    SaidPlayer2Turn,
    SaidFocus, // %1 the element that has the focus
    SaidMarksInTwoRows,
    // Said when a move was taken back or taken again, before what is left (SaidLeft).
    SaidUndone,
    SaidRedone,
    // The hint: the move (%1 the count, %2 the row), then why it wins, or that none wins.
    HintTake,
    HintTakeWholeRow,
    HintWhyEven,
    HintWhyOddOnes,
    HintNoWin,
    HintAreaName, // what a screen reader calls the place of the hint's sentence
    // The messages at the end of a game; '\r' separates two lines.
    HumanLosesText,
    HumanLosesTitle,
    HumanWinsText,
    HumanWinsTitle,
    DemoEndsText,
    DemoEndsTitle,
    Player1WinsText,
    Player2WinsText,
    PlayersGameEndsTitle,
    // The preferences dialog.
    PreferencesTitle,
    PreferencesExplanation,
    PreferencesLanguage,
    PreferencesStyle,
    PreferencesNetwork,
    PreferencesRandomStyle,
    PreferencesAtStart,
    Ok,
    Cancel,
    // The message that the preferences were not stored: %1 the file, %2 the reason.
    NotSavedTitle,
    NotSavedText,
    NoDisplayText,
    // The help window and the information window.
    HelpTitle,
    RulesName,
    InfoTitle,
    InfoName,
    InfoDocumentName,
    HomepageCaption,
    HomepageName,
    EmailCaption,
    EmailName,
    // The network game: the labels, the end, the rematch and why a game ended; %1 is the other
    // player's name.
    TypeNetworkGame,
    OwnTurn,
    OpponentName,
    OpponentToMove,
    PeerToMove,
    NetworkWonText,
    NetworkWonTitle,
    NetworkLostText,
    NetworkLostTitle,
    RematchYouBegin,
    RematchPeerBegins,
    RematchTitle,
    Yes,
    No,
    PeerEndedText,
    ConnectionLostText,
    PeerDeclinedText,
    PeerMoveRefusedText,
    OwnMoveRefusedText,
    ProtocolErrorText,
    TamperedText,
    PeerTooOldText,
    OlderPeerTriedText,
    // A game offered or joined from the command line that could not begin.
    OfferWaitingText, // %1 the addresses, %2 the code
    ListenFailedText, // %1 the port
    UnreachableText,  // %1 the address
    WrongCodeText,
    BusyText,
    TooManyWrongCodesText,
    NetworkStartFailedText,
    // The network game's dialog and the network preferences; %1, %2 as each text says. It tells
    // an unreachable address, a wrong code, a busy host and the fifth wrong code with the texts
    // above.
    NetworkDialogTitle,
    NetworkOfferFrame,
    NetworkLocalBegins,
    NetworkPeerBegins,
    NetworkOffer,
    NetworkWithdraw,
    NetworkAddressesCaption,
    NetworkAddressesName,
    NetworkCodeCaption,
    NetworkCodeName,
    NetworkJoinFrame,
    NetworkGamesName,
    NetworkAddressCaption,
    NetworkJoin,
    NetworkSearching,
    NetworkNoneFound,
    NetworkChooseGame,
    NetworkNotFindable,
    NetworkWaiting,
    NetworkWaitingNotAnnounced,
    NetworkConnecting,
    NetworkWrongCodeTried,
    NetworkListenFailed,
    NetworkBadAddress,
    NetworkBadCode,
    NetworkHandshakeTimeout,
    NetworkHostNotProven,
    NetworkOtherVersion,
    NetworkProtocolError,
    NetworkStatusName,
    PreferencesNetworkName,
    PreferencesNetworkPort,
    // The statistics window, its table and buttons, and its messages (%1 a
    // file, %2 a reason; the row's %1 the game type, %2 the level).
    StatisticsTitle,
    StatisticsTableName,
    StatisticsWon,
    StatisticsLost,
    StatisticsWonWithHelp,
    StatisticsStreak,
    StatisticsBestStreak,
    StatisticsRow,
    StatisticsReset,
    StatisticsClose,
    StatisticsResetTitle,
    StatisticsResetQuestion,
    StatisticsDamaged,
    StatisticsNotSavedTitle,
    StatisticsNotSavedText,

    Count // not a text: how many there are
};

inline constexpr std::size_t TextCount = std::size_t(TextId::Count);

// The text in UTF-8; never empty.
std::string_view Text(TextId id, Language language);

// What a control of a window's design shows: a text of the table, which follows the language,
// or a name that reads the same in every language (a style, a language's own name, an address).
struct Caption
{
    constexpr Caption() = default;
    constexpr Caption(TextId text) : id(text) {}
    constexpr Caption(const char *name) : fixed(name) {}

    constexpr bool FollowsLanguage() const { return id != TextId::Count; }
    std::string_view In(Language language) const
    {
        return FollowsLanguage() ? Text(id, language) : std::string_view(fixed);
    }

    TextId id = TextId::Count;
    const char *fixed = "";
};

// `pattern` with %1, %2, ... replaced by the arguments in turn, or nothing when they do not
// match: a placeholder without its argument, or an argument that no placeholder shows (so a
// name or a number is never dropped unseen).
std::optional<std::string> FillPlaceholders(std::string_view pattern,
                                            std::span<const std::string_view> arguments);
// How many arguments the text takes: its highest placeholder, the same in every language.
std::size_t PlaceholderCount(std::string_view pattern);

// The text with %1, %2, ... replaced by the arguments in turn; the arguments must match the
// text's placeholders (a text that refuses them is shown unfilled, and a debug build stops).
std::string Text(TextId id, Language language, std::span<const std::string_view> arguments);
std::string Text(TextId id, Language language, std::initializer_list<std::string_view> arguments);

} // namespace pilkar
