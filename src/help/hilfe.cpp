// The help windows as designed: a fixed-size window that the rules view fills.
#include "hilfe.h"

#include "helpaccessible.h"

#include <QIcon>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QWidget>

namespace {

constexpr int ClientWidth = 279;
constexpr int ClientHeight = 483;

struct HilfeDesign
{
    const char *name;
    const char *title;
    const char *viewName; // what a screen reader calls the view: the document's first heading
};

HilfeDesign DesignOf(pilkar::Language language)
{
    return language == pilkar::Language::German
               ? HilfeDesign{"HilfeDt", "Hilfe", "Spielregeln"}
               : HilfeDesign{"HilfeEng", "Help", "Rules of the game"};
}

} // namespace

QWidget *CreateHilfe(pilkar::Language language, const QIcon &icon)
{
    const HilfeDesign design = DesignOf(language);
    auto *window = new HelpWindow(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowCloseButtonHint);
    window->setObjectName(QLatin1String(design.name));
    window->setWindowTitle(QLatin1String(design.title));
    window->setWindowIcon(icon);
    window->setFixedSize(ClientWidth, ClientHeight);

    auto *view = new QTextBrowser(window);
    view->setObjectName(QStringLiteral("HilfeText"));
    // The view fills the client area; the design's 281 x 481 would cut off its right edge and
    // leave a strip below it.
    view->setGeometry(0, 0, ClientWidth, ClientHeight);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHtml(RulesDocument(language));
    view->setAccessibleName(QLatin1String(design.viewName));

    // Escape closes the window as its close box does; the view has the focus and lets it pass.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
    return window;
}
