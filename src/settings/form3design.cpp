// The tables of the preferences dialog.
#include "form3design.h"

#include "styles/stylecatalogue.h"

#include <array>
#include <iterator>

namespace form3design {

namespace {

using T = pilkar::TextId;

// The places and sizes of the style options, by style number; their names, captions and number
// texts are the style catalogue's.
struct Place
{
    int x, y, width, height;
};
// clang-format off
constexpr Place StyleOptionPlaces[] = {
    {16,  16, 89, 17}, {16,  40, 65, 17}, {16,  64, 65, 17}, {16,  88, 73, 17},
    {16, 112, 73, 17}, {16, 136, 73, 17}, {16, 160, 73, 13}, {16, 184, 57, 13},
    {16, 208, 57, 13}, {16, 232, 49, 13}, {16, 256, 65, 13},
};
// The lookup below indexes the places by style number while the table's length comes from their
// count. One place too few would leave a style without a position, and one too many would leave an
// empty row at the end of the table.
static_assert(std::size(StyleOptionPlaces) == pilkar::StyleCatalogue.size());

// A child's x and y count from its parent's corner: PrefDeutsch at 8, 16 inside PrefSprache at 16,
// 120 lands at 24, 136 in the dialog. Each frame stands before the rows that name it as parent.
constexpr Control FramesAndOptions[] = {
    // name            kind           parent          x    y    w    h   enabled text                       value
    {"PrefLabel",     Kind::Label,    nullptr,        16,   8, 225,  97, true,  T::PreferencesExplanation, nullptr},
    {"PrefSprache",   Kind::Frame,    nullptr,        16, 120,  89,  89, true,  T::PreferencesLanguage,    nullptr},
    {"PrefDeutsch",   Kind::Option,   "PrefSprache",   8,  16,  65,  13, true,  "Deutsch",                 nullptr},
    {"PrefEnglisch",  Kind::Option,   "PrefSprache",   8,  40,  73,  13, true,  "English",                 nullptr},
    {"PrefLatein",    Kind::Option,   "PrefSprache",   8,  64,  65,  13, false, "Latinum",                 nullptr},
    {"PrefNetzwerk",  Kind::Frame,    nullptr,        16, 232,  89, 169, false, T::PreferencesNetwork,     nullptr},
    {"PrefStil",      Kind::Frame,    nullptr,       128, 120, 113, 281, true,  T::PreferencesStyle,       nullptr},
};

constexpr Control Buttons[] = {
    {"PrefOK",        Kind::Button,   nullptr,        32, 424,  89,  25, true,  T::Ok,                     nullptr},
    {"PrefAbbrechen", Kind::Button,   nullptr,       136, 424,  89,  25, true,  T::Cancel,                 nullptr},
    {"PrefCheck",     Kind::CheckBox, nullptr,        16, 464, 225,  25, true,  T::PreferencesAtStart,     nullptr},
};
// clang-format on

constexpr auto BuildTable()
{
    // The length is the sum of the three sources, 7 + 11 + 3 = 21 rows: the styles take rows 7 to
    // 17 and the buttons 18 to 20.
    std::array<Control,
               std::size(FramesAndOptions) + std::size(StyleOptionPlaces) + std::size(Buttons)>
        table{};
    std::size_t i = 0;
    for (const Control &control : FramesAndOptions)
        table[i++] = control;
    for (const pilkar::StyleEntry &style : pilkar::StyleCatalogue) {
        // Rows follow the catalogue's order, but the place follows the style's number: number 4
        // gets y = 112 wherever its entry stands.
        const Place &place = StyleOptionPlaces[std::size_t(style.number)];
        // Only the random style's caption is a text id that follows the language; the others are
        // fixed catalogue texts. data() drops the length, so those texts must be null-terminated.
        table[i++] = {style.preferenceOption.data(),
                      Kind::Option,
                      "PrefStil",
                      place.x,
                      place.y,
                      place.width,
                      place.height,
                      true,
                      style.number == pilkar::RandomStyleNumber
                          ? pilkar::Caption(T::PreferencesRandomStyle)
                          : pilkar::Caption(style.optionCaption.data()),
                      style.numberText.data()};
    }
    for (const Control &control : Buttons)
        table[i++] = control;
    return table;
}

constexpr auto ControlTable = BuildTable();

} // namespace

// The span owns nothing; it stays valid because the table it views is a constant with static
// storage.
std::span<const Control> Controls()
{
    return ControlTable;
}

} // namespace form3design
