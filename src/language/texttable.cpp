// The texts of the main window's controls.
#include "texttable.h"

namespace language {
namespace {

using T = pilkar::TextId;

// clang-format off
constexpr TextRow Rows[] = {
    {"mnuProgramm",                       T::MenuProgram},
    {"mnuProgrammBeenden",                T::MenuQuit},
    {"mnuSpiel",                          T::MenuGame},
    {"mnuSpielMC",                        T::MenuHumanVsComputer},
    {"mnuSpielCM",                        T::MenuComputerVsHuman},
    {"mnuSpielMM",                        T::MenuHumanVsHuman},
    {"mnuSpielDemo",                      T::MenuDemo},
    {"mnuSpielNetzwerk",                  T::MenuNetworkGame},
    {"mnuExtras",                         T::MenuExtras},
    {"mnuExtrasSchwierigkeitsgrad",       T::MenuLevel},
    {"mnuExtrasSchwierigkeitsgradSchwer", T::MenuHard},
    {"mnuExtrasSchwierigkeitsgradMittel", T::MenuMedium},
    {"mnuExtrasSchwierigkeitsgradLeicht", T::MenuEasy},
    {"mnuExtrasSprache",                  T::MenuLanguage},
    {"mnuExtrasVoreinstellungen",         T::MenuPreferences},
    {"mnuStil",                           T::MenuStyle},
    {"mnuStilZufall",                     T::MenuRandomStyle},
    {"mnuHelpHilfe",                      T::MenuHelp},
    {"mnuHelpInfo",                       T::MenuInfo},
    {"Spieler1amZug",                     T::Player1ToMove},
    {"Spieler2amZug",                     T::Player2ToMove},
    {"SpielerAmZugLinks",                 T::HumanToMove},
    {"SpielerAmZugRechts",                T::HumanToMove},
    {"Computer1AmZug",                    T::ComputerToMove},
    {"Computer2amZug",                    T::ComputerToMove},
    {"ComputerAmZugLinks",                T::ComputerToMove},
    {"ComputerAmZugRechts",               T::ComputerToMove},
    {"SpieltypMM",                        T::TypeHumanVsHuman},
    {"SpieltypMC",                        T::TypeHumanVsComputer},
    {"SpieltypCM",                        T::TypeComputerVsHuman},
    {"SpieltypCC",                        T::TypeComputerVsComputer},
    {"Ausfuehren",                        T::Execute},
    {"Form1",                             T::MainTitle},
};

// Kept apart from Rows because these texts are not shown: they are what a screen reader calls the
// pictures. None of these five controls has a row in Rows, so neither table overrides the other.
constexpr TextRow NameRows[] = {
    {"GameFrame", T::BoardName},
    {"Picture1",  T::BoardBackgroundName},
    {"Image1",    T::LogoName},
    {"VorhBild",  T::ElementPictureName},
    {"GewBild",   T::MarkedPictureName},
};
// clang-format on

} // namespace

// Hands out ids instead of wording, so the same rows serve every language: a caller passes the id
// to pilkar::Text with the language wanted. Control names are unique here but ids are not;
// ComputerToMove, for instance, stands in four rows, so a search by id can match several controls.
std::span<const TextRow> MainWindowTexts()
{
    // The span takes its length from the array, 33 rows now, so a new row needs no count changed.
    // It copies nothing and stays valid after the return because Rows has static storage.
    return Rows;
}

// Read in the same way as MainWindowTexts, but each id gives a picture's spoken name, not a
// caption.
std::span<const TextRow> AccessibleNames()
{
    // Also a view of a static array, here of five rows.
    return NameRows;
}

} // namespace language
