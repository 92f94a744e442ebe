// Every window on desktops other than the one the design was drawn on: a desktop font of 8, 16,
// 20 and 24 points set through qt6ct (each in a program of its own, since the font is read as the
// program starts) cuts no text and hides no menu in any language; under dark palettes every
// coloured surface keeps its contrast; and every window carries the program's icon.
#include "design/windowbuilder.h"
#include "help/form2.h"
#include "help/hilfe.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1design.h"
#include "network/form5.h"
#include "network/form5design.h"
#include "settings/form3.h"
#include "settings/form3design.h"
#include "settings/form3frame.h"
#include "settings/form6.h"
#include "settings/settingstexts.h"
#include "settings/statisticsstore.h"
#include "styles/stylepictures.h"
#include "support/testbasics.h"
#include "support/testsupport.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QWindow>

using pilkar::Language;

namespace {

// Passed as the only argument by Measure, this makes main run MeasureTexts and exit instead of
// running the tests.
constexpr char MeasureArgument[] = "--measure-texts";
constexpr char DocumentsArgument[] = "--measure-documents";
// Carries the point size from Measure to the started program, which reads it in main before its
// QApplication exists.
constexpr char PointsVariable[] = "PILKAR_TEST_DESKTOP_POINTS";

// The window's name comes first because several windows are measured in one run. For a widget that
// is itself a window both halves are the same.
QString Name(const QWidget *widget)
{
    return widget->window()->objectName() + QLatin1Char('.') + widget->objectName();
}

QString LanguageName(Language language)
{
    // Built from pointer and length, so it does not depend on a terminating null after the text.
    return QString::fromLatin1(pilkar::LanguageText(language).data(),
                               qsizetype(pilkar::LanguageText(language).size()));
}

// What is cut of one control's text; nothing when the whole of it fits.
QString CutText(QWidget *widget)
{
    // Polishing gives the widget its final font from the style. Metrics taken earlier could
    // describe another font than the one drawn.
    widget->ensurePolished();
    const QFontMetrics metrics = widget->fontMetrics();
    const QStyle *style = widget->style();
    // An exact fit counts as fitting, and an empty result means nothing is cut. Text of 120x18 in
    // a room of 118x20 is reported for its width alone, with both sizes in the message.
    auto tooSmall = [&](const QString &text, QSize needed, QRect room) -> QString {
        if (needed.width() <= room.width() && needed.height() <= room.height())
            return {};
        return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
            .arg(Name(widget), text)
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height());
    };
    // The first matching type decides, and each type brings its own idea of the room its text has.
    // A widget of no type handled here falls through to the end and counts as uncut.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->text().isEmpty())
            return {}; // a picture
        if (label->wordWrap()) {
            // Wrapping can break lines only between words, so the width needed is that of the
            // longest word, while the height follows from wrapping at the present width. With
            // words of 40, 95 and 60 pixels the label needs 95 across.
            int longestWord = 0;
            for (const QString &word : label->text().split(QLatin1Char(' ')))
                longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
            // heightForWidth already includes the label's margins, so it is held against the full
            // height, whereas the width of the bare word is held against the contents rectangle.
            return tooSmall(label->text(),
                            QSize(longestWord, label->heightForWidth(label->width())),
                            QRect(0, 0, label->contentsRect().width(), label->height()));
        }
        return tooSmall(label->text(), metrics.size(Qt::TextSingleLine, label->text()),
                        label->contentsRect());
    }
    // Takes in push, tool, radio and check buttons. The style's contents rectangle for radio
    // buttons and check boxes leaves out the indicator, so asking for the push button's rectangle
    // there would allow the text too much room.
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QStyle::SubElement contents =
            qobject_cast<QRadioButton *>(button) ? QStyle::SE_RadioButtonContents
            : qobject_cast<QCheckBox *>(button)  ? QStyle::SE_CheckBoxContents
                                                 : QStyle::SE_PushButtonContents;
        // TextShowMnemonic leaves the ampersand that marks a shortcut out of the width, as it is
        // not drawn: "&OK" is measured as "OK".
        return tooSmall(button->text(), metrics.size(Qt::TextShowMnemonic, button->text()),
                        style->subElementRect(contents, &option, button));
    }
    if (auto *frame = qobject_cast<CaptionFrame *>(widget)) {
        if (frame->title().isEmpty())
            return {};
        // Two things can spoil a caption: it may reach outside its frame, or a control may lie on
        // it. The first is tested first and ends the check.
        const QRect caption = frame->CaptionRect();
        if (!frame->rect().contains(caption))
            return tooSmall(frame->title(), caption.size(), frame->rect());
        // Only direct children are compared, because their geometry is in the frame's own
        // coordinates, as the caption is. A deeper widget's geometry would be relative to another
        // parent. Hidden children count as well.
        for (QWidget *inside : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (inside->geometry().intersects(caption))
                return QStringLiteral("%1 lies on the caption of %2")
                    .arg(Name(inside), Name(frame));
        return {};
    }
    if (auto *field = qobject_cast<QLineEdit *>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(field);
        // initFrom does not fill in the line width. Left at zero, the style would take no frame
        // off the contents rectangle and the room would come out too wide.
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        // Inside the frame the field keeps 2 pixels across and 1 down for itself.
        const QRect room = style->subElementRect(QStyle::SE_LineEditContents, &option, field)
                               .adjusted(2, 1, -2, -1);
        return tooSmall(field->text(), metrics.size(Qt::TextSingleLine, field->text()), room);
    }
    if (auto *table = qobject_cast<QTableWidget *>(widget)) {
        // Every header and every cell whole, and the whole table inside its frame.
        table->horizontalHeader()->ensurePolished();
        const QFontMetrics cells = table->fontMetrics();
        const QFontMetrics headers = table->horizontalHeader()->fontMetrics();
        const int margin = 2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table);
        // The table must have a header item for each column and each row, since their texts are
        // read directly. Heights are passed as 0 on both sides so that only widths are compared.
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString header = table->horizontalHeaderItem(column)->text();
            if (table->columnWidth(column) < headers.horizontalAdvance(header))
                return tooSmall(header, QSize(headers.horizontalAdvance(header), 0),
                                QRect(0, 0, table->columnWidth(column), 0));
            for (int row = 0; row < table->rowCount(); ++row)
                if (const QTableWidgetItem *item = table->item(row, column);
                    item &&
                    table->columnWidth(column) < cells.horizontalAdvance(item->text()) + margin)
                    return tooSmall(item->text(), QSize(cells.horizontalAdvance(item->text()), 0),
                                    QRect(0, 0, table->columnWidth(column), 0));
        }
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString header = table->verticalHeaderItem(row)->text();
            if (table->verticalHeader()->width() < headers.horizontalAdvance(header))
                return tooSmall(header, QSize(headers.horizontalAdvance(header), 0),
                                QRect(0, 0, table->verticalHeader()->width(), 0));
        }
        // A header's length is the sum of its sections, whether or not they are in view. A
        // vertical header of 80 pixels beside three columns of 100 makes the whole table 380 wide.
        const QSize whole(table->verticalHeader()->width() + table->horizontalHeader()->length(),
                          table->horizontalHeader()->height() + table->verticalHeader()->length());
        // The viewport does not include the headers, so their sizes are added back before
        // comparing. With a vertical header of 80, a viewport of 300 holds a table 380 wide and
        // one of 299 does not, which would call for scrolling.
        if (!table->viewport()
                 ->rect()
                 .adjusted(0, 0, table->verticalHeader()->width(),
                           table->horizontalHeader()->height())
                 .contains(QRect(QPoint(0, 0), whole)))
            return tooSmall(
                QStringLiteral("the table"), whole,
                QRect(0, 0, table->viewport()->width() + table->verticalHeader()->width(),
                      table->viewport()->height() + table->horizontalHeader()->height()));
        return {};
    }
    if (auto *view = qobject_cast<QTextBrowser *>(widget)) {
        // The ideal width is what the laid-out text really takes up; it exceeds the viewport when
        // something in a line cannot be broken. The extra pixel allows for fractions: in a
        // viewport of 400, 400.6 passes and 401.5 is reported. Height is not checked, as the view
        // can scroll.
        const qreal widest = view->document()->idealWidth();
        if (widest > view->viewport()->width() + 1)
            return QStringLiteral("%1: a line of %2 pixels in %3")
                .arg(Name(view))
                .arg(widest)
                .arg(view->viewport()->width());
    }
    return {};
}

// Every cut text of a window's design-named controls.
QStringList CutTexts(QWidget *window)
{
    QStringList cut;
    // The search goes through all levels and includes hidden widgets, but not the window itself.
    // Widgets without a name, and those Qt names itself with the prefix "qt_", such as a scroll
    // area's viewport, are passed over.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets)
        if (!widget->objectName().isEmpty() &&
            !widget->objectName().startsWith(QLatin1String("qt_")))
            if (const QString text = CutText(widget); !text.isEmpty())
                cut.append(text);
    return cut;
}

// The menu bar: every menu on it, none behind the overflow button, each caption whole; and the
// entries of every menu.
QStringList HiddenMenus(QMainWindow *window)
{
    QStringList hidden;
    QMenuBar *bar = window->menuBar();
    const QFontMetrics metrics = bar->fontMetrics();
    for (QAction *action : bar->actions()) {
        // An action the bar has no space for gets no usable place in it, seen as an empty
        // rectangle or one reaching outside the bar. Only a menu that has its place is then tested
        // for a cut caption.
        const QRect place = bar->actionGeometry(action);
        const int text = metrics.size(Qt::TextShowMnemonic, action->text()).width();
        if (place.isEmpty() || !bar->rect().contains(place))
            hidden.append(QStringLiteral("menu %1 lies behind the overflow button (%2 in a bar "
                                         "of %3)")
                              .arg(action->text())
                              .arg(place.right())
                              .arg(bar->width()));
        else if (place.width() < text)
            hidden.append(QStringLiteral("menu %1 is cut").arg(action->text()));
    }
    // Qt's overflow button is a child of the bar even while it is not needed, so its visibility is
    // what counts, not its existence.
    for (QToolButton *more : bar->findChildren<QToolButton *>())
        if (more->isVisible())
            hidden.append(QStringLiteral("the menu bar shows its overflow button"));
    // Submenus are found too, as the search is recursive. The menus are never opened here, so each
    // is polished and sized by hand first; otherwise the geometry of its entries would not reflect
    // the final font.
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        menu->ensurePolished();
        menu->adjustSize();
        const QFontMetrics menuMetrics = menu->fontMetrics();
        // Separators are left out because they have no caption that could be cut.
        for (QAction *action : menu->actions())
            if (!action->isSeparator() &&
                menu->actionGeometry(action).width() <
                    menuMetrics.size(Qt::TextShowMnemonic, action->text()).width())
                hidden.append(QStringLiteral("entry %1 is cut").arg(action->text()));
    }
    return hidden;
}

void Report(const QString &where, const QStringList &problems)
{
    // Goes to standard output, which Measure collects and puts into the failure message of the
    // test.
    for (const QString &problem : problems)
        std::printf("%s: %s\n", qPrintable(where), qPrintable(problem));
}

// The network dialog as it opens, after the two mistakes it answers at once (an address that is
// none, a code that is none), and with each text its status lines and fields are made for.
QStringList NetworkDialogCuts(Language language)
{
    // Declared before the dialog that is given them, so they are destroyed after it.
    net::NetworkGame game;
    net::ServiceAnnouncer announcer;
    Form5 dialog(game, announcer, {QStringLiteral("Anna Berg"), 47150}, language);
    // Shown before measuring, so that the controls have been laid out at their real sizes.
    dialog.show();
    QStringList cut = CutTexts(&dialog);
    // Three games are seen without scrolling, and the code stays larger than the text around.
    auto *games = dialog.findChild<QListWidget *>(QStringLiteral("NetzListe"));
    for (int i = 0; i < 3; ++i)
        games->addItem(QStringLiteral("192.168.178.100:47150 \u2013 Anna Berg"));
    // The item rectangle is in viewport coordinates, and bottom() is the last pixel inside it.
    // With rows 20 pixels high the third ends at 59, so a viewport of 60 shows it whole and one of
    // 59 does not.
    const int rows =
        games->visualItemRect(games->item(2)).bottom() < games->viewport()->height() ? 3 : 0;
    if (rows < 3)
        cut.append(QStringLiteral("the list of games shows fewer than three at %1 px high")
                       .arg(games->height()));
    games->clear();
    auto *shownCode = dialog.findChild<QLineEdit *>(QStringLiteral("NetzMeinCode"));
    // QFontInfo gives the size in pixels of the font really used, so the two compare even if one
    // was set in points and the other in pixels. Equal sizes are reported too.
    if (QFontInfo(shownCode->font()).pixelSize() <= QFontInfo(dialog.font()).pixelSize())
        cut.append(QStringLiteral("the code is no larger than the text around it"));
    // Measured by itself with six digits in it, then emptied again before the whole dialog is
    // measured once more.
    shownCode->setText(QStringLiteral("000000"));
    if (const QString problem = CutText(shownCode); !problem.isEmpty())
        cut.append(problem);
    shownCode->clear();
    auto *address = dialog.findChild<QLineEdit *>(QStringLiteral("NetzAdresse"));
    auto *code = dialog.findChild<QLineEdit *>(QStringLiteral("NetzCode"));
    auto *join = dialog.findChild<QPushButton *>(QStringLiteral("NetzBeitreten"));
    auto *message = dialog.findChild<QLabel *>(QStringLiteral("NetzMeldung"));
    // Kept to tell whether the click was answered. click() runs the connected slots before it
    // returns, so the new message can be read on the next line.
    const QString before = message->text();
    // 99999 lies above 65535, the highest port number there is, so this cannot be accepted as an
    // address.
    address->setText(QStringLiteral("192.168.178.100:99999"));
    join->click();
    if (message->text() == before)
        cut.append(QStringLiteral("an address that is none was not answered"));
    cut += CutTexts(&dialog);
    // The address is now well formed and the mistake moves to the code, which has two digits only.
    // The dialog is measured again because the message may have changed.
    address->setText(QStringLiteral("192.168.178.100"));
    code->setText(QStringLiteral("12"));
    join->click();
    cut += CutTexts(&dialog);
    // Each entry pairs a row of the design's table of controls with the texts that control can
    // show. The row's name finds the widget, and the widget is measured after each text, so one
    // long text is reported even if a later one fits.
    for (const auto &[row, texts] : Form5::RunningTexts()) {
        QWidget *control =
            dialog.findChild<QWidget *>(QLatin1String(form5design::Controls[row].name));
        for (const QString &text : texts) {
            if (auto *label = qobject_cast<QLabel *>(control))
                label->setText(text);
            else if (auto *field = qobject_cast<QLineEdit *>(control))
                field->setText(text);
            if (const QString problem = CutText(control); !problem.isEmpty())
                cut.append(problem);
        }
    }
    dialog.close();
    return cut;
}

// The program at the desktop font qt6ct gives it: every window in every language. Returns the
// number of problems, each printed on a line of its own.
int MeasureTexts(qreal points)
{
    QStringList problems;
    const QFont desktop = QApplication::font();
    // Without this check a missing qt6ct plugin would leave the measuring at some other font, and
    // a pass would say nothing about the size asked for. Returning 1 makes the started program
    // fail, and the test with it.
    if (QApplication::style()->name() != QLatin1String("qt6ct-style") ||
        std::abs(desktop.pointSizeF() - points) > 0.01) {
        std::printf("qt6ct did not set the desktop: style %s, font %s\n",
                    qPrintable(QApplication::style()->name()), qPrintable(desktop.toString()));
        return 1;
    }
    int count = 0;
    // One main window serves for all languages and is switched through its own menu, which also
    // tests that its layout follows a change of language while it is open.
    Form1 form;
    form.show();
    // The menu bar settles its places and its overflow button only once the window is on screen,
    // so a window that does not appear in time ends the run as a failure.
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    QTemporaryDir store;
    for (const Language language : pilkar::AllLanguages) {
        const QString where = LanguageName(language);
        form.findChild<QAction *>(form1design::LanguageMenuEntries[language].name)->trigger();
        // Lets layout requests posted by the change of language run; without it the new texts
        // could be measured in the old geometry.
        QCoreApplication::processEvents();
        const QStringList main = HiddenMenus(&form) + CutTexts(&form);
        Report(where, main);
        count += int(main.size());

        Form3 dialog(SettingsStore(store.filePath(QStringLiteral("TolvaneSoft.ini"))));
        dialog.show();
        dialog.findChild<QRadioButton *>(QLatin1String(form3design::LanguageOptions[language]))
            ->click();
        const QStringList preferences = CutTexts(&dialog);
        Report(where, preferences);
        count += int(preferences.size());

        Form2 info(language);
        info.show();
        const QStringList information = CutTexts(&info);
        Report(where, information);
        count += int(information.size());

        const QStringList network = NetworkDialogCuts(language);
        Report(where, network);
        count += int(network.size());

        // The statistics with figures of many digits, and the notice of a damaged file.
        {
            // A new directory for each language, so the file damaged below is not met again in the
            // next round.
            QTemporaryDir data;
            const QString file = data.filePath(QStringLiteral("statistics.ini"));
            pilkar::Statistics large;
            // Every figure of every tally is set to the largest one allowed, which gives the
            // columns their longest numbers.
            for (auto &type : large.computer)
                for (pilkar::Tally &tally : type)
                    tally = {pilkar::MaxFigure, pilkar::MaxFigure, pilkar::MaxFigure,
                             pilkar::MaxFigure, pilkar::MaxFigure};
            large.networkWon = large.networkLost = pilkar::MaxFigure;
            // Written before the writer is created on the same file, so that the window has these
            // figures to show.
            StatisticsStore(file).Replace(large);
            StatisticsWriter writer{StatisticsStore(file)};
            auto *figures = new Form6(writer, language);
            figures->show();
            QStringList statistics = CutTexts(figures);
            // A hundred letters x are no statistics file. The figures had to be measured before
            // this, since Refresh brings up the notice that is measured next.
            testsupport::WriteFile(file, QByteArray(100, 'x'));
            figures->Refresh();
            statistics += CutTexts(figures);
            Report(where, statistics);
            count += int(statistics.size());
            // Deleted by hand inside the block, so the window is gone before the writer it was
            // given and before the directory holding the file.
            delete figures;
        }

        const std::unique_ptr<QWidget> help(CreateHilfe(language, QIcon()));
        help->show();
        const QStringList rules = CutTexts(help.get());
        Report(where, rules);
        count += int(rules.size());

        // Printed once, for the first language. Measure looks for the prefix "sizes:" to pass the
        // line on to the log, and it does not count as a problem.
        if (language == pilkar::AllLanguages.front())
            std::printf("sizes: Form1 %dx%d, Form3 %dx%d, Form2 %dx%d, %s %dx%d\n",
                        form.centralWidget()->width(), form.centralWidget()->height(),
                        dialog.width(), dialog.height(), info.width(), info.height(),
                        qPrintable(help->objectName()), help->width(), help->height());
        // Pictures are saved only when this variable names a directory. It has to exist already,
        // since save() creates none. A window's picture at 16 points has "-16pt-" and the language
        // in its name.
        const QString shots = qEnvironmentVariable("PILKAR_DESKTOP_SCREENSHOTS");
        if (!shots.isEmpty()) {
            form.findChild<QAction *>("mnuSpielMC")->trigger();
            for (QWidget *window : std::initializer_list<QWidget *>{&form, &dialog, &info})
                window->grab().save(QDir(shots).filePath(QStringLiteral("%1-%2pt-%3.png")
                                                             .arg(window->objectName())
                                                             .arg(points)
                                                             .arg(where)));
        }
    }
    return count;
}

// Where a document's text is not at `designed` points (its headings at `heading`) times the ratio
// of the desktop font to the design's 9 points, as near as whole pixels allow.
QStringList DocumentSizes(QTextBrowser *view, qreal points, qreal designed, qreal heading)
{
    QStringList wrong;
    // At 24 points the ratio is 2.67, so text designed at 12 points is expected at 32 and a
    // heading of 14 at 37.33.
    const qreal scale = points / 9;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment is a run of text in one format, so one look at each is enough. Only what
            // is both bold and centred is taken for a heading; a bold word in a left-aligned
            // paragraph is held to the size of the text around it.
            const QTextCharFormat format = it.fragment().charFormat();
            const qreal expected = (format.fontWeight() >= QFont::Bold &&
                                            block.blockFormat().alignment() & Qt::AlignHCenter
                                        ? heading
                                        : designed) *
                                   scale;
            // Within the rounding of the desktop font to whole pixels.
            if (std::abs(format.fontPointSize() - expected) > 0.02 * expected)
                wrong.append(QStringLiteral("%1: \"%2\" at %3 pt, not %4")
                                 .arg(Name(view), it.fragment().text().left(30))
                                 .arg(format.fontPointSize())
                                 .arg(expected));
        }
    return wrong;
}

// The rules and the information at the desktop font qt6ct gives: their text keeps its ratio to
// that font, and the help, information and preferences windows cut no text in any language,
// the preferences' OK and Abbrechen included, which read in the dialog's own font.
int MeasureDocuments(qreal points)
{
    if (std::abs(QApplication::font().pointSizeF() - points) > 0.01) {
        std::printf("qt6ct did not set the desktop font: %s\n",
                    qPrintable(QApplication::font().toString()));
        return 1;
    }
    QStringList problems;
    QTemporaryDir store;
    for (const Language language : pilkar::AllLanguages) {
        const std::unique_ptr<QWidget> help(CreateHilfe(language, QIcon()));
        help->show();
        // At 16 points the rules should come out at 21.33 and their headings at 24.89.
        problems += DocumentSizes(help->findChild<QTextBrowser *>(QStringLiteral("HilfeText")),
                                  points, 12, 14);
        problems += CutTexts(help.get());

        Form2 info(language);
        info.show();
        // The information window may hold several text views, and each is held to the same pair of
        // sizes: at 16 points, 14.22 for text and 17.78 for headings.
        for (QTextBrowser *view : info.findChildren<QTextBrowser *>())
            problems += DocumentSizes(view, points, 8, 10);
        problems += CutTexts(&info);

        Form3 dialog(SettingsStore(store.filePath(QStringLiteral("TolvaneSoft.ini"))));
        // Set before the dialog is shown, so it is first laid out with the texts of this language.
        dialog.ShowTextsIn(language);
        dialog.show();
        problems += CutTexts(&dialog);
        // The radio button of the language serves as the measure for the font of the two buttons
        // below.
        const QFont options =
            dialog.findChild<QRadioButton *>(QLatin1String(form3design::LanguageOptions[language]))
                ->font();
        for (const char *name : {"PrefOK", "PrefAbbrechen"})
            if (const QFont font = dialog.findChild<QPushButton *>(QLatin1String(name))->font();
                QFontInfo(font).pixelSize() != QFontInfo(options).pixelSize())
                problems.append(QStringLiteral("%1 is at %2 px, the options at %3 px")
                                    .arg(QLatin1String(name))
                                    .arg(QFontInfo(font).pixelSize())
                                    .arg(QFontInfo(options).pixelSize()));
        if (language == pilkar::AllLanguages.front())
            std::printf("sizes: %s %dx%d, Form2 %dx%d, Form3 %dx%d\n",
                        qPrintable(help->objectName()), help->width(), help->height(), info.width(),
                        info.height(), dialog.width(), dialog.height());
    }
    for (const QString &problem : problems)
        std::printf("%s\n", qPrintable(problem));
    return int(problems.size());
}

// The contrast of two colours as the web's accessibility guidelines define it, 1 to 21.
double Luminance(const QColor &colour)
{
    // Turns a stored channel value from 0 to 1 into linear light before weighting. The three
    // weights add up to 1, so white has luminance 1 and black 0.
    auto channel = [](double value) {
        constexpr double LinearUpTo = 0.03928; // the guidelines' end of the linear segment
        return value <= LinearUpTo ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}
double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, and a colour on itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// qt6ct's own dark scheme, read from its file: the colours in the order of QPalette's roles.
QPalette Qt6ctPalette(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields a default palette. The caller therefore tests that the
    // window colour is dark before using the result.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QPalette palette;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.startsWith("active_colors="))
            continue;
        const QList<QByteArray> colours = line.mid(int(qstrlen("active_colors="))).split(',');
        // The place in the list is the role's number. The loop ends with the shorter of the two,
        // so extra colours are ignored and roles without one stay unset. This setColor sets all
        // colour groups, so the active colours hold for inactive and disabled widgets too.
        // Trimming keeps blanks after the commas from the colour parser.
        for (int role = 0; role < colours.size() && role < QPalette::NColorRoles; ++role)
            palette.setColor(QPalette::ColorRole(role),
                             QColor(QString::fromLatin1(colours[role].trimmed())));
    }
    return palette;
}

QPalette AdwaitaDark()
{
    // Only these six roles are set, each for all colour groups; the others keep the defaults of
    // the palette.
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
    palette.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    palette.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
    return palette;
}

QImage IconImage(const QIcon &icon)
{
    // The same size and the same pixel format for each icon, so that comparing two images compares
    // their pixels.
    return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

Q_DECLARE_METATYPE(QPalette)

class DesktopsTest : public QObject
{
    Q_OBJECT

    // This program again, measuring what `argument` names at a desktop font of `points`.
    static void Measure(const char *argument, int points)
    {
        // A failed check here returns from this helper only, but marks the running test row as
        // failed.
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(PointsVariable), QString::number(points));
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationFilePath(), {QLatin1String(argument)});
        // Two minutes for all languages at one size; a program still running by then fails the
        // row.
        QVERIFY(program.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
        // The sizes go to the log on a pass as well, while the problems appear only in the failure
        // message below.
        for (const QString &line : output.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("sizes:")))
                qInfo("%d pt %s", points, qPrintable(line));
        // The exit code means something only after a normal exit, so a crash is caught by the
        // first condition. The whole output follows as the message, one cut text to a line.
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 qPrintable(output + QString::fromLocal8Bit(program.readAllStandardError())));
    }

private slots:
    void desktopFonts_data()
    {
        QTest::addColumn<int>("points");
        // 9 points is the size the design was drawn at, so that row measures the windows at a
        // ratio of 1.
        for (const int points : {8, 9, 16, 20, 24})
            QTest::addRow("%d pt", points) << points;
    }
    // Each font in a program of its own, started here with qt6ct as its platform theme.
    void desktopFonts()
    {
        QFETCH(int, points);
        Measure(MeasureArgument, points);
    }

    void documentsGrowWithTheDesktop_data()
    {
        QTest::addColumn<int>("points");
        for (const int points : {16, 20, 24})
            QTest::addRow("%d pt", points) << points;
    }
    // Each font in a program of its own, as for desktopFonts.
    void documentsGrowWithTheDesktop()
    {
        QFETCH(int, points);
        Measure(DocumentsArgument, points);
    }

    void colouredSurfaces_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("the toolkit's light palette") << QApplication::palette();
        QTest::newRow("Adwaita dark") << AdwaitaDark();
        const QPalette darker = Qt6ctPalette(QStringLiteral("/usr/share/qt6ct/colors/darker.conf"));
        // Shows that the scheme was really read and is dark. Without it an unreadable file could
        // let the last row pass on an ordinary palette.
        QVERIFY(darker.color(QPalette::Window).lightnessF() < 0.5);
        QTest::newRow("qt6ct darker") << darker;
    }
    // Every surface the design colours reads at 4.5:1 or better, in its palette and as drawn.
    void colouredSurfaces()
    {
        QFETCH(QPalette, palette);
        const QPalette before = QApplication::palette();
        QApplication::setPalette(palette);
        {
            // The form is built after the palette is set, so its labels take their colours under
            // it, and the braces destroy it before the old palette is put back.
            Form1 form;
            int surfaces = 0;
            for (const design::Row &row : form1design::Controls) {
                // A negative background marks a control to which the design gives no surface
                // colour of its own.
                if (row.colours.background < 0)
                    continue;
                ++surfaces;
                auto *label = form.findChild<QLabel *>(QLatin1String(row.name));
                QVERIFY(label);
                label->show();
                // Asked through the label's own roles, so it is the colour the label really paints
                // with, whichever role that is. It must equal the design's colour whatever the
                // desktop palette says.
                const QColor surface = label->palette().color(label->backgroundRole());
                QCOMPARE(surface, QColor::fromRgb(QRgb(row.colours.background)));
                const double inPalette =
                    Contrast(label->palette().color(label->foregroundRole()), surface);
                // What is drawn: the pixel of the text that stands out most from the surface.
                const QImage drawn = label->grab().toImage();
                // 1 is the lowest contrast possible, that of the surface with itself, so a label
                // that draws no visible text stays there and fails. Smoothed edges lie between
                // text and surface, which is why the strongest pixel is taken and not an average.
                double asDrawn = 1;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x)
                        asDrawn = std::max(asDrawn, Contrast(drawn.pixelColor(x, y), surface));
                qInfo("%s %s: %.2f:1", row.name, qPrintable(surface.name()), inPalette);
                // To give an idea of the limit: on white, the grey #767676 reaches 4.54 and
                // passes, while #777777 gets 4.48 and fails.
                QVERIFY2(inPalette >= 4.5, row.name);
                QVERIFY2(asDrawn >= 4.5, row.name);
            }
            // the twelve indicator labels, the five of the network game and the copyright line
            QCOMPARE(surfaces, 18);
        }
        QApplication::setPalette(before);
    }

    // The main window, the preferences dialog, the information window, the help windows and
    // the message boxes, each opened as the program opens it.
    void everyWindowCarriesTheIcon()
    {
        const QImage icon = IconImage(pilkar::ProgramIcon());
        // Two null images compare equal, so without this a missing icon would match windows that
        // have none.
        QVERIFY(!icon.isNull());
        // The window must have been shown: its window handle exists only once the native window
        // has been created. The icon is read twice, from the widget and from that handle.
        auto carries = [&icon](QWidget *window) {
            QVERIFY(window);
            QVERIFY2(window->windowHandle(), qPrintable(window->objectName()));
            QVERIFY2(IconImage(window->windowIcon()) == icon, qPrintable(window->objectName()));
            // What the window manager is given.
            QVERIFY2(IconImage(window->windowHandle()->icon()) == icon,
                     qPrintable(window->objectName()));
        };
        // Stays alive to the end, since all the other windows are opened through it.
        std::unique_ptr<Form1> form = testsupport::PlayingWindow();
        carries(form.get());

        form->findChild<QAction *>("mnuHelpHilfe")->trigger();
        carries(testsupport::ShownWindow("HilfeDt"));

        form->findChild<QAction *>("mnuHelpInfo")->trigger();
        QWidget *info = testsupport::ShownWindow("Form2");
        carries(info);
        // Each window from here on is closed and deleted before the next is opened, so the next
        // lookup does not meet a leftover.
        info->close();
        testsupport::DeleteClosedWindows();

        // Returns while the box is still open, so the icon can be read before it is closed.
        QMessageBox *box = form->ShowMessageBox(QStringLiteral("x"), QStringLiteral("y"));
        carries(box);
        box->close();
        testsupport::DeleteClosedWindows();

        form->findChild<QAction *>("mnuExtrasVoreinstellungen")->trigger();
        QWidget *preferences = testsupport::OpenDialog();
        carries(preferences);
        preferences->close();
        testsupport::DeleteClosedWindows();
    }
};

int main(int argc, char **argv)
{
    // Tested before anything else, because this argument is not one that QTest knows and the
    // environment has to be prepared before a QApplication is created.
    if (argc > 1 &&
        (qstrcmp(argv[1], MeasureArgument) == 0 || qstrcmp(argv[1], DocumentsArgument) == 0)) {
        // The settings store's temporary folder stands for the user's configuration: qt6ct
        // reads its file there as the application starts.
        const qreal points = qEnvironmentVariable(PointsVariable).toDouble();
        const QDir config(qEnvironmentVariable("XDG_CONFIG_HOME"));
        config.mkpath(QStringLiteral("qt6ct"));
        // Both places marked %1 are filled by the one arg call, so the general and the fixed font
        // get the same size.
        testsupport::WriteFile(
            config.filePath(QStringLiteral("qt6ct/qt6ct.conf")),
            QStringLiteral("[Appearance]\nstyle=Fusion\ncustom_palette=false\n\n[Fonts]\n"
                           "general=\"DejaVu Sans,%1,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n"
                           "fixed=\"DejaVu Sans Mono,%1,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n")
                .arg(points)
                .toUtf8());
        // Must come before the QApplication, whose constructor loads the platform theme.
        qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
        QApplication application(argc, argv);
        // The number of problems is reduced to 0 or 1, because a Unix exit status keeps only its
        // low eight bits: 256 problems would otherwise read as success.
        if (qstrcmp(argv[1], DocumentsArgument) == 0)
            return MeasureDocuments(points) == 0 ? 0 : 1;
        return MeasureTexts(points) == 0 ? 0 : 1;
    }
    // The tests themselves run here without qt6ct being asked for; only the programs started by
    // Measure set it.
    QApplication application(argc, argv);
    DesktopsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktops.moc"
