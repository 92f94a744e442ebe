// Form2: built from its design table; its load step shows the one document of the language.
#include "form2.h"

#include "design/windowbuilder.h"
#include "helpaccessible.h"
#include "language/qttext.h"

#include <array>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBrowser>
#include <utility>

namespace {

constexpr int ClientWidth = 312;
constexpr int ClientHeight = 350;

using design::Row;

QWidget *DefaultButton(const Row &, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setDefault(true);
    return button;
}

QWidget *SunkenFrame(const Row &, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return frame;
}

// The fields are only 19 pixels high: the design's small font of 8 points keeps the text inside
// them, at the desktop font the design was set out with and in proportion to a larger one.
void SetSmallFont(QWidget *widget, QWidget *parent)
{
    QFont font = widget->font();
    font.setPointSizeF(8 * design::DesktopFontScale(parent));
    widget->setFont(font);
}

QWidget *Field(const Row &, QWidget *parent)
{
    // Selectable and copyable, never changed.
    auto *field = new ReadOnlyField(QString(), parent);
    field->setAlignment(Qt::AlignCenter);
    SetSmallFont(field, parent);
    return field;
}

// A field's caption: drawn as the read-only fields are, but a label of the field beside it and
// no stop of the Tab key.
class CaptionLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this);
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
            frame.midLineWidth = 0;
            frame.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
            style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
        }
        QLabel::paintEvent(event);
    }
};

QWidget *Caption(const Row &, QWidget *parent)
{
    auto *caption = new CaptionLabel(parent);
    caption->setAlignment(Qt::AlignCenter);
    SetSmallFont(caption, parent);
    // The captions sit on the grey of an inactive window frame; Qt's nearest system colour is
    // the window background.
    QPalette palette = caption->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Inactive, QPalette::Window));
    caption->setPalette(palette);
    const int frame = caption->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caption);
    caption->setContentsMargins(frame, frame, frame, frame);
    return caption;
}

using namespace design;
using T = pilkar::TextId;

// In creation order, which is also the order of the Tab key. Each document is named in its own
// language.
// clang-format off
constexpr Row Controls[] = {
    // name           make           parent      x    y    w    h   shown   enabled  colour    text                accessible name
    {"Command1",     DefaultButton, nullptr,  120, 320,  73,  25, Shown,  Enabled, NoColour, T::Ok},
    {"Frame1",       SunkenFrame,   nullptr,    8,   0, 297, 313, Shown,  Enabled, NoColour, {},                 T::InfoName},
    {"InfoEnglisch", Document,      "Frame1",   8,  16, 281, 241, Hidden, Enabled, NoColour},
    {"InfoDeutsch",  Document,      "Frame1",   8,  16, 281, 241, Hidden, Enabled, NoColour},
    {"InfoLatein",   Document,      "Frame1",   8,  16, 281, 241, Hidden, Enabled, NoColour},
    {"Text2",        Caption,       "Frame1",   8, 264,  97,  19, Shown,  Enabled, NoColour, T::HomepageCaption, T::HomepageName},
    {"Text1",        Field,         "Frame1", 112, 264, 177,  19, Shown,  Enabled, NoColour, MakersHomepage,     T::HomepageName},
    {"Text3",        Caption,       "Frame1",   8, 288,  97,  19, Shown,  Enabled, NoColour, T::EmailCaption,    T::EmailName},
    {"Text4",        Field,         "Frame1", 112, 288, 177,  19, Shown,  Enabled, NoColour, MakersEmail,        T::EmailName},
};
// clang-format on
static_assert(IsWellFormed(Controls));

constexpr std::size_t Command1Row = RowOf(Controls, "Command1");
// Each caption with the field it names.
constexpr std::pair<std::size_t, std::size_t> Captions[] = {
    {RowOf(Controls, "Text2"), RowOf(Controls, "Text1")},
    {RowOf(Controls, "Text3"), RowOf(Controls, "Text4")},
};

// The view of each language's document.
constexpr auto InfoViewRows = [] {
    std::array<std::size_t, pilkar::LanguageCount> rows{};
    for (const pilkar::Language language : pilkar::AllLanguages)
        rows[pilkar::Column(language)] = RowOf(Controls, Documents[language].infoView);
    return rows;
}();

} // namespace

Form2::Form2(pilkar::Language language, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(pilkar::QtText(T::InfoTitle, language));
    const design::Built built = BuildFromTable(this, Controls, language);
    setFixedSize(FitToTexts(built, Controls, QSize(ClientWidth, ClientHeight)));
    for (const auto &[caption, field] : Captions)
        built.Get<QLabel>(caption)->setBuddy(built.Widget(field));
    auto *ok = built.Get<QPushButton>(Command1Row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Load: every view holds its document as built in; only the one of the language is shown.
    // Its text keeps the design's ratio to the desktop font, as the fields' does.
    const qreal scale = design::DesktopFontScale(this);
    QWidget *shown = ok;
    for (const pilkar::Language each : pilkar::AllLanguages) {
        auto *view = built.Get<QTextBrowser>(InfoViewRows[pilkar::Column(each)]);
        view->setHtml(InfoDocument(each, scale));
        view->setAccessibleName(pilkar::QtText(T::InfoDocumentName, each));
        // Tab leaves the text for the fields, as it leaves every other control.
        view->setTabChangesFocus(true);
        view->setVisible(each == language);
        if (each == language)
            shown = view;
    }

    // The text first, so that a screen reader reads it as the window opens and the arrows move
    // through it at once; Tab then reaches the fields and OK, and Enter still presses OK.
    shown->setFocus();
}
