// The built-in documents of the help and information windows, one of each kind per language,
// the windows that show them, and the makers' addresses.
#pragma once

#include "language/language.h"

#include <QString>

// What each language has of its own: its rules and information documents (resources), the help
// window that shows its rules, and the view of the information window that shows its
// information.
struct LanguageDocuments
{
    const char *rules;
    const char *info;
    const char *helpWindow;
    const char *infoView;
};

// clang-format off
inline constexpr pilkar::PerLanguage<LanguageDocuments> Documents{
    LanguageDocuments{":/help/hilfedt.html",  ":/help/infodt.html",  "HilfeDt",  "InfoDeutsch"},
    LanguageDocuments{":/help/hilfeeng.html", ":/help/infoeng.html", "HilfeEng", "InfoEnglisch"},
    LanguageDocuments{":/help/hilfelat.html", ":/help/infolat.html", "HilfeLat", "InfoLatein"},
};
// clang-format on

// The makers' homepage and e-mail address, shown in Form2 whatever the language.
inline constexpr char MakersHomepage[] = "www.example.org/pilkar";
inline constexpr char MakersEmail[] = "pilkar@example.org";

// The rules of the game as rich text, in the given language. Every font size is `scale` times
// the designed one, so that the text keeps its ratio to a larger desktop font.
QString RulesDocument(pilkar::Language language, qreal scale = 1);
// Title, version, authors and the makers' notice as rich text, in the given language, its font
// sizes scaled as the rules'.
QString InfoDocument(pilkar::Language language, qreal scale = 1);
