// Form3, the preferences dialog: the start settings (language, style, the dialog at start),
// shown in the stored state and stored again by OK.
#pragma once

#include "settingsstore.h"

#include <QDialog>
#include <QPointer>

class PreferencesTarget;

class Form3 : public QDialog
{
    Q_OBJECT

public:
    // Opening as designed: disables the main window, builds the dialog (its load step reads the
    // store), shows it and hides the main window. Returns at once; the dialog deletes itself
    // when it closes, and whichever way it closes the main window is enabled and shown again.
    static Form3 *Open(QWidget *mainWindow, const SettingsStore &store, PreferencesTarget &target);

    Form3(QWidget *mainWindow, const SettingsStore &store, PreferencesTarget &target);

    // Escape, a window manager's close, reject() and every other done() are Abbrechen.
    void done(int result) override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void BuildControls();
    void Load();
    void ApplyTexts(bool english);
    void FitTexts();
    void PrefOKClick();
    void PrefAbbrechenClick();
    void CentreOnScreen();

    QPointer<QWidget> mainWindow_;
    SettingsStore store_;
    PreferencesTarget &target_;
    bool showSettingsFlag_ = true;
    QString languageSetting_;
    QString styleSetting_;
    bool closing_ = false; // OK or Abbrechen has run
};
