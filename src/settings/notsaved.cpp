// The message that the preferences dialog's choice could not be stored, in its language.
#include "notsaved.h"

#include "language/qttext.h"

#include <QMessageBox>

void ShowPreferencesNotSaved(QWidget *parent, pilkar::Language language, const QString &fileName,
                             const QString &reason)
{
    const QString text = pilkar::QtText(pilkar::TextId::NotSavedText, language)
                             .arg(fileName.isEmpty() ? QStringLiteral("-") : fileName, reason);
    auto *box = new QMessageBox(QMessageBox::NoIcon,
                                pilkar::QtText(pilkar::TextId::NotSavedTitle, language), text,
                                QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Modal to its window, without a loop of its own.
    box->open();
}
