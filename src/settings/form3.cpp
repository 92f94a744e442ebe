// Form3: built from its design table; the load step presets it through the options' own actions.
#include "form3.h"

#include "form3design.h"
#include "form3frame.h"
#include "language/qttext.h"
#include "settingstexts.h"
#include "styles/stylecatalogue.h"

#include <algorithm>
#include <QCheckBox>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QWindow>

using namespace form3design;

namespace {

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The designed sizes were made for narrower fonts than most desktops have: a text shrinks until
// it fits its control, so nothing is cut off while every control keeps its place and size.
void FitLabel(QLabel *label)
{
    QFont font = label->font();
    font.setFamily(QStringLiteral("Times New Roman"));
    for (qreal points = 9.75; points >= 7; points -= 0.25) {
        font.setPointSizeF(points);
        label->setFont(font);
        if (label->heightForWidth(label->width()) <= label->height())
            return;
    }
}

// The options and the check box share one size, the largest at which all of them fit.
void FitButtons(const QList<QAbstractButton *> &buttons)
{
    if (buttons.isEmpty())
        return;
    QFont font = buttons.front()->font();
    for (int pixels = 11; pixels >= 8; --pixels) {
        font.setPixelSize(pixels);
        bool fits = true;
        for (QAbstractButton *button : buttons) {
            button->setFont(font);
            fits = fits && button->sizeHint().width() <= button->width();
        }
        if (fits)
            return;
    }
}

// The style draws an option's circle, or the check box's square, at its own size, centred on
// the control's height: a control lower than that cuts its bottom off. Such a control grows
// down to the indicator's height and keeps its place.
int HeightWithIndicator(const QAbstractButton *button, int designedHeight)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle::PixelMetric indicator = qobject_cast<const QRadioButton *>(button)
                                              ? QStyle::PM_ExclusiveIndicatorHeight
                                              : QStyle::PM_IndicatorHeight;
    return std::max(designedHeight, button->style()->pixelMetric(indicator, &option, button));
}

} // namespace

Form3::Form3(const SettingsStore &store, QWidget *parent) : QDialog(parent), store_(store)
{
    setObjectName(QStringLiteral("Form3"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Fixed border, a title and nothing else: no close box, no system menu, no minimise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ClientWidth, ClientHeight);

    BuildControls();
    Load();
}

void Form3::BuildControls()
{
    for (const Control &design : Controls()) {
        QWidget *parentWidget =
            design.parent ? findChild<QWidget *>(QLatin1String(design.parent)) : this;
        const QString text = Utf8(design.text.In(pilkar::Language::German));
        QWidget *widget = nullptr;
        switch (design.kind) {
        case Kind::Label: {
            auto *label = new QLabel(text, parentWidget);
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            widget = label;
            break;
        }
        case Kind::Frame:
            widget = new CaptionFrame(text, parentWidget);
            break;
        case Kind::Option: {
            auto *option = new QRadioButton(text, parentWidget);
            // The option's action runs when it becomes selected, by a click or by the load step.
            if (design.value) {
                const QString value = QLatin1String(design.value);
                connect(option, &QRadioButton::toggled, this, [this, value](bool on) {
                    if (on)
                        styleSetting_ = value;
                });
            }
            for (const pilkar::Language language : pilkar::AllLanguages)
                if (qstrcmp(design.name, LanguageOptions[language]) == 0)
                    connect(option, &QRadioButton::toggled, this, [this, language](bool on) {
                        if (!on)
                            return;
                        language_ = language;
                        ApplyTexts(language);
                    });
            widget = option;
            break;
        }
        case Kind::Button: {
            auto *button = new QPushButton(text, parentWidget);
            // Neither button is the default: Enter presses nothing.
            button->setAutoDefault(false);
            widget = button;
            break;
        }
        case Kind::CheckBox: {
            auto *box = new QCheckBox(text, parentWidget);
            connect(box, &QCheckBox::toggled, this, [this](bool on) { showSettingsFlag_ = on; });
            widget = box;
            break;
        }
        }
        widget->setObjectName(QLatin1String(design.name));
        const bool indicator = design.kind == Kind::Option || design.kind == Kind::CheckBox;
        widget->setGeometry(
            design.x, design.y, design.width,
            indicator ? HeightWithIndicator(static_cast<QAbstractButton *>(widget), design.height)
                      : design.height);
        widget->setEnabled(design.enabled);
    }
    FitTexts();

    connect(findChild<QPushButton *>(QStringLiteral("PrefOK")), &QPushButton::clicked, this,
            &Form3::PrefOKClick);
    connect(findChild<QPushButton *>(QStringLiteral("PrefAbbrechen")), &QPushButton::clicked, this,
            &Form3::PrefAbbrechenClick);
}

void Form3::Load()
{
    showSettingsFlag_ =
        pilkar::ShowsSettingsAtStart(store_.ReadSetting(ShowSettingsAtStartKey).toStdString());
    if (showSettingsFlag_)
        findChild<QCheckBox *>(QStringLiteral("PrefCheck"))->setChecked(true);

    const pilkar::Language language =
        pilkar::LanguageFromText(store_.ReadSetting(LanguageKey).toStdString());
    findChild<QRadioButton *>(QLatin1String(LanguageOptions[language]))->setChecked(true);

    // The option whose number text is exactly the stored one, else Classic; its action turns a
    // missing or unknown "Style" into "2".
    const QString style = store_.ReadSetting(StyleKey);
    QRadioButton *selected = findChild<QRadioButton *>(QStringLiteral("PrefClassic"));
    for (const Control &design : Controls())
        if (design.kind == Kind::Option && qstrcmp(design.parent, "PrefStil") == 0 &&
            style == QLatin1String(design.value))
            selected = findChild<QRadioButton *>(QLatin1String(design.name));
    selected->setChecked(true);
}

void Form3::ApplyTexts(pilkar::Language language)
{
    setWindowTitle(pilkar::QtText(Title, language));
    for (const Control &row : Controls()) {
        if (!row.text.FollowsLanguage())
            continue;
        const QString text = Utf8(row.text.In(language));
        const QLatin1String name(row.name);
        if (auto *label = findChild<QLabel *>(name))
            label->setText(text);
        else if (auto *frame = findChild<QGroupBox *>(name))
            frame->setTitle(text);
        else if (auto *button = findChild<QAbstractButton *>(name))
            button->setText(text);
    }
    FitTexts();
}

void Form3::FitTexts()
{
    QList<QAbstractButton *> buttons;
    for (const Control &design : Controls()) {
        const QLatin1String name(design.name);
        if (design.kind == Kind::Label)
            FitLabel(findChild<QLabel *>(name));
        else if (design.kind == Kind::Option || design.kind == Kind::CheckBox)
            buttons.append(findChild<QAbstractButton *>(name));
    }
    FitButtons(buttons);
    // The captions take the options' size: they must stand clear above the first option.
    if (!buttons.isEmpty())
        for (auto *frame : findChildren<CaptionFrame *>())
            frame->setFont(buttons.front()->font());
}

void Form3::PrefOKClick()
{
    if (closing_)
        return;
    closing_ = true;

    // One write for the three, so the file never holds some of them new and some old. When it
    // fails, the choice still applies for this session and the user is told after it.
    const SettingsStore::Outcome saved = store_.WriteSettings(
        {{ShowSettingsAtStartKey, showSettingsFlag_ ? QStringLiteral("1") : QStringLiteral("0")},
         {LanguageKey, Latin1(pilkar::LanguageText(language_))},
         {StyleKey, styleSetting_}});
    const QString fileName = store_.fileName();

    const Preferences choice{showSettingsFlag_, language_,
                             pilkar::StyleFromText(styleSetting_.toStdString())};
    QDialog::done(Accepted); // whoever opened the dialog takes over now; it is deleted later
    emit preferencesAccepted(choice);
    if (!saved)
        emit preferencesNotSaved(choice.language, fileName, saved.reason);
}

void Form3::PrefAbbrechenClick()
{
    if (closing_)
        return;
    closing_ = true;
    QDialog::done(Rejected);
}

void Form3::done(int)
{
    PrefAbbrechenClick();
}

void Form3::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Hidden by some other means than OK or Abbrechen: that is Abbrechen too, so finished()
    // still tells whoever waits for the dialog.
    if (!closing_ && !event->spontaneous())
        PrefAbbrechenClick();
}

void Form3::CentreOnScreen()
{
    if (QScreen *s = screen())
        move(pos() + s->availableGeometry().center() - frameGeometry().center());
}
