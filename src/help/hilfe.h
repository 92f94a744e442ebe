// The help windows, one per language (HilfeDt, HilfeEng, ...): the rules in a window of their own.
#pragma once

#include "documents.h"

class QIcon;
class QWidget;

// Builds the help window of the language (named in Documents), hidden, with its HilfeText view
// showing the rules as built in. The window has no parent: it stands beside the main window, not
// above it.
QWidget *CreateHilfe(pilkar::Language language, const QIcon &icon);
