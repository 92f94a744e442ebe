// The message that the preferences dialog's choice could not be stored.
#pragma once

#include "language/language.h"

#include <QString>

class QWidget;

// One box with a title, the text and an OK button, no icon, in the language chosen in the
// dialog: what was not saved, the file and the reason. Returns at once; the box goes when it is
// closed.
void ShowPreferencesNotSaved(QWidget *parent, pilkar::Language language, const QString &fileName,
                             const QString &reason);
