// The text table's texts as Qt strings.
#pragma once

#include "texts.h"

#include <QString>

namespace pilkar {

inline QString QtText(TextId id, Language language)
{
    const std::string_view text = Text(id, language);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace pilkar
