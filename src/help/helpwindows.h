// HelpWindows: the commands of the help menu, opening the rules and the information window.
#pragma once

#include "documents.h"

#include <array>
#include <functional>
#include <QObject>
#include <QPointer>

class Form2;
class QWidget;

class HelpWindows : public QObject
{
    Q_OBJECT

public:
    // `language` tells the session's language; it is asked at every command.
    HelpWindows(QWidget *mainWindow, std::function<pilkar::Language()> language);
    ~HelpWindows() override;

    // Help: shows the rules window of the session's language, building it unless it is open.
    void ShowHelp();
    // Info: disables the main window and opens the information window, which enables it again
    // however it closes.
    void ShowInfo();

private:
    // The rules window of a language: HilfeDt, HilfeEng, ...
    void ShowRules(QPointer<QWidget> &window, pilkar::Language language);
    void CentreOnScreen(QWidget *window) const;

    QWidget *mainWindow_;
    std::function<pilkar::Language()> language_;
    std::array<QPointer<QWidget>, pilkar::LanguageCount> rulesWindows_; // one per language
    QPointer<Form2> form2_;
};
