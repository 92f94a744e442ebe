// The help windows HilfeDt and HilfeEng: the rules of the game in a window of their own.
#pragma once

#include "documents.h"

class QIcon;
class QWidget;

// Builds HilfeDt (German) or HilfeEng (English), hidden, with its HilfeText view showing the rules
// as built in. The window has no parent: it stands beside the main window, not above it.
QWidget *CreateHilfe(pilkar::Language language, const QIcon &icon);
