// Form2: built from its design table; its load step shows the one document of the language.
#include "form2.h"

#include "helpaccessible.h"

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
    const char *text;
    const char *accessibleName; // nullptr: the control's own text names it
};

// In creation order, which is also the order of the Tab key.
// clang-format off
constexpr Control Controls[] = {
    // name           kind               parent      x    y    w    h   shown  text             accessible name
    {"Command1",     Kind::Button,       nullptr,  120, 320,  73,  25, true,  "OK",            nullptr},
    {"Frame1",       Kind::Frame,        nullptr,    8,   0, 297, 313, true,  "",              "Information"},
    {"InfoEnglisch", Kind::Document,     "Frame1",   8,  16, 281, 241, false, "",              "About the program"},
    {"InfoDeutsch",  Kind::Document,     "Frame1",   8,  16, 281, 241, false, "",              "\u00dcber das Programm"},
    {"Text2",        Kind::CaptionField, "Frame1",   8, 264,  97,  19, true,  "Homepage:",     "Homepage"},
    {"Text1",        Kind::Field,        "Frame1", 112, 264, 177,  19, true,  MakersHomepage,  "Homepage"},
    {"Text3",        Kind::CaptionField, "Frame1",   8, 288,  97,  19, true,  "eMail:",        "eMail"},
    {"Text4",        Kind::Field,        "Frame1", 112, 288, 177,  19, true,  MakersEmail,     "eMail"},
};
// clang-format on

QLineEdit *CreateField(const Control &design, QWidget *parent)
{
    // Selectable and copyable, never changed.
    auto *field = new ReadOnlyField(QString::fromUtf8(design.text), parent);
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
    setWindowTitle(QStringLiteral("Information"));
    setFixedSize(ClientWidth, ClientHeight);

    for (const Control &design : Controls) {
        QWidget *parentWidget =
            design.parent ? findChild<QWidget *>(QLatin1String(design.parent)) : this;
        QWidget *widget = nullptr;
        switch (design.kind) {
        case Kind::Button: {
            auto *button = new QPushButton(QString::fromUtf8(design.text), parentWidget);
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
            widget = CreateField(design, parentWidget);
            break;
        }
        widget->setObjectName(QLatin1String(design.name));
        widget->setGeometry(design.x, design.y, design.width, design.height);
        widget->setVisible(design.shown);
        if (design.accessibleName)
            widget->setAccessibleName(QString::fromUtf8(design.accessibleName));
    }

    // Load: both views hold their document as built in; only the one of the language is shown.
    auto *deutsch = findChild<QTextBrowser *>(QStringLiteral("InfoDeutsch"));
    auto *englisch = findChild<QTextBrowser *>(QStringLiteral("InfoEnglisch"));
    deutsch->setHtml(InfoDocument(pilkar::Language::German));
    englisch->setHtml(InfoDocument(pilkar::Language::English));
    (language == pilkar::Language::German ? deutsch : englisch)->show();

    findChild<QPushButton *>(QStringLiteral("Command1"))->setFocus();
}
