// The statistics window as designed: every control with its name, place, size and text.
#pragma once

#include "design/windowbuilder.h"
#include "language/texts.h"

#include <cstddef>
#include <string_view>

namespace form6design {

using design::Row;

inline constexpr int ClientWidth = 537;
inline constexpr int ClientHeight = 281;

inline constexpr pilkar::TextId Title = pilkar::TextId::StatisticsTitle;

// The window's own widgets (form6.cpp).
QWidget *FigureTable(const Row &row, QWidget *parent); // read only, a cell at a time
QWidget *Notice(const Row &row, QWidget *parent);      // a wrapped line of text, left-aligned

namespace detail {

using namespace design;
using T = pilkar::TextId;

// In creation order, which is the order of the Tab key.
// clang-format off
inline constexpr Row Controls[] = {
    // name                   make         parent    x    y    w    h   shown   enabled  colour    text                 accessible name
    {"StatistikTabelle",      FigureTable, nullptr,  8,   8, 521, 197, Shown,  Enabled, NoColour, {},                  T::StatisticsTableName},
    {"StatistikMeldung",      Notice,      nullptr,  8, 210, 521,  29, Hidden, Enabled, NoColour},
    {"StatistikZuruecksetzen", PlainButton, nullptr,  8, 248, 113,  25, Shown,  Enabled, NoColour, T::StatisticsReset},
    {"StatistikSchliessen",   Button,      nullptr, 416, 248, 113,  25, Shown,  Enabled, NoColour, T::StatisticsClose},
};
// clang-format on
static_assert(IsWellFormed(Controls));

} // namespace detail

inline constexpr auto &Controls = detail::Controls;

constexpr std::size_t RowOf(std::string_view name)
{
    return design::RowOf(Controls, name);
}

inline constexpr std::size_t TableRow = RowOf("StatistikTabelle");
inline constexpr std::size_t NoticeRow = RowOf("StatistikMeldung");
inline constexpr std::size_t ResetRow = RowOf("StatistikZuruecksetzen");
inline constexpr std::size_t CloseRow = RowOf("StatistikSchliessen");

} // namespace form6design
