// Tests of the built-in pictures: the JPEG structure and size of every one in both sets, the
// difference between marked and present elements, and the icon.
#include "picturecheck.h"
#include "styles/stylecatalogue.h"
#include "styles/stylepictures.h"

#include <array>
#include <cmath>
#include <QDirIterator>
#include <QFile>
#include <QTest>

using namespace pilkar;
using namespace pilkar::test;

namespace {

// What the headers of a JPEG file say, read from its bytes.
struct JpegHeaders
{
    QString fault; // empty when the file is well formed up to its scan
    bool jfifFirst = false;
    int jfifMajor = 0, jfifMinor = 0;
    QList<int> frameMarkers; // every start-of-frame marker, SOF0 = 0xc0 for baseline
    int precision = 0, width = 0, height = 0, components = 0;
    bool endsWithEoi = false;
};

JpegHeaders ReadJpegHeaders(const QByteArray &bytes)
{
    JpegHeaders h;
    auto at = [&](qsizetype i) { return i < bytes.size() ? int(quint8(bytes[i])) : -1; };
    if (at(0) != 0xff || at(1) != 0xd8) {
        h.fault = QStringLiteral("no start-of-image marker");
        return h;
    }
    h.endsWithEoi = bytes.endsWith(QByteArray("\xff\xd9", 2));
    qsizetype pos = 2;
    bool first = true;
    while (true) {
        if (at(pos) != 0xff) {
            h.fault = QStringLiteral("no marker at byte %1").arg(pos);
            return h;
        }
        while (at(pos) == 0xff)
            ++pos;
        const int marker = at(pos++);
        if (marker < 0 || marker == 0xd9) {
            h.fault = QStringLiteral("the file ends before its scan");
            return h;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue; // markers without a segment
        const int length = at(pos) * 256 + at(pos + 1);
        if (length < 2 || pos + length > bytes.size()) {
            h.fault = QStringLiteral("segment %1 runs past the end").arg(marker, 0, 16);
            return h;
        }
        const QByteArray segment = bytes.mid(pos + 2, length - 2);
        if (marker == 0xe0 && segment.startsWith(QByteArray("JFIF\0", 5)) && segment.size() >= 7) {
            h.jfifFirst = first;
            h.jfifMajor = quint8(segment[5]);
            h.jfifMinor = quint8(segment[6]);
        }
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame && segment.size() >= 6) {
            h.frameMarkers << marker;
            h.precision = quint8(segment[0]);
            h.height = quint8(segment[1]) * 256 + quint8(segment[2]);
            h.width = quint8(segment[3]) * 256 + quint8(segment[4]);
            h.components = quint8(segment[5]);
        }
        if (marker == 0xda)
            return h; // the scan follows; every header has been seen
        pos += length;
        first = false;
    }
}

struct Lab
{
    double l, a, b;
};

double Linear(double c)
{
    constexpr double LinearUpTo = 0.04045; // sRGB's end of the linear segment
    return c <= LinearUpTo ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

using Matrix = std::array<std::array<double, 3>, 3>;
constexpr Matrix NormalVision{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
constexpr Matrix Protanopia{{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix Deuteranopia{{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};

// CIE L*a*b* (D65) of an sRGB colour as seen with the given vision.
Lab ToLab(const std::array<double, 3> &srgb, const Matrix &vision)
{
    std::array<double, 3> lin{};
    for (int i = 0; i < 3; ++i) {
        double sum = 0;
        for (int j = 0; j < 3; ++j)
            sum += vision[i][j] * Linear(srgb[j]);
        lin[i] = std::clamp(sum, 0.0, 1.0);
    }
    const double x = (0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047;
    const double y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2];
    const double z = (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(const Lab &p, const Lab &q)
{
    return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

// The mean sRGB colour of `area` (logical pixels) of a picture drawn at `scale`.
std::array<double, 3> MeanColour(const QImage &image, QRect area, int scale)
{
    const QRect pixels(area.topLeft() * scale, area.size() * scale);
    std::array<double, 3> sum{};
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            sum[0] += qRed(c);
            sum[1] += qGreen(c);
            sum[2] += qBlue(c);
        }
    const double n = 255.0 * pixels.width() * pixels.height();
    return {sum[0] / n, sum[1] / n, sum[2] / n};
}

// The inside of the bar, without its outline, where the element box of 11 x 49 shows it.
constexpr QRect BarInside(2, 2, 7, 45);
// Where the elements stand on the board background.
constexpr QRect ElementArea(31, 23, 167, 290);

} // namespace

class PictureTest : public QObject
{
    Q_OBJECT

private slots:
    void jpegStructure_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        for (const int scale : {1, 2}) {
            for (StyleNumber n = 1; n <= StyleCount; ++n) {
                const StyleEntry &s = StyleRow(n);
                for (const std::string_view element : {s.presentPicture, s.markedPicture})
                    QTest::newRow(qPrintable(PicturePath(s.resourceForm, element, scale)))
                        << PicturePath(s.resourceForm, element, scale) << QSize(12, 50) * scale;
                QTest::newRow(qPrintable(PicturePath(s.resourceForm, s.background, scale)))
                    << PicturePath(s.resourceForm, s.background, scale) << QSize(218, 334) * scale;
            }
            const QString logo = PicturePath(LogoForm, LogoPicture, scale);
            QTest::newRow(qPrintable(logo)) << logo << QSize(160, 40) * scale;
        }
    }
    // Baseline JPEG in a JFIF 1.01 file with three colour components, read from the bytes.
    void jpegStructure()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const JpegHeaders h = ReadJpegHeaders(file.readAll());
        QVERIFY2(h.fault.isEmpty(), qPrintable(h.fault));
        QVERIFY2(h.jfifFirst, "the JFIF APP0 segment is to follow the start of image");
        QCOMPARE(h.jfifMajor, 1);
        QCOMPARE(h.jfifMinor, 1);
        QCOMPARE(h.frameMarkers, QList<int>{0xc0});
        QCOMPARE(h.precision, 8);
        QCOMPARE(h.components, 3);
        QCOMPARE(QSize(h.width, h.height), size);
        QVERIFY(h.endsWithEoi);
        const QImage decoded(path);
        QCOMPARE(decoded.size(), size);
        QVERIFY(!decoded.isGrayscale());
    }

    // The resources hold the pictures of the catalogue and nothing else, so the structure test
    // above sees every built-in picture.
    void resourcesHoldExactlyTheCataloguesPictures()
    {
        QStringList expected;
        for (const int scale : {1, 2}) {
            for (StyleNumber n = 1; n <= StyleCount; ++n) {
                const StyleEntry &s = StyleRow(n);
                for (const std::string_view picture :
                     {s.presentPicture, s.markedPicture, s.background})
                    expected << PicturePath(s.resourceForm, picture, scale);
            }
            expected << PicturePath(LogoForm, LogoPicture, scale);
        }
        QStringList found;
        QDirIterator it(QStringLiteral(":/styles"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        expected.sort();
        found.sort();
        QCOMPARE(found, expected);
    }

    void markedDiffersFromPresent_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("scale");
        for (const int scale : {1, 2})
            for (StyleNumber n = 1; n <= StyleCount; ++n)
                QTest::addRow("%s@%dx", StyleRow(n).resourceForm.data(), scale) << int(n) << scale;
    }
    // Thresholds, on the mean colour of the bar in CIE L*a*b*: a difference (delta E) of about 2.3
    // is the least that people see side by side, and a blue against an orange bar is about 130.
    // A marked bar must differ from a present one by at least 20 in lightness L* alone (so it
    // shows even without colour, as from a mid grey to a light grey), and by at least 40 in delta
    // E with normal vision and with simulated protanopia and deuteranopia (a difference of kind,
    // not of shade). Each bar must also differ from the board it stands on by at least 30.
    void markedDiffersFromPresent()
    {
        QFETCH(int, style);
        QFETCH(int, scale);
        const StyleEntry &s = StyleRow(StyleNumber(style));
        const QImage present(PicturePath(s.resourceForm, s.presentPicture, scale));
        const QImage marked(PicturePath(s.resourceForm, s.markedPicture, scale));
        const QImage board(PicturePath(s.resourceForm, s.background, scale));
        const auto presentColour = MeanColour(present, BarInside, scale);
        const auto markedColour = MeanColour(marked, BarInside, scale);
        const auto boardColour = MeanColour(board, ElementArea, scale);

        const double lightness =
            std::abs(ToLab(presentColour, NormalVision).l - ToLab(markedColour, NormalVision).l);
        QVERIFY2(lightness >= 20, qPrintable(QStringLiteral("lightness apart: %1").arg(lightness)));
        for (const auto &[vision, name] :
             {std::pair{&NormalVision, "normal"}, std::pair{&Protanopia, "protanopia"},
              std::pair{&Deuteranopia, "deuteranopia"}}) {
            const double apart =
                DeltaE(ToLab(presentColour, *vision), ToLab(markedColour, *vision));
            QVERIFY2(apart >= 40,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name)).arg(apart)));
        }
        for (const auto &bar : {presentColour, markedColour}) {
            const double onBoard =
                DeltaE(ToLab(bar, NormalVision), ToLab(boardColour, NormalVision));
            QVERIFY2(onBoard >= 30, qPrintable(QStringLiteral("on the board: %1").arg(onBoard)));
        }
    }

    void iconSizes_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : IconSizes)
            QTest::addRow("%d", size) << size;
    }
    void iconSizes()
    {
        QFETCH(int, size);
        const QImage icon(IconPath(size));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0); // a rounded tile: the corner is transparent
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        // The window carries the small sizes; the large ones are for the desktop's launchers.
        QCOMPARE(ProgramIcon().availableSizes().contains(QSize(size, size)), size <= 64);
    }
};

int runPictureTests(int argc, char **argv)
{
    PictureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pictures.moc"
