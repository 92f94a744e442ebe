// The text table's texts as Qt strings.
#pragma once

#include "texts.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace pilkar {

inline QString QtText(TextId id, Language language)
{
    const std::string_view text = Text(id, language);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The text with its placeholders filled, as Text() fills them.
inline QString QtText(TextId id, Language language, const QStringList &arguments)
{
    std::vector<std::string> utf8;
    for (const QString &argument : arguments)
        utf8.push_back(argument.toStdString());
    const std::vector<std::string_view> views(utf8.begin(), utf8.end());
    return QString::fromStdString(Text(id, language, views));
}

} // namespace pilkar
