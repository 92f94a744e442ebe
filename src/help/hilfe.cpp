// The help windows as designed: a fixed-size window that the rules view fills.
#include "hilfe.h"

#include "design/windowbuilder.h"
#include "helpaccessible.h"
#include "language/qttext.h"

#include <algorithm>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QWidget>

namespace {

constexpr int ClientWidth = 279;
constexpr int ClientHeight = 483;

using namespace design;

// The view fills the client area; the design's 281 x 481 would cut off its right edge and leave
// a strip below it. A screen reader calls it by the rules' first heading.
constexpr Row Controls[] = {
    {"HilfeText",
     Document,
     nullptr,
     0,
     0,
     ClientWidth,
     ClientHeight,
     Shown,
     Enabled,
     NoColour,
     {},
     pilkar::TextId::RulesName},
};
static_assert(IsWellFormed(Controls));

} // namespace

QWidget *CreateHilfe(pilkar::Language language, const QIcon &icon)
{
    auto *window = new HelpWindow(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowCloseButtonHint);
    window->setObjectName(QLatin1String(Documents[language].helpWindow));
    window->setWindowTitle(pilkar::QtText(pilkar::TextId::HelpTitle, language));
    window->setWindowIcon(icon);

    // The rules keep their designed ratio to the desktop font, and the window grows with them,
    // so that each line holds as many words as designed, as far as the screen has room.
    const qreal scale = DesktopFontScale(window);
    QSize size = QSize(ClientWidth, ClientHeight) * std::max<qreal>(1, scale);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size =
            size.boundedTo(screen->availableSize() * 0.9).expandedTo({ClientWidth, ClientHeight});
    window->setFixedSize(size);

    const Built built = BuildFromTable(window, Controls, language);
    auto *view = built.Get<QTextBrowser>(RowOf(Controls, "HilfeText"));
    view->setGeometry(QRect(QPoint(0, 0), size));
    view->setHtml(RulesDocument(language, scale));

    // Escape closes the window as its close box does; the view has the focus and lets it pass.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
    return window;
}
