// The mapping of a stored style text to its style.
#include "stylecatalogue.h"

#include <charconv>

namespace pilkar {

StyleNumber StyleFromText(std::string_view text)
{
    // Compared with the eleven exact texts, so that "02", " 2" or "+1" select nothing.
    for (StyleNumber n = 0; n <= StyleCount; ++n) {
        char digits[4] = {};
        const auto written = std::to_chars(digits, digits + sizeof digits, n);
        if (text == std::string_view(digits, std::size_t(written.ptr - digits)))
            return n;
    }
    return ClassicStyle;
}

} // namespace pilkar
