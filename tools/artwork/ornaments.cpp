// SPDX-License-Identifier: MIT
// Glass baubles, satin ribbons and bows, holly and berries, and golden
// bells, for the decorations around the board.
#include "ornaments.h"
#include "paint.h"

#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace artwork::ornaments {

// Angles follow the maths convention, but y points down on screen, so positive degrees turn
// clockwise: polar(2, 90) is about (0, 2), straight down.
QPointF polar(double length, double degrees)
{
    const double r = qDegreesToRadians(degrees);
    return { length * std::cos(r), length * std::sin(r) };
}

QPointF unit(QPointF v)
{
    // A zero vector gives (1, 0) rather than dividing by zero.
    const double n = std::hypot(v.x(), v.y());
    return n > 0 ? v / n : QPointF(1, 0);
}

// ---------------------------------------------------------------- baubles

QPointF baubleHook(QPointF centre, double r)
{
    // The cap's wire loop tops out at about 1.27 r above the centre (collar top at 1.121 r, loop
    // centre 0.06 r higher, loop half-height 0.09 r), so the hook at 1.32 r sits just above it.
    return centre - QPointF(0, r * 1.32);
}

namespace {

// The ball itself, lit from the upper left, with light bounced back from
// the surroundings as a soft glow just inside the lower right rim, fading
// out before the edge.
void drawGlassBall(QPainter &p, QPointF centre, double r, const Metal &glass)
{
    // The focus is up and to the left, and the radius of 1.05 r puts the darkest stop just past
    // the rim.
    QRadialGradient body(centre, r * 1.05, centre + QPointF(-r * 0.38, -r * 0.42));
    body.setColorAt(0, mix(glass.body, glass.shine, 0.55));
    body.setColorAt(0.35, glass.body);
    body.setColorAt(0.8, glass.shadow);
    body.setColorAt(1, glass.shadow.darker(140));
    p.setBrush(body);
    p.drawEllipse(centre, r, r);

    // This ring peaks at 0.9 × 1.2 r ≈ 1.08 r from a point offset up and left. Towards the lower
    // right that is about 0.81 r from the true centre, so inside the ball; towards the upper left
    // it falls outside the drawn ellipse and never shows.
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
    // The save and restore confine the rotation to the upper reflection, tilted -40 degrees about
    // its own centre.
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
    // The collar straddles the top of the ball: 55% of its height lies above y = centre - r and
    // 45% below.
    const QRectF collar(centre.x() - capW / 2, centre.y() - r - capH * 0.55, capW, capH);
    QLinearGradient metal(collar.topLeft(), collar.topRight());
    metal.setColorAt(0, cap.shadow);
    metal.setColorAt(0.3, cap.shine);
    metal.setColorAt(0.55, cap.body);
    metal.setColorAt(1, cap.shadow);
    p.setBrush(metal);
    p.drawRoundedRect(collar, capW * 0.12, capW * 0.12);
    p.setPen(QPen(withAlpha(cap.shadow.darker(130), 0.7), std::max(0.6, r * 0.02)));
    // Five ridge lines, at each sixth of the collar's width.
    for (int k = 1; k < 6; ++k) {
        const double x = collar.left() + collar.width() * k / 6.0;
        p.drawLine(QPointF(x, collar.top() + 1), QPointF(x, collar.bottom() - 0.5));
    }
    // The wire loop.
    p.setPen(QPen(cap.body, std::max(1.2, r * 0.045)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(centre.x(), collar.top() - r * 0.06), r * 0.07, r * 0.09);
    // Ends with no pen, as the other routines here do, so later fills come out without outlines.
    p.setPen(Qt::NoPen);
}

} // namespace

// The order matters: reflections go on top of the ball, and the cap last, over the ball's top
// edge.
void drawBauble(QPainter &p, QPointF centre, double r, const Metal &glass, const Metal &cap)
{
    drawGlassBall(p, centre, r, glass);
    drawReflections(p, centre, r, glass);
    drawCap(p, centre, r, cap);
}

// A quadratic curve whose control point is pushed sideways by sway. It is drawn as a grey 2 px
// stroke, then a 1 px white highlight shifted 0.4 px left.
void drawThread(QPainter &p, QPointF from, QPointF to, double sway)
{
    QPainterPath path(from);
    const QPointF mid = (from + to) / 2 + QPointF(sway, 0);
    path.quadTo(mid, to);
    p.strokePath(path, QPen(QColor(170, 170, 180), 2.0));
    p.strokePath(path.translated(-0.4, 0), QPen(QColor(255, 255, 255), 1.0));
}

// ---------------------------------------------------------------- ribbons

void drawRibbon(QPainter &p, const QPainterPath &centre, double width, const RibbonColours &c,
                const std::function<double(double)> &twist)
{
    // About one strip per 1.5 units of path length, with at least 8; a path 60 units long gives 40
    // strips.
    const int n = std::max(8, int(centre.length() / 1.5));
    std::vector<QPointF> left(n + 1), right(n + 1), mid(n + 1);
    std::vector<double> face(n + 1);
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const QPointF at = centre.pointAtPercent(t);
        // Qt's angleAtPercent counts degrees counterclockwise with y up, hence the negation before
        // polar.
        const QPointF dir = polar(1, -centre.angleAtPercent(t));
        const QPointF normal(-dir.y(), dir.x());
        // twist scales the half-width. A negative value swaps the two sides, so the ribbon shows
        // its back, while face keeps only the magnitude for shading.
        const double w = width / 2 * twist(t);
        left[i] = at + normal * w;
        right[i] = at - normal * w;
        mid[i] = at;
        face[i] = std::abs(twist(t));
    }
    for (int i = 0; i < n; ++i) {
        // Each strip overlaps its neighbours a little so no seams show.
        const QPointF along = unit(mid[i + 1] - mid[i]) * 0.7;
        const QPolygonF strip { left[i] - along, left[i + 1] + along, right[i + 1] + along, right[i] - along };
        QLinearGradient across((left[i] + left[i + 1]) / 2, (right[i] + right[i + 1]) / 2);
        const double f = (face[i] + face[i + 1]) / 2;
        // With f = 1 the strip uses the full body colour and full sheen. With f = 0.2, lit is 40%
        // of the way from dark to body and sheen barely leaves body (0.04), so edge-on stretches
        // look dull.
        const QColor lit = mix(c.dark, c.body, 0.25 + 0.75 * f);
        const QColor sheen = mix(c.body, c.sheen, f * f);
        across.setColorAt(0, mix(c.dark, lit, 0.5));
        across.setColorAt(0.3, sheen);
        across.setColorAt(0.55, lit);
        across.setColorAt(1, mix(c.dark, lit, 0.35));
        p.setBrush(across);
        p.drawPolygon(strip);
    }
    // Edges are only drawn for a valid colour: a wider, darker stroke first, then a thinner one of
    // the edge colour on top, which gives an outlined border.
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

// side should be +1 or -1 to pick the direction. The path leaves the knot, swells up and out by
// size, and comes back underneath. It is filled dark first as the loop's inside, then covered by
// ribbon whose width goes from 0.55 at the knot to 1 at the far end of the loop.
void drawBowLoop(QPainter &p, QPointF knot, double side, double size, double lift, double width, const RibbonColours &c)
{
    QPainterPath loop(knot);
    loop.cubicTo(knot + QPointF(side * size * 0.35, -size * (0.55 + lift)),
                 knot + QPointF(side * size * 1.05, -size * (0.5 + lift)),
                 knot + QPointF(side * size, -size * lift * 0.3));
    loop.cubicTo(knot + QPointF(side * size * 0.95, size * 0.35), knot + QPointF(side * size * 0.4, size * 0.3), knot);
    p.setBrush(c.dark.darker(130));
    p.drawPath(loop);
    drawRibbon(p, loop, width, c, [](double t) { return 0.55 + 0.45 * std::sin(kPi * t); });
}

void drawBowKnot(QPainter &p, QPointF centre, double size, const RibbonColours &c)
{
    // A rounded band 0.9 × size wide and size tall, shaded diagonally, with a slanted crease
    // across it.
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

void drawHollyLeaf(QPainter &p, QPointF stalk, double degrees, double length, double width)
{
    // In the leaf's frame the stalk is at the origin and the leaf runs along +x to length.
    p.save();
    p.translate(stalk);
    p.rotate(degrees);
    const double half = width / 2;
    // Where the spikes sit along each edge, as shares of the length.
    const double spikes[] = { 0.2, 0.43, 0.66, 0.86 };
    // The exponent 0.7 makes the outline fuller than a plain sine; the width is zero at both ends.
    auto halfWidth = [&](double x) { return half * std::pow(std::sin(kPi * clamp01(x)), 0.7); };

    QPainterPath leaf(QPointF(0, 0));
    // The upper edge (edge -1, negative y) runs from the stalk through the spikes to the tip at
    // 1.04 × length. The lower edge then runs back through the spikes in reverse to the stalk.
    // Each control point sits at 0.55 of the width midway between spikes, so the outline curves
    // inward between them.
    for (int edge : { -1, 1 }) {
        double prev = 0;
        const int count = int(std::size(spikes));
        for (int k = 0; k < count; ++k) {
            const int index = edge < 0 ? k : count - 1 - k;
            const double x = spikes[index];
            // On the return edge, the first segment starts from the tip (1.0) and each later one
            // from the spike further out.
            const double from = edge < 0 ? prev : (k == 0 ? 1.0 : spikes[index + 1]);
            const double midX = (from + x) / 2;
            // Spikes stand 18% plus 1.5 px beyond the leaf's width, and are shifted 2.5 px along
            // the leaf in opposite directions on the two edges.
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
    // The sharp step at the middle makes the upper half lighter and the lower half darker, like a
    // leaf folded along its midrib.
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
    // The midrib starts a little behind the stalk point.
    p.drawLine(QPointF(-length * 0.08, 0), QPointF(length * 0.92, 0));
    p.setPen(Qt::NoPen);
    p.restore();
}

void drawBerry(QPainter &p, QPointF at, double r)
{
    // The focus is up and to the left, matching the light on the baubles. The white fleck and the
    // dark spot opposite it come next.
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

namespace {

const Metal bellGold { QColor(110, 70, 10), QColor(220, 165, 45), QColor(255, 246, 200) };

// A bell's measures in its own frame, hanging from its crown at the origin:
// its height, and its mouth, an ellipse open by `mouthOpen` of the height.
struct Bell {
    // For h = 100 and mouthOpen = 0.12: lipY = 93, rx = 55, ry = 12, so mouth() is the rectangle
    // (-55, 81, 110, 24).
    double h, lipY, rx, ry;

    Bell(double height, double mouthOpen)
        : h(height)
        , lipY(height * 0.93)
        , rx(height * 0.55)
        , ry(height * mouthOpen)
    { }
    QRectF mouth() const { return QRectF(-rx, lipY - ry, 2 * rx, 2 * ry); }
};

// A symmetric outline. It rounds over the crown, runs down the right flank to the mouth's right
// end (rx, lipY), and follows the lower half of the mouth ellipse (a sweep of -180 from 0,
// clockwise on screen) to its left end. It then climbs the mirrored left flank.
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
    // A horizontal gradient whose brightest stop sits left of centre, at 0.39.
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
    // A second pass over the same shape: a brown shade fading out over the top quarter, and a warm
    // glow rising in the last fifth.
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
    // Clipping to the body trims the band strokes where they would spill past its sides.
    p.setClipPath(body);
    p.setBrush(Qt::NoBrush);
    for (double y : { h * 0.44, h * 0.51 }) {
        // The body's width at this height, so the band meets its sides.
        QPainterPath slice;
        slice.addRect(QRectF(-h, y - 0.5, 2 * h, 1));
        // A 1-unit slice through the body gives its width at y. The band's height scales with it
        // by the mouth's ratio: with ry = 12, rx = 55 and w = 30, bry ≈ 6.5.
        const double w = body.intersected(slice).boundingRect().width() / 2;
        const double bry = b.ry * w / b.rx;
        const QRectF band(-w, y - bry, 2 * w, 2 * bry);
        p.setPen(QPen(QColor(120, 75, 10, 210), h * 0.016));
        // drawArc takes sixteenths of a degree; 0 to -180 degrees is the lower half, curving like
        // the mouth.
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
    // The inset is larger at the top (0.14 ry) than at the bottom (0.1 ry), so more of the lip
    // shows along the far edge.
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
    // The ball hangs slightly right of centre and 0.28 ry below the lip's centre line. Its rod
    // starts 0.6 ry above that line.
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

} // namespace

// The crown becomes the origin, and the bell is rotated about it, so degrees swings it from its
// ring. The parts are drawn in order (ring, body, bands, mouth, then the clapper over the mouth),
// and save and restore leave the caller's transform as it was.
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

} // namespace artwork::ornaments
