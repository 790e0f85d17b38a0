// SPDX-License-Identifier: MIT
// The snow globe's materials and ornaments: gold, gilt line work, glossy
// enamel, the sagging bands of a round pedestal, scrolls and small shapes.
#include "globeparts.h"
#include "paint.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace artwork::globe {
namespace {

// Shared by goldAcross and goldDown: dark at both ends, brightest at 0.36, so the sheen sits just
// before the middle, on the same side as the light in shadeRound.
QGradientStops goldStops()
{
    return { { 0.00, QColor(104, 66, 22) },  { 0.18, QColor(190, 138, 52) }, { 0.36, QColor(255, 231, 156) },
             { 0.50, QColor(232, 188, 92) }, { 0.74, QColor(170, 118, 40) }, { 1.00, QColor(96, 60, 20) } };
}

// A spiral curl, listed from its centre outwards and ending at `outerAngle`
// (radians, y down); dir +1 means the angle grows towards the outer end.
std::vector<QPointF> spiral(QPointF centre, double r, double outerAngle, double turns, int dir)
{
    // With 40 steps the curl has 41 points. At t = 0 the radius is 0.12 r, turned turns full
    // circles back from outerAngle; at t = 1 it is r at exactly outerAngle. For example,
    // outerAngle π/2 (y down) ends the curl straight below its centre.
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

} // namespace

QBrush goldAcross(double x0, double x1)
{
    // The gradient converts to a brush. Outside x0..x1 it pads with the end colours, so fills
    // wider than the span stay dark at the sides.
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

void shadeRound(QPainter &p, const QPainterPath &shape, double x0, double x1, int strength)
{
    // Alphas scale with strength; the right edge gets an extra 30. For example, strength 80 gives
    // 80, 26, a white 40, 0, 26 and 110.
    QLinearGradient g(x0, 0, x1, 0);
    g.setColorAt(0.00, QColor(70, 40, 20, strength));
    g.setColorAt(0.16, QColor(70, 40, 20, strength / 3));
    g.setColorAt(0.36, QColor(255, 255, 255, strength / 2));
    g.setColorAt(0.55, QColor(255, 255, 255, 0));
    g.setColorAt(0.82, QColor(70, 40, 20, strength / 3));
    g.setColorAt(1.00, QColor(70, 40, 20, strength + 30));
    p.fillPath(shape, g);
}

QPainterPath band(double y0, double halfTop, double y1, double halfBottom, double sag)
{
    QPainterPath path;
    path.moveTo(kAxisX - halfTop, y0);
    // A quadratic's middle lies halfway to its control point, so putting the control at 2·sag
    // below the rim makes the front edge dip exactly sag at the axis.
    path.quadTo(kAxisX, y0 + 2 * sag, kAxisX + halfTop, y0);
    path.lineTo(kAxisX + halfBottom, y1);
    path.quadTo(kAxisX, y1 + 2 * sag, kAxisX - halfBottom, y1);
    path.closeSubpath();
    return path;
}

OnRound onRound(double a, double half, double y, double sag)
{
    // A point at horizontal offset u = half·sin a on band's curve sits sag·(1 − (u/half)²) =
    // sag·cos²a below the rim, so ornaments land on the edge. For example, a = 1.05 gives cos ≈
    // 0.50: x is about 0.87·half from the axis, the drop is 0.25·sag, and the squeeze is 0.5.
    const double c = std::cos(a);
    return { QPointF(kAxisX + half * std::sin(a), y + sag * c * c), c };
}

void paintSqueezed(QPainter &p, QPointF at, double squeeze, const std::function<void()> &paint)
{
    p.save();
    p.translate(at);
    p.scale(squeeze, 1);
    paint();
    p.restore();
}

QPainterPath scrollS(double width, double height)
{
    // The curl centres are inset by r, so each outer turn reaches x = ±width/2.
    const double r = height * 0.42;
    const QPointF left(-width / 2 + r, 0), right(width / 2 - r, 0);
    QPainterPath path;
    const auto a = spiral(left, r, kPi / 2, 1.1, -1);
    path.moveTo(a.front());
    for (const QPointF &pt : a)
        path.lineTo(pt);
    // Ends above the right centre (−π/2 with y down). It is reversed so the path runs in from that
    // outer end to the centre after the joining curve.
    auto b = spiral(right, r, -kPi / 2, 1.1, -1);
    std::reverse(b.begin(), b.end());
    path.cubicTo(left + QPointF(r * 1.6, r), right - QPointF(r * 1.6, r), b.front());
    for (const QPointF &pt : b)
        path.lineTo(pt);
    return path;
}

QPainterPath scrollC(double size)
{
    // For example, size 20 gives r = 6, and the tail ends at (20, −11).
    const double r = size * 0.3;
    QPainterPath path;
    const auto a = spiral(QPointF(0, 0), r, kPi / 2, 1.2, -1);
    path.moveTo(a.front());
    for (const QPointF &pt : a)
        path.lineTo(pt);
    path.cubicTo(QPointF(r * 1.6, r), QPointF(size * 0.9, r * 0.2), QPointF(size, -size * 0.55));
    return path;
}

void strokeGilt(QPainter &p, const QPainterPath &path, double width)
{
    // The pen is left as the thin highlight and the brush is cleared, so later drawing must set
    // its own.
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
    // For example, diamond(12, 17) has its centre at about (−1.8, −3.4) and radius 13.6.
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
    // Four cubics run from the bottom point at 0.95 s through the two lobes and the notch at −0.5
    // s, and back to the start.
    path.moveTo(0, s * 0.95);
    path.cubicTo(-s * 0.55, s * 0.45, -s * 1.05, s * 0.05, -s * 0.95, -s * 0.45);
    path.cubicTo(-s * 0.85, -s * 0.95, -s * 0.2, -s * 1.0, 0, -s * 0.5);
    path.cubicTo(s * 0.2, -s * 1.0, s * 0.85, -s * 0.95, s * 0.95, -s * 0.45);
    path.cubicTo(s * 1.05, s * 0.05, s * 0.55, s * 0.45, 0, s * 0.95);
    return path;
}

} // namespace artwork::globe
