// The message that the preferences dialog's choice could not be stored, in German and English.
#include "notsaved.h"

#include <QMessageBox>

void ShowPreferencesNotSaved(QWidget *parent, pilkar::Language language, const QString &fileName,
                             const QString &reason)
{
    const bool english = language == pilkar::Language::English;
    const QString title = english ? QStringLiteral("Preferences not saved")
                                  : QStringLiteral("Voreinstellungen nicht gespeichert");
    const QString text =
        english
            ? QStringLiteral("The preferences (language, style and whether this window opens at "
                             "every start) could not be saved. They apply until the program "
                             "ends.\n\nFile: %1\nReason: %2")
            : QStringLiteral("Die Voreinstellungen (Sprache, Stil und ob dieses Fenster bei jedem "
                             "Start erscheint) konnten nicht gespeichert werden. Sie gelten bis "
                             "zum Ende des Programms.\n\nDatei: %1\nGrund: %2");
    auto *box =
        new QMessageBox(QMessageBox::NoIcon, title,
                        text.arg(fileName.isEmpty() ? QStringLiteral("-") : fileName, reason),
                        QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Modal to its window, without a loop of its own.
    box->open();
}
