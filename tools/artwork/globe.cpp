// SPDX-License-Identifier: MIT
// The snow globe: a glass dome with a little carousel inside, under a gilded
// canopy, on a banded cream and gold base, held in two hands with painted
// nails, on a pale pink haze whose corners are pure white.
#include "artwork.h"
#include "paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace artwork {
namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 499;

// The globe's vertical axis sits a little right of the picture's middle so
// that the card frame the game lays over the picture (columns 119..392, rows
// 117..318) falls wholly inside the glass.
constexpr double kAxisX = 255.5;
constexpr double kGlassCy = 218;
constexpr double kGlassRx = 160;
constexpr double kGlassRy = 205;
constexpr double kCanopyBottom = 106;  // the valance's edge, scallops hang lower
constexpr double kBaseTop = 322;       // top of the base's gold rim
// The rims are ellipses seen from a little above: their front edge sags by
// this much at the axis.
constexpr double kSag = 8;

const QColor kCream(250, 240, 222);
const QColor kCreamDeep(222, 200, 168);
const QColor kRed(200, 26, 44);
const QColor kRedDeep(128, 10, 26);
const QColor kGreen(34, 128, 74);
const QColor kGreenDeep(14, 70, 40);

// ---------------------------------------------------------------- materials

QGradientStops goldStops()
{
    return { { 0.00, QColor(104, 66, 22) },  { 0.18, QColor(190, 138, 52) },
             { 0.36, QColor(255, 231, 156) }, { 0.50, QColor(232, 188, 92) },
             { 0.74, QColor(170, 118, 40) },  { 1.00, QColor(96, 60, 20) } };
}

QBrush goldAcross(double x0, double x1)
{
    QLinearGradient g(x0, 0, x1, 0);
    g.setStops(goldStops());
    return g;
}

QBrush goldDown(double y0, double y1)
{
    QLinearGradient g(0, y0, 0, y1);
    g.setStops(goldStops());
    return g;
}

// Rounds a flat fill into a cylinder lit from the upper left: a sheen left of
// the middle and shade towards both sides.
void shadeRound(QPainter &p, const QPainterPath &shape, double x0, double x1, int strength = 110)
{
    QLinearGradient g(x0, 0, x1, 0);
    g.setColorAt(0.00, QColor(70, 40, 20, strength));
    g.setColorAt(0.16, QColor(70, 40, 20, strength / 3));
    g.setColorAt(0.36, QColor(255, 255, 255, strength / 2));
    g.setColorAt(0.55, QColor(255, 255, 255, 0));
    g.setColorAt(0.82, QColor(70, 40, 20, strength / 3));
    g.setColorAt(1.00, QColor(70, 40, 20, strength + 30));
    p.fillPath(shape, g);
}

// The glass: a tall dome whose crown is hidden inside the canopy.
QPainterPath glassShape()
{
    QPainterPath dome;
    dome.addEllipse(QPointF(kAxisX, kGlassCy), kGlassRx, kGlassRy);
    QPainterPath belowRoof;
    belowRoof.addRect(QRectF(0, 72, kWidth, kHeight));
    return dome.intersected(belowRoof);
}

// A slice of a round pedestal seen from a little above: straight sides and
// front edges that sag towards the viewer.
QPainterPath band(double y0, double halfTop, double y1, double halfBottom, double sag = kSag)
{
    QPainterPath path;
    path.moveTo(kAxisX - halfTop, y0);
    path.quadTo(kAxisX, y0 + 2 * sag, kAxisX + halfTop, y0);
    path.lineTo(kAxisX + halfBottom, y1);
    path.quadTo(kAxisX, y1 + 2 * sag, kAxisX - halfBottom, y1);
    path.closeSubpath();
    return path;
}

// Where a point at angle `a` round the axis (0 = facing us) shows on a sagging
// edge of half width `half` at row `y`, and how much it is foreshortened.
struct OnRound {
    QPointF at;
    double squeeze;
};
OnRound onRound(double a, double half, double y, double sag = kSag)
{
    const double c = std::cos(a);
    return { QPointF(kAxisX + half * std::sin(a), y + sag * c * c), c };
}

// A spiral curl, listed from its centre outwards and ending at `outerAngle`
// (radians, y down); dir +1 means the angle grows towards the outer end.
std::vector<QPointF> spiral(QPointF centre, double r, double outerAngle, double turns, int dir)
{
    std::vector<QPointF> pts;
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double a = outerAngle - dir * (1 - t) * turns * 2 * kPi;
        const double rad = r * (0.12 + 0.88 * t);
        pts.emplace_back(centre.x() + rad * std::cos(a), centre.y() + rad * std::sin(a));
    }
    return pts;
}

// An S-shaped gilt scroll of the given width, centred on the origin.
QPainterPath scrollS(double width, double height)
{
    const double r = height * 0.42;
    const QPointF left(-width / 2 + r, 0), right(width / 2 - r, 0);
    QPainterPath path;
    const auto a = spiral(left, r, kPi / 2, 1.1, -1);
    path.moveTo(a.front());
    for (const QPointF &pt : a)
        path.lineTo(pt);
    auto b = spiral(right, r, -kPi / 2, 1.1, -1);
    std::reverse(b.begin(), b.end());
    path.cubicTo(left + QPointF(r * 1.6, r), right - QPointF(r * 1.6, r), b.front());
    for (const QPointF &pt : b)
        path.lineTo(pt);
    return path;
}

// A C-scroll: one curl with a tail sweeping off to the right and up.
QPainterPath scrollC(double size)
{
    const double r = size * 0.3;
    QPainterPath path;
    const auto a = spiral(QPointF(0, 0), r, kPi / 2, 1.2, -1);
    path.moveTo(a.front());
    for (const QPointF &pt : a)
        path.lineTo(pt);
    path.cubicTo(QPointF(r * 1.6, r), QPointF(size * 0.9, r * 0.2), QPointF(size, -size * 0.55));
    return path;
}

// Gilt line work: a dark under-stroke, then the gold, then a bright edge.
void strokeGilt(QPainter &p, const QPainterPath &path, double width)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(110, 70, 24, 200), width + 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(0.5, 0.8));
    p.setPen(QPen(QColor(214, 164, 70), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 240, 180, 200), width * 0.35, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(-0.4, -0.5));
}

void fillShiny(QPainter &p, const QPainterPath &shape, const QColor &light, const QColor &mid, const QColor &deep)
{
    const QRectF r = shape.boundingRect();
    QRadialGradient g(r.left() + r.width() * 0.35, r.top() + r.height() * 0.3, std::max(r.width(), r.height()) * 0.8);
    g.setColorAt(0, light);
    g.setColorAt(0.45, mid);
    g.setColorAt(1, deep);
    p.setPen(QPen(mix(deep, Qt::black, 0.3), 0.8));
    p.setBrush(g);
    p.drawPath(shape);
}

QPainterPath disc(QPointF centre, double r)
{
    QPainterPath path;
    path.addEllipse(centre, r, r);
    return path;
}

QPainterPath diamond(double w, double h)
{
    QPainterPath path;
    path.moveTo(0, -h / 2);
    path.lineTo(w / 2, 0);
    path.lineTo(0, h / 2);
    path.lineTo(-w / 2, 0);
    path.closeSubpath();
    return path;
}

QPainterPath heart(double size)
{
    const double s = size / 2;
    QPainterPath path;
    path.moveTo(0, s * 0.95);
    path.cubicTo(-s * 0.55, s * 0.45, -s * 1.05, s * 0.05, -s * 0.95, -s * 0.45);
    path.cubicTo(-s * 0.85, -s * 0.95, -s * 0.2, -s * 1.0, 0, -s * 0.5);
    path.cubicTo(s * 0.2, -s * 1.0, s * 0.85, -s * 0.95, s * 0.95, -s * 0.45);
    path.cubicTo(s * 1.05, s * 0.05, s * 0.55, s * 0.45, 0, s * 0.95);
    return path;
}

// ---------------------------------------------------------------- backdrop

void paintHaze(QPainter &p)
{
    // Narrower than tall, so the haze is pure white before the left and right
    // edges and the picture has no visible border on the white board.
    constexpr double across = 0.78;
    QRadialGradient g(QPointF(0, 230), 320);
    g.setColorAt(0.00, QColor(243, 204, 210));
    g.setColorAt(0.40, QColor(247, 218, 222));
    g.setColorAt(0.72, QColor(252, 238, 240));
    g.setColorAt(0.92, Qt::white);
    p.save();
    p.translate(kAxisX, 0);
    p.scale(across, 1);
    p.fillRect(QRectF(-kAxisX / across, 0, kWidth / across, kHeight), g);
    p.restore();
}

// ---------------------------------------------------------------- carousel

void paintTwistedPole(QPainter &p, double x, double y0, double y1, double width)
{
    const QRectF rod(x - width / 2, y0, width, y1 - y0);
    p.fillRect(rod, goldAcross(rod.left(), rod.right()));
    // the twist: slanted darker grooves with a bright rim above each
    p.save();
    p.setClipRect(rod);
    const double pitch = width * 1.5;
    for (double y = y0 - width; y < y1 + width; y += pitch) {
        QPainterPath groove;
        groove.moveTo(rod.left(), y + width * 0.8);
        groove.lineTo(rod.right(), y);
        p.setPen(QPen(QColor(110, 70, 20, 150), width * 0.32));
        p.drawPath(groove);
        p.setPen(QPen(QColor(255, 246, 200, 150), width * 0.16));
        p.drawPath(groove.translated(0, -width * 0.3));
    }
    p.restore();
}

void paintColumn(QPainter &p)
{
    const double half = 16;
    const double top = kCanopyBottom - 6;
    const double bottom = 312;
    QPainterPath body;
    body.addRect(QRectF(kAxisX - half, top, 2 * half, bottom - top));
    QLinearGradient cream(kAxisX - half, 0, kAxisX + half, 0);
    cream.setColorAt(0.0, kCreamDeep);
    cream.setColorAt(0.35, QColor(255, 250, 238));
    cream.setColorAt(0.7, kCream);
    cream.setColorAt(1.0, mix(kCreamDeep, Qt::black, 0.15));
    p.fillPath(body, cream);

    // red diamond marks, the middle ones full face, the side ones turning away
    for (int row = 0; row < 5; ++row) {
        const double y = 150 + row * 30;
        for (double a : { -1.05, 0.0, 1.05 }) {
            const OnRound at = onRound(a, half * 0.98, y, 1.5);
            p.save();
            p.translate(at.at);
            p.scale(std::max(0.15, at.squeeze), 1);
            fillShiny(p, diamond(12, 17), QColor(245, 90, 96), kRed, kRedDeep);
            p.restore();
        }
    }
    // gold rings where the column meets the canopy and the floor, and a waist
    for (double y : { top + 4.0, 132.0, 292.0 }) {
        const QPainterPath ring = band(y, half + 3, y + 8, half + 3, 1.5);
        p.fillPath(ring, goldDown(y, y + 9));
        shadeRound(p, ring, kAxisX - half - 3, kAxisX + half + 3, 80);
    }
}

void paintPlatform(QPainter &p)
{
    // the turning floor: its gold rim, then the snow heaped upon it
    const QPainterPath rim = band(300, 170, 318, 170, 10);
    p.fillPath(rim, goldDown(300, 328));
    shadeRound(p, rim, kAxisX - 170, kAxisX + 170, 90);

    QPainterPath snow;
    snow.moveTo(kAxisX - 175, 306);
    const double bumps[] = { 298, 302, 295, 300, 297, 303, 296, 301, 298 };
    const int n = int(std::size(bumps));
    for (int i = 0; i < n; ++i) {
        const double x = kAxisX - 175 + 350.0 * (i + 0.5) / n;
        const double xe = kAxisX - 175 + 350.0 * (i + 1) / n;
        snow.quadTo(x, bumps[i] - 4, xe, bumps[i] + 3);
    }
    snow.lineTo(kAxisX + 175, 312);
    snow.quadTo(kAxisX, 326, kAxisX - 175, 312);
    snow.closeSubpath();
    QLinearGradient g(0, 292, 0, 322);
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.6, QColor(246, 240, 246));
    g.setColorAt(1, QColor(214, 206, 220));
    p.fillPath(snow, g);
}

// A prancing carousel horse in its own frame: facing right (+x), the origin
// where its pole passes through the saddle, about 130 x 115 units.
void paintHorse(QPainter &p, const QColor &mane)
{
    const QColor outline(150, 138, 140);
    const QColor maneDeep = mix(mane, Qt::black, 0.35);

    auto leg = [&](const QPainterPath &path, double width, bool far) {
        const QColor hide = far ? QColor(214, 208, 210) : QColor(252, 250, 248);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(outline, width + 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(QPen(hide, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        // a small gilt hoof at the end
        const QPointF end = path.pointAtPercent(1.0);
        const QPointF before = path.pointAtPercent(0.9);
        QLineF dir(before, end);
        dir.setLength(width * 0.55);
        p.setPen(QPen(QColor(150, 100, 30), width * 0.95, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QLineF(end, dir.p2()));
    };

    // the far-side legs first, greyed by the body's shadow
    QPainterPath farFront;
    farFront.moveTo(18, 6);
    farFront.quadTo(32, 14, 40, 24);
    farFront.quadTo(42, 32, 32, 40);
    leg(farFront, 7.5, true);
    QPainterPath farHind;
    farHind.moveTo(-28, 10);
    farHind.quadTo(-30, 30, -22, 48);
    leg(farHind, 8, true);

    // tail
    QPainterPath tail;
    tail.moveTo(-44, -6);
    tail.cubicTo(-64, -8, -70, 14, -62, 36);
    tail.cubicTo(-60, 42, -52, 44, -55, 32);
    tail.cubicTo(-58, 18, -54, 6, -44, 4);
    tail.closeSubpath();
    fillShiny(p, tail, mix(mane, Qt::white, 0.35), mane, maneDeep);

    QPainterPath nearHind;
    nearHind.moveTo(-36, 8);
    nearHind.quadTo(-48, 26, -44, 34);
    nearHind.quadTo(-42, 42, -38, 52);
    leg(nearHind, 9, false);
    QPainterPath nearFront;
    nearFront.moveTo(26, 6);
    nearFront.quadTo(40, 10, 46, 18);
    nearFront.quadTo(48, 26, 40, 34);
    leg(nearFront, 8.5, false);

    // body, neck and head in one outline
    QPainterPath body;
    body.moveTo(-40, -7);
    body.cubicTo(-30, -15, -10, -12, 8, -13);
    body.cubicTo(14, -20, 20, -38, 28, -47);
    body.cubicTo(32, -53, 37, -55, 42, -55);
    body.cubicTo(49, -55, 57, -46, 64, -34);
    body.cubicTo(67, -29, 66, -24, 60, -24);
    body.cubicTo(55, -24, 50, -27, 46, -29);
    body.cubicTo(44, -26, 43, -20, 42, -12);
    body.cubicTo(42, -4, 41, 6, 34, 12);
    body.cubicTo(24, 20, 0, 22, -22, 20);
    body.cubicTo(-36, 19, -49, 12, -49, 2);
    body.cubicTo(-49, -3, -45, -5, -40, -7);
    body.closeSubpath();
    QRadialGradient hide(QPointF(-4, -22), 78);
    hide.setColorAt(0.0, QColor(255, 255, 255));
    hide.setColorAt(0.55, QColor(246, 243, 242));
    hide.setColorAt(1.0, QColor(196, 188, 194));
    p.setPen(QPen(outline, 1.2));
    p.setBrush(hide);
    p.drawPath(body);
    // shade under the belly and the jaw
    QLinearGradient belly(0, -2, 0, 22);
    belly.setColorAt(0, QColor(120, 100, 110, 0));
    belly.setColorAt(1, QColor(120, 100, 110, 90));
    p.fillPath(body, belly);

    // ear
    QPainterPath ear;
    ear.moveTo(37, -51);
    ear.quadTo(34, -62, 37, -66);
    ear.quadTo(43, -60, 44, -53);
    ear.closeSubpath();
    p.setPen(QPen(outline, 1));
    p.setBrush(QColor(240, 236, 236));
    p.drawPath(ear);

    // mane: locks falling from the crest, and a forelock
    QPainterPath manePath;
    manePath.moveTo(42, -56);
    const QPointF crest[] = { { 34, -54 }, { 27, -46 }, { 21, -36 }, { 15, -25 }, { 9, -15 } };
    QPointF prev(42, -56);
    for (const QPointF &pt : crest) {
        const QPointF mid = (prev + pt) / 2 + QPointF(-7, -3);
        manePath.quadTo(mid, pt);
        prev = pt;
    }
    manePath.cubicTo(18, -20, 24, -32, 29, -42);
    manePath.cubicTo(33, -48, 37, -51, 42, -52);
    manePath.closeSubpath();
    fillShiny(p, manePath, mix(mane, Qt::white, 0.4), mane, maneDeep);
    QPainterPath forelock;
    forelock.moveTo(41, -55);
    forelock.quadTo(50, -56, 52, -46);
    forelock.quadTo(47, -50, 42, -50);
    forelock.closeSubpath();
    fillShiny(p, forelock, mix(mane, Qt::white, 0.4), mane, maneDeep);

    // eye and nostril
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 30, 24));
    p.drawEllipse(QPointF(50, -42), 2.6, 2.1);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(49.3, -42.8), 0.8, 0.8);
    p.setBrush(QColor(120, 90, 90));
    p.drawEllipse(QPointF(61.5, -29), 1.4, 1.1);

    // bridle and reins
    QPainterPath bridle;
    bridle.moveTo(44, -52);
    bridle.lineTo(53, -30);
    bridle.moveTo(57, -38);
    bridle.quadTo(54, -32, 56, -25);
    bridle.moveTo(54, -29);
    bridle.cubicTo(40, -20, 20, -22, 8, -15);
    strokeGilt(p, bridle, 1.6);

    // breast collar with a red jewel
    QPainterPath collar;
    collar.moveTo(10, -12);
    collar.cubicTo(22, -6, 30, 2, 36, 4);
    strokeGilt(p, collar, 2.6);
    fillShiny(p, disc(QPointF(27, -1), 2.6), QColor(255, 120, 120), kRed, kRedDeep);

    // saddle cloth, red with a gold hem, and the saddle on it
    QPainterPath cloth;
    cloth.moveTo(-20, -10);
    cloth.cubicTo(-10, -13, 4, -13, 13, -12);
    cloth.lineTo(15, 6);
    cloth.cubicTo(6, 10, -12, 10, -22, 6);
    cloth.closeSubpath();
    fillShiny(p, cloth, QColor(240, 80, 86), kRed, kRedDeep);
    QPainterPath hem;
    hem.moveTo(15, 6);
    hem.cubicTo(6, 10, -12, 10, -22, 6);
    strokeGilt(p, hem, 2.2);
    // a gilt star on the cloth
    p.save();
    p.translate(-3, -1);
    fillShiny(p, diamond(7, 9), QColor(255, 236, 160), QColor(226, 180, 80), QColor(140, 92, 30));
    p.restore();

    QPainterPath seat;
    seat.moveTo(-18, -11);
    seat.quadTo(-20, -21, -13, -21);
    seat.quadTo(-4, -13, 5, -16);
    seat.quadTo(11, -19, 11, -11);
    seat.closeSubpath();
    fillShiny(p, seat, QColor(235, 70, 80), QColor(170, 20, 36), QColor(100, 8, 20));
    strokeGilt(p, seat, 1.3);
}

void paintCarousel(QPainter &p)
{
    const double poleGap = 88;
    const double poleTop = kCanopyBottom - 8;
    const double poleBottom = 306;
    paintPlatform(p);
    paintColumn(p);

    struct Mount {
        double x, y;
        bool facingRight;
        QColor mane;
    };
    // The two horses ride at different heights, as on a turning carousel.
    const Mount mounts[] = {
        { kAxisX - poleGap, 212, false, QColor(228, 186, 112) },
        { kAxisX + poleGap, 224, true, QColor(128, 72, 34) },
    };
    for (const Mount &m : mounts) {
        paintTwistedPole(p, m.x, poleTop, poleBottom, 7);
        // a soft shadow of the horse on the snow below it
        QRadialGradient shadow(QPointF(m.x, 306), 50);
        shadow.setColorAt(0, QColor(120, 90, 110, 70));
        shadow.setColorAt(1, QColor(120, 90, 110, 0));
        p.save();
        p.translate(m.x, 306);
        p.scale(1, 0.16);
        p.translate(-m.x, -306);
        p.fillRect(QRectF(m.x - 50, 256, 100, 100), shadow);
        p.restore();

        p.save();
        p.translate(m.x, m.y);
        p.scale(m.facingRight ? 0.92 : -0.92, 0.92);
        paintHorse(p, m.mane);
        p.restore();
    }
}

void paintSnowflakes(QPainter &p)
{
    std::mt19937 rng(20241231);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        const double a = unit(rng) * 2 * kPi;
        const double d = std::sqrt(unit(rng)) * 0.95;
        const QPointF at(kAxisX + std::cos(a) * d * kGlassRx, kGlassCy + std::sin(a) * d * kGlassRy);
        const double r = 0.8 + 2.0 * unit(rng) * unit(rng);
        QRadialGradient flake(at, r * 1.8);
        flake.setColorAt(0, QColor(255, 255, 255, 250));
        flake.setColorAt(0.5, QColor(255, 255, 255, 200));
        flake.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(flake);
        p.drawEllipse(at, r * 1.8, r * 1.8);
    }
}

void paintGlassInterior(QPainter &p)
{
    p.save();
    p.setClipPath(glassShape());
    // what lies behind the globe, seen through it: warm and out of focus
    QRadialGradient behind(QPointF(kAxisX - 30, 170), 240);
    behind.setColorAt(0.0, QColor(255, 246, 242));
    behind.setColorAt(0.55, QColor(247, 224, 224));
    behind.setColorAt(1.0, QColor(226, 188, 196));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), behind);

    drawBlurred(p, 7, [](QPainter &lp) {
        lp.setPen(Qt::NoPen);
        const struct { double x, y, r; QColor c; } spots[] = {
            { 150, 160, 22, QColor(255, 214, 150, 110) }, { 360, 140, 28, QColor(255, 200, 170, 100) },
            { 330, 270, 18, QColor(255, 226, 160, 110) }, { 190, 260, 26, QColor(255, 190, 190, 90) },
            { 258, 150, 16, QColor(255, 236, 190, 120) },
        };
        for (const auto &s : spots) {
            lp.setBrush(s.c);
            lp.drawEllipse(QPointF(s.x, s.y), s.r, s.r);
        }
    });

    paintCarousel(p);
    paintSnowflakes(p);
    p.restore();
}

// A streak of reflected light hugging the glass's left (side -1) or right
// (side +1) edge between two rows, tapering at both ends.
QPainterPath edgeStreak(double yTop, double yBottom, double inset, double width, int side)
{
    QPolygonF outer, inner;
    const int steps = 30;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double y = yTop + t * (yBottom - yTop);
        const double dy = (y - kGlassCy) / kGlassRy;
        const double edge = kAxisX + side * kGlassRx * std::sqrt(std::max(0.0, 1 - dy * dy));
        const double x = edge - side * inset;
        outer << QPointF(x, y);
        inner.prepend(QPointF(x - side * width * std::sin(kPi * t), y));
    }
    QPainterPath path;
    path.addPolygon(outer + inner);
    path.closeSubpath();
    return path;
}

void paintGlassSurface(QPainter &p)
{
    p.save();
    p.setClipPath(glassShape());
    // the glass thickens towards its rim
    p.save();
    p.translate(kAxisX, kGlassCy);
    p.scale(1, kGlassRy / kGlassRx);
    QRadialGradient edge(QPointF(0, 0), kGlassRx);
    edge.setColorAt(0.00, QColor(255, 255, 255, 0));
    edge.setColorAt(0.80, QColor(255, 255, 255, 0));
    edge.setColorAt(0.93, QColor(255, 246, 248, 60));
    edge.setColorAt(0.985, QColor(255, 255, 255, 150));
    edge.setColorAt(1.00, QColor(190, 150, 160, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    p.drawEllipse(QPointF(0, 0), kGlassRx, kGlassRx);
    p.restore();

    // reflections of a bright window: soft broad streaks along both sides,
    // sharp narrow ones over them, and a few glints
    drawBlurred(p, 3, [](QPainter &sp) {
        sp.fillPath(edgeStreak(118, 300, 7, 22, -1), QColor(255, 255, 255, 150));
        sp.fillPath(edgeStreak(200, 318, 5, 10, 1), QColor(255, 255, 255, 120));
    });
    drawBlurred(p, 1, [](QPainter &sp) {
        sp.fillPath(edgeStreak(128, 250, 13, 6, -1), QColor(255, 255, 255, 235));
        sp.fillPath(edgeStreak(122, 190, 9, 4, 1), QColor(255, 255, 255, 200));
    });
    for (const QPointF &glint : { QPointF(121, 150), QPointF(395, 140), QPointF(128, 262) }) {
        QRadialGradient g(glint, 6);
        g.setColorAt(0, QColor(255, 255, 255, 255));
        g.setColorAt(0.3, QColor(255, 255, 255, 160));
        g.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(glint, 6, 6);
    }

    // shade under the canopy's overhang
    QLinearGradient under(0, kCanopyBottom, 0, kCanopyBottom + 24);
    under.setColorAt(0, QColor(110, 60, 50, 90));
    under.setColorAt(1, QColor(110, 60, 50, 0));
    p.fillRect(QRectF(0, kCanopyBottom, kWidth, 24), under);
    p.restore();

    p.setPen(QPen(QColor(170, 120, 130, 120), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glassShape());
}

// ---------------------------------------------------------------- base

// The upper band: red quatrefoil rosettes between green diamonds.
void paintRosetteBand(QPainter &p, double y0, double y1, double half)
{
    const double mid = (y0 + y1) / 2;
    for (int k = -6; k <= 6; ++k) {
        const double a = k * 0.22;
        const OnRound at = onRound(a, half, mid);
        p.save();
        p.translate(at.at);
        p.scale(at.squeeze, 1);
        if (k % 2 == 0) {
            QPainterPath rosette;
            const double r = 6.2;
            for (int i = 0; i < 4; ++i) {
                const double t = i * kPi / 2;
                rosette.addEllipse(QPointF(std::cos(t) * r * 0.85, std::sin(t) * r * 0.85), r, r);
            }
            rosette = rosette.simplified();
            fillShiny(p, rosette, QColor(244, 96, 100), kRed, kRedDeep);
            p.setPen(Qt::NoPen);
            p.setBrush(goldDown(-3, 3));
            p.drawEllipse(QPointF(0, 0), 3, 3);
        } else {
            fillShiny(p, diamond(13, 24), QColor(120, 210, 150), kGreen, kGreenDeep);
        }
        p.restore();
    }
}

// The lower band: green and red diamonds between gold scrolls.
void paintScrollBand(QPainter &p, double y0, double y1, double half)
{
    const double mid = (y0 + y1) / 2;
    int jewel = 0;
    for (int k = -8; k <= 8; ++k) {
        const double a = k * 0.165;
        const OnRound at = onRound(a, half, mid);
        p.save();
        p.translate(at.at);
        p.scale(at.squeeze, 1);
        if (k % 2 != 0) {
            strokeGilt(p, scrollS(30, 16), 2.0);
        } else {
            if (jewel++ % 2 == 0)
                fillShiny(p, diamond(14, 26), QColor(120, 210, 150), kGreen, kGreenDeep);
            else
                fillShiny(p, diamond(14, 26), QColor(244, 96, 100), kRed, kRedDeep);
        }
        p.restore();
    }
}

void paintCreamBand(QPainter &p, const QPainterPath &shape, double half)
{
    p.fillPath(shape, kCream);
    shadeRound(p, shape, kAxisX - half, kAxisX + half, 120);
}

void paintGoldMoulding(QPainter &p, const QPainterPath &shape, double y0, double y1, double half)
{
    p.fillPath(shape, goldDown(y0, y1 + kSag * 1.5));
    shadeRound(p, shape, kAxisX - half, kAxisX + half, 90);
}

void paintBase(QPainter &p)
{
    struct Tier {
        double y0, half0, y1, half1;
        bool gold;
    };
    // rim, rosette band, moulding, scroll band, foot, plinth
    const Tier tiers[] = {
        { kBaseTop, 143, 340, 145, true }, { 340, 135, 390, 133, false },
        { 390, 138, 401, 140, true },      { 401, 134, 455, 142, false },
        { 455, 148, 472, 153, true },      { 472, 150, 520, 156, false },
    };
    // draw from the bottom up so each tier's sagging lower edge lies on the one below
    for (int i = int(std::size(tiers)) - 1; i >= 0; --i) {
        const Tier &t = tiers[i];
        const QPainterPath shape = band(t.y0, t.half0, t.y1, t.half1);
        const double half = std::max(t.half0, t.half1);
        if (t.gold) {
            paintGoldMoulding(p, shape, t.y0, t.y1, half);
        } else {
            paintCreamBand(p, shape, half);
            p.save();
            p.setClipPath(shape);
            if (i == 1)
                paintRosetteBand(p, t.y0, t.y1, (t.half0 + t.half1) / 2);
            else if (i == 3)
                paintScrollBand(p, t.y0, t.y1, (t.half0 + t.half1) / 2);
            // thin gilt lines just inside the band's edges
            for (double y : { t.y0 + 4, t.y1 - 4 }) {
                QPainterPath line;
                const double h = (t.half0 + t.half1) / 2;
                line.moveTo(kAxisX - h, y);
                line.quadTo(kAxisX, y + 2 * kSag, kAxisX + h, y);
                strokeGilt(p, line, 1.2);
            }
            shadeRound(p, shape, kAxisX - half, kAxisX + half, 70);
            p.restore();
        }
    }
    // the rim's top: a narrow ellipse where the glass sits in the base
    QPainterPath lip;
    lip.addEllipse(QPointF(kAxisX, kBaseTop + 1), 143, 5);
    p.fillPath(lip, goldDown(kBaseTop - 5, kBaseTop + 7));
}

// ---------------------------------------------------------------- canopy

void paintFinial(QPainter &p)
{
    QPainterPath spike;
    spike.moveTo(kAxisX, -2);
    spike.lineTo(kAxisX + 2.6, 10);
    spike.lineTo(kAxisX - 2.6, 10);
    spike.closeSubpath();
    p.fillPath(spike, goldAcross(kAxisX - 3, kAxisX + 3));
    fillShiny(p, disc(QPointF(kAxisX, 16), 6.5), QColor(255, 244, 190), QColor(222, 176, 80), QColor(120, 78, 26));
    QPainterPath neck = band(21, 3, 28, 4, 0.5);
    p.fillPath(neck, goldAcross(kAxisX - 5, kAxisX + 5));
    QPainterPath collar;
    collar.addEllipse(QPointF(kAxisX, 31), 11, 5);
    fillShiny(p, collar, QColor(255, 244, 190), QColor(222, 176, 80), QColor(120, 78, 26));
}

void paintRoof(QPainter &p)
{
    const double top = 32, bottom = 74, half = 132;
    QPainterPath roof;
    roof.moveTo(kAxisX - 10, top);
    roof.cubicTo(kAxisX - 40, 50, kAxisX - 96, 58, kAxisX - half, bottom);
    roof.quadTo(kAxisX, bottom + 2 * 5, kAxisX + half, bottom);
    roof.cubicTo(kAxisX + 96, 58, kAxisX + 40, 50, kAxisX + 10, top);
    roof.closeSubpath();
    p.fillPath(roof, kCream);
    p.save();
    p.setClipPath(roof);
    // gilt ribs running from the crown to the eave
    for (int k = -5; k <= 5; ++k) {
        const double a = k * 0.28;
        const QPointF foot(kAxisX + half * std::sin(a), bottom + 5 * std::cos(a) * std::cos(a));
        const QPointF head(kAxisX + 9 * std::sin(a), top + 2);
        QPainterPath rib;
        rib.moveTo(head);
        const QPointF bend(head.x() + (foot.x() - head.x()) * 0.35, head.y() + (foot.y() - head.y()) * 0.62);
        rib.quadTo(bend, foot);
        strokeGilt(p, rib, 2.2 * std::max(0.4, std::cos(a)));
    }
    shadeRound(p, roof, kAxisX - half, kAxisX + half, 120);
    QLinearGradient upper(0, top, 0, bottom);
    upper.setColorAt(0, QColor(120, 80, 40, 70));
    upper.setColorAt(0.5, QColor(120, 80, 40, 0));
    p.fillRect(QRectF(0, top, kWidth, bottom - top), upper);
    p.restore();
}

void paintValance(QPainter &p)
{
    const double top = 80, half = 144;
    // scalloped hem: the scallops hang a little below the valance's edge
    QPainterPath cloth;
    cloth.moveTo(kAxisX - half, top);
    cloth.quadTo(kAxisX, top + 2 * kSag, kAxisX + half, top);
    cloth.lineTo(kAxisX + half, kCanopyBottom - kSag * 0.2);
    const int scallops = 13;
    for (int i = scallops - 1; i >= 0; --i) {
        const double a0 = std::asin(-1 + 2.0 * (i + 1) / scallops);
        const double a1 = std::asin(-1 + 2.0 * i / scallops);
        const OnRound from = onRound(a0, half, kCanopyBottom - kSag);
        const OnRound to = onRound(a1, half, kCanopyBottom - kSag);
        const OnRound mid = onRound((a0 + a1) / 2, half, kCanopyBottom - kSag);
        cloth.lineTo(from.at);
        cloth.quadTo(mid.at + QPointF(0, 10 * std::max(0.4, mid.squeeze)), to.at);
    }
    cloth.closeSubpath();
    p.fillPath(cloth, kCream);
    p.save();
    p.setClipPath(cloth);
    // gilt C-scrolls in mirrored pairs round the valance
    for (int k = -7; k <= 7; ++k) {
        if (k == 0)
            continue;  // the medallion's place
        const double a = k * 0.2;
        const OnRound at = onRound(a, half, top + 13);
        p.save();
        p.translate(at.at);
        p.scale((k < 0 ? -1 : 1) * at.squeeze, 1);
        strokeGilt(p, scrollC(14), 1.6);
        p.restore();
    }
    shadeRound(p, cloth, kAxisX - half, kAxisX + half, 120);
    p.restore();
    // gilt hem along the scallops
    QPainterPath hem = cloth;
    p.save();
    QPainterPath lower;
    lower.addRect(QRectF(0, top + 14, kWidth, 60));
    p.setClipPath(lower);
    strokeGilt(p, hem, 1.8);
    p.restore();

    // the cornice between roof and valance
    const QPainterPath cornice = band(72, 138, 82, 146);
    paintGoldMoulding(p, cornice, 72, 82, 146);
    // beads along the cornice
    for (int k = -12; k <= 12; ++k) {
        const OnRound at = onRound(k * 0.125, 142, 77.5);
        QPainterPath bead;
        bead.addEllipse(at.at, 2.1 * at.squeeze + 0.3, 2.1);
        fillShiny(p, bead, QColor(255, 244, 200), QColor(222, 176, 80), QColor(120, 78, 26));
    }
}

void paintMedallion(QPainter &p)
{
    const QPointF centre(kAxisX, 84);
    // flourishes either side of the medallion
    for (int side : { -1, 1 }) {
        p.save();
        p.translate(centre + QPointF(side * 22, 8));
        p.scale(-side, 1);
        strokeGilt(p, scrollC(20), 2.4);
        p.restore();
    }
    QPainterPath frame;
    frame.addEllipse(centre, 20, 23);
    fillShiny(p, frame, QColor(255, 244, 190), QColor(222, 176, 80), QColor(110, 70, 22));
    // a beaded edge
    for (int i = 0; i < 24; ++i) {
        const double t = i * 2 * kPi / 24;
        fillShiny(p, disc(centre + QPointF(18 * std::cos(t), 21 * std::sin(t)), 1.4), QColor(255, 250, 220), QColor(230, 190, 100), QColor(140, 96, 36));
    }
    QPainterPath field;
    field.addEllipse(centre, 14.5, 17.5);
    fillShiny(p, field, QColor(255, 252, 240), kCream, kCreamDeep);
    QPainterPath h = heart(22).translated(centre + QPointF(0, 1));
    fillShiny(p, h, QColor(255, 120, 120), kRed, kRedDeep);
    // the heart's gloss
    QPainterPath gloss;
    gloss.addEllipse(centre + QPointF(-5, -4), 3.2, 2.2);
    p.fillPath(gloss, QColor(255, 255, 255, 170));
    // a small crown-like crest on top
    QPainterPath crest = heart(10);
    crest = QTransform().rotate(180).map(crest).translated(centre + QPointF(0, -24));
    fillShiny(p, crest, QColor(255, 244, 190), QColor(222, 176, 80), QColor(110, 70, 22));
}

void paintCanopy(QPainter &p)
{
    drawWithShadow(p, QPointF(0, 4), 4, QColor(90, 50, 40, 90), [](QPainter &lp) {
        paintRoof(lp);
        paintValance(lp);
        paintMedallion(lp);
        paintFinial(lp);
    });
}

// ---------------------------------------------------------------- hands

struct Finger {
    QPointF root;  // hidden under the back of the hand
    QPointF tip;
    double rootWidth;
    double tipWidth;
    double bend;  // how far the tip dips off the straight line as it curls round
};

const QColor kSkinLight(255, 228, 210);
const QColor kSkin(243, 199, 174);
const QColor kSkinDeep(204, 142, 120);
const QColor kSkinLine(172, 108, 90, 190);

// Red nail with a gloss and three white dots, centred on the origin, its
// length along x.
void paintNail(QPainter &p, double length, double width)
{
    const QRectF nail(-length / 2, -width / 2, length, width);
    QPainterPath shape;
    shape.addRoundedRect(nail, width * 0.45, width * 0.45);
    QLinearGradient g(0, nail.top(), 0, nail.bottom());
    g.setColorAt(0, QColor(246, 90, 98));
    g.setColorAt(0.45, QColor(206, 18, 38));
    g.setColorAt(1, QColor(126, 6, 22));
    p.setPen(QPen(QColor(120, 40, 40, 170), 0.7));
    p.setBrush(g);
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 130));
    p.drawRoundedRect(QRectF(nail.left() + length * 0.18, nail.top() + width * 0.12, length * 0.58, width * 0.16),
                      width * 0.08, width * 0.08);
    p.setBrush(Qt::white);
    const QPointF dots[] = { { 0.28, 0.62 }, { 0.52, 0.38 }, { 0.76, 0.66 } };
    for (const QPointF &d : dots)
        p.drawEllipse(QPointF(nail.left() + length * d.x(), nail.top() + width * d.y()), width * 0.11, width * 0.11);
}

void paintFinger(QPainter &p, const Finger &f)
{
    const QLineF axis(f.root, f.tip);
    const double len = axis.length();
    const double wr = f.rootWidth, wt = f.tipWidth, b = f.bend;
    p.save();
    p.translate(f.tip);
    p.rotate(-axis.angle());
    // the finger lies along +x, its tip at the origin
    QPainterPath shape;
    shape.moveTo(-len, -wr / 2);
    shape.quadTo(-len * 0.45, -wr / 2 + b * 0.1, -wt / 2, b - wt / 2);
    shape.arcTo(QRectF(-wt, b - wt / 2, wt, wt), 90, -180);
    shape.quadTo(-len * 0.45, wr / 2 + b * 0.4, -len, wr / 2);
    shape.closeSubpath();
    QLinearGradient g(0, -wr / 2, 0, wr / 2 + b);
    g.setColorAt(0.0, kSkinDeep);
    g.setColorAt(0.22, kSkinLight);
    g.setColorAt(0.55, kSkin);
    g.setColorAt(1.0, kSkinDeep);
    p.setPen(QPen(kSkinLine, 0.9));
    p.setBrush(g);
    p.drawPath(shape);
    // a warmer, pinker fingertip
    QRadialGradient tipGlow(QPointF(-wt * 0.4, b), wt * 1.2);
    tipGlow.setColorAt(0, QColor(236, 150, 140, 70));
    tipGlow.setColorAt(1, QColor(236, 150, 140, 0));
    p.fillPath(shape, tipGlow);
    // creases over the middle joint
    p.setPen(QPen(QColor(172, 108, 90, 120), 0.8));
    for (double at : { len * 0.5, len * 0.54 }) {
        QPainterPath crease;
        crease.moveTo(-at, -wr * 0.28);
        crease.quadTo(-at - wr * 0.12, b * 0.5, -at, wr * 0.22);
        p.drawPath(crease);
    }
    p.save();
    p.translate(-wt * 0.6, b * 0.85);
    p.rotate(std::atan2(b, len * 0.5) * 180 / kPi);
    paintNail(p, wt * 0.92, wt * 0.66);
    p.restore();
    p.restore();
}

// The left hand: its back towards the picture's edge, the fingers curled
// round the base towards us, the thumb resting on the glass. `drop` lowers
// the whole hand.
void paintHand(QPainter &p, double drop)
{
    p.save();
    p.translate(0, drop);
    const Finger thumb { QPointF(78, 356), QPointF(119, 301), 24, 19, -2 };
    // from the little finger up to the index, so each lies over the one below
    const Finger fingers[] = {
        { QPointF(98, 421), QPointF(147, 425), 21.5, 16.5, 3 },
        { QPointF(101, 398), QPointF(162, 398), 24.5, 19, 3 },
        { QPointF(102, 374), QPointF(167, 371), 25.5, 20, 3 },
        { QPointF(100, 350), QPointF(160, 345), 24.5, 19, 2 },
    };
    const QPointF knuckles[] = { { 110, 422 }, { 114, 398 }, { 116, 374 }, { 115, 350 } };
    const QPointF valleys[] = { { 107, 410 }, { 110, 386 }, { 111, 362 }, { 111, 338 } };

    paintFinger(p, thumb);
    for (const Finger &f : fingers)
        paintFinger(p, f);

    // the back of the hand over the fingers' roots, with a bump per knuckle,
    // running out into the wrist at the bottom left
    QPainterPath back;
    back.moveTo(valleys[3]);
    back.cubicTo(98, 326, 74, 330, 60, 346);
    back.cubicTo(38, 372, 24, 430, 6, 530);
    back.lineTo(98, 530);
    back.cubicTo(100, 478, 104, 450, 109, 434);
    for (int i = 0; i < 4; ++i)
        back.quadTo(knuckles[i] + QPointF(6, 0), valleys[i]);
    back.closeSubpath();
    QRadialGradient g(QPointF(84, 372), 100);
    g.setColorAt(0, kSkinLight);
    g.setColorAt(0.55, kSkin);
    g.setColorAt(1, kSkinDeep);
    p.setPen(QPen(kSkinLine, 0.9));
    p.setBrush(g);
    p.drawPath(back);
    // light catching the knuckles
    p.setPen(Qt::NoPen);
    for (const QPointF &k : knuckles) {
        QRadialGradient shine(k + QPointF(-4, -2), 9);
        shine.setColorAt(0, QColor(255, 240, 228, 150));
        shine.setColorAt(1, QColor(255, 240, 228, 0));
        p.setBrush(shine);
        p.drawEllipse(k + QPointF(-4, -2), 9, 9);
    }
    p.restore();
}

void paintHands(QPainter &p)
{
    drawWithShadow(p, QPointF(3, 5), 5, QColor(90, 45, 35, 120), [](QPainter &lp) {
        paintHand(lp, 0);
        // the right hand mirrors the left, held a little lower
        lp.translate(2 * kAxisX, 0);
        lp.scale(-1, 1);
        paintHand(lp, 8);
    });
}

// ---------------------------------------------------------------- finish

// Takes the hard edge off the line work, as a camera lens would.
void soften(QImage &img)
{
    const QImage soft = blurred(img, 1).convertToFormat(QImage::Format_RGB32);
    constexpr int keep = 150;  // of 256: the share of the sharp picture
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        const QRgb *blur = reinterpret_cast<const QRgb *>(soft.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            auto blend = [](int a, int b) { return (a * keep + b * (256 - keep)) >> 8; };
            row[x] = qRgb(blend(qRed(row[x]), qRed(blur[x])), blend(qGreen(row[x]), qGreen(blur[x])),
                          blend(qBlue(row[x]), qBlue(blur[x])));
        }
    }
}

// A little film grain, from a fixed hash so every run is the same.
void addGrain(QImage &img)
{
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
            h = (h ^ (h >> 13)) * 1274126177u;
            const QRgb c = row[x];
            // Pure white stays pure white: the edges must match the board.
            if (qRed(c) >= 254 && qGreen(c) >= 254 && qBlue(c) >= 254)
                continue;
            const int n = int((h >> 24) % 5) - 2;
            row[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                          std::clamp(qBlue(c) + n, 0, 255));
        }
    }
}

// Fades towards white near the corners, reaching pure white at them, so the
// picture melts into the white window.
void fadeCorners(QImage &img)
{
    const double cx = kWidth / 2.0, cy = kHeight / 2.0;
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const double dx = (x + 0.5 - cx) / cx, dy = (y + 0.5 - cy) / cy;
            const double d = std::hypot(dx, dy);
            const double t = smoothstep(1.1, 1.34, d);
            const QRgb c = row[x];
            auto toWhite = [t](int v) { return int(std::lround(v + (255 - v) * t)); };
            row[x] = qRgb(toWhite(qRed(c)), toWhite(qGreen(c)), toWhite(qBlue(c)));
        }
    }
}

} // namespace

QImage drawSnowGlobe()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    beginSmooth(p);
    paintHaze(p);
    paintGlassInterior(p);
    paintGlassSurface(p);
    paintBase(p);
    paintCanopy(p);
    paintHands(p);
    p.end();

    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    soften(opaque);
    addGrain(opaque);
    fadeCorners(opaque);
    return opaque;
}

} // namespace artwork
