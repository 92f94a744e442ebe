// Form2: built from its design table; its load step shows the one document of the language.
#include "form2.h"

#include "helpaccessible.h"
#include "language/qttext.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <span>

namespace {

constexpr int ClientWidth = 312;
constexpr int ClientHeight = 350;

enum class Kind { Button, Frame, Document, Field, CaptionField };

struct Control
{
    const char *name;
    Kind kind;
    const char *parent; // nullptr: the window itself
    int x, y, width, height;
    bool shown;
    pilkar::Caption text;
    pilkar::Caption accessibleName; // none: the control's own text names it
};

using T = pilkar::TextId;

// In creation order, which is also the order of the Tab key.
// clang-format off
constexpr Control Controls[] = {
    // name           kind               parent      x    y    w    h   shown  text                accessible name
    {"Command1",     Kind::Button,       nullptr,  120, 320,  73,  25, true,  T::Ok,              {}},
    {"Frame1",       Kind::Frame,        nullptr,    8,   0, 297, 313, true,  {},                 T::InfoName},
    // Each document is named in its own language.
    {"InfoEnglisch", Kind::Document,     "Frame1",   8,  16, 281, 241, false, {},                 {}},
    {"InfoDeutsch",  Kind::Document,     "Frame1",   8,  16, 281, 241, false, {},                 {}},
    {"Text2",        Kind::CaptionField, "Frame1",   8, 264,  97,  19, true,  T::HomepageCaption, T::HomepageName},
    {"Text1",        Kind::Field,        "Frame1", 112, 264, 177,  19, true,  MakersHomepage,     T::HomepageName},
    {"Text3",        Kind::CaptionField, "Frame1",   8, 288,  97,  19, true,  T::EmailCaption,    T::EmailName},
    {"Text4",        Kind::Field,        "Frame1", 112, 288, 177,  19, true,  MakersEmail,        T::EmailName},
};
// clang-format on

// The document of each language.
constexpr pilkar::PerLanguage<const char *> InfoViews{"InfoDeutsch", "InfoEnglisch"};

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QLineEdit *CreateField(const Control &design, const QString &text, QWidget *parent)
{
    // Selectable and copyable, never changed.
    auto *field = new ReadOnlyField(text, parent);
    field->setAlignment(Qt::AlignCenter);
    field->setCursorPosition(0);
    // The fields are only 19 pixels high: the design's small font keeps the text inside them.
    QFont font = field->font();
    font.setPointSize(8);
    field->setFont(font);
    if (design.kind == Kind::CaptionField) {
        // The captions sit on the grey of an inactive window frame; Qt's nearest system colour
        // is the window background.
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Inactive, QPalette::Window));
        field->setPalette(palette);
    }
    return field;
}

} // namespace

Form2::Form2(pilkar::Language language, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(pilkar::QtText(T::InfoTitle, language));
    setFixedSize(ClientWidth, ClientHeight);

    for (const Control &design : Controls) {
        QWidget *parentWidget =
            design.parent ? findChild<QWidget *>(QLatin1String(design.parent)) : this;
        const QString text = Utf8(design.text.In(language));
        QWidget *widget = nullptr;
        switch (design.kind) {
        case Kind::Button: {
            auto *button = new QPushButton(text, parentWidget);
            button->setDefault(true);
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
            widget = button;
            break;
        }
        case Kind::Frame: {
            auto *frame = new QFrame(parentWidget);
            frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
            widget = frame;
            break;
        }
        case Kind::Document: {
            auto *view = new QTextBrowser(parentWidget);
            view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            widget = view;
            break;
        }
        case Kind::Field:
        case Kind::CaptionField:
            widget = CreateField(design, text, parentWidget);
            break;
        }
        widget->setObjectName(QLatin1String(design.name));
        widget->setGeometry(design.x, design.y, design.width, design.height);
        widget->setVisible(design.shown);
        if (!std::string_view(design.accessibleName.In(language)).empty())
            widget->setAccessibleName(Utf8(design.accessibleName.In(language)));
    }

    // Load: both views hold their document as built in; only the one of the language is shown.
    for (const pilkar::Language each : pilkar::AllLanguages) {
        auto *view = findChild<QTextBrowser *>(QLatin1String(InfoViews[each]));
        view->setHtml(InfoDocument(each));
        view->setAccessibleName(pilkar::QtText(T::InfoDocumentName, each));
        view->setVisible(each == language);
    }

    findChild<QPushButton *>(QStringLiteral("Command1"))->setFocus();
}
