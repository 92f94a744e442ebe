// BuildFromTable and the standard widgets of the design tables.
#include "windowbuilder.h"

#include "fieldspeech.h"

#include "language/qttext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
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

QWidget *PlainButton(const Row &, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setAutoDefault(false);
    return button;
}

QWidget *Option(const Row &, QWidget *parent)
{
    auto *option = new QRadioButton(parent);
    // Tab goes into a group at its selected option, as arrows go on within it; a group with
    // nothing selected is entered at any of its options.
    QObject::connect(option, &QRadioButton::toggled, option, [parent] {
        const QList<QRadioButton *> group =
            parent->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
        const bool anySelected = std::any_of(group.begin(), group.end(),
                                             [](QRadioButton *each) { return each->isChecked(); });
        for (QRadioButton *each : group)
            each->setFocusPolicy(each->isChecked() || !anySelected ? Qt::StrongFocus
                                                                   : Qt::ClickFocus);
    });
    return option;
}

QWidget *CheckBox(const Row &, QWidget *parent)
{
    return new QCheckBox(parent);
}

QWidget *Document(const Row &, QWidget *parent)
{
    auto *view = new QTextBrowser(parent);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A keyboard caret, so that the arrows move through the text and a screen reader reads each
    // line the caret reaches; as Qt makes it, a browser has none and is read in one piece only.
    view->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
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
    // Every window's fields are heard once as they take the focus.
    TellSelectionsAfterFocus();
    Built built;
    built.window_ = window;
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
        // A label left to guess would render a peer's name or an address as markup (and load
        // the pictures it names); a maker that wants markup says so with its own format.
        if (auto *label = qobject_cast<QLabel *>(widget);
            label && label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
        widget->setGeometry(row.x, row.y, row.width, row.height);
        if (row.colours.background >= 0) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Window, QColor::fromRgb(QRgb(row.colours.background)));
            for (const QPalette::ColorRole text :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(text, QColor::fromRgb(QRgb(row.colours.text)));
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

qreal DesktopFontScale(const QWidget *widget)
{
    constexpr qreal DesignedDesktopPoints = 9;
    const qreal points = QFontInfo(widget->font()).pointSizeF();
    return points > 0 ? points / DesignedDesktopPoints : 1;
}

namespace {

// The design's line height of a frame's caption: children below it stay clear of a taller one.
constexpr int DesignedCaptionHeight = 13;
constexpr int CaptionInset = 10; // a frame's caption from either end of its top line

struct Box
{
    QRect designed;
    QSize need;                        // the designed size at least
    bool grows = false;                // shows a text, or may hold one that does
    bool centred = false;              // its text is centred, so it grows on both sides
    bool spanning = false;             // spans its parent's content from side to side
    std::function<int(int)> heightFor; // the height its text needs at a width; none: need's
    int captionHeight = 0;             // a frame's caption line
    std::vector<std::size_t> children;
    int x = 0, y = 0, width = 0, height = 0; // where it is placed
};

QStringList TextsOf(const Row &row)
{
    QStringList texts;
    for (const pilkar::Language language : pilkar::AllLanguages) {
        const QString text = Utf8(row.text.In(language));
        if (!text.isEmpty() && !texts.contains(text))
            texts.append(text);
    }
    return texts;
}

// The room the longest of the texts takes, and the height of a line of them.
QSize Widest(const QFontMetrics &metrics, const QStringList &texts, int flags)
{
    QSize widest(0, metrics.height());
    for (const QString &text : texts)
        widest = widest.expandedTo(metrics.size(flags, text));
    return widest;
}

// What the widget needs for the longest of its texts.
void Measure(QWidget *widget, const Row &row, const QStringList &more, Box &box)
{
    widget->ensurePolished();
    QStringList texts = TextsOf(row);
    for (const QString &text : more)
        if (!text.isEmpty() && !texts.contains(text))
            texts.append(text);
    const QFontMetrics metrics = widget->fontMetrics();
    const QStyle *style = widget->style();
    QSize need = box.designed.size();
    auto atLeast = [&need](int width, int height) { need = need.expandedTo(QSize(width, height)); };
    if (qobject_cast<QTextBrowser *>(widget)) {
        box.grows = true; // wraps its document to whatever width it is given
    } else if (qobject_cast<QGroupBox *>(widget)) {
        box.grows = true;
        if (!texts.isEmpty()) {
            atLeast(Widest(metrics, texts, Qt::TextShowMnemonic).width() + 2 * CaptionInset, 0);
            box.captionHeight = metrics.height();
        }
    } else if (texts.isEmpty() &&
               (qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractSpinBox *>(widget))) {
        // A field filled later (a name, a port): as high as its font needs.
        box.grows = true;
        atLeast(0, widget->minimumSizeHint().height());
    } else if (auto *list = qobject_cast<QListWidget *>(widget)) {
        // A list that is to show these entries (each a different one) at once, one a line,
        // without scrolling.
        box.grows = true;
        const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
        // A row as high as the style draws one, measured on an entry put in for the purpose;
        // room for a scroll bar across, which a longer entry than these may need.
        list->addItem(texts.front());
        const int row = list->sizeHintForRow(0);
        delete list->takeItem(0);
        atLeast(Widest(metrics, texts, Qt::TextSingleLine).width() + frame + 4,
                int(texts.size()) * row + frame +
                    style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget));
    } else if (texts.isEmpty()) {
        box.grows = qobject_cast<QFrame *>(widget) && !qobject_cast<QLabel *>(widget);
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        box.grows = true;
        box.centred = label->alignment() & Qt::AlignHCenter;
        const int frame = label->width() - label->contentsRect().width();
        if (label->wordWrap()) {
            int longestWord = 0;
            for (const QString &text : texts)
                for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
            atLeast(longestWord + frame, 0);
            box.heightFor = [label, texts, designed = box.designed.height()](int width) {
                const QString shown = label->text();
                int height = designed;
                for (const QString &text : texts) {
                    label->setText(text);
                    height = std::max(height, label->heightForWidth(width));
                }
                label->setText(shown);
                return height;
            };
        } else {
            const QSize text = Widest(metrics, texts, Qt::TextSingleLine);
            atLeast(text.width() + frame, text.height() + frame);
        }
    } else if (qobject_cast<QPushButton *>(widget)) {
        box.grows = box.centred = true;
        // The text with the style's margin beside it, inside the frame.
        const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
        const QSize text = Widest(metrics, texts, Qt::TextShowMnemonic);
        atLeast(text.width() + frame + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget),
                text.height() + frame);
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        // An option or a check box: the style's indicator, then the text.
        box.grows = true;
        const bool option = qobject_cast<QRadioButton *>(button);
        QStyleOptionButton styleOption;
        styleOption.initFrom(button);
        styleOption.text = texts.front(); // a text: the style leaves room beside the indicator
        const QSize text = Widest(metrics, texts, Qt::TextShowMnemonic);
        const QSize whole = style->sizeFromContents(
            option ? QStyle::CT_RadioButton : QStyle::CT_CheckBox, &styleOption, text, button);
        // The style draws the indicator at its own size, centred on the control's height.
        const int indicator = style->pixelMetric(option ? QStyle::PM_ExclusiveIndicatorHeight
                                                        : QStyle::PM_IndicatorHeight,
                                                 &styleOption, button);
        atLeast(whole.width(), std::max(indicator, text.height()));
    } else if (auto *field = qobject_cast<QLineEdit *>(widget)) {
        box.grows = box.centred = true;
        const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        // The field's own margins inside its frame: 2 pixels across, 1 down.
        const QSize text = Widest(metrics, texts, Qt::TextSingleLine);
        atLeast(text.width() + frame + 4, text.height() + frame + 2);
    }
    box.need = need;
}

bool Across(const QRect &a, const QRect &b) // side by side: their heights overlap
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool Above(const QRect &a, const QRect &b) // one above the other: their widths overlap
{
    return a.left() <= b.right() && b.left() <= a.right();
}

// Places the children of one container; returns the container's size for them.
// What stays of the designed gap between two controls once the one before it grows into it:
// half of it. A narrow gap under a larger desktop font than the design's is the room between a
// caption and its field, or a list and its heading: it grows with the font, so that the two never
// seem to touch.
int KeptGap(int gap, qreal fontScale)
{
    constexpr int NarrowGap = 8;
    if (gap <= NarrowGap && fontScale > 1)
        return std::max(gap - gap / 2, int(std::lround(gap * fontScale)));
    return gap - gap / 2;
}

QSize LayOut(std::vector<Box> &boxes, const std::vector<std::size_t> &kids, QSize designed,
             int captionHeight, int leastWidth, qreal fontScale)
{
    QSize size(std::max(designed.width(), leastWidth), designed.height());
    if (kids.empty())
        return size;
    int minX = INT_MAX, maxRight = INT_MIN, maxBottom = INT_MIN;
    for (const std::size_t k : kids) {
        const QRect &d = boxes[k].designed;
        minX = std::min(minX, d.x());
        maxRight = std::max(maxRight, d.x() + d.width());
        maxBottom = std::max(maxBottom, d.y() + d.height());
    }
    const int marginRight = designed.width() - maxRight;
    const int marginBottom = designed.height() - maxBottom;
    for (const std::size_t k : kids) {
        Box &box = boxes[k];
        box.spanning = box.grows && kids.size() > 1 && box.designed.x() == minX &&
                       box.designed.x() + box.designed.width() == maxRight;
    }

    // Across, in the order of the designed left edges.
    std::vector<std::size_t> order = kids;
    std::stable_sort(order.begin(), order.end(), [&boxes](std::size_t a, std::size_t b) {
        return boxes[a].designed.x() < boxes[b].designed.x();
    });
    for (const std::size_t b : order) {
        Box &box = boxes[b];
        if (box.spanning)
            continue;
        const QRect &d = box.designed;
        int left = d.x();
        if (box.centred) // on both sides, inside the content's designed width while it fits
            left = std::max(minX, std::min(d.x() - (box.need.width() - d.width()) / 2,
                                           maxRight - box.need.width()));
        for (const std::size_t a : order) {
            const Box &before = boxes[a];
            const QRect &ad = before.designed;
            if (a == b || before.spanning || ad.x() + ad.width() > d.x() || !Across(ad, d))
                continue;
            const int gap = d.x() - (ad.x() + ad.width());
            left = std::max({left, d.x() + (before.x - ad.x()),
                             before.x + before.width + KeptGap(gap, fontScale)});
        }
        box.x = left;
        box.width = box.need.width();
    }
    int lowest = INT_MAX;
    for (const std::size_t k : kids)
        if (!boxes[k].spanning)
            lowest = std::min(lowest, boxes[k].x);
    const int shift = lowest == INT_MAX ? 0 : std::max(0, minX - lowest);
    int contentRight = INT_MIN;
    for (const std::size_t k : kids) {
        Box &box = boxes[k];
        if (box.spanning) {
            size.setWidth(
                std::max(size.width(), designed.width() + box.need.width() - box.designed.width()));
        } else {
            box.x += shift;
            contentRight = std::max(contentRight, box.x + box.width);
        }
    }
    if (contentRight != INT_MIN) {
        // Made wider than its controls need by what stands above it (the menu bar): they stay
        // in the middle, as the design has them.
        const int room = size.width() - (contentRight + marginRight);
        size.setWidth(std::max(size.width(), contentRight + marginRight));
        if (room > 0 && leastWidth > designed.width() && size.width() == leastWidth)
            for (const std::size_t k : kids)
                if (!boxes[k].spanning)
                    boxes[k].x += room / 2;
    }
    for (const std::size_t k : kids) {
        Box &box = boxes[k];
        if (box.spanning) {
            box.x = box.designed.x();
            box.width = box.designed.width() + size.width() - designed.width();
        }
    }

    // Down, in the order of the designed top edges.
    std::stable_sort(order.begin(), order.end(), [&boxes](std::size_t a, std::size_t b) {
        return boxes[a].designed.y() < boxes[b].designed.y();
    });
    const int captionGrowth = std::max(0, captionHeight - DesignedCaptionHeight);
    for (const std::size_t b : order) {
        Box &box = boxes[b];
        const QRect &d = box.designed;
        int top = d.y() + captionGrowth;
        for (const std::size_t a : order) {
            const Box &above = boxes[a];
            const QRect &ad = above.designed;
            if (a == b || ad.y() + ad.height() > d.y() || !Above(ad, d))
                continue;
            const int gap = d.y() - (ad.y() + ad.height());
            top = std::max({top, d.y() + (above.y - ad.y()),
                            above.y + above.height + KeptGap(gap, fontScale)});
        }
        box.y = top;
        box.height = box.heightFor ? std::max(box.need.height(), box.heightFor(box.width))
                                   : box.need.height();
        size.setHeight(std::max(size.height(), box.y + box.height + marginBottom));
    }
    return size;
}

} // namespace

QSize FitToTexts(const Built &built, std::span<const Row> rows, QSize designed, int leastWidth,
                 std::span<const MoreTexts> more)
{
    Q_ASSERT(rows.size() == built.size());
    std::vector<Box> boxes(rows.size());
    std::vector<std::size_t> topLevel;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        Box &box = boxes[i];
        box.designed = QRect(row.x, row.y, row.width, row.height);
        QStringList shown;
        for (const MoreTexts &texts : more)
            if (texts.row == i)
                shown += texts.texts;
        Measure(built.Widget(i), row, shown, box);
        std::size_t parent = rows.size();
        if (row.parent)
            for (std::size_t j = 0; j < i; ++j)
                if (qstrcmp(rows[j].name, row.parent) == 0)
                    parent = j;
        (parent < rows.size() ? boxes[parent].children : topLevel).push_back(i);
    }
    // Controls the design sets in one column, one above the other at one width, keep one width.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows.size(); ++j)
            if (boxes[i].grows && boxes[j].grows &&
                (rows[i].parent ? std::string_view(rows[i].parent) : std::string_view()) ==
                    (rows[j].parent ? std::string_view(rows[j].parent) : std::string_view()) &&
                boxes[i].designed.x() == boxes[j].designed.x() &&
                boxes[i].designed.width() == boxes[j].designed.width())
                boxes[i].need.setWidth(std::max(boxes[i].need.width(), boxes[j].need.width()));
    const qreal fontScale =
        rows.empty() ? 1 : std::max<qreal>(1, DesktopFontScale(built.Widget(0)->window()));
    // The frames from the innermost out: each grows around what it holds.
    for (std::size_t i = rows.size(); i-- > 0;) {
        Box &box = boxes[i];
        if (box.children.empty())
            continue;
        const QSize inside =
            LayOut(boxes, box.children, box.designed.size(), box.captionHeight, 0, fontScale);
        box.grows = box.grows || inside != box.designed.size();
        box.need = box.need.expandedTo(inside);
    }
    const QSize client = LayOut(boxes, topLevel, designed, 0, leastWidth, fontScale);
    // A frame stretched wider than it needed lays out again at its width, for what spans it.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Box &box = boxes[i];
        if (!box.children.empty() && box.width > box.need.width())
            LayOut(boxes, box.children, box.designed.size(), box.captionHeight, box.width,
                   fontScale);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Box &box = boxes[i];
        built.Widget(i)->setGeometry(box.x, box.y, box.width, box.height);
    }
    return client;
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
