// The preferences dialog as designed: every control with its name, place, size and text, and
// the option of each language.
#pragma once

#include "design/windowbuilder.h"
#include "form3frame.h"
#include "language/texts.h"
#include "styles/stylecatalogue.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace form3design {

using design::Row;

inline constexpr int ClientWidth = 261;
inline constexpr int ClientHeight = 498;

inline constexpr pilkar::TextId Title = pilkar::TextId::PreferencesTitle;

// The dialog's own widgets (form3.cpp): the explanation wraps its lines. Its frames carry their
// caption in the top line (CaptionFrameWidget), and neither button is a default button
// (design::PlainButton), so Enter presses nothing.
QWidget *Explanation(const Row &row, QWidget *parent);
// The network frame's fields: a caption left-aligned above its field, the name (as long as a
// name may be) and the port (the ports a user's program can open).
QWidget *FieldCaption(const Row &row, QWidget *parent);
QWidget *NameField(const Row &row, QWidget *parent);
QWidget *PortField(const Row &row, QWidget *parent);

// The option that stands for each language.
inline constexpr pilkar::PerLanguage<const char *> LanguageOptions{"PrefDeutsch", "PrefEnglisch",
                                                                  "PrefLatein"};

namespace detail {

using namespace design;
using T = pilkar::TextId;

// An option or check box lower than its style's indicator grows to the indicator's height.
// clang-format off
inline constexpr Row FramesAndOptions[] = {
    // name            make                parent          x    y    w    h   shown  enabled   colour    text
    {"PrefLabel",     Explanation,        nullptr,        16,   8, 225,  97, Shown, Enabled,  NoColour, T::PreferencesExplanation},
    {"PrefSprache",   CaptionFrameWidget, nullptr,        16, 120,  89,  89, Shown, Enabled,  NoColour, T::PreferencesLanguage},
    {"PrefDeutsch",   Option,             "PrefSprache",   8,  16,  65,  13, Shown, Enabled,  NoColour, "Deutsch"},
    {"PrefEnglisch",  Option,             "PrefSprache",   8,  40,  73,  13, Shown, Enabled,  NoColour, "English"},
    {"PrefLatein",    Option,             "PrefSprache",   8,  64,  65,  13, Shown, Enabled,  NoColour, "Latinum"},
    {"PrefNetzwerk",  CaptionFrameWidget, nullptr,        16, 232,  89, 169, Shown, Enabled,  NoColour, T::PreferencesNetwork},
    {"PrefStil",      CaptionFrameWidget, nullptr,       128, 120, 113, 281, Shown, Enabled,  NoColour, T::PreferencesStyle},
};

// Inside PrefNetzwerk, each field named by the caption above it.
inline constexpr Row NetworkFields[] = {
    // name               make          parent          x    y    w    h   shown  enabled  colour    text                          accessible name
    {"PrefNetzNameText", FieldCaption, "PrefNetzwerk",  8,  20,  73,  17, Shown, Enabled, NoColour, T::PreferencesNetworkName},
    {"PrefNetzName",     NameField,    "PrefNetzwerk",  8,  40,  73,  21, Shown, Enabled, NoColour, {},                            T::PreferencesNetworkName},
    {"PrefNetzPortText", FieldCaption, "PrefNetzwerk",  8,  72,  73,  17, Shown, Enabled, NoColour, T::PreferencesNetworkPort},
    {"PrefNetzPort",     PortField,    "PrefNetzwerk",  8,  92,  73,  21, Shown, Enabled, NoColour, {},                            T::PreferencesNetworkPort},
};

inline constexpr Row Buttons[] = {
    {"PrefOK",        PlainButton,        nullptr,        32, 424,  89,  25, Shown, Enabled,  NoColour, T::Ok},
    {"PrefAbbrechen", PlainButton,        nullptr,       136, 424,  89,  25, Shown, Enabled,  NoColour, T::Cancel},
    {"PrefCheck",     CheckBox,           nullptr,        16, 464, 225,  25, Shown, Enabled,  NoColour, T::PreferencesAtStart},
};

// The places and sizes of the style options, by style number; their names, captions and number
// texts are the style catalogue's.
struct Place
{
    int x, y, width, height;
};
inline constexpr Place StyleOptionPlaces[] = {
    {16,  16, 89, 17}, {16,  40, 65, 17}, {16,  64, 65, 17}, {16,  88, 73, 17},
    {16, 112, 73, 17}, {16, 136, 73, 17}, {16, 160, 73, 13}, {16, 184, 57, 13},
    {16, 208, 57, 13}, {16, 232, 49, 13}, {16, 256, 65, 13},
};
// clang-format on
static_assert(std::size(StyleOptionPlaces) == pilkar::StyleCatalogue.size());

constexpr auto Table()
{
    std::array<Row, std::size(FramesAndOptions) + std::size(NetworkFields)
                        + std::size(StyleOptionPlaces) + std::size(Buttons)>
        rows{};
    std::size_t i = 0;
    for (const Row &row : FramesAndOptions)
        rows[i++] = row;
    for (const Row &row : NetworkFields)
        rows[i++] = row;
    for (const pilkar::StyleEntry &style : pilkar::StyleCatalogue) {
        const Place &place = StyleOptionPlaces[std::size_t(style.number)];
        rows[i++] = {style.preferenceOption.data(),
                     Option,
                     "PrefStil",
                     place.x,
                     place.y,
                     place.width,
                     place.height,
                     Shown,
                     Enabled,
                     NoColour,
                     style.number == pilkar::RandomStyleNumber
                         ? pilkar::Caption(T::PreferencesRandomStyle)
                         : pilkar::Caption(style.optionCaption.data()),
                     {},
                     style.number};
    }
    for (const Row &row : Buttons)
        rows[i++] = row;
    return rows;
}

} // namespace detail

// In creation order: frames before the options inside them.
inline constexpr auto Controls = detail::Table();
static_assert(design::IsWellFormed(Controls));

constexpr std::size_t RowOf(std::string_view name)
{
    return design::RowOf(Controls, name);
}

inline constexpr std::size_t LabelRow = RowOf("PrefLabel");
inline constexpr std::size_t OkRow = RowOf("PrefOK");
inline constexpr std::size_t CancelRow = RowOf("PrefAbbrechen");
inline constexpr std::size_t CheckRow = RowOf("PrefCheck");
inline constexpr std::size_t NetworkNameRow = RowOf("PrefNetzName");
inline constexpr std::size_t NetworkPortRow = RowOf("PrefNetzPort");
inline constexpr std::size_t NetworkCaptionRows[] = {RowOf("PrefNetzNameText"),
                                                     RowOf("PrefNetzPortText")};
// The style options by style number: row.number is the style.
inline constexpr std::size_t FirstStyleRow =
    std::size(detail::FramesAndOptions) + std::size(detail::NetworkFields);
inline constexpr std::size_t ClassicRow = FirstStyleRow + std::size_t(pilkar::ClassicStyle);
// The option of each language.
inline constexpr auto LanguageOptionRows = [] {
    std::array<std::size_t, pilkar::LanguageCount> rows{};
    for (const pilkar::Language language : pilkar::AllLanguages)
        rows[pilkar::Column(language)] = RowOf(LanguageOptions[language]);
    return rows;
}();

} // namespace form3design
