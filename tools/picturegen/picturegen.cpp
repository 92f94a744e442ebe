// Draws every built-in picture of the game: the ten styles, the logo and the program's icon.
//
// Usage: pilkar_picturegen <source folder>
// Writes src/styles/pictures/<form>/<picture>.jpg (and @2x.jpg) and packaging/icons/pilkar-N.png.
//
// Deterministic: no clock, no system randomness and no fonts (the logo's letters are drawn as
// strokes), so the same source always writes the same files.
#include "styles/stylecatalogue.h"
#include "styles/stylepictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTextStream>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

// ---------------------------------------------------------------------------------------------
// Chance without a clock: an integer hash for textures and a small sequence for placing things.

std::uint32_t Hash(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

std::uint32_t Hash(int x, int y, std::uint32_t seed)
{
    return Hash(std::uint32_t(x) * 0x9e3779b1u ^ Hash(std::uint32_t(y) + seed * 0x85ebca77u));
}

double Random01(int x, int y, std::uint32_t seed)
{
    return Hash(x, y, seed) / 4294967296.0;
}

double Smooth(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

// Value noise in [0, 1] with one lattice point per unit.
double Noise(double x, double y, std::uint32_t seed)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double tx = Smooth(x - fx), ty = Smooth(y - fy);
    const double a = Random01(ix, iy, seed), b = Random01(ix + 1, iy, seed);
    const double c = Random01(ix, iy + 1, seed), d = Random01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Fractal noise in [0, 1]: octaves of value noise, each twice as fine and half as strong.
double Fbm(double x, double y, std::uint32_t seed, int octaves = 4)
{
    double sum = 0, amplitude = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * Noise(x, y, seed + std::uint32_t(i) * 101u);
        norm += amplitude;
        amplitude *= 0.5;
        x *= 2.0;
        y *= 2.0;
    }
    return sum / norm;
}

class Dice
{
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    double operator()() // in [0, 1)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return Hash(state_) / 4294967296.0;
    }
    double range(double low, double high) { return low + (high - low) * (*this)(); }
    int below(int n) { return std::min(n - 1, int((*this)() * n)); }

private:
    std::uint32_t state_;
};

// ---------------------------------------------------------------------------------------------
// Colours as three doubles in [0, 1], so textures can mix them without rounding at every step.

struct Rgb
{
    double r, g, b;
};

constexpr Rgb Hex(std::uint32_t rgb)
{
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Add(Rgb c, double d)
{
    return {c.r + d, c.g + d, c.b + d};
}

QRgb ToQRgb(Rgb c)
{
    auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

QColor ToColour(Rgb c, double alpha = 1.0)
{
    QColor colour = QColor::fromRgb(ToQRgb(c));
    colour.setAlphaF(float(alpha));
    return colour;
}

// A picture of `size` logical pixels at `scale` device pixels each, every pixel computed by
// `texture` at its centre in logical coordinates, so the large set is the same picture, finer.
QImage Shade(QSize size, int scale, const std::function<Rgb(double, double)> &texture)
{
    QImage image(size * scale, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = ToQRgb(texture((x + 0.5) / scale, (y + 0.5) / scale));
    }
    return image;
}

// A painter drawing in logical pixels on a picture of either set.
class Canvas : public QPainter
{
public:
    Canvas(QImage &image, int scale) : QPainter(&image)
    {
        setRenderHint(QPainter::Antialiasing);
        QPainter::scale(scale, scale);
    }
};

QPen Pen(Rgb colour, double width, double alpha = 1.0)
{
    QPen pen(ToColour(colour, alpha), width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// ---------------------------------------------------------------------------------------------
// Elements: an upright bar. The element boxes on the board are 11 x 49, so the bar is drawn for
// that area and the picture's last column and row only continue its edge.

constexpr QSize ElementSize(12, 50);
constexpr QSize BackgroundSize(218, 334);
constexpr QSize LogoSize(160, 40);

enum class Finish { Plain, Frost, Facets, Glow, Pearl, Rings, Grain };

struct ElementLook
{
    std::uint32_t body;
    Finish finish;
};

QImage Element(const ElementLook &look, int scale)
{
    const Rgb body = Hex(look.body);
    const Rgb edge = Mix(body, Hex(0x000000), 0.62);
    const QRectF bar(1, 1, 9, 47); // inside the one-pixel edge of the 11 x 49 box

    QImage image(ElementSize * scale, QImage::Format_RGB32);
    image.fill(ToColour(edge));
    Canvas p(image, scale);
    p.setPen(Qt::NoPen);

    // Lit from the upper left: darker at both sides, brightest a third of the way across.
    QLinearGradient round(bar.left(), 0, bar.right(), 0);
    round.setColorAt(0.0, ToColour(Mix(body, Hex(0x000000), 0.28)));
    round.setColorAt(0.35, ToColour(Mix(body, Hex(0xffffff), 0.22)));
    round.setColorAt(0.6, ToColour(body));
    round.setColorAt(1.0, ToColour(Mix(body, Hex(0x000000), 0.38)));
    p.setBrush(round);
    p.drawRect(bar);

    const Rgb light = Mix(body, Hex(0xffffff), 0.6);
    const Rgb dark = Mix(body, Hex(0x000000), 0.45);
    switch (look.finish) {
    case Finish::Plain:
        break;
    case Finish::Frost: // a few short glints on ice
        p.setPen(Pen(light, 0.6, 0.8));
        for (const double y : {7.0, 19.0, 33.0, 41.0})
            p.drawLine(QPointF(3.0, y), QPointF(5.0, y - 2.0));
        break;
    case Finish::Facets: // a cut stone: slanted facet edges
        p.setPen(Pen(light, 0.5, 0.55));
        for (double y = 4; y < 48; y += 8)
            p.drawLine(QPointF(1.5, y + 3), QPointF(9.5, y));
        p.setPen(Pen(dark, 0.5, 0.4));
        for (double y = 8; y < 48; y += 8)
            p.drawLine(QPointF(1.5, y + 3), QPointF(9.5, y));
        break;
    case Finish::Glow: { // a lamp: a bright core along the middle
        QLinearGradient core(bar.left(), 0, bar.right(), 0);
        core.setColorAt(0.0, ToColour(light, 0.0));
        core.setColorAt(0.45, ToColour(Mix(body, Hex(0xffffff), 0.55), 0.7));
        core.setColorAt(1.0, ToColour(light, 0.0));
        p.setPen(Qt::NoPen);
        p.setBrush(core);
        p.drawRect(QRectF(2, 3, 7, 43));
        break;
    }
    case Finish::Pearl: { // a soft sheen from the top
        QLinearGradient sheen(0, bar.top(), 0, bar.bottom());
        sheen.setColorAt(0.0, ToColour(Hex(0xffffff), 0.45));
        sheen.setColorAt(0.3, ToColour(Hex(0xffffff), 0.0));
        p.setBrush(sheen);
        p.drawRect(bar);
        break;
    }
    case Finish::Rings: // turned metal: engraved rings near both ends
        for (const double y : {6.0, 9.0, 39.0, 42.0}) {
            p.setPen(Pen(dark, 0.7, 0.75));
            p.drawLine(QPointF(1.5, y), QPointF(9.5, y));
            p.setPen(Pen(light, 0.5, 0.6));
            p.drawLine(QPointF(1.5, y + 0.8), QPointF(9.5, y + 0.8));
        }
        break;
    case Finish::Grain: // carved: notches like runes cut into the bar
        p.setPen(Pen(dark, 0.8, 0.7));
        p.drawLine(QPointF(5.5, 8), QPointF(5.5, 14));
        p.drawLine(QPointF(5.5, 10), QPointF(8, 8));
        p.drawLine(QPointF(3.5, 24), QPointF(7.5, 28));
        p.drawLine(QPointF(7.5, 24), QPointF(3.5, 28));
        p.drawLine(QPointF(5.5, 36), QPointF(5.5, 42));
        p.drawLine(QPointF(5.5, 36), QPointF(8, 39));
        p.drawLine(QPointF(8, 39), QPointF(5.5, 42));
        break;
    }
    return image;
}

// ---------------------------------------------------------------------------------------------
// Backgrounds: full-area textures, kept low in contrast so the bars stand out.

QImage ArcticBack(int scale)
{
    QImage image = Shade(BackgroundSize, scale, [](double u, double v) {
        const Rgb top = Hex(0xe4f2fa), bottom = Hex(0xc9e1f0);
        const double cloud = Fbm(u / 46.0, v / 46.0, 11);
        const double fine = Fbm(u / 7.0, v / 7.0, 12, 2);
        Rgb c = Mix(top, bottom, v / 334.0 + (cloud - 0.5) * 0.9);
        return Add(c, (fine - 0.5) * 0.03);
    });
    // Cracks in the ice: long, nearly straight lines that fork, white with a faint blue shadow.
    Canvas p(image, scale);
    p.setBrush(Qt::NoBrush);
    Dice dice(1);
    struct Crack
    {
        QPointF from;
        double angle, length, width;
    };
    std::vector<Crack> cracks;
    for (int i = 0; i < 9; ++i)
        cracks.push_back({QPointF(dice.range(0, 218), dice.range(0, 334)), dice.range(0, 2 * Pi),
                          dice.range(70, 150), 1.0});
    for (std::size_t i = 0; i < cracks.size(); ++i) {
        const Crack crack = cracks[i];
        QPainterPath path(crack.from);
        QPointF point = crack.from;
        double angle = crack.angle;
        for (double run = 0; run < crack.length;) {
            const double step = dice.range(5, 12);
            angle += dice.range(-0.3, 0.3);
            point += QPointF(std::cos(angle), std::sin(angle)) * step;
            path.lineTo(point);
            run += step;
            if (crack.width > 0.6 && dice() < 0.12) // a fork, thinner and shorter
                cracks.push_back({point, angle + (dice() < 0.5 ? 0.7 : -0.7),
                                  (crack.length - run) * 0.6, crack.width * 0.7});
        }
        p.setPen(Pen(Hex(0x8fb8d4), crack.width * 0.9, 0.45));
        p.drawPath(path.translated(0.6, 0.7));
        p.setPen(Pen(Hex(0xffffff), crack.width, 0.8));
        p.drawPath(path);
    }
    return image;
}

QImage ClassicBack(int scale)
{
    QImage image = Shade(BackgroundSize, scale, [](double u, double v) {
        // Linen: a fine weave over a gentle cloud.
        const double weave = std::sin(u * 2 * Pi / 3.0) * 0.5 + std::sin(v * 2 * Pi / 3.0) * 0.5;
        const double cloud = Fbm(u / 40.0, v / 40.0, 21);
        const double thread = Fbm(u / 2.0, v / 30.0, 22, 2) - 0.5;
        Rgb c = Mix(Hex(0xebe3d1), Hex(0xdcd2bb), cloud);
        return Add(c, weave * 0.010 + thread * 0.035);
    });
    Canvas p(image, scale);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(Hex(0xb3a384), 1.0));
    p.drawRect(QRectF(6.5, 6.5, 205, 321));
    p.setPen(Pen(Hex(0xc9bb9e), 1.0));
    p.drawRect(QRectF(9.5, 9.5, 199, 315));
    return image;
}

void DrawAnkh(QPainter &p, QPointF at)
{
    p.drawEllipse(QRectF(at.x() - 2.5, at.y(), 5, 5.5));
    p.drawLine(QPointF(at.x(), at.y() + 5.5), QPointF(at.x(), at.y() + 14));
    p.drawLine(QPointF(at.x() - 4, at.y() + 7.5), QPointF(at.x() + 4, at.y() + 7.5));
}

void DrawSunDisc(QPainter &p, QPointF at)
{
    p.drawEllipse(QRectF(at.x() - 4, at.y() + 3, 8, 8));
    p.drawEllipse(QRectF(at.x() - 0.8, at.y() + 6.2, 1.6, 1.6));
}

void DrawWater(QPainter &p, QPointF at)
{
    for (const double dy : {4.0, 9.0}) {
        QPainterPath wave;
        wave.moveTo(at.x() - 6, at.y() + dy);
        for (int i = 0; i < 4; ++i)
            wave.lineTo(at.x() - 4.5 + 3 * i, at.y() + dy + (i % 2 ? 2 : -2));
        wave.lineTo(at.x() + 6, at.y() + dy);
        p.drawPath(wave);
    }
}

QImage EgyptBack(int scale)
{
    QImage image = Shade(BackgroundSize, scale, [](double u, double v) {
        // Sandstone: wavy strata across, a sandy grain, and the joints of the wall's blocks.
        const double warp = Fbm(u / 50.0, v / 50.0, 31);
        const double strata = Fbm(u / 120.0, v / 10.0 + warp * 1.6, 32, 3);
        const double grain = Random01(int(u * 3), int(v * 3), 33) - 0.5;
        Rgb c = Mix(Hex(0xd3aa72), Hex(0xe6c99c), strata);
        c = Add(c, grain * 0.05);
        const double blockHeight = 80.0;
        const double row = std::floor((v + 40.0) / blockHeight);
        const double fromJointY = std::fmod(v + 40.0, blockHeight);
        const double offset = std::fmod(row, 2.0) * 55.0;
        const double fromJointX = std::fmod(u + offset + 220.0, 110.0);
        if (fromJointY < 1.4 || fromJointX < 1.4)
            c = Mix(c, Hex(0x9c7646), 0.45);
        else if (fromJointY < 2.6 || fromJointX < 2.6)
            c = Add(c, 0.04);
        return c;
    });
    // An engraved frieze above and below the rows.
    Canvas p(image, scale);
    p.setBrush(Qt::NoBrush);
    for (const double y : {4.0, 316.0}) {
        int kind = 0;
        for (double x = 14; x < 210; x += 19, ++kind) {
            for (const bool shadow : {true, false}) {
                p.save();
                if (shadow) {
                    p.translate(0.6, 0.6);
                    p.setPen(Pen(Hex(0xf1dcb8), 1.0, 0.8));
                } else {
                    p.setPen(Pen(Hex(0x8e6a3e), 1.0, 0.75));
                }
                const QPointF at(x, y);
                if (kind % 3 == 0)
                    DrawAnkh(p, at);
                else if (kind % 3 == 1)
                    DrawSunDisc(p, at);
                else
                    DrawWater(p, at);
                p.restore();
            }
        }
    }
    return image;
}

QImage EmeraldBack(int scale)
{
    // A cut gem: irregular facets of slightly different greens with bright edges, and a sheen.
    constexpr double Cell = 30.0;
    return Shade(BackgroundSize, scale, [](double u, double v) {
        const int cx = int(std::floor(u / Cell)), cy = int(std::floor(v / Cell));
        double nearest = 1e9, second = 1e9;
        std::uint32_t facet = 0;
        QPointF centre;
        for (int j = cy - 1; j <= cy + 1; ++j)
            for (int i = cx - 1; i <= cx + 1; ++i) {
                const double px = (i + 0.15 + 0.7 * Random01(i, j, 41)) * Cell;
                const double py = (j + 0.15 + 0.7 * Random01(i, j, 42)) * Cell;
                const double d = std::hypot(u - px, v - py);
                if (d < nearest) {
                    second = nearest;
                    nearest = d;
                    facet = Hash(i, j, 43);
                    centre = QPointF(px, py);
                } else if (d < second) {
                    second = d;
                }
            }
        // Each facet is flat but tilted: a little lighter on one side of its centre.
        const double tilt = (facet >> 10) % 628 / 100.0;
        const double across =
            ((u - centre.x()) * std::cos(tilt) + (v - centre.y()) * std::sin(tilt)) / Cell;
        const double shade = (facet % 1000) / 1000.0 + across * 0.5;
        Rgb c = Mix(Hex(0x145a37), Hex(0x2a8a5a), shade);
        const double sheen = std::clamp(1.0 - (u + v) / 380.0, 0.0, 1.0);
        c = Add(c, sheen * 0.06 + (Fbm(u / 12.0, v / 12.0, 44, 2) - 0.5) * 0.03);
        const double edge = second - nearest;
        if (edge < 1.6)
            c = Mix(c, Hex(0x7fd6a4), 0.45 * (1.0 - edge / 1.6));
        return c;
    });
}

QImage FantasyBack(int scale)
{
    QImage image = Shade(BackgroundSize, scale, [](double u, double v) {
        // Swirling mist: noise folded into itself.
        const double x = u / 70.0, y = v / 70.0;
        const double qx = Fbm(x, y, 51), qy = Fbm(x + 5.2, y + 1.3, 52);
        const double r = Fbm(x + 3.0 * qx, y + 3.0 * qy, 53);
        Rgb c = Mix(Hex(0x241440), Hex(0x4a2a72), r);
        c = Mix(c, Hex(0x263a7a), std::clamp((qy - 0.45) * 2.0, 0.0, 1.0) * 0.6);
        return c;
    });
    // A sprinkle of small sparkles.
    Canvas p(image, scale);
    Dice dice(5);
    for (int i = 0; i < 42; ++i) {
        const QPointF at(dice.range(2, 216), dice.range(2, 332));
        const double size = dice.range(0.8, 2.6);
        const double alpha = dice.range(0.25, 0.7);
        QRadialGradient glow(at, size * 2.2);
        glow.setColorAt(0.0, ToColour(Hex(0xf6e7ff), alpha));
        glow.setColorAt(1.0, ToColour(Hex(0xb48cff), 0.0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(at, size * 2.2, size * 2.2);
        if (size > 2.0) {
            p.setPen(Pen(Hex(0xf6e7ff), 0.5, alpha));
            p.drawLine(at - QPointF(size * 2.5, 0), at + QPointF(size * 2.5, 0));
            p.drawLine(at - QPointF(0, size * 2.5), at + QPointF(0, size * 2.5));
        }
    }
    return image;
}

QImage HighTechBack(int scale)
{
    QImage image = Shade(BackgroundSize, scale, [](double u, double v) {
        Rgb c = Mix(Hex(0x0c1822), Hex(0x132433), Fbm(u / 60.0, v / 60.0, 61));
        if (std::fmod(u, 8.0) < 0.5 || std::fmod(v, 8.0) < 0.5)
            c = Add(c, 0.012);
        return c;
    });
    // Circuit traces on an 8-pixel grid, running straight and turning by 45 degrees, with pads.
    Canvas p(image, scale);
    Dice dice(6);
    const Rgb trace = Hex(0x1f4c5c), pad = Hex(0x2d6878);
    for (int i = 0; i < 46; ++i) {
        QPointF point(8.0 * dice.below(28), 8.0 * dice.below(43));
        int direction = 2 * dice.below(4); // 0..7 in steps of 45 degrees; start upright or across
        QPainterPath path;
        path.moveTo(point);
        const int legs = 2 + dice.below(4);
        for (int leg = 0; leg < legs; ++leg) {
            const double angle = direction * Pi / 4.0;
            const double length = 8.0 * (1 + dice.below(6));
            point += QPointF(std::round(std::cos(angle)), std::round(std::sin(angle))) * length;
            path.lineTo(point);
            direction = (direction + (dice() < 0.5 ? 1 : 7)) % 8;
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(Pen(trace, 1.6));
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        for (const QPointF end : {path.elementAt(0), path.elementAt(path.elementCount() - 1)}) {
            p.setBrush(ToColour(pad));
            p.drawEllipse(end, 2.4, 2.4);
            p.setBrush(ToColour(Hex(0x0c1822)));
            p.drawEllipse(end, 0.9, 0.9);
        }
    }
    // Two chips with their pins.
    for (const QRectF chip : {QRectF(150, 262, 44, 24), QRectF(96, 182, 30, 18)}) {
        p.setPen(Pen(Hex(0x1d3a47), 1.0));
        for (double x = chip.left() + 4; x < chip.right() - 2; x += 5) {
            p.drawLine(QPointF(x, chip.top() - 3), QPointF(x, chip.top()));
            p.drawLine(QPointF(x, chip.bottom()), QPointF(x, chip.bottom() + 3));
        }
        p.setBrush(ToColour(Hex(0x101e28)));
        p.drawRoundedRect(chip, 1.5, 1.5);
    }
    return image;
}

QImage OceanBack(int scale)
{
    return Shade(BackgroundSize, scale, [](double u, double v) {
        // Deep water, lighter towards the surface, with the rippling light of caustics.
        Rgb c = Mix(Hex(0x1b6a90), Hex(0x0c3556), v / 334.0);
        const double x = u / 55.0, y = v / 55.0;
        const double wx = Fbm(x, y, 71, 3), wy = Fbm(x + 7.1, y + 2.7, 72, 3);
        const double n = Fbm(x * 1.6 + 2.0 * wx, y * 1.6 + 2.0 * wy, 73, 3);
        const double ridge = std::pow(1.0 - std::abs(2.0 * n - 1.0), 7.0);
        c = Mix(c, Hex(0x7ccfe6), ridge * (0.42 - 0.22 * v / 334.0));
        return Add(c, (Fbm(u / 20.0, v / 20.0, 74, 2) - 0.5) * 0.04);
    });
}

QImage SpaceBack(int scale)
{
    QImage image = Shade(BackgroundSize, scale, [](double u, double v) {
        const double cloud = Fbm(u / 90.0, v / 90.0, 81, 5);
        const double veil = std::pow(std::clamp((cloud - 0.45) * 2.2, 0.0, 1.0), 1.6);
        Rgb c = Mix(Hex(0x04060d), Hex(0x231a4e), veil * 0.8);
        return Mix(c, Hex(0x0f3352),
                   std::clamp((Fbm(u / 50.0, v / 50.0, 82) - 0.55) * 2.0, 0.0, 1.0) * 0.5);
    });
    Canvas p(image, scale);
    Dice dice(8);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        const QPointF at(dice.range(0, 218), dice.range(0, 334));
        const double size = std::pow(dice(), 3.0) * 1.3 + 0.35;
        const double bright = dice.range(0.35, 1.0);
        const Rgb tint = Mix(Hex(0xbcd0ff), Hex(0xfff0d0), dice());
        p.setBrush(ToColour(tint, bright));
        p.drawEllipse(at, size, size);
    }
    for (int i = 0; i < 7; ++i) { // a few bright stars with a glow and rays
        const QPointF at(dice.range(8, 210), dice.range(8, 326));
        QRadialGradient glow(at, 5);
        glow.setColorAt(0.0, ToColour(Hex(0xffffff), 0.9));
        glow.setColorAt(0.3, ToColour(Hex(0xcfe0ff), 0.35));
        glow.setColorAt(1.0, ToColour(Hex(0xcfe0ff), 0.0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(at, 5, 5);
        p.setPen(Pen(Hex(0xdfe8ff), 0.4, 0.6));
        p.drawLine(at - QPointF(6, 0), at + QPointF(6, 0));
        p.drawLine(at - QPointF(0, 6), at + QPointF(0, 6));
    }
    return image;
}

// A gear wheel: a toothed rim, a hub and round cut-outs between the spokes.
QPainterPath Gear(QPointF centre, double radius, int teeth, double turn)
{
    QPainterPath rim;
    const double depth = std::max(2.0, radius * 0.12);
    for (int i = 0; i < teeth * 4; ++i) {
        const double angle = turn + i * 2 * Pi / (teeth * 4);
        const double r = (i % 4 == 1 || i % 4 == 2) ? radius : radius - depth;
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * r;
        if (i == 0)
            rim.moveTo(point);
        else
            rim.lineTo(point);
    }
    rim.closeSubpath();
    QPainterPath holes;
    const int spokes = radius > 40 ? 6 : 4;
    const double holeRadius = radius * (spokes == 6 ? 0.22 : 0.26);
    for (int i = 0; i < spokes; ++i) {
        const double angle = turn + (i + 0.5) * 2 * Pi / spokes;
        holes.addEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * radius * 0.52,
                         holeRadius, holeRadius);
    }
    holes.addEllipse(centre, radius * 0.1, radius * 0.1);
    return rim.subtracted(holes);
}

QImage TimeBack(int scale)
{
    QImage image = Shade(BackgroundSize, scale, [](double u, double v) {
        const double grain = Fbm(u / 6.0, v / 90.0, 91, 3);
        return Mix(Hex(0x26190f), Hex(0x35241a), grain * 0.7 + Fbm(u / 70.0, v / 70.0, 92) * 0.3);
    });
    Canvas p(image, scale);
    // A faint dial behind everything.
    const QPointF dial(109, 167);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(Hex(0x4e3824), 1.2, 0.8));
    p.drawEllipse(dial, 92, 92);
    p.drawEllipse(dial, 84, 84);
    for (int i = 0; i < 60; ++i) {
        const double angle = i * 2 * Pi / 60;
        const double inner = i % 5 == 0 ? 76 : 81;
        const QPointF direction(std::cos(angle), std::sin(angle));
        p.setPen(Pen(Hex(0x4e3824), i % 5 == 0 ? 2.0 : 0.8, 0.8));
        p.drawLine(dial + direction * inner, dial + direction * 84);
    }
    // Gears, some running off the edges, in bronze barely lighter than the wood.
    struct GearPlace
    {
        double x, y, radius;
        int teeth;
    };
    constexpr GearPlace gears[] = {{8, 20, 46, 18},    {196, 70, 34, 14},  {40, 300, 52, 20},
                                   {210, 290, 40, 16}, {150, 178, 26, 11}, {70, 140, 20, 9},
                                   {128, 18, 18, 8}};
    Dice dice(9);
    for (const GearPlace &g : gears) {
        const QPainterPath gear = Gear(QPointF(g.x, g.y), g.radius, g.teeth, dice.range(0, Pi));
        p.setPen(Qt::NoPen);
        p.setBrush(ToColour(Hex(0x120b06), 0.5));
        p.drawPath(gear.translated(1.2, 1.5));
        p.setBrush(ToColour(Hex(0x4a331f), 0.85));
        p.setPen(Pen(Hex(0x6b4b2c), 0.8, 0.9));
        p.drawPath(gear);
    }
    return image;
}

// One strand of carving: a groove's shadow, the raised strand and its lit upper edge.
void CarveStrand(QPainter &p, const QPainterPath &strand, double width)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(Hex(0x1c140d), width + 2.0, 0.9));
    p.drawPath(strand.translated(0.6, 0.8));
    p.setPen(Pen(Hex(0x6c5238), width));
    p.drawPath(strand);
    p.setPen(Pen(Hex(0x967552), 0.7, 0.8));
    p.drawPath(strand.translated(-0.5, -0.6));
}

// Two strands plaited along a band from `from` to `to`; at each crossing the other one is on top.
void PlaitBand(QPainter &p, QPointF from, QPointF to, double amplitude)
{
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    const QPointF unit = along / length, normal(-unit.y(), unit.x());
    const double wave = 24.0; // one full turn of the plait
    auto strandPiece = [&](int sign, double t0, double t1) {
        QPainterPath piece;
        const int steps = 16;
        for (int i = 0; i <= steps; ++i) {
            const double t = t0 + (t1 - t0) * i / steps;
            const QPointF point =
                from + unit * t + normal * (sign * amplitude * std::sin(2 * Pi * t / wave));
            if (i == 0)
                piece.moveTo(point);
            else
                piece.lineTo(point);
        }
        return piece;
    };
    // Pieces centred on the crossings (every half turn), the one underneath drawn first.
    for (int k = 0; k * wave / 2 <= length; ++k) {
        const double t0 = std::max(0.0, k * wave / 2 - wave / 4);
        const double t1 = std::min(length, k * wave / 2 + wave / 4);
        const int over = k % 2 ? 1 : -1;
        CarveStrand(p, strandPiece(-over, t0, t1), 2.2);
        CarveStrand(p, strandPiece(over, t0, t1), 2.2);
    }
}

QImage WalhallaBack(int scale)
{
    QImage image = Shade(BackgroundSize, scale, [](double u, double v) {
        // Old dark wood: long grain, bent around a slow swell.
        const double bend = Fbm(u / 40.0, v / 140.0, 101) * 14.0;
        const double grain =
            0.5 + 0.5 * std::sin((u + bend) * 0.55 + Fbm(u / 3.0, v / 60.0, 102, 2) * 4.0);
        Rgb c =
            Mix(Hex(0x33261b), Hex(0x45362a), grain * 0.55 + Fbm(u / 50.0, v / 50.0, 103) * 0.45);
        return c;
    });
    Canvas p(image, scale);
    // A sunken border band with a plait along each side and a ring knot in each corner.
    p.setPen(Qt::NoPen);
    p.setBrush(ToColour(Hex(0x1a120c), 0.35));
    QPainterPath band;
    band.addRect(QRectF(0, 0, 218, 334));
    band.addRect(QRectF(16, 16, 186, 302));
    p.drawPath(band);
    PlaitBand(p, QPointF(16, 8), QPointF(202, 8), 3.2);
    PlaitBand(p, QPointF(16, 326), QPointF(202, 326), 3.2);
    PlaitBand(p, QPointF(8, 16), QPointF(8, 318), 3.2);
    PlaitBand(p, QPointF(210, 16), QPointF(210, 318), 3.2);
    for (const QPointF corner :
         {QPointF(8, 8), QPointF(210, 8), QPointF(8, 326), QPointF(210, 326)}) {
        QPainterPath ring;
        ring.addEllipse(corner, 4.6, 4.6);
        CarveStrand(p, ring, 2.0);
    }
    return image;
}

// ---------------------------------------------------------------------------------------------
// The logo: a banner with the game's name in letters drawn as strokes.

// The letters of "Pilkar" in a box one unit high (0 the top of the capital, 1 the baseline),
// each with its advance.
QPainterPath Letters(double &advance)
{
    QPainterPath path;
    double x = 0;
    // P
    path.moveTo(x, 1);
    path.lineTo(x, 0);
    path.lineTo(x + 0.28, 0);
    path.cubicTo(x + 0.62, 0, x + 0.62, 0.52, x + 0.28, 0.52);
    path.lineTo(x, 0.52);
    x += 0.68;
    // i
    path.moveTo(x, 0.38);
    path.lineTo(x, 1);
    path.addEllipse(QPointF(x, 0.14), 0.085, 0.085);
    x += 0.3;
    // l
    path.moveTo(x, 0);
    path.lineTo(x, 1);
    x += 0.3;
    // k
    path.moveTo(x, 0);
    path.lineTo(x, 1);
    path.moveTo(x + 0.38, 0.38);
    path.lineTo(x, 0.74);
    path.moveTo(x + 0.12, 0.63);
    path.lineTo(x + 0.42, 1);
    x += 0.62;
    // a: a round bowl and its stem
    path.addEllipse(QRectF(x, 0.38, 0.42, 0.62));
    path.moveTo(x + 0.42, 0.38);
    path.lineTo(x + 0.42, 1);
    x += 0.64;
    // r
    path.moveTo(x, 0.38);
    path.lineTo(x, 1);
    path.moveTo(x, 0.62);
    path.cubicTo(x + 0.04, 0.44, x + 0.18, 0.37, x + 0.36, 0.4);
    advance = x + 0.36;
    return path;
}

QImage Logo(int scale)
{
    QImage image(LogoSize * scale, QImage::Format_RGB32);
    image.fill(Qt::black);
    Canvas p(image, scale);

    // The banner fills the whole picture, which has no transparency to show the window through.
    const Rgb gold = Hex(0xe2b84c);
    QLinearGradient ribbon(0, 0, 0, 40);
    ribbon.setColorAt(0.0, ToColour(Hex(0x3a5fb2)));
    ribbon.setColorAt(0.5, ToColour(Hex(0x213d86)));
    ribbon.setColorAt(1.0, ToColour(Hex(0x15285e)));
    p.setPen(Qt::NoPen);
    p.setBrush(ribbon);
    p.drawRect(QRectF(0, 0, 160, 40));
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(Hex(0x0d1a40), 1.0));
    p.drawRect(QRectF(0.5, 0.5, 159, 39));
    p.setPen(Pen(gold, 1.0));
    p.drawRoundedRect(QRectF(3.5, 3.5, 153, 33), 2.5, 2.5);
    p.setPen(Pen(gold, 0.5, 0.6));
    p.drawRoundedRect(QRectF(5.5, 5.5, 149, 29), 1.5, 1.5);

    // Three little bars at each end, as on the board; one of them marked.
    for (int i = 0; i < 3; ++i)
        for (const int side : {-1, 1}) {
            const double x = side < 0 ? 13 + 5 * i : 144.4 - 5 * i;
            const bool marked = side > 0 && i == 0;
            p.setPen(Qt::NoPen);
            p.setBrush(ToColour(marked ? Hex(0xf39a2b) : Hex(0xbcd0f4)));
            p.drawRect(QRectF(x, 12, 2.6, 16));
        }

    // The name, centred, gold with a dark outline.
    double advance = 0;
    const QPainterPath letters = Letters(advance);
    const double height = 21.0;
    QTransform place;
    place.translate(80 - advance * height / 2, 9);
    place.scale(height, height);
    QPainterPathStroker stroker;
    stroker.setWidth(0.17);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath name = place.map(stroker.createStroke(letters).simplified());
    p.setPen(Pen(Hex(0x0b1433), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(name.translated(0.5, 0.7));
    QLinearGradient metal(0, 9, 0, 9 + height);
    metal.setColorAt(0.0, ToColour(Hex(0xfff1bf)));
    metal.setColorAt(0.5, ToColour(gold));
    metal.setColorAt(1.0, ToColour(Hex(0xb8862a)));
    p.setPen(Pen(Hex(0x5c4310), 0.6));
    p.setBrush(metal);
    p.drawPath(name);
    return image;
}

// ---------------------------------------------------------------------------------------------
// The icon: the four rows of 7, 5, 3 and 1 bars on a blue tile, two of them marked.

constexpr Rgb IconTileTop = Hex(0x3457a8), IconTileBottom = Hex(0x15275c);
constexpr Rgb IconPresent = Hex(0xe6eeff), IconMarked = Hex(0xf39a2b);
constexpr int IconRows[] = {7, 5, 3, 1};

bool IconMarkedBar(int row, int bar)
{
    return row == 1 && bar >= 3;
}

// Below 32 px the scaled drawing would put bar edges between pixels and blur them into the
// tile, so the small sizes are laid out on whole pixels: bars, gaps and rows of whole widths,
// each row centred on a pixel column of a tile with an odd or even width to match.
struct SmallIconLayout
{
    int size, tile; // the picture; the tile's edge from the top left corner
    double radius;  // of the corners; from 3.5 px on, the corner pixel stays clear
    int barWidth, gap, barHeight, rowGap;
};

constexpr SmallIconLayout SmallIconLayouts[] = {
    {16, 15, 3.5, 1, 1, 2, 1},
    {22, 22, 4.0, 2, 1, 3, 2},
    {24, 24, 4.5, 2, 1, 3, 2},
};

// How much of the unit square at (x, y) lies on the rounded tile, from 4 x 4 samples.
double TileCoverage(int x, int y, double tile, double radius)
{
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
            const double cx = std::clamp(px, radius, tile - radius);
            const double cy = std::clamp(py, radius, tile - radius);
            inside += px < tile && py < tile && std::hypot(px - cx, py - cy) <= radius;
        }
    return inside / 16.0;
}

QImage SmallIcon(const SmallIconLayout &layout)
{
    QImage image(layout.size, layout.size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < layout.size; ++y)
        for (int x = 0; x < layout.size; ++x) {
            const double alpha = TileCoverage(x, y, layout.tile, layout.radius);
            if (alpha > 0) {
                const Rgb c = Mix(IconTileTop, IconTileBottom, (y + 0.5) / layout.tile);
                const QRgb rgb = ToQRgb(c);
                image.setPixel(
                    x, y, qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), int(std::lround(alpha * 255))));
            }
        }
    const int rowsHeight = 4 * layout.barHeight + 3 * layout.rowGap;
    const int top = (layout.tile - rowsHeight) / 2;
    for (int r = 0; r < 4; ++r) {
        const int rowWidth = IconRows[r] * layout.barWidth + (IconRows[r] - 1) * layout.gap;
        const int left = (layout.tile - rowWidth) / 2;
        for (int i = 0; i < IconRows[r]; ++i) {
            const QRgb bar = ToQRgb(IconMarkedBar(r, i) ? IconMarked : IconPresent);
            const int x0 = left + i * (layout.barWidth + layout.gap);
            const int y0 = top + r * (layout.barHeight + layout.rowGap);
            for (int y = y0; y < y0 + layout.barHeight; ++y)
                for (int x = x0; x < x0 + layout.barWidth; ++x)
                    image.setPixel(x, y, bar);
        }
    }
    return image;
}

QImage Icon(int size)
{
    for (const SmallIconLayout &layout : SmallIconLayouts)
        if (layout.size == size)
            return SmallIcon(layout);
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 32.0;
    p.scale(s, s);

    QLinearGradient tile(0, 0, 0, 32);
    tile.setColorAt(0.0, ToColour(IconTileTop));
    tile.setColorAt(1.0, ToColour(IconTileBottom));
    p.setPen(Pen(Hex(0x0d1a40), 1.0));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);

    const double width = 2.2, gap = 1.2, height = 4.6, rowGap = 1.6;
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < IconRows[r]; ++i) {
            const int n = IconRows[r];
            const double x = 16 - (n * width + (n - 1) * gap) / 2 + i * (width + gap);
            const double y = 5.4 + r * (height + rowGap);
            p.setPen(Qt::NoPen);
            p.setBrush(ToColour(IconMarkedBar(r, i) ? IconMarked : IconPresent));
            p.drawRect(QRectF(x, y, width, height));
        }
    return image;
}

// ---------------------------------------------------------------------------------------------

struct StyleLooks
{
    ElementLook present, marked;
    QImage (*background)(int scale);
};

// By style number 1 to 10: present bars darker or lighter than marked ones, always also apart
// on the blue-yellow axis, which red-green colour blindness leaves intact.
const StyleLooks Looks[] = {
    {{0x1f4e9a, Finish::Frost}, {0xf0922e, Finish::Frost}, ArcticBack},
    {{0x2456c8, Finish::Plain}, {0xf39a2b, Finish::Plain}, ClassicBack},
    {{0x1c3a88, Finish::Plain}, {0xe0622e, Finish::Plain}, EgyptBack},
    {{0xeef3ea, Finish::Facets}, {0xd88412, Finish::Facets}, EmeraldBack},
    {{0xa8ecf4, Finish::Pearl}, {0xe0621e, Finish::Pearl}, FantasyBack},
    {{0x6ff0ff, Finish::Glow}, {0xd8461a, Finish::Glow}, HighTechBack},
    {{0xf4f1e6, Finish::Pearl}, {0xf07a30, Finish::Pearl}, OceanBack},
    {{0xd2def4, Finish::Plain}, {0xe65f1c, Finish::Plain}, SpaceBack},
    {{0x6a8cb4, Finish::Rings}, {0xf8dc66, Finish::Rings}, TimeBack},
    {{0x5f7d9a, Finish::Grain}, {0xfad463, Finish::Grain}, WalhallaBack},
};

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

bool Save(const QImage &picture, const QString &folder, std::string_view name, int scale)
{
    QImage image = picture;
    image.setDotsPerMeterX(3780 * scale); // 96 dpi at the designed size
    image.setDotsPerMeterY(3780 * scale);
    const QString path = folder + QLatin1Char('/') + FromView(name) +
                         (scale > 1 ? QStringLiteral("@2x") : QString()) + QStringLiteral(".jpg");
    if (!QDir().mkpath(folder) || !image.save(path, "JPEG", 92)) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: pilkar_picturegen <source folder>\n";
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString pictures = root + QStringLiteral("/src/styles/pictures/");
    bool ok = true;
    for (int scale : {1, 2}) {
        for (pilkar::StyleNumber n = 1; n <= pilkar::StyleCount; ++n) {
            const pilkar::StyleEntry &style = pilkar::StyleRow(n);
            const StyleLooks &looks = Looks[n - 1];
            const QString folder = pictures + FromView(style.resourceForm);
            ok &= Save(Element(looks.present, scale), folder, style.presentPicture, scale);
            ok &= Save(Element(looks.marked, scale), folder, style.markedPicture, scale);
            ok &= Save(looks.background(scale), folder, style.background, scale);
        }
        ok &= Save(Logo(scale), pictures + FromView(pilkar::LogoForm), pilkar::LogoPicture, scale);
    }
    const QString icons = root + QStringLiteral("/packaging/icons");
    QDir().mkpath(icons);
    for (const int size : pilkar::IconSizes) {
        const QString path = icons + QStringLiteral("/pilkar-%1.png").arg(size);
        if (!Icon(size).save(path, "PNG")) {
            QTextStream(stderr) << "cannot write " << path << '\n';
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
