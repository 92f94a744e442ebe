// BuildFromTable and the standard widgets of the design tables.
#include "windowbuilder.h"

#include "language/qttext.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBrowser>

namespace design {

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Where a widget of this kind shows its text; nothing for a widget that shows none.
std::function<void(const QString &)> TextSetter(QWidget *widget)
{
    if (auto *frame = qobject_cast<QGroupBox *>(widget))
        return [frame](const QString &text) { frame->setTitle(text); };
    if (auto *label = qobject_cast<QLabel *>(widget))
        return [label](const QString &text) { label->setText(text); };
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return [button](const QString &text) { button->setText(text); };
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        return [field](const QString &text) {
            field->setText(text);
            field->setCursorPosition(0);
        };
    return {};
}

void Show(const pilkar::Caption &caption, pilkar::Language language,
          std::function<void(const QString &)> show, ShownTexts &texts)
{
    show(Utf8(caption.In(language)));
    if (caption.FollowsLanguage())
        texts.Add(caption.id, std::move(show));
}

} // namespace

QWidget *Label(const Row &, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget *Frame(const Row &, QWidget *parent)
{
    return new QFrame(parent);
}

QWidget *Button(const Row &, QWidget *parent)
{
    return new QPushButton(parent);
}

QWidget *Option(const Row &, QWidget *parent)
{
    return new QRadioButton(parent);
}

QWidget *CheckBox(const Row &, QWidget *parent)
{
    return new QCheckBox(parent);
}

QWidget *Document(const Row &, QWidget *parent)
{
    auto *view = new QTextBrowser(parent);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

void ShownTexts::Add(pilkar::TextId text, std::function<void(const QString &)> show)
{
    texts_.emplace_back(text, std::move(show));
}

void ShownTexts::Apply(pilkar::Language language) const
{
    for (const auto &[text, show] : texts_)
        show(pilkar::QtText(text, language));
}

QWidget *Built::Widget(std::size_t row) const
{
    Q_ASSERT(row < widgets_.size());
    return widgets_[row];
}

Built BuildFromTable(QWidget *window, std::span<const Row> rows, pilkar::Language language)
{
    Built built;
    built.widgets_.reserve(rows.size());
    for (const Row &row : rows) {
        QWidget *parent = window;
        if (row.parent)
            for (std::size_t i = 0; i < built.widgets_.size(); ++i)
                if (qstrcmp(rows[i].name, row.parent) == 0)
                    parent = built.widgets_[i];
        Q_ASSERT_X(!row.parent || parent != window, row.name, "its parent is not an earlier row");

        Q_ASSERT_X(row.make, row.name, "no widget to make");
        QWidget *widget = row.make(row, parent);
        widget->setObjectName(QLatin1String(row.name));
        widget->setGeometry(row.x, row.y, row.width, row.height);
        if (row.background != NoColour) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Window, QColor::fromRgb(QRgb(row.background)));
            widget->setPalette(palette);
            widget->setAutoFillBackground(true);
        }
        if (auto setText = TextSetter(widget))
            Show(row.text, language, std::move(setText), built.texts_);
        else
            Q_ASSERT_X(std::string_view(row.text.In(language)).empty(), row.name,
                       "a text for a widget that shows none");
        if (!std::string_view(row.accessibleName.In(language)).empty())
            Show(
                row.accessibleName, language,
                [widget](const QString &name) { widget->setAccessibleName(name); }, built.texts_);
        widget->setEnabled(row.enabled);
        // A widget made while its window is shown starts hidden: every row says what it is.
        widget->setVisible(row.shown);
        built.widgets_.push_back(widget);
    }
    return built;
}

void CentreOnScreen(QWidget *window, QScreen *screen)
{
    if (!screen)
        screen = window->screen();
    if (screen)
        window->move(window->pos() + screen->availableGeometry().center() -
                     window->frameGeometry().center());
}

} // namespace design
