// SPDX-License-Identifier: MIT
// The carousel inside the snow globe: a snowy turning floor, a cream column
// with red diamonds, and two prancing horses on twisted gilt poles.
#include "globeparts.h"
#include "paint.h"

#include <QLineF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace artwork::globe {
namespace {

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
            paintSqueezed(p, at.at, std::max(0.15, at.squeeze),
                          [&] { fillShiny(p, diamond(12, 17), QColor(245, 90, 96), kRed, kRedDeep); });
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

// ---------------------------------------------------------------- horse

// The horse's parts are drawn in its own frame: facing right (+x), the
// origin where its pole passes through the saddle, about 130 x 115 units.

const QColor kHorseOutline(150, 138, 140);

enum class Side { Far, Near };

// A path from its first point through quadratic curves, each given by its
// control point and its end.
QPainterPath quadPath(std::initializer_list<QPointF> points)
{
    auto it = points.begin();
    QPainterPath path(*it++);
    for (; it != points.end(); it += 2)
        path.quadTo(it[0], it[1]);
    return path;
}

// A leg: one thick outlined stroke, ending in a small gilt hoof. The far legs
// are greyed by the body's shadow.
void paintLeg(QPainter &p, const QPainterPath &path, double width, Side side)
{
    const QColor hide = side == Side::Far ? QColor(214, 208, 210) : QColor(252, 250, 248);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kHorseOutline, width + 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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
}

void paintTail(QPainter &p, const QColor &mane)
{
    QPainterPath tail;
    tail.moveTo(-44, -6);
    tail.cubicTo(-64, -8, -70, 14, -62, 36);
    tail.cubicTo(-60, 42, -52, 44, -55, 32);
    tail.cubicTo(-58, 18, -54, 6, -44, 4);
    tail.closeSubpath();
    fillShiny(p, tail, mix(mane, Qt::white, 0.35), mane, mix(mane, Qt::black, 0.35));
}

// Body, neck and head in one outline, shaded under the belly and the jaw.
void paintBody(QPainter &p)
{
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
    p.setPen(QPen(kHorseOutline, 1.2));
    p.setBrush(hide);
    p.drawPath(body);
    QLinearGradient belly(0, -2, 0, 22);
    belly.setColorAt(0, QColor(120, 100, 110, 0));
    belly.setColorAt(1, QColor(120, 100, 110, 90));
    p.fillPath(body, belly);
}

// Locks falling from the crest, and a forelock.
void paintMane(QPainter &p, const QColor &mane)
{
    const QColor light = mix(mane, Qt::white, 0.4);
    const QColor deep = mix(mane, Qt::black, 0.35);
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
    fillShiny(p, manePath, light, mane, deep);
    QPainterPath forelock;
    forelock.moveTo(41, -55);
    forelock.quadTo(50, -56, 52, -46);
    forelock.quadTo(47, -50, 42, -50);
    forelock.closeSubpath();
    fillShiny(p, forelock, light, mane, deep);
}

// The ear, the mane over it, and the eye and nostril.
void paintHead(QPainter &p, const QColor &mane)
{
    QPainterPath ear;
    ear.moveTo(37, -51);
    ear.quadTo(34, -62, 37, -66);
    ear.quadTo(43, -60, 44, -53);
    ear.closeSubpath();
    p.setPen(QPen(kHorseOutline, 1));
    p.setBrush(QColor(240, 236, 236));
    p.drawPath(ear);
    paintMane(p, mane);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 30, 24));
    p.drawEllipse(QPointF(50, -42), 2.6, 2.1);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(49.3, -42.8), 0.8, 0.8);
    p.setBrush(QColor(120, 90, 90));
    p.drawEllipse(QPointF(61.5, -29), 1.4, 1.1);
}

// The gilt bridle and reins, and the breast collar with a red jewel.
void paintBridle(QPainter &p)
{
    QPainterPath bridle;
    bridle.moveTo(44, -52);
    bridle.lineTo(53, -30);
    bridle.moveTo(57, -38);
    bridle.quadTo(54, -32, 56, -25);
    bridle.moveTo(54, -29);
    bridle.cubicTo(40, -20, 20, -22, 8, -15);
    strokeGilt(p, bridle, 1.6);

    QPainterPath collar;
    collar.moveTo(10, -12);
    collar.cubicTo(22, -6, 30, 2, 36, 4);
    strokeGilt(p, collar, 2.6);
    fillShiny(p, disc(QPointF(27, -1), 2.6), QColor(255, 120, 120), kRed, kRedDeep);
}

// The saddle cloth, red with a gold hem, and the saddle on it.
void paintSaddle(QPainter &p)
{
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

// A prancing carousel horse with a mane, tail and saddle of its own colour.
void paintHorse(QPainter &p, const QColor &mane)
{
    // the far-side legs first, the near ones over the tail
    paintLeg(p, quadPath({ { 18, 6 }, { 32, 14 }, { 40, 24 }, { 42, 32 }, { 32, 40 } }), 7.5, Side::Far);
    paintLeg(p, quadPath({ { -28, 10 }, { -30, 30 }, { -22, 48 } }), 8, Side::Far);
    paintTail(p, mane);
    paintLeg(p, quadPath({ { -36, 8 }, { -48, 26 }, { -44, 34 }, { -42, 42 }, { -38, 52 } }), 9, Side::Near);
    paintLeg(p, quadPath({ { 26, 6 }, { 40, 10 }, { 46, 18 }, { 48, 26 }, { 40, 34 } }), 8.5, Side::Near);
    paintBody(p);
    paintHead(p, mane);
    paintBridle(p);
    paintSaddle(p);
}

// A soft shadow on the snow below a horse.
void paintShadowOnSnow(QPainter &p, double x)
{
    QRadialGradient shadow(QPointF(x, 306), 50);
    shadow.setColorAt(0, QColor(120, 90, 110, 70));
    shadow.setColorAt(1, QColor(120, 90, 110, 0));
    p.save();
    p.translate(x, 306);
    p.scale(1, 0.16);
    p.translate(-x, -306);
    p.fillRect(QRectF(x - 50, 256, 100, 100), shadow);
    p.restore();
}

} // namespace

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
        paintShadowOnSnow(p, m.x);
        p.save();
        p.translate(m.x, m.y);
        p.scale(m.facingRight ? 0.92 : -0.92, 0.92);
        paintHorse(p, m.mane);
        p.restore();
    }
}

} // namespace artwork::globe
