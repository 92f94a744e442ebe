// The four built-in documents of the help and information windows, and the makers' addresses.
#pragma once

#include "language/language.h"

#include <QString>

// The makers' homepage and e-mail address, shown in Form2 in both languages.
inline constexpr char MakersHomepage[] = "www.example.org/pilkar";
inline constexpr char MakersEmail[] = "pilkar@example.org";

// The rules of the game as rich text, in the given language.
QString RulesDocument(pilkar::Language language);
// Title, version, authors and the makers' notice as rich text, in the given language.
QString InfoDocument(pilkar::Language language);
