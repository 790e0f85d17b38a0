// SPDX-License-Identifier: MIT
// The two hands holding the snow globe: fingers curled round the base
// towards us, thumbs on the glass, red nails with white dots.
#include "globeparts.h"
#include "paint.h"

#include <QLineF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace artwork::globe {
namespace {

struct Finger {
    QPointF root; // hidden under the back of the hand
    QPointF tip;
    double rootWidth;
    double tipWidth;
    double bend; // how far the tip dips off the straight line as it curls round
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

// Skin, with a fine darker outline.
void paintSkin(QPainter &p, const QPainterPath &shape, const QBrush &shading)
{
    p.setPen(QPen(kSkinLine, 0.9));
    p.setBrush(shading);
    p.drawPath(shape);
}

// The finger's outline, lying along +x with its tip at the origin.
QPainterPath fingerShape(const Finger &f, double len)
{
    const double wr = f.rootWidth, wt = f.tipWidth, b = f.bend;
    QPainterPath shape;
    shape.moveTo(-len, -wr / 2);
    shape.quadTo(-len * 0.45, -wr / 2 + b * 0.1, -wt / 2, b - wt / 2);
    shape.arcTo(QRectF(-wt, b - wt / 2, wt, wt), 90, -180);
    shape.quadTo(-len * 0.45, wr / 2 + b * 0.4, -len, wr / 2);
    shape.closeSubpath();
    return shape;
}

void paintFinger(QPainter &p, const Finger &f)
{
    const QLineF axis(f.root, f.tip);
    const double len = axis.length();
    const double wr = f.rootWidth, wt = f.tipWidth, b = f.bend;
    p.save();
    p.translate(f.tip);
    p.rotate(-axis.angle());
    const QPainterPath shape = fingerShape(f, len);
    QLinearGradient g(0, -wr / 2, 0, wr / 2 + b);
    g.setColorAt(0.0, kSkinDeep);
    g.setColorAt(0.22, kSkinLight);
    g.setColorAt(0.55, kSkin);
    g.setColorAt(1.0, kSkinDeep);
    paintSkin(p, shape, g);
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

// The left hand's knuckles, from the little finger up to the index, and the
// valleys above each.
constexpr QPointF kKnuckles[] = { { 110, 422 }, { 114, 398 }, { 116, 374 }, { 115, 350 } };
constexpr QPointF kValleys[] = { { 107, 410 }, { 110, 386 }, { 111, 362 }, { 111, 338 } };

// The back of the hand over the fingers' roots, with a bump per knuckle,
// running out into the wrist at the bottom left; light catches the knuckles.
void paintBackOfHand(QPainter &p)
{
    QPainterPath back;
    back.moveTo(kValleys[3]);
    back.cubicTo(98, 326, 74, 330, 60, 346);
    back.cubicTo(38, 372, 24, 430, 6, 530);
    back.lineTo(98, 530);
    back.cubicTo(100, 478, 104, 450, 109, 434);
    for (int i = 0; i < 4; ++i)
        back.quadTo(kKnuckles[i] + QPointF(6, 0), kValleys[i]);
    back.closeSubpath();
    QRadialGradient g(QPointF(84, 372), 100);
    g.setColorAt(0, kSkinLight);
    g.setColorAt(0.55, kSkin);
    g.setColorAt(1, kSkinDeep);
    paintSkin(p, back, g);
    p.setPen(Qt::NoPen);
    for (const QPointF &k : kKnuckles) {
        QRadialGradient shine(k + QPointF(-4, -2), 9);
        shine.setColorAt(0, QColor(255, 240, 228, 150));
        shine.setColorAt(1, QColor(255, 240, 228, 0));
        p.setBrush(shine);
        p.drawEllipse(k + QPointF(-4, -2), 9, 9);
    }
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
    paintFinger(p, thumb);
    for (const Finger &f : fingers)
        paintFinger(p, f);
    paintBackOfHand(p);
    p.restore();
}

} // namespace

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

} // namespace artwork::globe
