// The help windows as designed: a fixed-size window that the rules view fills.
#include "hilfe.h"

#include <QIcon>
#include <QTextBrowser>
#include <QWidget>

namespace {

constexpr int ClientWidth = 279;
constexpr int ClientHeight = 483;

struct HilfeDesign
{
    const char *name;
    const char *title;
};

HilfeDesign DesignOf(pilkar::Language language)
{
    return language == pilkar::Language::German ? HilfeDesign{"HilfeDt", "Hilfe"}
                                                : HilfeDesign{"HilfeEng", "Help"};
}

} // namespace

QWidget *CreateHilfe(pilkar::Language language, const QIcon &icon)
{
    const HilfeDesign design = DesignOf(language);
    auto *window =
        new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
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
    return window;
}
