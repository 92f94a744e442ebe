// The help windows as designed: a fixed-size window that the rules view fills.
#include "hilfe.h"

#include "helpaccessible.h"
#include "language/qttext.h"

#include <QIcon>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QWidget>

namespace {

constexpr int ClientWidth = 279;
constexpr int ClientHeight = 483;

// The window of each language.
constexpr pilkar::PerLanguage<const char *> HilfeNames{"HilfeDt", "HilfeEng"};

} // namespace

QWidget *CreateHilfe(pilkar::Language language, const QIcon &icon)
{
    auto *window = new HelpWindow(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowCloseButtonHint);
    window->setObjectName(QLatin1String(HilfeNames[language]));
    window->setWindowTitle(pilkar::QtText(pilkar::TextId::HelpTitle, language));
    window->setWindowIcon(icon);
    window->setFixedSize(ClientWidth, ClientHeight);

    auto *view = new QTextBrowser(window);
    view->setObjectName(QStringLiteral("HilfeText"));
    // The view fills the client area; the design's 281 x 481 would cut off its right edge and
    // leave a strip below it.
    view->setGeometry(0, 0, ClientWidth, ClientHeight);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHtml(RulesDocument(language));
    // A screen reader calls the view by the rules' first heading.
    view->setAccessibleName(pilkar::QtText(pilkar::TextId::RulesName, language));

    // Escape closes the window as its close box does; the view has the focus and lets it pass.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
    return window;
}
