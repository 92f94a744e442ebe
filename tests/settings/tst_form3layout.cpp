// The preferences dialog as drawn, checked by pixel in its screenshot (run at QT_SCALE_FACTOR 1
// and 2): no control lies on a frame's line or caption, the caption stands in the line, and no
// option or check box has its indicator cut off. With FORM3_SCREENSHOT_DIR set, the screenshots
// are also written there to look at.
#include "settings/form3.h"

#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A widget's place in device pixels of the dialog's screenshot.
QRect DeviceRect(const QWidget *widget, const QWidget *dialog, qreal scale)
{
    const QPoint at = widget->mapTo(dialog, QPoint(0, 0));
    return QRect(qRound(at.x() * scale), qRound(at.y() * scale), qRound(widget->width() * scale),
                 qRound(widget->height() * scale));
}

QImage Blank(QSize size, qreal scale, const QColor &background)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(background);
    return image;
}

// What the frame paints by itself (its line and caption), without its controls, on the
// dialog's background.
QImage FrameAlone(QGroupBox *frame, qreal scale, const QColor &background)
{
    QImage image = Blank(frame->size(), scale, background);
    frame->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Every design-named control of the dialog but the frames.
QList<QWidget *> Controls(QWidget *dialog)
{
    QList<QWidget *> controls;
    for (QWidget *w : dialog->findChildren<QWidget *>())
        if (w->objectName().startsWith(QLatin1String("Pref")) && !qobject_cast<QGroupBox *>(w))
            controls.append(w);
    return controls;
}

} // namespace

class Form3LayoutTest : public QObject
{
    Q_OBJECT

    QTemporaryDir config_;
    Form3 *dialog_ = nullptr;
    QImage shot_;
    qreal scale_ = 1;
    QColor background_;

    // Opens the dialog on an empty store (German) and picks the language of `option`.
    void Open(const QString &option)
    {
        dialog_ = new Form3(SettingsStore(config_.filePath(QStringLiteral("TolvaneSoft.ini"))));
        dialog_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog_));
        if (option != QLatin1String("PrefDeutsch"))
            dialog_->findChild<QAbstractButton *>(option)->click();
        shot_ = dialog_->grab().toImage();
        scale_ = shot_.devicePixelRatio();
        background_ = dialog_->palette().color(QPalette::Window);
        const QString folder = qEnvironmentVariable("FORM3_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            shot_.save(QDir(folder).filePath(QStringLiteral("form3-%1-scale%2.png")
                                                 .arg(option.toLower())
                                                 .arg(scale_)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(config_.isValid());
        // The scale the test was started for is the one the screenshot has.
        const qreal wanted = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                 ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                 : 1.0;
        Open(QStringLiteral("PrefDeutsch"));
        const qreal scale = scale_;
        cleanup(); // not run after initTestCase by itself
        QCOMPARE(scale, wanted);
    }

    void cleanup()
    {
        delete dialog_;
        dialog_ = nullptr;
    }

    void frames_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("frame");
        for (const char *option : {"PrefDeutsch", "PrefEnglisch", "PrefLatein"})
            for (const char *frame : {"PrefSprache", "PrefNetzwerk", "PrefStil"})
                QTest::addRow("%s %s", option, frame)
                    << QString::fromLatin1(option) << QString::fromLatin1(frame);
    }
    void frames()
    {
        QFETCH(QString, option);
        QFETCH(QString, frame);
        Open(option);
        auto *box = dialog_->findChild<QGroupBox *>(frame);
        QVERIFY(box);
        const QImage alone = FrameAlone(box, scale_, background_);
        const QRect place = DeviceRect(box, dialog_, scale_);

        // The frame's own pixels: its line and its caption.
        QList<QPoint> drawn; // in the screenshot's device pixels
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x)
                if (alone.pixel(x, y) != background_.rgb())
                    drawn.append(place.topLeft() + QPoint(x, y));
        QVERIFY(!drawn.isEmpty());

        // No control lies on any of them, and the screenshot shows every one as the frame drew
        // it: nothing was drawn over the line or the caption.
        for (QWidget *control : Controls(dialog_)) {
            const QRect area = DeviceRect(control, dialog_, scale_);
            int covered = 0;
            for (const QPoint &p : drawn)
                covered += area.contains(p);
            QVERIFY2(covered == 0, qPrintable(QStringLiteral("%1 lies on %2 pixels of %3's line")
                                                  .arg(control->objectName())
                                                  .arg(covered)
                                                  .arg(frame)));
        }
        int changed = 0;
        for (const QPoint &p : drawn)
            changed += shot_.pixel(p) != alone.pixel(p - place.topLeft());
        QCOMPARE(changed, 0);

        // The caption stands in the top line: at the caption's columns its letters reach above
        // and below the line's row, which the frame's right part shows.
        const int lineColumn = alone.width() - qRound(8 * scale_);
        int lineRow = -1;
        for (int y = 0; y < alone.height() && lineRow < 0; ++y)
            if (alone.pixel(lineColumn, y) != background_.rgb())
                lineRow = y;
        QVERIFY(lineRow >= 0);
        int firstControl = alone.height();
        // The frame's own controls: a field's inner parts lie at its own top, not the frame's.
        for (QWidget *control : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            firstControl = std::min(firstControl, qRound(control->y() * scale_));
        bool above = false, below = false;
        for (int y = 0; y < firstControl; ++y)
            for (int x = qRound(8 * scale_); x < qRound(20 * scale_); ++x)
                if (alone.pixel(x, y) != background_.rgb()) {
                    above = above || y < lineRow;
                    below = below || y > lineRow;
                }
        QVERIFY2(above && below, "the caption does not stand in the frame's line");
    }

    void indicators_data()
    {
        QTest::addColumn<QString>("option");
        for (const char *option : {"PrefDeutsch", "PrefEnglisch", "PrefLatein"})
            QTest::newRow(option) << QString::fromLatin1(option);
    }
    void indicators()
    {
        QFETCH(QString, option);
        Open(option);
        int checked = 0;
        for (QAbstractButton *button : dialog_->findChildren<QAbstractButton *>()) {
            const bool option = qobject_cast<QRadioButton *>(button);
            if (!option && !qobject_cast<QCheckBox *>(button))
                continue;
            ++checked;
            // The indicator as the style draws it for this control, without the control's
            // bounds to cut it off, on a margin around the control.
            QStyleOptionButton style;
            style.initFrom(button);
            style.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
            style.rect = button->style()->subElementRect(option ? QStyle::SE_RadioButtonIndicator
                                                                : QStyle::SE_CheckBoxIndicator,
                                                         &style, button);
            constexpr int Margin = 8;
            QImage whole =
                Blank(button->size() + QSize(2 * Margin, 2 * Margin), scale_, background_);
            {
                QPainter painter(&whole);
                painter.translate(Margin, Margin);
                button->style()->drawPrimitive(option ? QStyle::PE_IndicatorRadioButton
                                                      : QStyle::PE_IndicatorCheckBox,
                                               &style, &painter, button);
            }
            const QRect inside(QPoint(qRound(Margin * scale_), qRound(Margin * scale_)),
                               button->size() * scale_);
            const QPoint toShot = DeviceRect(button, dialog_, scale_).topLeft() - inside.topLeft();
            int outside = 0, rows = 0, rowsShown = 0;
            for (int y = 0; y < whole.height(); ++y) {
                bool inRow = false, shownInRow = false;
                for (int x = 0; x < whole.width(); ++x) {
                    if (whole.pixel(x, y) == background_.rgb())
                        continue;
                    inRow = true;
                    outside += !inside.contains(x, y);
                    const QPoint p = QPoint(x, y) + toShot;
                    shownInRow = shownInRow ||
                                 (shot_.rect().contains(p) && shot_.pixel(p) != background_.rgb());
                }
                rows += inRow;
                rowsShown += shownInRow;
            }
            const QString name = button->objectName();
            QVERIFY2(rows > 0, qPrintable(name));
            QVERIFY2(outside == 0, qPrintable(QStringLiteral("%1: %2 pixels of the indicator "
                                                             "lie outside the control")
                                                  .arg(name)
                                                  .arg(outside)));
            // Every row of the indicator is in the screenshot, the top and bottom ones included.
            QVERIFY2(
                rowsShown == rows,
                qPrintable(
                    QStringLiteral("%1: %2 of %3 rows shown").arg(name).arg(rowsShown).arg(rows)));
        }
        QCOMPARE(checked, 15); // the fourteen options and the check box
    }
};

QTEST_MAIN(Form3LayoutTest)
#include "tst_form3layout.moc"
