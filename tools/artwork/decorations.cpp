// SPDX-License-Identifier: MIT
// The decorations around the board: the fir branch at the top left (whose
// needles carry the blinking lights), the fir branch at the top right and the
// pair of golden bells. All three are drawn on transparency; the GIF writer
// keeps what is at least half opaque and mattes it onto white.
#include "artwork.h"
#include "paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <vector>

namespace artwork {
namespace {

// ---------------------------------------------------------------- basics

// A fixed-seed generator, so every run writes identical files. mt19937's
// output is fixed by the standard; the scaling to a range is done here
// rather than by a library distribution, whose results may differ.
class Rng {
public:
    explicit Rng(uint32_t seed) : engine_(seed) {}
    double operator()(double lo, double hi) { return lo + (hi - lo) * (engine_() / 4294967296.0); }

private:
    std::mt19937 engine_;
};

// Screen angles in degrees: 0 points right, 90 points down.
QPointF polar(double length, double degrees)
{
    const double r = qDegreesToRadians(degrees);
    return { length * std::cos(r), length * std::sin(r) };
}

QPointF unit(QPointF v)
{
    const double n = std::hypot(v.x(), v.y());
    return n > 0 ? v / n : QPointF(1, 0);
}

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
    const QPolygonF blade{ root + side * (width / 2), root + dir * (length * 0.55) + side * (width * 0.4),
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
            drawNeedle(p, end, heading + rng(-40, 40), twig.needle * rng(0.35, 0.6), 1.8,
                       back ? c.deep : c.mid, back ? c.mid : c.tip);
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

// ---------------------------------------------------------------- baubles

struct Metal {
    QColor shadow, body, shine;
};

// Returns the top of the hanging loop, where the thread or ribbon is tied.
QPointF baubleHook(QPointF centre, double r) { return centre - QPointF(0, r * 1.32); }

// The ball itself, lit from the upper left, with light bounced back from
// the surroundings as a soft glow just inside the lower right rim, fading
// out before the edge.
void drawGlassBall(QPainter &p, QPointF centre, double r, const Metal &glass)
{
    QRadialGradient body(centre, r * 1.05, centre + QPointF(-r * 0.38, -r * 0.42));
    body.setColorAt(0, mix(glass.body, glass.shine, 0.55));
    body.setColorAt(0.35, glass.body);
    body.setColorAt(0.8, glass.shadow);
    body.setColorAt(1, glass.shadow.darker(140));
    p.setBrush(body);
    p.drawEllipse(centre, r, r);

    QRadialGradient rimLight(centre + QPointF(-r * 0.18, -r * 0.2), r * 1.2);
    rimLight.setColorAt(0.72, withAlpha(glass.shine, 0));
    rimLight.setColorAt(0.9, withAlpha(mix(glass.body, glass.shine, 0.45), 0.7));
    rimLight.setColorAt(1, withAlpha(glass.shine, 0));
    p.setBrush(rimLight);
    p.drawEllipse(centre, r * 0.985, r * 0.985);
}

// The window reflected: a soft oval and a sharp spot, and a faint second
// reflection lower down, as on real glass.
void drawReflections(QPainter &p, QPointF centre, double r, const Metal &glass)
{
    p.save();
    p.translate(centre + QPointF(-r * 0.4, -r * 0.42));
    p.rotate(-40);
    QRadialGradient spec(QPointF(0, 0), r * 0.34);
    spec.setColorAt(0, QColor(255, 255, 255, 235));
    spec.setColorAt(0.5, QColor(255, 255, 255, 120));
    spec.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(spec);
    p.drawEllipse(QPointF(0, 0), r * 0.34, r * 0.2);
    p.setBrush(QColor(255, 255, 255, 245));
    p.drawEllipse(QPointF(-r * 0.02, 0), r * 0.11, r * 0.06);
    p.restore();
    QRadialGradient low(centre + QPointF(r * 0.32, r * 0.5), r * 0.22);
    low.setColorAt(0, withAlpha(glass.shine, 0.55));
    low.setColorAt(1, withAlpha(glass.shine, 0));
    p.setBrush(low);
    p.drawEllipse(centre + QPointF(r * 0.32, r * 0.5), r * 0.22, r * 0.14);
}

// The cap: a ridged metal collar over the neck of the ball, and its wire loop.
void drawCap(QPainter &p, QPointF centre, double r, const Metal &cap)
{
    const double capW = r * 0.44, capH = r * 0.22;
    const QRectF collar(centre.x() - capW / 2, centre.y() - r - capH * 0.55, capW, capH);
    QLinearGradient metal(collar.topLeft(), collar.topRight());
    metal.setColorAt(0, cap.shadow);
    metal.setColorAt(0.3, cap.shine);
    metal.setColorAt(0.55, cap.body);
    metal.setColorAt(1, cap.shadow);
    p.setBrush(metal);
    p.drawRoundedRect(collar, capW * 0.12, capW * 0.12);
    p.setPen(QPen(withAlpha(cap.shadow.darker(130), 0.7), std::max(0.6, r * 0.02)));
    for (int k = 1; k < 6; ++k) {
        const double x = collar.left() + collar.width() * k / 6.0;
        p.drawLine(QPointF(x, collar.top() + 1), QPointF(x, collar.bottom() - 0.5));
    }
    // The wire loop.
    p.setPen(QPen(cap.body, std::max(1.2, r * 0.045)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(centre.x(), collar.top() - r * 0.06), r * 0.07, r * 0.09);
    p.setPen(Qt::NoPen);
}

// A glossy glass ball lit from the upper left, with a reflected rim light
// at the lower right and a small metal cap with its wire loop.
void drawBauble(QPainter &p, QPointF centre, double r, const Metal &glass, const Metal &cap)
{
    drawGlassBall(p, centre, r, glass);
    drawReflections(p, centre, r, glass);
    drawCap(p, centre, r, cap);
}

// A thin thread, pale with a darker edge so it still reads against white.
void drawThread(QPainter &p, QPointF from, QPointF to, double sway)
{
    QPainterPath path(from);
    const QPointF mid = (from + to) / 2 + QPointF(sway, 0);
    path.quadTo(mid, to);
    p.strokePath(path, QPen(QColor(170, 170, 180), 2.0));
    p.strokePath(path.translated(-0.4, 0), QPen(QColor(255, 255, 255), 1.0));
}

// ---------------------------------------------------------------- ribbons

struct RibbonColours {
    QColor dark, body, sheen, edge;
};

// A ribbon laid along a centre line. twist(t) in -1..1 gives its apparent
// width along the way (the ribbon turning edge-on where it nears zero); the
// face is shaded across its width like satin, brightest where it faces us.
void drawRibbon(QPainter &p, const QPainterPath &centre, double width, const RibbonColours &c,
                const std::function<double(double)> &twist)
{
    const int n = std::max(8, int(centre.length() / 1.5));
    std::vector<QPointF> left(n + 1), right(n + 1), mid(n + 1);
    std::vector<double> face(n + 1);
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const QPointF at = centre.pointAtPercent(t);
        const QPointF dir = polar(1, -centre.angleAtPercent(t));
        const QPointF normal(-dir.y(), dir.x());
        const double w = width / 2 * twist(t);
        left[i] = at + normal * w;
        right[i] = at - normal * w;
        mid[i] = at;
        face[i] = std::abs(twist(t));
    }
    for (int i = 0; i < n; ++i) {
        // Each strip overlaps its neighbours a little so no seams show.
        const QPointF along = unit(mid[i + 1] - mid[i]) * 0.7;
        const QPolygonF strip{ left[i] - along, left[i + 1] + along, right[i + 1] + along, right[i] - along };
        QLinearGradient across((left[i] + left[i + 1]) / 2, (right[i] + right[i + 1]) / 2);
        const double f = (face[i] + face[i + 1]) / 2;
        const QColor lit = mix(c.dark, c.body, 0.25 + 0.75 * f);
        const QColor sheen = mix(c.body, c.sheen, f * f);
        across.setColorAt(0, mix(c.dark, lit, 0.5));
        across.setColorAt(0.3, sheen);
        across.setColorAt(0.55, lit);
        across.setColorAt(1, mix(c.dark, lit, 0.35));
        p.setBrush(across);
        p.drawPolygon(strip);
    }
    if (c.edge.isValid()) {
        const double edgeWidth = std::max(1.3, width * 0.09);
        for (const auto *edge : { &left, &right }) {
            QPolygonF line;
            for (const QPointF &pt : *edge)
                line << pt;
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(c.edge.darker(135), edgeWidth + 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(line);
            p.setPen(QPen(c.edge, edgeWidth * 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(line);
        }
        p.setPen(Qt::NoPen);
    }
}

// Red satin with gold edges, for the bows.
const RibbonColours redSatin{ QColor(105, 0, 12), QColor(200, 18, 32), QColor(255, 130, 130), QColor(232, 182, 62) };

double flat(double) { return 1.0; }

// One loop of a bow: out from the knot to one side (side = -1 or 1) and back,
// its inside showing the darker back of the ribbon.
void drawBowLoop(QPainter &p, QPointF knot, double side, double size, double lift, double width,
                 const RibbonColours &c)
{
    QPainterPath loop(knot);
    loop.cubicTo(knot + QPointF(side * size * 0.35, -size * (0.55 + lift)),
                 knot + QPointF(side * size * 1.05, -size * (0.5 + lift)), knot + QPointF(side * size, -size * lift * 0.3));
    loop.cubicTo(knot + QPointF(side * size * 0.95, size * 0.35), knot + QPointF(side * size * 0.4, size * 0.3), knot);
    p.setBrush(c.dark.darker(130));
    p.drawPath(loop);
    drawRibbon(p, loop, width, c, [](double t) { return 0.55 + 0.45 * std::sin(kPi * t); });
}

// The knot in the middle of a bow: a short wrapped band with a crease.
void drawBowKnot(QPainter &p, QPointF centre, double size, const RibbonColours &c)
{
    const QRectF band(centre.x() - size * 0.45, centre.y() - size * 0.5, size * 0.9, size);
    QLinearGradient g(band.topLeft(), band.bottomRight());
    g.setColorAt(0, c.sheen);
    g.setColorAt(0.4, c.body);
    g.setColorAt(1, c.dark);
    p.setBrush(g);
    p.setPen(QPen(c.edge, std::max(1.3, size * 0.09)));
    p.drawRoundedRect(band, size * 0.3, size * 0.3);
    p.setPen(QPen(withAlpha(c.dark, 0.6), std::max(0.8, size * 0.05), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(-size * 0.2, -size * 0.3), centre + QPointF(-size * 0.1, size * 0.3));
    p.setPen(Qt::NoPen);
}

// ---------------------------------------------------------------- holly

// A holly leaf from its stalk along a heading: spiny edges between concave
// scallops, folded along the midrib (one half lit, one in shade), glossy.
void drawHollyLeaf(QPainter &p, QPointF stalk, double degrees, double length, double width)
{
    p.save();
    p.translate(stalk);
    p.rotate(degrees);
    const double half = width / 2;
    const double spikes[] = { 0.2, 0.43, 0.66, 0.86 };
    auto halfWidth = [&](double x) { return half * std::pow(std::sin(kPi * clamp01(x)), 0.7); };

    QPainterPath leaf(QPointF(0, 0));
    for (int edge : { -1, 1 }) {
        double prev = 0;
        const int count = int(std::size(spikes));
        for (int k = 0; k < count; ++k) {
            const int index = edge < 0 ? k : count - 1 - k;
            const double x = spikes[index];
            const double from = edge < 0 ? prev : (k == 0 ? 1.0 : spikes[index + 1]);
            const double midX = (from + x) / 2;
            const QPointF spike(length * x + edge * 2.5, edge * (halfWidth(x) * 1.18 + 1.5));
            leaf.quadTo(QPointF(length * midX, edge * halfWidth(midX) * 0.55), spike);
            prev = x;
        }
        if (edge < 0) {
            leaf.quadTo(QPointF(length * 0.95, -halfWidth(0.95) * 0.5), QPointF(length * 1.04, 0));
        } else {
            leaf.quadTo(QPointF(length * 0.1, halfWidth(0.1) * 0.5), QPointF(0, 0));
        }
    }
    QLinearGradient fold(QPointF(0, -half), QPointF(0, half));
    fold.setColorAt(0, QColor(30, 95, 45));
    fold.setColorAt(0.48, QColor(45, 120, 55));
    fold.setColorAt(0.52, QColor(12, 60, 28));
    fold.setColorAt(1, QColor(8, 45, 20));
    p.setBrush(fold);
    p.setPen(QPen(QColor(6, 35, 15), 0.9));
    p.drawPath(leaf);
    p.setPen(Qt::NoPen);

    // Gloss along the lit half, then the midrib.
    QPainterPath gloss(QPointF(length * 0.12, -half * 0.25));
    gloss.quadTo(QPointF(length * 0.5, -half * 0.75), QPointF(length * 0.85, -half * 0.2));
    p.strokePath(gloss, QPen(QColor(190, 230, 190, 110), width * 0.12, Qt::SolidLine, Qt::RoundCap));
    p.strokePath(gloss, QPen(QColor(235, 255, 235, 150), width * 0.04, Qt::SolidLine, Qt::RoundCap));
    p.setPen(QPen(QColor(150, 190, 100), std::max(1.0, width * 0.045), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-length * 0.08, 0), QPointF(length * 0.92, 0));
    p.setPen(Qt::NoPen);
    p.restore();
}

void drawBerry(QPainter &p, QPointF at, double r)
{
    QRadialGradient g(at, r, at + QPointF(-r * 0.35, -r * 0.4));
    g.setColorAt(0, QColor(255, 120, 110));
    g.setColorAt(0.35, QColor(220, 25, 30));
    g.setColorAt(1, QColor(110, 0, 8));
    p.setBrush(g);
    p.drawEllipse(at, r, r);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(at + QPointF(-r * 0.35, -r * 0.38), r * 0.22, r * 0.16);
    p.setBrush(QColor(50, 10, 5));
    p.drawEllipse(at + QPointF(r * 0.3, r * 0.35), r * 0.1, r * 0.1);
}

// ---------------------------------------------------------------- bells

const Metal bellGold{ QColor(110, 70, 10), QColor(220, 165, 45), QColor(255, 246, 200) };

// A bell's measures in its own frame, hanging from its crown at the origin:
// its height, and its mouth, an ellipse open by `mouthOpen` of the height.
struct Bell {
    double h, lipY, rx, ry;

    Bell(double height, double mouthOpen)
        : h(height), lipY(height * 0.93), rx(height * 0.55), ry(height * mouthOpen)
    {
    }
    QRectF mouth() const { return QRectF(-rx, lipY - ry, 2 * rx, 2 * ry); }
};

QPainterPath bellBody(const Bell &b)
{
    const double h = b.h;
    QPainterPath body(QPointF(-h * 0.2, h * 0.1));
    body.cubicTo(QPointF(-h * 0.18, -h * 0.04), QPointF(h * 0.18, -h * 0.04), QPointF(h * 0.2, h * 0.1));
    body.cubicTo(QPointF(h * 0.29, h * 0.2), QPointF(h * 0.26, h * 0.42), QPointF(h * 0.31, h * 0.58));
    body.cubicTo(QPointF(h * 0.36, h * 0.76), QPointF(h * 0.47, h * 0.86), QPointF(b.rx, b.lipY));
    body.arcTo(b.mouth(), 0, -180);
    body.cubicTo(QPointF(-h * 0.47, h * 0.86), QPointF(-h * 0.36, h * 0.76), QPointF(-h * 0.31, h * 0.58));
    body.cubicTo(QPointF(-h * 0.26, h * 0.42), QPointF(-h * 0.29, h * 0.2), QPointF(-h * 0.2, h * 0.1));
    return body;
}

// Polished gold across the body; the shoulder in shade and the lower body
// taking a warm reflected glow.
void drawBellBody(QPainter &p, const QPainterPath &body, const Bell &b)
{
    QLinearGradient across(QPointF(-b.rx, 0), QPointF(b.rx, 0));
    across.setColorAt(0, bellGold.shadow);
    across.setColorAt(0.2, QColor(200, 145, 35));
    across.setColorAt(0.33, QColor(255, 220, 110));
    across.setColorAt(0.39, bellGold.shine);
    across.setColorAt(0.46, QColor(250, 205, 80));
    across.setColorAt(0.7, QColor(190, 130, 25));
    across.setColorAt(0.88, bellGold.shadow);
    across.setColorAt(1, QColor(150, 100, 20));
    p.setBrush(across);
    p.drawPath(body);
    QLinearGradient down(QPointF(0, -b.h * 0.05), QPointF(0, b.lipY + b.ry));
    down.setColorAt(0, QColor(90, 50, 0, 110));
    down.setColorAt(0.25, QColor(90, 50, 0, 0));
    down.setColorAt(0.8, QColor(255, 200, 80, 0));
    down.setColorAt(1, QColor(255, 210, 90, 70));
    p.setBrush(down);
    p.drawPath(body);
}

// Two raised bands round the waist, curved like the mouth; high enough
// that the open mouth, seen from below, does not hide them.
void drawWaistBands(QPainter &p, const QPainterPath &body, const Bell &b)
{
    const double h = b.h;
    p.save();
    p.setClipPath(body);
    p.setBrush(Qt::NoBrush);
    for (double y : { h * 0.44, h * 0.51 }) {
        // The body's width at this height, so the band meets its sides.
        QPainterPath slice;
        slice.addRect(QRectF(-h, y - 0.5, 2 * h, 1));
        const double w = body.intersected(slice).boundingRect().width() / 2;
        const double bry = b.ry * w / b.rx;
        const QRectF band(-w, y - bry, 2 * w, 2 * bry);
        p.setPen(QPen(QColor(120, 75, 10, 210), h * 0.016));
        p.drawArc(band, 0, -180 * 16);
        p.setPen(QPen(QColor(255, 238, 160, 190), h * 0.009));
        p.drawArc(band.translated(0, h * 0.013), 0, -180 * 16);
    }
    p.restore();
    p.setPen(Qt::NoPen);
}

// The mouth: a bright lip around the dark inside.
void drawMouth(QPainter &p, const Bell &b)
{
    const QRectF lip = b.mouth();
    QLinearGradient lipShade(lip.topLeft(), lip.bottomRight());
    lipShade.setColorAt(0, QColor(255, 235, 150));
    lipShade.setColorAt(0.5, QColor(215, 155, 40));
    lipShade.setColorAt(1, QColor(130, 80, 10));
    p.setBrush(lipShade);
    p.drawEllipse(lip);
    const QRectF inside = lip.adjusted(b.rx * 0.08, b.ry * 0.14, -b.rx * 0.08, -b.ry * 0.1);
    QRadialGradient dark(inside.center() + QPointF(0, -b.ry * 0.3), b.rx * 0.95);
    dark.setColorAt(0, QColor(40, 22, 2));
    dark.setColorAt(0.6, QColor(95, 58, 8));
    dark.setColorAt(1, QColor(175, 120, 30));
    p.setBrush(dark);
    p.drawEllipse(inside);
}

void drawClapper(QPainter &p, const Bell &b)
{
    const double h = b.h;
    const QPointF ball(b.rx * 0.05, b.lipY + b.ry * 0.28);
    p.setPen(QPen(QColor(60, 35, 5), h * 0.035, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, b.lipY - b.ry * 0.6), ball);
    p.setPen(Qt::NoPen);
    QRadialGradient metal(ball, h * 0.085, ball + QPointF(-h * 0.03, -h * 0.03));
    metal.setColorAt(0, QColor(255, 240, 180));
    metal.setColorAt(0.4, QColor(205, 150, 45));
    metal.setColorAt(1, QColor(90, 55, 5));
    p.setBrush(metal);
    p.drawEllipse(ball, h * 0.085, h * 0.085);
}

// A bell seen slightly from below, hanging from its crown at the origin of
// its own frame and tilted by `degrees` (positive swings the mouth to the
// left). Its mouth is an open ellipse showing the dark inside and, if asked,
// the clapper.
void drawBell(QPainter &p, QPointF crown, double h, double degrees, double mouthOpen, bool clapper)
{
    p.save();
    p.translate(crown);
    p.rotate(degrees);
    const Bell bell(h, mouthOpen);

    // The hanging ring on the crown.
    p.setPen(QPen(bellGold.shadow, h * 0.035));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, -h * 0.04), h * 0.07, h * 0.06);
    p.setPen(Qt::NoPen);

    const QPainterPath body = bellBody(bell);
    drawBellBody(p, body, bell);
    drawWaistBands(p, body, bell);
    drawMouth(p, bell);
    if (clapper)
        drawClapper(p, bell);
    p.restore();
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
    const FirColours fir{ QColor(60, 40, 22), QColor(3, 28, 13), QColor(14, 62, 30), QColor(60, 122, 66) };
    const Twig twigs[] = {
        { { 25, 30 }, { 30, 55 }, { 10, 75 }, { -2, 100 }, 20 },     // down the left edge
        { { 40, 25 }, { 55, 50 }, { 70, 80 }, { 66, 118 }, 22 },     // the drooping one by the left light
        { { 95, 22 }, { 120, 45 }, { 140, 70 }, { 150, 110 }, 20 },  // under the middle (behind the tray)
        { { 160, 20 }, { 185, 40 }, { 215, 60 }, { 235, 95 }, 19 },
        { { 90, 18 }, { 110, 8 }, { 130, 0 }, { 150, -8 }, 18 },    // up over the top edge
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
    const Metal bronze{ QColor(75, 35, 10), QColor(170, 95, 40), QColor(255, 215, 160) };
    const Metal steel{ QColor(85, 85, 92), QColor(185, 185, 192), QColor(250, 250, 255) };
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
    const FirColours fir{ QColor(95, 60, 30), QColor(14, 55, 30), QColor(35, 105, 55), QColor(115, 170, 95) };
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

    const QPointF buds[] = { { 60, 85 }, { 100, -2 }, { 185, 75 }, { 290, 95 }, { 330, 72 }, { 345, 104 },
                             { 212, 100 }, { 266, 112 }, { 150, 40 }, { 40, 40 }, { 270, 40 }, { 315, 20 }, { 240, 30 } };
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
    const Metal redGlass{ QColor(95, 0, 10), QColor(205, 22, 32), QColor(255, 150, 140) };
    const Metal gold{ QColor(120, 80, 15), QColor(220, 170, 55), QColor(255, 242, 170) };
    const RibbonColours ribbon{ QColor(110, 0, 12), QColor(200, 18, 32), QColor(255, 120, 120), QColor() };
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
    drawBell(p, QPointF(196, 96), 140, -22, 0.2, false);  // behind, to the right
    drawBell(p, QPointF(178, 100), 170, 36, 0.22, true);  // in front, mouth to the lower left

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
    for (const QPointF &at : { QPointF(160, 60), QPointF(174, 58), QPointF(167, 72), QPointF(181, 70), QPointF(154, 73) })
        drawBerry(p, at, 8);
}

} // namespace

QImage drawLeftBranch()
{
    constexpr int width = 277, height = 400;
    constexpr int clearBelow = 290;  // the window shows nothing of the branch lower down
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
