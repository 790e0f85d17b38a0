// SPDX-License-Identifier: MIT
// Where the tray, the pastry and its 24 portions lie in the tray picture.
// The game lays its click areas over the portions, so the grid of cuts is
// tuned to sit under them; trayPortions() hands out exactly the polygons
// the picture draws.
#include "traygeometry.h"
#include "artwork.h"
#include "paint.h"

#include <cmath>

namespace artwork::tray {

// The baked pastry rises out of its tin: its right edge and left edge bow
// outwards a little in the middle.
constexpr double kRightBulge = 6;
constexpr double kLeftBulge = 2;

// ------------------------------------------------------------ tray geometry

double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

namespace {

// The point at t on the quadratic curve from a to b that bends towards c.
QPointF onCurve(QPointF a, QPointF c, QPointF b, double t)
{
    return a * ((1 - t) * (1 - t)) + c * (2 * t * (1 - t)) + b * (t * t);
}

QPointF lineIntersection(QPointF a1, QPointF a2, QPointF b1, QPointF b2)
{
    const QPointF da = a2 - a1, db = b2 - b1;
    const double den = da.x() * db.y() - da.y() * db.x();
    const double t = ((b1.x() - a1.x()) * db.y() - (b1.y() - a1.y()) * db.x()) / den;
    return a1 + da * t;
}

} // namespace

QPointF inwardNormal(const Quad &q, int i)
{
    const QPointF d = q[(i + 1) % 4] - q[i];
    const double len = length(d);
    return { -d.y() / len, d.x() / len };
}

Quad insetQuad(const Quad &q, const std::array<double, 4> &by)
{
    std::array<std::pair<QPointF, QPointF>, 4> edges;
    for (int i = 0; i < 4; ++i) {
        const QPointF shift = inwardNormal(q, i) * by[i];
        edges[i] = { q[i] + shift, q[(i + 1) % 4] + shift };
    }
    Quad out;
    for (int i = 0; i < 4; ++i) {
        const auto &prev = edges[(i + 3) % 4];
        out[i] = lineIntersection(prev.first, prev.second, edges[i].first, edges[i].second);
    }
    return out;
}

double insideDistance(const Quad &q, QPointF p, int *nearest)
{
    double best = 1e9;
    for (int i = 0; i < 4; ++i) {
        const QPointF n = inwardNormal(q, i);
        const double d = (p.x() - q[i].x()) * n.x() + (p.y() - q[i].y()) * n.y();
        if (d < best) {
            best = d;
            if (nearest)
                *nearest = i;
        }
    }
    return best;
}

QPolygonF roundedQuad(const Quad &q, double radius)
{
    QPolygonF out;
    for (int i = 0; i < 4; ++i) {
        const QPointF c = q[i], prev = q[(i + 3) % 4], next = q[(i + 1) % 4];
        const QPointF a = c + (prev - c) * (radius / length(prev - c));
        const QPointF b = c + (next - c) * (radius / length(next - c));
        for (int k = 0; k <= 4; ++k)
            out << onCurve(a, c, b, k / 4.0);
    }
    return out;
}

// ------------------------------------------------------------ portion grid

namespace {

// The seams between the rows run across the pastry as straight lines, each
// given by its height at x = 200 and at x = 660; they rise to the right a
// little more for each row nearer the eye. The first and last are the
// pastry's own top and bottom edges.
struct RowLine {
    double yLeft, yRight;
};
constexpr double kRowLineX0 = 200, kRowLineX1 = 660;
constexpr std::array<RowLine, 5> kRowLines { {
    { 100.4, 95.8 }, // top edge of the pastry, through (207,100) and (540,97)
    { 204, 196.5 },
    { 320.5, 297 },
    { 420, 407 },
    { 578.8, 520.7 }, // near edge, through (270,570) and (650,522)
} };

} // namespace

double rowLineY(int k, double x)
{
    const RowLine &l = kRowLines[k];
    double y = l.yLeft + (l.yRight - l.yLeft) * (x - kRowLineX0) / (kRowLineX1 - kRowLineX0);
    if (k == 4) // the near edge sags a little between its corners
        y += 3 * std::sin(kPi * clamp01((x - 270) / 380));
    return y;
}

namespace {

// The knife cuts of each row: where each of the five cuts crosses the middle
// of the row (x at kCutY[row]). They lean with the tray's sides, more on the
// right where the perspective is stronger; see cutSlope().
constexpr std::array<double, 4> kCutY { 150, 258, 360, 480 };
constexpr std::array<std::array<double, 5>, 4> kCutX { {
    { 272, 335, 395, 447, 501 },
    { 289, 347, 406, 469, 522 },
    { 313, 382, 443, 502, 557 },
    { 338, 406, 466, 526, 585 },
} };

// The pastry's side edges, as straight lines through its corners.
double leftEdgeX(double y)
{
    const double t = (y - kPastry[0].y()) / (kPastry[3].y() - kPastry[0].y());
    return mix(kPastry[0].x(), kPastry[3].x(), t) - kLeftBulge * std::sin(kPi * clamp01(t));
}
double rightEdgeX(double y)
{
    const double t = (y - kPastry[1].y()) / (kPastry[2].y() - kPastry[1].y());
    return mix(kPastry[1].x(), kPastry[2].x(), t) + kRightBulge * std::sin(kPi * clamp01(t));
}

// dx/dy of cut j (1..5): from the lean of the left side to that of the right.
double cutSlope(int row, int j)
{
    const double left = (kPastry[3].x() - kPastry[0].x()) / (kPastry[3].y() - kPastry[0].y());
    const double right = (kPastry[2].x() - kPastry[1].x()) / (kPastry[2].y() - kPastry[1].y());
    const double s = mix(left, right, j / 6.0);
    return row == 0 ? s * 0.75 : s; // the far row is cut the most upright
}

// Column boundary j (0 = the pastry's left edge, 6 = its right edge) in a row.
double columnX(int row, int j, double y)
{
    if (j == 0)
        return leftEdgeX(y);
    if (j == 6)
        return rightEdgeX(y);
    return kCutX[row][j - 1] + cutSlope(row, j) * (y - kCutY[row]);
}

// Half the width of the gap a knife leaves: between rows, and between columns.
constexpr double kRowGap = 2.6;
constexpr double kCutGap = 2.2;
constexpr double kCornerRadius = 5;

QPolygonF buildPortion(int row, int col)
{
    const double top = row == 0 ? 0 : kRowGap;
    const double bottom = row == 3 ? 0 : kRowGap;
    const double left = col == 0 ? 0 : kCutGap;
    const double right = col == 5 ? 0 : kCutGap;
    auto topY = [&](double x) { return rowLineY(row, x) + top; };
    auto bottomY = [&](double x) { return rowLineY(row + 1, x) - bottom; };
    auto leftX = [&](double y) { return columnX(row, col, y) + left; };
    auto rightX = [&](double y) { return columnX(row, col + 1, y) - right; };

    // Corners: the crossing of a row line with a column line, by iteration
    // (both are nearly axis-aligned, so this settles in a few steps).
    auto corner = [](auto &&yOf, auto &&xOf) {
        double x = xOf(yOf(0.0)), y = 0;
        for (int i = 0; i < 30; ++i) {
            y = yOf(x);
            x = xOf(y);
        }
        return QPointF(x, y);
    };
    const Quad c { corner(topY, leftX), corner(topY, rightX), corner(bottomY, rightX), corner(bottomY, leftX) };

    // Each side as a curve from corner i to corner i + 1.
    auto side = [&](int i, double t) {
        switch (i) {
        case 0: {
            const double x = mix(c[0].x(), c[1].x(), t);
            return QPointF(x, topY(x));
        }
        case 1: {
            const double y = mix(c[1].y(), c[2].y(), t);
            return QPointF(rightX(y), y);
        }
        case 2: {
            const double x = mix(c[2].x(), c[3].x(), t);
            return QPointF(x, bottomY(x));
        }
        default: {
            const double y = mix(c[3].y(), c[0].y(), t);
            return QPointF(leftX(y), y);
        }
        }
    };
    // Sides sampled between rounded corners.
    QPolygonF poly;
    constexpr int steps = 6;
    for (int i = 0; i < 4; ++i) {
        const QPointF a = c[i], b = c[(i + 1) % 4];
        const double len = length(b - a);
        const double t0 = kCornerRadius / len, t1 = 1 - t0;
        for (int k = 0; k <= steps; ++k)
            poly << side(i, mix(t0, t1, k / double(steps)));
        // The rounded corner at c[i+1], from this side's end to the next side's start.
        const int n = (i + 1) % 4;
        const QPointF next = c[(n + 1) % 4];
        const double lenNext = length(next - c[n]);
        const QPointF from = side(i, t1), to = side(n, kCornerRadius / lenNext);
        for (int k = 1; k < 4; ++k)
            poly << onCurve(from, c[n], to, k / 4.0);
    }
    return poly;
}

} // namespace

} // namespace artwork::tray

namespace artwork {

std::array<std::array<QPolygonF, 6>, 4> trayPortions()
{
    std::array<std::array<QPolygonF, 6>, 4> out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
            out[r][c] = tray::buildPortion(r, c);
    return out;
}

} // namespace artwork
