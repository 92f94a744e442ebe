// LanguageSwitch: applies a column of the text table and sets the two check marks.
#include "languageswitch.h"

#include "texttable.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QWidget>

LanguageSwitch::LanguageSwitch(QWidget *window, QAction *deutsch, QAction *englisch)
    : window_(window), deutsch_(deutsch), englisch_(englisch)
{
}

void LanguageSwitch::Apply(pilkar::Language language)
{
    const bool german = language == pilkar::Language::German;
    for (const language::TextRow &row : language::MainWindowTexts()) {
        const QString name = QLatin1String(row.control);
        const QString text = QString::fromUtf8(german ? row.german : row.english);
        if (name == window_->objectName()) {
            window_->setWindowTitle(text);
        } else if (auto *label = window_->findChild<QLabel *>(name)) {
            label->setText(text);
        } else if (auto *button = window_->findChild<QAbstractButton *>(name)) {
            button->setText(text);
        } else {
            // A menu entry; a submenu's own entry carries the submenu's name.
            for (QAction *action : window_->findChildren<QAction *>(name))
                action->setText(text);
        }
    }
    for (const language::TextRow &row : language::AccessibleNames())
        if (auto *widget = window_->findChild<QWidget *>(QLatin1String(row.control)))
            widget->setAccessibleName(QString::fromUtf8(german ? row.german : row.english));
    (german ? deutsch_ : englisch_)->setChecked(true);
    (german ? englisch_ : deutsch_)->setChecked(false);
    if (applied_)
        applied_();
}

void LanguageSwitch::ApplyGermanTexts()
{
    Apply(pilkar::Language::German);
}
void LanguageSwitch::ApplyEnglishTexts()
{
    Apply(pilkar::Language::English);
}
