// Form3, the preferences dialog: the start settings (language, style, the dialog at start),
// shown in the stored state and stored again by OK.
#pragma once

#include "design/windowbuilder.h"
#include "language/language.h"
#include "settingsstore.h"
#include "styles/stylecatalogue.h"

#include <QDialog>
#include <QList>

class CaptionFrame;
class QAbstractButton;
class QRadioButton;

// What OK accepted: the three start settings as choices.
struct Preferences
{
    bool showSettingsAtStart;
    pilkar::Language language;
    pilkar::StyleNumber style;
    friend bool operator==(const Preferences &, const Preferences &) = default;
};

class Form3 : public QDialog
{
    Q_OBJECT

public:
    // Builds the dialog; its load step presets the controls from the store. The dialog deletes
    // itself when it closes. It knows nothing of the main window: whoever opens it disables and
    // hides that window around it (finished() fires on every way out) and applies what
    // preferencesAccepted() reports.
    explicit Form3(const SettingsStore &store, QWidget *parent = nullptr);

    // Escape, a window manager's close, reject() and every other done() are Abbrechen.
    void done(int result) override;

    void CentreOnScreen();

    // Shows the dialog's texts in `language` while its options still show what the store holds:
    // opened from the menu, it speaks the language the main window shows. Choosing a language
    // option switches the texts as before.
    void ShowTextsIn(pilkar::Language language);

signals:
    // OK: the choices are stored and the dialog is closed; they are to take effect now.
    void preferencesAccepted(const Preferences &choice);
    // After preferencesAccepted: the choice could not be stored in `fileName`, for `reason`.
    // It applies all the same until the program ends; the user is to be told in `language`.
    void preferencesNotSaved(pilkar::Language language, const QString &fileName,
                             const QString &reason);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void BuildControls();
    void Load();
    void ApplyTexts(pilkar::Language language);
    QRadioButton *LanguageOption(pilkar::Language language) const;
    void PrefOKClick();
    void PrefAbbrechenClick();

    design::Built controls_;   // the controls of the design table, by row
    design::ShownTexts texts_; // the texts that follow the language, the title among them
    SettingsStore store_;
    bool showSettingsFlag_ = true;
    pilkar::Language language_ = pilkar::Language::German;
    QString styleSetting_;
    bool closing_ = false; // OK or Abbrechen has run
};
