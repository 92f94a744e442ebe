// The shared helpers of the window tests.
#include "testsupport.h"

#include "game/indicators.h"
#include "mainwindow/picturebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace testsupport {

// Searches the top-level windows by object name and passes over hidden ones, so a window that
// exists but is closed gives nullptr like one that was never created.
QWidget *ShownWindow(const char *name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(name) && window->isVisible())
            return window;
    return nullptr;
}

// The cell's row and position make up the object name: {1, 7} finds "Reihe1Elem7".
PictureBox *Element(const Form1 &form, pilkar::Cell cell)
{
    return form.findChild<PictureBox *>(
        QStringLiteral("Reihe%1Elem%2").arg(cell.row).arg(cell.pos));
}

QPushButton *ExecuteButton(const Form1 &form)
{
    return form.findChild<QPushButton *>(QStringLiteral("Ausfuehren"));
}

void MarkFromRight(const Form1 &form, int row, int count)
{
    for (int pos = pilkar::MaxPosition; pos >= 1 && count > 0; --pos) {
        // Absent and already marked elements use up none of the count: with 6, 5 and 4 present at
        // the right end, a count of 2 clicks 6 and 5. A row that runs out ends the loop without a
        // failure.
        if (form.game().board.at(row, pos) != pilkar::ElementState::Present)
            continue;
        QTest::mouseClick(Element(form, {row, pos}), Qt::LeftButton);
        --count;
    }
}

QStringList ShownIndicators(const Form1 &form)
{
    QStringList shown;
    // isHidden() reads the widget's own state, so an indicator counts as shown even while its
    // window is not.
    for (const std::string_view name : pilkar::IndicatorNames)
        if (!form.findChild<QWidget *>(QLatin1String(name.data()))->isHidden())
            shown << QLatin1String(name.data());
    // Sorted, so that comparisons do not depend on the order of IndicatorNames.
    shown.sort();
    return shown;
}

int Total(const Form1 &form)
{
    return pilkar::CountRows(form.game().board).total();
}

void PlayFromRight(Form1 &form, int row, int count)
{
    for (int pos = pilkar::MaxPosition; pos >= 1 && count > 0; --pos) {
        if (form.game().board.at(row, pos) != pilkar::ElementState::Present)
            continue;
        QTest::mouseClick(Element(form, {row, pos}), Qt::LeftButton);
        --count;
    }
    // The move is executed even when fewer than `count` elements could be marked.
    QTest::mouseClick(ExecuteButton(form), Qt::LeftButton);
}

int MarkedInRow(const Form1 &form, int row)
{
    int marked = 0;
    // The comparison adds 1 for a marked position and 0 for any other.
    for (int pos = 1; pos <= pilkar::MaxPosition; ++pos)
        marked += form.game().board.at(row, pos) == pilkar::ElementState::Marked;
    return marked;
}

QMessageBox *OpenMessageBox(const Form1 &form)
{
    QList<QMessageBox *> open;
    for (QMessageBox *box : form.findChildren<QMessageBox *>())
        if (box->isVisible())
            open << box;
    // Two open boxes give nullptr just as none does, so a result means exactly one is visible.
    return open.size() == 1 ? open.first() : nullptr;
}

std::unique_ptr<Form1> PlayingWindow(std::uint32_t seed, std::chrono::milliseconds reacting,
                                     std::chrono::milliseconds drawingOnly)
{
    Form1::Options options;
    options.seed = seed;
    options.reacting = reacting;
    options.drawingOnly = drawingOnly;
    auto form = std::make_unique<Form1>(options);
    form->show();
    QApplication::setActiveWindow(form.get());
    // Failing to become active only warns; the caller still gets the window.
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the main window did not become active");
    return form;
}

MessageCatcher::MessageCatcher()
{
    timer_.setInterval(5);
    // A modal box's exec() runs its own event loop, in which this timer keeps firing, so the box
    // is answered while the code that opened it waits.
    connect(&timer_, &QTimer::timeout, this, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Recorded before the click, since the click closes the box.
        seen.push_back({box->windowTitle(), box->text(),
                        box->icon() == QMessageBox::NoIcon && box->textFormat() == Qt::PlainText,
                        int(box->buttons().size())});
        box->button(QMessageBox::Ok)->click();
    });
    timer_.start();
}

} // namespace testsupport
