// The message that the preferences dialog's choice could not be stored.
#pragma once

#include <QString>

class QWidget;

// One box with a title, the text and an OK button, no icon, in the language chosen in the
// dialog: what was not saved, the file and the reason. Returns once the box is closed.
void ShowPreferencesNotSaved(QWidget *parent, bool english, const QString &fileName,
                             const QString &reason);
