// The mapping of a stored style text to its style.
#include "stylecatalogue.h"

namespace pilkar {

StyleNumber StyleFromText(std::string_view text)
{
    // Compared with the eleven exact texts, so that "02", " 2" or "+1" select nothing.
    for (const StyleEntry &style : StyleCatalogue)
        if (text == style.numberText)
            return style.number;
    return ClassicStyle;
}

} // namespace pilkar
