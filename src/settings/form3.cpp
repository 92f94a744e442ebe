// Form3: built from its design table; the load step presets it through the options' own actions.
#include "form3.h"

#include "form3design.h"
#include "form3frame.h"
#include "language/qttext.h"
#include "network/protocol.h"
#include "networksettings.h"
#include "settingstexts.h"
#include "styles/stylecatalogue.h"

#include <algorithm>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtMath>
#include <QWindow>
#include <utility>

using namespace form3design;

namespace {

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Every text a control shows in any language.
QStringList TextsOf(const design::Row &row)
{
    QStringList texts;
    for (const pilkar::Language language : pilkar::AllLanguages)
        texts.append(QString::fromUtf8(row.text.In(language).data(),
                                       qsizetype(row.text.In(language).size())));
    return texts;
}

// The designed sizes were made for narrower fonts than most desktops have: a text shrinks, down
// to about three quarters, until it fits its designed control in every language, so that at the
// desktop font the design was set out with every control keeps its place and size. The range
// follows the desktop's font; where even the smallest does not fit, the dialog grows instead of
// shrinking the text further.
void FitLabel(QLabel *label, const QStringList &texts)
{
    const qreal scale = design::DesktopFontScale(label->parentWidget());
    const QString shown = label->text();
    QFont font = label->font();
    font.setFamily(QStringLiteral("Times New Roman"));
    for (qreal points = 9.75 * scale; points >= 7 * scale; points -= 0.25) {
        font.setPointSizeF(points);
        label->setFont(font);
        bool fits = true;
        for (const QString &text : texts) {
            label->setText(text);
            fits = fits && label->heightForWidth(label->width()) <= label->height();
        }
        if (fits)
            break;
    }
    label->setText(shown);
}

// Whether every button shows each of its texts whole.
bool ButtonsHold(const QList<std::pair<QAbstractButton *, QStringList>> &buttons)
{
    bool fits = true;
    for (const auto &[button, texts] : buttons) {
        const QString shown = button->text();
        for (const QString &text : texts) {
            button->setText(text);
            fits = fits && button->sizeHint().width() <= button->width();
        }
        button->setText(shown);
    }
    return fits;
}

// The options and the check box share one size, the largest at which all of them fit. Each size
// tried is a font loaded and every text laid out in it anew, the dearest work before the dialog
// shows, so the sizes are not tried one by one from the top: a measure in the font the buttons
// have already tells which size should fit, that size is tried, and smaller ones only where it
// does not fit after all.
void FitButtons(const QList<std::pair<QAbstractButton *, QStringList>> &buttons)
{
    if (buttons.isEmpty())
        return;
    const qreal scale = design::DesktopFontScale(buttons.front().first->parentWidget());
    const int largest = qRound(11 * scale);
    const int smallest = qRound(8 * scale);
    // Measured in the desktop's font the buttons have now, which is loaded already: a text's
    // width grows with the size of its font, the indicator and the gap beside it do not.
    QFont font = buttons.front().first->font();
    const qreal measured = QFontInfo(font).pixelSize();
    qreal room = largest;
    for (const auto &[button, texts] : buttons) {
        const QFontMetrics metrics = button->fontMetrics();
        const QString shown = button->text();
        const int beside =
            button->sizeHint().width() - metrics.size(Qt::TextShowMnemonic, shown).width();
        for (const QString &text : texts) {
            const int width = metrics.size(Qt::TextShowMnemonic, text).width();
            if (width > 0)
                room = std::min(room, measured * (button->width() - beside) / width);
        }
    }
    for (int pixels = std::clamp(qFloor(room), smallest, largest);; --pixels) {
        font.setPixelSize(pixels);
        for (const auto &button : buttons)
            button.first->setFont(font);
        if (pixels <= smallest || ButtonsHold(buttons))
            break;
    }
}

} // namespace

namespace form3design {

QWidget *Explanation(const Row &row, QWidget *parent)
{
    auto *label = static_cast<QLabel *>(design::Label(row, parent));
    label->setWordWrap(true);
    return label;
}

QWidget *FieldCaption(const Row &, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}

QWidget *NameField(const Row &, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setMaxLength(int(net::MaxNameLength));
    return field;
}

QWidget *PortField(const Row &, QWidget *parent)
{
    auto *field = new QSpinBox(parent);
    field->setRange(pilkar::LowestNetworkPort, pilkar::HighestNetworkPort);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setGroupSeparatorShown(false);
    // A number typed out of range becomes the nearest port as the field is left, so what OK
    // stores is what the field shows.
    field->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    return field;
}

} // namespace form3design

Form3::Form3(const SettingsStore &store, QWidget *parent) : QDialog(parent), store_(store)
{
    setObjectName(QStringLiteral("Form3"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Fixed border, a title and nothing else: no close box, no system menu, no minimise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    BuildControls();
    Load();
}

void Form3::BuildControls()
{
    controls_ = design::BuildFromTable(this, Controls, pilkar::Language::German);
    texts_ = controls_.texts();
    texts_.Add(Title, [this](const QString &title) { setWindowTitle(title); });

    QList<std::pair<QAbstractButton *, QStringList>> indicatorButtons; // options, check box
    QList<CaptionFrame *> frames;
    for (std::size_t row = 0; row < Controls.size(); ++row) {
        QWidget *widget = controls_.Widget(row);
        if (auto *button = qobject_cast<QAbstractButton *>(widget);
            button && (qobject_cast<QRadioButton *>(button) || qobject_cast<QCheckBox *>(button)))
            indicatorButtons.append({button, TextsOf(Controls[row])});
        if (auto *frame = qobject_cast<CaptionFrame *>(widget))
            frames.append(frame);
    }
    // One set of fonts and one size for every language: the dialog keeps its size when its
    // language changes.
    FitLabel(controls_.Get<QLabel>(LabelRow), TextsOf(Controls[LabelRow]));
    FitButtons(indicatorButtons);
    // The captions take the options' size: they must stand clear above the first option. The
    // network frame's captions and fields read alike.
    if (!indicatorButtons.isEmpty()) {
        const QFont font = indicatorButtons.front().first->font();
        for (CaptionFrame *frame : frames)
            frame->setFont(font);
        for (const std::size_t row : NetworkCaptionRows)
            controls_.Widget(row)->setFont(font);
        controls_.Widget(NetworkNameRow)->setFont(font);
        controls_.Widget(NetworkPortRow)->setFont(font);
        // OK and Abbrechen read as the rest of the dialog; the fitting below keeps their room.
        controls_.Widget(OkRow)->setFont(font);
        controls_.Widget(CancelRow)->setFont(font);
    }
    setFixedSize(design::FitToTexts(controls_, Controls, QSize(ClientWidth, ClientHeight)));

    // The option's action runs when it becomes selected, by a click or by the load step.
    for (std::size_t row = FirstStyleRow; row < FirstStyleRow + pilkar::StyleCatalogue.size();
         ++row) {
        const std::string_view number = pilkar::StyleRow(Controls[row].number).numberText;
        const QString value = Latin1(number);
        connect(controls_.Get<QRadioButton>(row), &QRadioButton::toggled, this,
                [this, value](bool on) {
                    if (on)
                        styleSetting_ = value;
                });
    }
    for (const pilkar::Language language : pilkar::AllLanguages) {
        auto choose = [this, language](bool on) {
            if (!on)
                return;
            language_ = language;
            ApplyTexts(language);
        };
        connect(LanguageOption(language), &QRadioButton::toggled, this, choose);
        // The texts may show another language than the checked option (ShowTextsIn): a click
        // on that option brings them to its language too.
        connect(LanguageOption(language), &QRadioButton::clicked, this, choose);
    }
    connect(controls_.Get<QCheckBox>(CheckRow), &QCheckBox::toggled, this,
            [this](bool on) { showSettingsFlag_ = on; });
    // Each caption names its field, and its access key would reach it.
    controls_.Get<QLabel>(NetworkCaptionRows[0])->setBuddy(controls_.Widget(NetworkNameRow));
    controls_.Get<QLabel>(NetworkCaptionRows[1])->setBuddy(controls_.Widget(NetworkPortRow));

    connect(controls_.Get<QPushButton>(OkRow), &QPushButton::clicked, this, &Form3::PrefOKClick);
    connect(controls_.Get<QPushButton>(CancelRow), &QPushButton::clicked, this,
            &Form3::PrefAbbrechenClick);
}

QRadioButton *Form3::LanguageOption(pilkar::Language language) const
{
    return controls_.Get<QRadioButton>(LanguageOptionRows[pilkar::Column(language)]);
}

void Form3::Load()
{
    showSettingsFlag_ =
        pilkar::ShowsSettingsAtStart(store_.ReadSetting(ShowSettingsAtStartKey).toStdString());
    if (showSettingsFlag_)
        controls_.Get<QCheckBox>(CheckRow)->setChecked(true);

    // No option is selected yet, so this one's action runs: the texts in its language, fitted.
    LanguageOption(pilkar::LanguageFromText(store_.ReadSetting(LanguageKey).toStdString()))
        ->setChecked(true);

    // The option whose number text is exactly the stored one, else Classic; its action turns a
    // missing or unknown "Style" into "2".
    const QString style = store_.ReadSetting(StyleKey);
    std::size_t selected = ClassicRow;
    for (std::size_t row = FirstStyleRow; row < FirstStyleRow + pilkar::StyleCatalogue.size();
         ++row)
        if (style == Latin1(pilkar::StyleRow(Controls[row].number).numberText))
            selected = row;
    controls_.Get<QRadioButton>(selected)->setChecked(true);

    // What the store holds, checked: a bad port shows the default, a bad name the login's.
    const pilkar::NetworkSettings network = pilkar::ReadNetworkSettings(store_);
    auto *name = controls_.Get<QLineEdit>(NetworkNameRow);
    name->setText(network.name);
    name->setCursorPosition(0);
    controls_.Get<QSpinBox>(NetworkPortRow)->setValue(network.port);
}

void Form3::ApplyTexts(pilkar::Language language)
{
    texts_.Apply(language);
}

void Form3::ShowTextsIn(pilkar::Language language)
{
    ApplyTexts(language);
}

void Form3::PrefOKClick()
{
    if (closing_)
        return;
    closing_ = true;

    // One write for all of them, so the file never holds some of them new and some old. When
    // it fails, the choice still applies for this session and the user is told after it. The
    // name is stored as others will see it: cleaned, and the default for nothing left.
    const QString networkName =
        pilkar::NetworkNameFromText(controls_.Get<QLineEdit>(NetworkNameRow)->text());
    const auto networkPort = quint16(controls_.Get<QSpinBox>(NetworkPortRow)->value());
    const SettingsStore::Outcome saved = store_.WriteSettings(
        {{ShowSettingsAtStartKey, showSettingsFlag_ ? QStringLiteral("1") : QStringLiteral("0")},
         {LanguageKey, Latin1(pilkar::LanguageText(language_))},
         {StyleKey, styleSetting_},
         {NetworkNameKey, networkName},
         {NetworkPortKey, pilkar::NetworkPortText(networkPort)}});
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
    design::CentreOnScreen(this);
}
