// Photographs the board of every style in the real main window, mid-game with some elements
// marked, and puts the ten boards on one contact sheet.
//
// Usage: pilkar_contactsheet <sheet.png> [<folder for a screenshot of the window per style>]
#include "game/board.h"
#include "mainwindow/form1.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextStream>

namespace {

// Finds the element by its object name, built from row and position, so {1, 6} is "Reihe1Elem6".
// The click goes through the widget's own mouse handling. The cell must exist on the board,
// because the found pointer is passed on unchecked.
void Click(Form1 &form, pilkar::Cell cell)
{
    QTest::mouseClick(
        form.findChild<QWidget *>(QStringLiteral("Reihe%1Elem%2").arg(cell.row).arg(cell.pos)),
        Qt::LeftButton);
}

// A game some moves in, played through the window: a few elements taken, two marked for the
// next move.
void LayOutGame(Form1 &form)
{
    // Looked up once because both moves below end with this button. Each move is its clicks
    // followed by one execute: positions 6 and 7 of row 1 go first, then position 3 of row 3.
    auto *execute = form.findChild<QPushButton *>(QStringLiteral("Ausfuehren"));
    form.findChild<QAction *>(QStringLiteral("mnuSpielMM"))->trigger();
    Click(form, {1, 6});
    Click(form, {1, 7});
    QTest::mouseClick(execute, Qt::LeftButton);
    Click(form, {3, 3});
    QTest::mouseClick(execute, Qt::LeftButton);
    // No execute follows these two clicks, so the elements stay marked and the photographs show
    // present and marked pictures side by side.
    for (const pilkar::Cell marked : {pilkar::Cell{2, 4}, pilkar::Cell{2, 5}})
        Click(form, marked);
}

// A string_view need not end in a zero byte, so the length is handed over explicitly.
QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        QTextStream(stderr) << "usage: pilkar_contactsheet <sheet.png> [<screenshot folder>]\n";
        return 2;
    }
    const QString sheetPath = QString::fromLocal8Bit(argv[1]);
    // Stays empty without a second argument, which skips both creating the folder and saving the
    // window shots.
    const QString shotFolder = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!shotFolder.isEmpty())
        QDir().mkpath(shotFolder);

    Form1 form;
    form.show();
    form.CentreOnScreen();
    if (!QTest::qWaitForWindowExposed(&form))
        QTextStream(stderr) << "the window was not exposed; grabbing anyway\n";
    LayOutGame(form);

    QWidget *frame = form.findChild<QWidget *>(QStringLiteral("GameFrame"));
    constexpr int Columns = 5, Gap = 12, Caption = 22;
    const QSize cell = frame->size();
    const qreal ratio = form.devicePixelRatioF();
    // Five columns and two rows of cells, each with its caption strip and gap, plus one more gap
    // to close the edge. A frame of 220 x 340 gives 5 * 232 + 12 = 1172 by 2 * 374 + 12 = 760
    // logical pixels, then multiplied by the ratio to keep the screen's full resolution.
    QImage sheet(
        QSize(Columns * (cell.width() + Gap) + Gap, 2 * (cell.height() + Caption + Gap) + Gap) *
            ratio,
        QImage::Format_RGB32);
    // Set before the painter is opened, so that all drawing below works in logical pixels.
    // Otherwise, at ratio 2, the boards would fill just the upper left quarter.
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(QColor(0xf4, 0xf1, 0xea));
    QPainter painter(&sheet);
    QFont captionFont = form.font();
    captionFont.setPixelSize(13);
    captionFont.setBold(true);
    painter.setFont(captionFont);

    for (pilkar::StyleNumber n = 1; n <= pilkar::StyleCount; ++n) {
        const pilkar::StyleEntry &style = pilkar::StyleRow(n);
        form.findChild<QAction *>(QLatin1String(style.menuEntry))->trigger();
        QTest::qWait(30); // let the new pictures be painted
        if (!shotFolder.isEmpty())
            form.grab().save(shotFolder + QLatin1Char('/') + FromView(style.resourceForm) +
                             QStringLiteral(".png"));
        // Style numbers start at 1, hence n - 1: style 7 lands in column 1 of row 1, the second
        // place of the lower row.
        const int column = (n - 1) % Columns, row = (n - 1) / Columns;
        const QPoint at(Gap + column * (cell.width() + Gap),
                        Gap + row * (cell.height() + Caption + Gap));
        painter.drawPixmap(at, frame->grab());
        painter.setPen(QColor(0x30, 0x30, 0x30));
        painter.drawText(QRect(at.x(), at.y() + cell.height(), cell.width(), Caption),
                         Qt::AlignCenter, FromView(style.menuCaption).remove(QLatin1Char('&')));
    }
    // Painting must be finished before the image is saved.
    painter.end();
    if (!sheet.save(sheetPath, "PNG")) {
        QTextStream(stderr) << "cannot write " << sheetPath << '\n';
        return 1;
    }
    return 0;
}
