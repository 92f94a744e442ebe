// The languages the program speaks, and values kept once for each of them.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

namespace pilkar {

// A new language is a value here and in AllLanguages; the compiler then names every table and
// every switch that has to learn it.
enum class Language {
    German,
    English,
    Latin,
#ifdef PILKAR_SCRATCH_LANGUAGE
    Scratch, // a language with no texts at all, for the build that checks the line above
#endif
};

// Every language in the order of the tables' columns.
inline constexpr std::array AllLanguages{
    Language::German,
    Language::English,
    Language::Latin,
#ifdef PILKAR_SCRATCH_LANGUAGE
    Language::Scratch,
#endif
};
inline constexpr std::size_t LanguageCount = AllLanguages.size();

// The column of a language in every table.
constexpr std::size_t Column(Language language)
{
    switch (language) {
    case Language::German:
        return 0;
    case Language::English:
        return 1;
    case Language::Latin:
        return 2;
#ifdef PILKAR_SCRATCH_LANGUAGE
    case Language::Scratch:
        return 3;
#endif
    }
    return LanguageCount; // not a language: no column
}

constexpr bool ColumnsInOrder()
{
    for (std::size_t i = 0; i < LanguageCount; ++i)
        if (Column(AllLanguages[i]) != i)
            return false;
    return true;
}
static_assert(ColumnsInOrder(), "AllLanguages lists every language once, in column order");

// One value for each language, in the order of AllLanguages. A table that lacks a language's
// value does not compile, and the error names the table.
template <typename T> class PerLanguage
{
public:
    template <typename... Values>
    requires(std::is_convertible_v<Values, T> &&...) constexpr PerLanguage(Values... values)
        : values_{T(values)...}
    {
        static_assert(sizeof...(Values) == LanguageCount,
                      "a value for every language, in the order of AllLanguages");
    }

    constexpr const T &operator[](Language language) const { return values_[Column(language)]; }
    constexpr auto begin() const { return values_.begin(); }
    constexpr auto end() const { return values_.end(); }

private:
    std::array<T, LanguageCount> values_;
};

} // namespace pilkar
