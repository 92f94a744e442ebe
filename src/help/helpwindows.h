// HelpWindows: the commands of the help menu, opening the rules and the information window.
#pragma once

#include "documents.h"

#include <QObject>
#include <QPointer>

class Form2;
class QAction;
class QWidget;

class HelpWindows : public QObject
{
    Q_OBJECT

public:
    // The language is read from the check marks of the two language entries at every command.
    HelpWindows(QWidget *mainWindow, QAction *german, QAction *english);
    ~HelpWindows() override;

    // Help: shows the rules window of the checked language, building it unless it is open.
    void ShowHelp();
    // Info: disables the main window and opens the information window, which enables it again
    // however it closes.
    void ShowInfo();

private:
    void ShowHilfe(QPointer<QWidget> &window, pilkar::Language language);
    void CentreOnScreen(QWidget *window) const;

    QWidget *mainWindow_;
    QAction *german_;
    QAction *english_;
    QPointer<QWidget> hilfeDt_;
    QPointer<QWidget> hilfeEng_;
    QPointer<Form2> form2_;
};
