// The network game's dialog as designed: every control with its name, place, size and text.
#pragma once

#include "design/windowbuilder.h"
#include "settings/form3frame.h"
#include "language/texts.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace form5design {

using design::Row;

inline constexpr int ClientWidth = 345;
inline constexpr int ClientHeight = 449;

inline constexpr pilkar::TextId Title = pilkar::TextId::NetworkDialogTitle;

// The dialog's own widgets (form5.cpp).
QWidget *FieldCaption(const Row &row, QWidget *parent);       // left-aligned, names the field beside it
QWidget *Message(const Row &row, QWidget *parent);            // a wrapped line of text, left-aligned
QWidget *AddressList(const Row &row, QWidget *parent);        // the addresses, one a line, copyable
QWidget *ShownCode(const Row &row, QWidget *parent);          // the code, large, copyable
QWidget *GameList(const Row &row, QWidget *parent);           // the games found
QWidget *AddressField(const Row &row, QWidget *parent);       // host or host:port
QWidget *CodeField(const Row &row, QWidget *parent);          // six digits

namespace detail {

using namespace design;
using T = pilkar::TextId;

// In creation order, which is the order of the Tab key; places inside a frame are the frame's.
// clang-format off
inline constexpr Row Controls[] = {
    // name                make                parent          x    y    w    h   shown  enabled  colour    text                         accessible name
    {"NetzAngebot",       CaptionFrameWidget, nullptr,         8,   8, 329, 145, Shown, Enabled, NoColour, T::NetworkOfferFrame},
    {"NetzIchBeginne",    Option,             "NetzAngebot",   8,  20, 153,  17, Shown, Enabled, NoColour, T::NetworkLocalBegins},
    {"NetzGegnerBeginnt", Option,             "NetzAngebot",   8,  44, 153,  17, Shown, Enabled, NoColour, T::NetworkPeerBegins},
    {"NetzAnbieten",      PlainButton,        "NetzAngebot", 200,  28, 113,  25, Shown, Enabled, NoColour, T::NetworkOffer},
    {"NetzAdressenText",  FieldCaption,       "NetzAngebot",   8,  72,  89,  17, Shown, Enabled, NoColour, T::NetworkAddressesCaption},
    {"NetzAdressen",      AddressList,        "NetzAngebot", 100,  72, 213,  41, Shown, Enabled, NoColour, {},                          T::NetworkAddressesName},
    {"NetzMeinCodeText",  FieldCaption,       "NetzAngebot",   8, 120,  89,  17, Shown, Enabled, NoColour, T::NetworkCodeCaption},
    {"NetzMeinCode",      ShownCode,          "NetzAngebot", 100, 116, 105,  25, Shown, Enabled, NoColour, {},                          T::NetworkCodeName},
    {"NetzBeitritt",      CaptionFrameWidget, nullptr,         8, 160, 329, 201, Shown, Enabled, NoColour, T::NetworkJoinFrame},
    {"NetzSuche",         Message,            "NetzBeitritt",  8,  18, 313,  29, Shown, Enabled, NoColour},
    {"NetzListe",         GameList,           "NetzBeitritt",  8,  50, 313,  75, Shown, Enabled, NoColour, {},                          T::NetworkGamesName},
    {"NetzAdresseText",   FieldCaption,       "NetzBeitritt",  8, 136,  89,  17, Shown, Enabled, NoColour, T::NetworkAddressCaption},
    {"NetzAdresse",       AddressField,       "NetzBeitritt",100, 134, 221,  21, Shown, Enabled, NoColour, {},                          T::NetworkAddressCaption},
    {"NetzCodeText",      FieldCaption,       "NetzBeitritt",  8, 168,  89,  17, Shown, Enabled, NoColour, T::NetworkCodeCaption},
    {"NetzCode",          CodeField,          "NetzBeitritt",100, 166,  81,  21, Shown, Enabled, NoColour, {},                          T::NetworkCodeName},
    {"NetzBeitreten",     PlainButton,        "NetzBeitritt",208, 164, 113,  25, Shown, Enabled, NoColour, T::NetworkJoin},
    {"NetzMeldung",       Message,            nullptr,         8, 364, 329,  45, Shown, Enabled, NoColour, {},                          T::NetworkStatusName},
    {"NetzAbbrechen",     PlainButton,        nullptr,       128, 414,  89,  25, Shown, Enabled, NoColour, T::Cancel},
};
// clang-format on
static_assert(IsWellFormed(Controls));

} // namespace detail

inline constexpr auto &Controls = detail::Controls;

constexpr std::size_t RowOf(std::string_view name)
{
    return design::RowOf(Controls, name);
}

inline constexpr std::size_t OfferFrameRow = RowOf("NetzAngebot");
inline constexpr std::size_t LocalBeginsRow = RowOf("NetzIchBeginne");
inline constexpr std::size_t PeerBeginsRow = RowOf("NetzGegnerBeginnt");
inline constexpr std::size_t OfferRow = RowOf("NetzAnbieten");
inline constexpr std::size_t AddressesRow = RowOf("NetzAdressen");
inline constexpr std::size_t ShownCodeRow = RowOf("NetzMeinCode");
inline constexpr std::size_t JoinFrameRow = RowOf("NetzBeitritt");
inline constexpr std::size_t SearchRow = RowOf("NetzSuche");
inline constexpr std::size_t ListRow = RowOf("NetzListe");
inline constexpr std::size_t AddressRow = RowOf("NetzAdresse");
inline constexpr std::size_t CodeRow = RowOf("NetzCode");
inline constexpr std::size_t JoinRow = RowOf("NetzBeitreten");
inline constexpr std::size_t MessageRow = RowOf("NetzMeldung");
inline constexpr std::size_t CancelRow = RowOf("NetzAbbrechen");
// Each caption and the field it names.
inline constexpr std::pair<std::size_t, std::size_t> Captions[] = {
    {RowOf("NetzAdressenText"), AddressesRow},
    {RowOf("NetzMeinCodeText"), ShownCodeRow},
    {RowOf("NetzAdresseText"), AddressRow},
    {RowOf("NetzCodeText"), CodeRow},
};

} // namespace form5design
