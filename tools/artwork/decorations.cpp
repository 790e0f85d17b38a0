// SPDX-License-Identifier: MIT
// The decorations around the board: the fir branch at the top left (whose
// needles carry the blinking lights), the fir branch at the top right and the
// pair of golden bells. All three are drawn on transparency; the GIF writer
// keeps what is at least half opaque and mattes it onto white.
#include "artwork.h"
#include "ornaments.h"
#include "paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>

namespace artwork {
namespace {

using namespace ornaments;

// ---------------------------------------------------------------- basics

// A fixed-seed generator, so every run writes identical files. mt19937's
// output is fixed by the standard; the scaling to a range is done here
// rather than by a library distribution, whose results may differ.
class Rng
{
public:
    explicit Rng(uint32_t seed)
        : engine_(seed)
    { }
    double operator()(double lo, double hi) { return lo + (hi - lo) * (engine_() / 4294967296.0); }

private:
    std::mt19937 engine_;
};

// Clears a rectangle to full transparency (hard limits of a picture).
void clearRect(QImage &image, const QRect &rect)
{
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(rect, Qt::transparent);
}

// ---------------------------------------------------------------- fir

struct FirColours {
    QColor stem, deep, mid, tip;
};

// A twig of the branch: a cubic curve from its base to its tip, and the
// length of its longest needles.
struct Twig {
    QPointF base, c1, c2, tip;
    double needle;
};

// One needle: a thin blade, darker at the root like a real needle in the
// shade of the others.
void drawNeedle(QPainter &p, QPointF root, double degrees, double length, double width, const QColor &rootColour,
                const QColor &tipColour)
{
    const QPointF dir = polar(1, degrees);
    const QPointF side(-dir.y(), dir.x());
    const QPolygonF blade { root + side * (width / 2), root + dir * (length * 0.55) + side * (width * 0.4),
                            root + dir * length, root + dir * (length * 0.55) - side * (width * 0.4),
                            root - side * (width / 2) };
    QLinearGradient shade(root, root + dir * length);
    shade.setColorAt(0, rootColour);
    shade.setColorAt(1, tipColour);
    p.setBrush(shade);
    p.drawPolygon(blade);
}

// Needles all along a twig in two layers: long dark ones behind the stem,
// shorter lighter ones in front, some pointing at the viewer (foreshortened).
// The needles shorten towards the tip, where a small fan closes the twig.
void drawTwig(QPainter &p, const Twig &twig, const FirColours &c, Rng &rng, double density = 1.0)
{
    QPainterPath stem(twig.base);
    stem.cubicTo(twig.c1, twig.c2, twig.tip);
    const int steps = std::max(2, int(stem.length() / 1.5 * density));

    auto layer = [&](bool back) {
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            const QPointF at = stem.pointAtPercent(t) + QPointF(rng(-0.6, 0.6), rng(-0.6, 0.6));
            const double heading = -stem.angleAtPercent(t);
            const double taper = 1.0 - 0.55 * t * t * t;
            for (int side : { -1, 1 }) {
                const double spread = back ? rng(45, 85) : rng(25, 70);
                const double length = twig.needle * taper * (back ? rng(0.85, 1.15) : rng(0.55, 0.9));
                const QColor root = back ? mix(c.deep, c.mid, rng(0, 0.3)) : mix(c.deep, c.mid, rng(0.3, 0.9));
                const QColor tip = back ? mix(c.mid, c.tip, rng(0, 0.4)) : mix(c.mid, c.tip, rng(0.3, 1.0));
                drawNeedle(p, at, heading + side * spread, length, back ? 2.1 : 1.8, root, tip);
            }
            if (!back && rng(0, 1) < 0.7) {
                const double length = twig.needle * taper * rng(0.3, 0.6);
                drawNeedle(p, at, heading + rng(-100, 100), length, 1.7, mix(c.deep, c.mid, 0.5),
                           mix(c.mid, c.tip, rng(0.4, 1)));
            }
        }
        const QPointF end = stem.pointAtPercent(1);
        const double heading = -stem.angleAtPercent(1);
        for (int k = 0; k < 7; ++k)
            drawNeedle(p, end, heading + rng(-40, 40), twig.needle * rng(0.35, 0.6), 1.8, back ? c.deep : c.mid,
                       back ? c.mid : c.tip);
    };
    layer(true);
    p.strokePath(stem, QPen(c.stem, 2.0, Qt::SolidLine, Qt::RoundCap));
    layer(false);
}

// A small brown bud, as sit at the tips of young fir shoots.
void drawBud(QPainter &p, QPointF at, double size, double degrees)
{
    p.save();
    p.translate(at);
    p.rotate(degrees);
    QRadialGradient g(QPointF(-size * 0.2, -size * 0.25), size * 0.9);
    g.setColorAt(0, QColor(200, 140, 80));
    g.setColorAt(0.5, QColor(140, 80, 35));
    g.setColorAt(1, QColor(75, 40, 15));
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), size * 0.75, size * 0.55);
    p.restore();
}

// A four-pointed twinkle with a soft glow.
void drawSparkle(QPainter &p, QPointF at, double size)
{
    QRadialGradient glow(at, size);
    glow.setColorAt(0, QColor(255, 255, 255, 220));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(glow);
    p.drawEllipse(at, size, size);
    const double s = size, w = size * 0.13;
    QPainterPath star;
    star.moveTo(at + QPointF(0, -s));
    star.quadTo(at + QPointF(w, -w), at + QPointF(s, 0));
    star.quadTo(at + QPointF(w, w), at + QPointF(0, s));
    star.quadTo(at + QPointF(-w, w), at + QPointF(-s, 0));
    star.quadTo(at + QPointF(-w, -w), at + QPointF(0, -s));
    p.setBrush(Qt::white);
    p.drawPath(star);
}

// The hanging ribbons keep their full width all the way.
double flat(double)
{
    return 1.0;
}

// A decoration on transparency, its shapes filled unless a pen is set.
QImage paintDecoration(int width, int height, const std::function<void(QPainter &)> &paint)
{
    QImage image = blankImage(width, height);
    QPainter p(&image);
    beginSmooth(p);
    p.setPen(Qt::NoPen);
    paint(p);
    p.end();
    return image;
}

// ---------------------------------------------------------------- the left branch

// Back twigs first, the main bough last, so the bough lies on top, and short
// shoots over it to thicken it around the lights. The twigs are placed so
// that every light of the board sits on needles.
void paintLeftFir(QPainter &p, Rng &rng)
{
    const FirColours fir { QColor(60, 40, 22), QColor(3, 28, 13), QColor(14, 62, 30), QColor(60, 122, 66) };
    const Twig twigs[] = {
        { { 25, 30 }, { 30, 55 }, { 10, 75 }, { -2, 100 }, 20 },    // down the left edge
        { { 40, 25 }, { 55, 50 }, { 70, 80 }, { 66, 118 }, 22 },    // the drooping one by the left light
        { { 95, 22 }, { 120, 45 }, { 140, 70 }, { 150, 110 }, 20 }, // under the middle (behind the tray)
        { { 160, 20 }, { 185, 40 }, { 215, 60 }, { 235, 95 }, 19 },
        { { 90, 18 }, { 110, 8 }, { 130, 0 }, { 150, -8 }, 18 }, // up over the top edge
        { { 200, 26 }, { 225, 18 }, { 250, 20 }, { 270, 10 }, 16 },
        { { 5, 18 }, { 25, 15 }, { 45, 5 }, { 60, -8 }, 16 },
    };
    for (const Twig &twig : twigs)
        drawTwig(p, twig, fir, rng, 1.4);
    drawTwig(p, { { -12, -6 }, { 60, 40 }, { 150, 12 }, { 262, 36 }, 24 }, fir, rng, 1.8);

    const Twig shoots[] = {
        { { 48, 20 }, { 56, 26 }, { 62, 32 }, { 70, 36 }, 13 },
        { { 170, 24 }, { 185, 22 }, { 200, 30 }, { 214, 38 }, 13 },
        { { 112, 22 }, { 120, 14 }, { 130, 8 }, { 140, 4 }, 12 },
        { { 52, 80 }, { 56, 90 }, { 58, 98 }, { 58, 108 }, 12 },
    };
    for (const Twig &twig : shoots)
        drawTwig(p, twig, fir, rng);
}

// Faint diagonal streaks of light over everything drawn so far.
void paintLightStreaks(QPainter &p)
{
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    for (double x0 : { -60.0, 60.0, 170.0 }) {
        QLinearGradient fade(QPointF(x0, 0), QPointF(x0 + 220, 300));
        fade.setColorAt(0, QColor(255, 255, 255, 0));
        fade.setColorAt(0.5, QColor(255, 255, 255, 120));
        fade.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(QPen(QBrush(fade), 1.2));
        p.drawLine(QPointF(x0, 0), QPointF(x0 + 220, 300));
    }
}

// Two bronze baubles on threads from the fir branch, with a few sparkles.
void paintLeftBranch(QPainter &p)
{
    Rng rng(0x7ab1e5u);
    const Metal bronze { QColor(75, 35, 10), QColor(170, 95, 40), QColor(255, 215, 160) };
    const Metal steel { QColor(85, 85, 92), QColor(185, 185, 192), QColor(250, 250, 255) };
    const QPointF bigBall(8, 154), smallBall(132, 252);
    constexpr double bigR = 46, smallR = 28;
    drawThread(p, QPointF(14, 72), baubleHook(bigBall, bigR), -2);
    drawThread(p, QPointF(134, 60), baubleHook(smallBall, smallR), 3);
    paintLeftFir(p, rng);
    for (const QPointF &at : { QPointF(30, 45), QPointF(150, 30), QPointF(88, 60), QPointF(230, 52), QPointF(20, 90) })
        drawSparkle(p, at, rng(4, 6.5));
    drawBauble(p, bigBall, bigR, bronze, steel);
    drawBauble(p, smallBall, smallR, bronze, steel);
    paintLightStreaks(p);
}

// ---------------------------------------------------------------- the right branch

// Denser and longer to the right, where the bough is thickest; buds at the
// tips of the shoots.
void paintRightFir(QPainter &p, Rng &rng)
{
    const FirColours fir { QColor(95, 60, 30), QColor(14, 55, 30), QColor(35, 105, 55), QColor(115, 170, 95) };
    const Twig twigs[] = {
        { { 20, 42 }, { 30, 60 }, { 45, 75 }, { 60, 85 }, 15 },
        { { 60, 32 }, { 70, 15 }, { 85, 5 }, { 100, -5 }, 15 },
        { { 120, 30 }, { 140, 50 }, { 160, 65 }, { 185, 75 }, 17 },
        { { 170, 34 }, { 185, 18 }, { 200, 8 }, { 225, 0 }, 18 },
        { { 220, 38 }, { 240, 60 }, { 265, 80 }, { 290, 95 }, 20 },
        { { 255, 30 }, { 275, 48 }, { 300, 62 }, { 330, 72 }, 21 },
        { { 260, 26 }, { 280, 12 }, { 300, 4 }, { 320, -6 }, 20 },
        { { 295, 28 }, { 315, 45 }, { 335, 70 }, { 345, 105 }, 22 },
        { { 300, 24 }, { 320, 30 }, { 340, 28 }, { 360, 40 }, 22 },
        { { 190, 40 }, { 205, 58 }, { 210, 80 }, { 212, 100 }, 17 },
        { { 250, 36 }, { 262, 60 }, { 268, 85 }, { 266, 112 }, 18 },
    };
    for (const Twig &twig : twigs)
        drawTwig(p, twig, fir, rng);
    drawTwig(p, { { -10, 48 }, { 90, 22 }, { 220, 42 }, { 360, 18 }, 20 }, fir, rng, 1.2);

    const QPointF buds[] = { { 60, 85 },   { 100, -2 },  { 185, 75 },  { 290, 95 }, { 330, 72 },
                             { 345, 104 }, { 212, 100 }, { 266, 112 }, { 150, 40 }, { 40, 40 },
                             { 270, 40 },  { 315, 20 },  { 240, 30 } };
    for (const QPointF &at : buds)
        drawBud(p, at, rng(4, 5.5), rng(0, 180));
}

// A red satin bow: two loops, two tails and the knot over them.
void paintBow(QPainter &p, QPointF knot)
{
    drawBowLoop(p, knot, -1, 40, 0.35, 14, redSatin);
    drawBowLoop(p, knot, 1, 40, 0.35, 14, redSatin);
    for (double side : { -1.0, 1.0 }) {
        QPainterPath tail(knot);
        tail.cubicTo(knot + QPointF(side * 8, 16), knot + QPointF(side * 24, 28), knot + QPointF(side * 27, 52));
        drawRibbon(p, tail, 13, redSatin, [](double t) { return 1.0 - 0.35 * std::sin(kPi * t); });
    }
    drawBowKnot(p, knot, 17, redSatin);
}

// Two red baubles on ribbons, one from under a bow on the fir branch.
void paintRightBranch(QPainter &p)
{
    Rng rng(0x5eed1eafu);
    const Metal redGlass { QColor(95, 0, 10), QColor(205, 22, 32), QColor(255, 150, 140) };
    const Metal gold { QColor(120, 80, 15), QColor(220, 170, 55), QColor(255, 242, 170) };
    const RibbonColours ribbon { QColor(110, 0, 12), QColor(200, 18, 32), QColor(255, 120, 120), QColor() };
    const QPointF bigBall(98, 252), smallBall(236, 188);
    constexpr double bigR = 58, smallR = 38;
    const QPointF bowKnot(96, 62);
    auto hangingRibbon = [&](QPointF from, QPointF to, double sway) {
        QPainterPath path(from);
        path.quadTo((from + to) / 2 + QPointF(sway, 0), to);
        drawRibbon(p, path, 6, ribbon, flat);
    };
    hangingRibbon(bowKnot, baubleHook(bigBall, bigR), 4);
    hangingRibbon(QPointF(236, 40), baubleHook(smallBall, smallR), -3);
    paintRightFir(p, rng);
    paintBow(p, bowKnot);
    drawBauble(p, bigBall, bigR, redGlass, gold);
    drawBauble(p, smallBall, smallR, redGlass, gold);
}

// ---------------------------------------------------------------- the bells

// Two golden bells hanging from a red bow with holly and berries, the
// ribbon's ends running down over them to the bottom edge.
void paintBells(QPainter &p)
{
    const QPointF knot(168, 66);
    drawBell(p, QPointF(196, 96), 140, -22, 0.2, false); // behind, to the right
    drawBell(p, QPointF(178, 100), 170, 36, 0.22, true); // in front, mouth to the lower left

    // The two ends of the ribbon, down over the bells to the bottom edge,
    // each turning over once on the way.
    auto turning = [](double phase, double rate) {
        return [=](double t) {
            // Passes through edge-on quickly, as a loosely hanging ribbon does.
            const double c = std::cos(t * rate + phase);
            return std::copysign(std::sqrt(std::abs(c)), c);
        };
    };
    QPainterPath left(knot + QPointF(-4, 6));
    left.cubicTo(QPointF(120, 170), QPointF(215, 240), QPointF(170, 390));
    drawRibbon(p, left, 30, redSatin, turning(0.2, 2.6));
    QPainterPath right(knot + QPointF(6, 6));
    right.cubicTo(QPointF(250, 110), QPointF(310, 240), QPointF(262, 390));
    drawRibbon(p, right, 30, redSatin, turning(-0.4, 3.0));

    // Holly tucked behind the bow, poking out below and between the loops.
    drawHollyLeaf(p, knot + QPointF(-4, 6), 150, 88, 40);
    drawHollyLeaf(p, knot + QPointF(6, 6), 28, 84, 38);
    drawHollyLeaf(p, knot + QPointF(0, 0), 262, 62, 30);
    drawBowLoop(p, knot, -1, 72, 0.35, 26, redSatin);
    drawBowLoop(p, knot, 1, 66, 0.45, 26, redSatin);
    for (const QPointF &at :
         { QPointF(160, 60), QPointF(174, 58), QPointF(167, 72), QPointF(181, 70), QPointF(154, 73) })
        drawBerry(p, at, 8);
}

} // namespace

QImage drawLeftBranch()
{
    constexpr int width = 277, height = 400;
    constexpr int clearBelow = 290; // the window shows nothing of the branch lower down
    QImage image = paintDecoration(width, height, paintLeftBranch);
    clearRect(image, QRect(0, clearBelow, width, height - clearBelow));
    return image;
}

QImage drawRightBranch()
{
    constexpr int width = 350, height = 340;
    // A revealed fortune card shows beneath this strip of the picture.
    const QRect cardStrip(0, 155, 28, height - 155);
    QImage image = paintDecoration(width, height, paintRightBranch);
    clearRect(image, cardStrip);
    return image;
}

QImage drawBells()
{
    return paintDecoration(321, 379, paintBells);
}

} // namespace artwork
