// SPDX-License-Identifier: MIT
// The pastry on its tray: a baked banitsa of crinkled layers, cut into 24
// portions (4 rows of 6), in a dark baking tray seen from above at a slant.
// Everything is worked out per pixel from the tray's geometry and a few
// fixed-seed noise fields, so every run draws the same picture. The game lays
// its click areas over the portions, so the portion grid below is tuned to
// sit under them; trayPortions() hands out exactly the polygons drawn.
#include "artwork.h"
#include "paint.h"

#include <QPointF>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace artwork {
namespace {

constexpr int kWidth = 824;
constexpr int kHeight = 685;

using Quad = std::array<QPointF, 4>;  // top left, top right, bottom right, bottom left

// The outermost drawn pixels of the tray, and the outer corners of the pastry.
constexpr Quad kTray{ { { 173, 79 }, { 567, 83 }, { 692, 544 }, { 241, 604 } } };
constexpr Quad kPastry{ { { 207, 100 }, { 540, 97 }, { 650, 522 }, { 270, 570 } } };

// The rolled lip of the rim, and how far each inner wall reaches in from it
// (top, right, bottom, left): the far and left walls show more of their face.
constexpr double kLipWidth = 13;
constexpr std::array<double, 4> kWallWidth{ 5, 6, 8, 13 };

// The baked pastry rises out of its tin: its right edge and left edge bow
// outwards a little in the middle.
constexpr double kRightBulge = 6;
constexpr double kLeftBulge = 2;

// ------------------------------------------------------------ basics

// A small integer hash giving a uniform number in [0, 1) per pixel and salt.
double hash01(int x, int y, uint32_t salt)
{
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ salt * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xffffff) / double(0x1000000);
}

// Gradient noise on a fixed-seed permutation; values roughly in [-1, 1].
class Noise {
public:
    explicit Noise(uint32_t seed)
    {
        std::mt19937 engine(seed);
        std::iota(perm_.begin(), perm_.begin() + 256, 0);
        for (int i = 255; i > 0; --i)  // Fisher-Yates by hand: library shuffles differ
            std::swap(perm_[i], perm_[engine() % uint32_t(i + 1)]);
        for (int i = 0; i < 256; ++i)
            perm_[256 + i] = perm_[i];
    }

    double operator()(double x, double y) const
    {
        const double fx = std::floor(x), fy = std::floor(y);
        const int ix = int(fx) & 255, iy = int(fy) & 255;
        const double dx = x - fx, dy = y - fy;
        const double u = fade(dx), v = fade(dy);
        const double n00 = grad(perm_[perm_[ix] + iy], dx, dy);
        const double n10 = grad(perm_[perm_[ix + 1] + iy], dx - 1, dy);
        const double n01 = grad(perm_[perm_[ix] + iy + 1], dx, dy - 1);
        const double n11 = grad(perm_[perm_[ix + 1] + iy + 1], dx - 1, dy - 1);
        return 1.4 * mix(mix(n00, n10, u), mix(n01, n11, u), v);
    }

    double fbm(double x, double y, int octaves) const
    {
        double sum = 0, amp = 1, norm = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += amp * (*this)(x, y);
            norm += amp;
            amp *= 0.5;
            x = x * 2.03 + 17.1;
            y = y * 2.03 + 9.7;
        }
        return sum / norm;
    }

private:
    static double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    static double grad(int h, double x, double y)
    {
        static constexpr double g[8][2] = { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 },
                                            { 0.7071, 0.7071 }, { -0.7071, 0.7071 },
                                            { 0.7071, -0.7071 }, { -0.7071, -0.7071 } };
        return g[h & 7][0] * x + g[h & 7][1] * y;
    }
    std::array<int, 512> perm_{};
};

// ------------------------------------------------------------ tray geometry

double length(QPointF v) { return std::hypot(v.x(), v.y()); }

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

// Unit normal of edge i of a clockwise quad, pointing inwards.
QPointF inwardNormal(const Quad &q, int i)
{
    const QPointF d = q[(i + 1) % 4] - q[i];
    const double len = length(d);
    return { -d.y() / len, d.x() / len };
}

// Moves each edge of the quad inwards by its own distance.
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

// Distance inside the quad to its nearest edge (negative outside), and which edge.
double insideDistance(const Quad &q, QPointF p, int *nearest = nullptr)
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

// A quad with rounded corners, as a polygon.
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

// The seams between the rows run across the pastry as straight lines, each
// given by its height at x = 200 and at x = 660; they rise to the right a
// little more for each row nearer the eye. The first and last are the
// pastry's own top and bottom edges.
struct RowLine {
    double yLeft, yRight;
};
constexpr double kRowLineX0 = 200, kRowLineX1 = 660;
constexpr std::array<RowLine, 5> kRowLines{ {
    { 100.4, 95.8 },   // top edge of the pastry, through (207,100) and (540,97)
    { 204, 196.5 },
    { 320.5, 297 },
    { 420, 407 },
    { 578.8, 520.7 },  // near edge, through (270,570) and (650,522)
} };

double rowLineY(int k, double x)
{
    const RowLine &l = kRowLines[k];
    double y = l.yLeft + (l.yRight - l.yLeft) * (x - kRowLineX0) / (kRowLineX1 - kRowLineX0);
    if (k == 4)  // the near edge sags a little between its corners
        y += 3 * std::sin(kPi * clamp01((x - 270) / 380));
    return y;
}

// The knife cuts of each row: where each of the five cuts crosses the middle
// of the row (x at kCutY[row]). They lean with the tray's sides, more on the
// right where the perspective is stronger; see cutSlope().
constexpr std::array<double, 4> kCutY{ 150, 258, 360, 480 };
constexpr std::array<std::array<double, 5>, 4> kCutX{ {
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
    return row == 0 ? s * 0.75 : s;  // the far row is cut the most upright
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
    const Quad c{ corner(topY, leftX), corner(topY, rightX), corner(bottomY, rightX),
                  corner(bottomY, leftX) };

    // Each side as a curve from corner i to corner i + 1.
    auto side = [&](int i, double t) {
        switch (i) {
        case 0: { const double x = mix(c[0].x(), c[1].x(), t); return QPointF(x, topY(x)); }
        case 1: { const double y = mix(c[1].y(), c[2].y(), t); return QPointF(rightX(y), y); }
        case 2: { const double x = mix(c[2].x(), c[3].x(), t); return QPointF(x, bottomY(x)); }
        default: { const double y = mix(c[3].y(), c[0].y(), t); return QPointF(leftX(y), y); }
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

// ------------------------------------------------------------ the picture

struct Field {
    std::vector<float> v = std::vector<float>(size_t(kWidth) * kHeight, 0.f);
    float &at(int x, int y) { return v[size_t(y) * kWidth + x]; }
    float get(int x, int y) const
    {
        x = std::clamp(x, 0, kWidth - 1);
        y = std::clamp(y, 0, kHeight - 1);
        return v[size_t(y) * kWidth + x];
    }
};

// Mean over a (2r+1) square, by two running sums.
Field boxBlur(const Field &in, int r)
{
    Field tmp, out;
    const float norm = 1.f / float(2 * r + 1);
    for (int y = 0; y < kHeight; ++y) {
        float sum = 0;
        for (int x = -r; x <= r; ++x)
            sum += in.get(x, y);
        for (int x = 0; x < kWidth; ++x) {
            tmp.at(x, y) = sum * norm;
            sum += in.get(x + r + 1, y) - in.get(x - r, y);
        }
    }
    for (int x = 0; x < kWidth; ++x) {
        float sum = 0;
        for (int y = -r; y <= r; ++y)
            sum += tmp.get(x, y);
        for (int y = 0; y < kHeight; ++y) {
            out.at(x, y) = sum * norm;
            sum += tmp.get(x, y + r + 1) - tmp.get(x, y - r);
        }
    }
    return out;
}

// Chamfer distance (in pixels) from each marked pixel to the nearest unmarked one.
Field distanceInside(const std::vector<int> &owner)
{
    Field d;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            d.at(x, y) = owner[size_t(y) * kWidth + x] >= 0 ? 1e6f : 0.f;
    auto relax = [&](int x, int y, int dx, int dy, float w) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight)
            return;
        d.at(x, y) = std::min(d.at(x, y), d.at(nx, ny) + w);
    };
    // Two sweeps, forwards and then backwards, each relaxing every pixel
    // against the four neighbours the sweep has already passed.
    struct Step {
        int dx, dy;
        float w;
    };
    constexpr Step passed[] = { { -1, 0, 1.f }, { 0, -1, 1.f }, { -1, -1, 1.414f }, { 1, -1, 1.414f } };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (const Step &s : passed)
                relax(x, y, s.dx, s.dy, s.w);
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = kWidth - 1; x >= 0; --x)
            for (const Step &s : passed)
                relax(x, y, -s.dx, -s.dy, s.w);
    return d;
}

// Colours of the tray: blackened steel with a cold blue-green cast.
constexpr Rgb kSteel{ 26, 33, 35 };
constexpr Rgb kSteelSheen{ 150, 172, 174 };
constexpr Rgb kFloor{ 56, 59, 60 };
// Colours of the crust, from the palest hollow to the darkest baked crest.
constexpr Rgb kCrustPale{ 246, 224, 164 };
constexpr Rgb kCrustGold{ 228, 183, 106 };
constexpr Rgb kCrustBrown{ 176, 106, 42 };
constexpr Rgb kCrustDark{ 104, 60, 28 };
constexpr Rgb kFilling{ 236, 222, 176 };

// Light from the upper left, a little in front.
const double kLight[3] = { -0.45, -0.55, 0.70 };

Rgb crustColour(double bake)
{
    if (bake < 0.4)
        return mix(kCrustPale, kCrustGold, bake / 0.4);
    if (bake < 0.8)
        return mix(kCrustGold, kCrustBrown, (bake - 0.4) / 0.4);
    return mix(kCrustBrown, kCrustDark, clamp01((bake - 0.8) / 0.3));
}

class TrayPainter {
public:
    TrayPainter()
        : crinkle_(7101), warp_(2203), bake_(3307), fleck_(4409), floorNoise_(5501)
    {
        portions_ = trayPortionPolygons();
        lipInner_ = insetQuad(kTray, { kLipWidth, kLipWidth, kLipWidth, kLipWidth });
        floor_ = insetQuad(lipInner_, kWallWidth);
        outline_ = roundedQuad(kTray, 3);
    }

    static std::array<std::array<QPolygonF, 6>, 4> trayPortionPolygons()
    {
        std::array<std::array<QPolygonF, 6>, 4> out;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c)
                out[r][c] = buildPortion(r, c);
        return out;
    }

    QImage paint()
    {
        markPortions();
        edgeDistance_ = distanceInside(owner_);
        buildSurface();

        QImage image = blankImage(kWidth, kHeight);
        std::vector<bool> opaque(size_t(kWidth) * kHeight, false);
        for (int y = 0; y < kHeight; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < kWidth; ++x) {
                const QPointF p(x + 0.5, y + 0.5);
                if (!outline_.containsPoint(p, Qt::OddEvenFill))
                    continue;
                opaque[size_t(y) * kWidth + x] = true;
                line[x] = toQRgb(pixel(x, y, p));
            }
        }
        addFringe(image, opaque);
        return image;
    }

private:
    void markPortions()
    {
        owner_.assign(size_t(kWidth) * kHeight, -1);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c) {
                const QPolygonF &poly = portions_[r][c];
                const QRect box = poly.boundingRect().toAlignedRect();
                for (int y = std::max(0, box.top()); y <= std::min(kHeight - 1, box.bottom()); ++y)
                    for (int x = std::max(0, box.left()); x <= std::min(kWidth - 1, box.right()); ++x)
                        if (poly.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill))
                            owner_[size_t(y) * kWidth + x] = r * 6 + c;
            }
    }

    int owner(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
            return -1;
        return owner_[size_t(y) * kWidth + x];
    }

    // Texture coordinates that follow the tray's perspective, so that the
    // crinkles are squeezed towards the far side like the rows are.
    QPointF textureAt(double x, double y) const
    {
        const double v = (y - 95) / 480;               // 0 far .. 1 near
        const double scaleY = 0.85 + 0.3 * v;          // near rows look taller
        return { x * (1.05 - 0.1 * v), y * (1.0 / scaleY) };
    }

    // The top of the pastry is crumpled leaves lying on one another. Each
    // leaf is a blob of warped noise with a ragged, crinkled border; their
    // count over a pixel is its height, so the torn edges come out as little
    // steps that catch the light on one side and shade on the other. Fine
    // ridged noise adds the wrinkles within each leaf.
    struct Surface {
        double height;  // in pixels, before the puff at the cut edges
        double top;     // 0 on the lowest leaf .. 1 on the highest
        double rim;     // 1 on a leaf's curled, browner border
    };

    Surface surfaceAt(double x, double y) const
    {
        const QPointF t = textureAt(x, y);
        const double wx = t.x() + 10 * warp_.fbm(t.x() / 45, t.y() / 45, 2);
        const double wy = t.y() + 10 * warp_.fbm(t.x() / 45 + 7.3, t.y() / 45 + 3.1, 2);
        // Big leaves underneath, smaller torn scraps on top.
        constexpr int leaves = 5;
        constexpr double leafSize[leaves] = { 28, 24, 18, 14, 11 };
        double count = 0, rim = 0;
        for (int i = 0; i < leaves; ++i) {
            const double ragged = 0.24 * crinkle_(wx / 8 + i * 13.1, wy / 6.5 + i * 5.7);
            const double size = leafSize[i];
            const double v = crinkle_(wx / size + i * 41.3, wy / (size * 0.8) + i * 17.9) + ragged - 0.08 * i;
            const double s = smoothstep(-0.07, 0.07, v);
            count += s;
            rim = std::max(rim, 4 * s * (1 - s) + 0.6 * smoothstep(0.07, 0.0, std::abs(v - 0.12)));
        }
        double wrinkle = 0, amp = 1, freq = 1 / 11.0;
        for (int o = 0; o < 2; ++o) {
            const double n = bake_(wx * freq + 50 + o * 31.7, wy * freq * 1.3 + o * 11.3);
            wrinkle += amp * (1 - std::abs(n)) * (1 - std::abs(n));
            amp *= 0.35;
            freq *= 2.2;
        }
        return { 1.5 * count + 0.9 * wrinkle, count / leaves, std::min(1.0, rim) };
    }

    // A portion rounds off towards its cut edges, where the knife pressed the
    // layers down: height by distance from the edge.
    static double puff(double d) { return 1 - std::pow(1 - clamp01(d / 9), 2.2); }

    void buildSurface()
    {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (owner(x, y) < 0)
                    continue;
                const double d = edgeDistance_.get(x, y);
                const Surface s = surfaceAt(x, y);
                height_.at(x, y) = float(5.5 * puff(d) + s.height * (0.5 + 0.5 * puff(d)));
                top_.at(x, y) = float(s.top);
                rim_.at(x, y) = float(s.rim);
            }
        // Hollows between the leaves get less light: how far a pixel lies
        // below the mean height around it.
        cavity_ = boxBlur(height_, 5);
        for (size_t i = 0; i < cavity_.v.size(); ++i)
            cavity_.v[i] = std::max(0.f, cavity_.v[i] - height_.v[i]);
    }

    Rgb pixel(int x, int y, QPointF p) const
    {
        if (owner(x, y) >= 0)
            return pastryPixel(x, y);
        if (insideDistance(lipInner_, p) < 0)
            return lipPixel(p);
        if (insideDistance(floor_, p) < 0)
            return wallPixel(p);
        if (insideDistance(kPastry, p) > -0.5)
            return seamPixel(x, y);
        return floorPixel(x, y, p);
    }

    Rgb pastryPixel(int x, int y) const
    {
        // Surface normal from the height field.
        const double hx = (height_.get(x + 1, y) - height_.get(x - 1, y)) / 2;
        const double hy = (height_.get(x, y + 1) - height_.get(x, y - 1)) / 2;
        const double nlen = std::sqrt(hx * hx + hy * hy + 1);
        const double nx = -hx / nlen, ny = -hy / nlen, nz = 1 / nlen;
        const double lambert = nx * kLight[0] + ny * kLight[1] + nz * kLight[2];
        const double diffuse = 0.64 + 0.52 * lambert;

        const double d = edgeDistance_.get(x, y);
        const double top = top_.get(x, y), rim = rim_.get(x, y);
        const QPointF t = textureAt(x, y);
        // Bake: the upper leaves and their curled borders brown more, so do
        // the cut edges and the outside of the sheet against the hot tin;
        // broad patches vary, and each portion a little.
        const double fromTin = insideDistance(kPastry, QPointF(x + 0.5, y + 0.5));
        double bake = 0.22 + 0.42 * top + 0.2 * rim + 0.34 * bake_.fbm(t.x() / 55, t.y() / 55, 3)
                      + 0.18 * (1 - smoothstep(0, 7, d)) + 0.15 * (1 - smoothstep(0, 40, fromTin));
        const int portion = owner(x, y);
        bake += 0.06 * (hash01(portion, 0, 91) - 0.5);
        Rgb c = crustColour(bake);

        // Darker brown flecks where a leaf caught the heat, and tiny burnt specks.
        const double fleckNoise = fleck_(t.x() / 4.5, t.y() / 4.5);
        const double fleck = smoothstep(0.40, 0.62, fleckNoise) * smoothstep(0.3, 0.8, top + 0.5 * rim);
        c = mix(c, kCrustDark, 0.8 * fleck);
        if (hash01(x, y, 17) < 0.006)
            c = mix(c, kCrustDark, 0.8);

        // Shade warmly: a baked crust goes redder, not greyer, in its hollows.
        const double shade = diffuse * (1 - 0.22 * std::min(1.0, double(cavity_.get(x, y)) / 1.5));
        c = { c.r * std::pow(shade, 0.8), c.g * shade, c.b * std::pow(shade, 1.35) };
        // Buttery glint on the crests facing the light.
        const double spec = std::pow(std::max(0.0, lambert), 12) * 60 * smoothstep(0.5, 0.9, top);
        c = { c.r + spec, c.g + spec * 0.9, c.b + spec * 0.6 };

        // The near face of the front row: layers of leaves and filling seen edge-on.
        const int row = portion / 6;
        if (row == 3) {
            const double face = rowLineY(4, x) - (y + 0.5);
            constexpr double faceDepth = 10;
            if (face < faceDepth)
                c = layeredFace(x, y, face / faceDepth);
        }
        return c;
    }

    // The cut face: thin leaves of crust with pale filling between, darker
    // towards the tray floor.
    Rgb layeredFace(int x, int y, double up) const
    {
        const double wave = 1.2 * crinkle_(x / 9.0, 3.3) + 0.6 * crinkle_(x / 3.0, 8.1);
        const double layer = std::sin((y + wave) * 2.2);
        Rgb c = layer > 0.35 ? crustColour(0.5 + 0.15 * hash01(x, y, 5)) : mix(kFilling, kCrustPale, 0.5);
        c = scaled(c, 0.62 + 0.38 * up);
        // The top lip of the face is the crust's own rounded edge.
        if (up > 0.85)
            c = mix(c, crustColour(0.75), 0.6);
        return c;
    }

    // The knife's gap: deep shadow, with a glimpse of layers in the wider gaps.
    Rgb seamPixel(int x, int y) const
    {
        const double n = 0.5 + 0.5 * fleck_(x / 2.0, y / 2.0);
        Rgb c = mix(Rgb{ 46, 30, 18 }, Rgb{ 92, 60, 30 }, n * 0.6);
        // Brighter right next to a portion: the lit flank of its cut.
        int near = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                near += owner(x + dx, y + dy) >= 0;
        return mix(c, crustColour(0.85), std::min(1.0, near / 6.0) * 0.5);
    }

    // The rolled lip: a tube seen from above; its normal swings across it, so
    // a bright streak runs along the side facing the light.
    Rgb lipPixel(QPointF p) const
    {
        int edge = 0;
        const double d = insideDistance(kTray, p, &edge);
        const double across = clamp01(d / kLipWidth);  // 0 outside .. 1 inside
        const QPointF n = inwardNormal(kTray, edge);
        const double swing = (across - 0.5) * kPi * 0.85;
        // Normal: leaning outwards at the outer edge, inwards at the inner edge.
        const double nx = n.x() * std::sin(swing), ny = n.y() * std::sin(swing), nz = std::cos(swing);
        const double lambert = nx * kLight[0] + ny * kLight[1] + nz * kLight[2];
        // Blinn highlight with the eye straight above.
        double hx = kLight[0], hy = kLight[1], hz = kLight[2] + 1;
        const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
        hx /= hl, hy /= hl, hz /= hl;
        const double facing = std::max(0.0, nx * hx + ny * hy + nz * hz);
        const double spec = 0.8 * std::pow(facing, 24) + 0.3 * std::pow(facing, 4);
        // Worn, uneven sheen along the rim.
        const double wear = 0.7 + 0.3 * floorNoise_(p.x() / 25, p.y() / 25);
        Rgb c = scaled(kSteel, 0.7 + 0.6 * std::max(0.0, lambert));
        c = mix(c, kSteelSheen, clamp01(spec * wear));
        // A thin reflection where the lip turns down at the outside.
        c = mix(c, kSteelSheen, 0.25 * smoothstep(0.3, 0, std::abs(across - 0.12) * 6));
        return holeOver(p, c);
    }

    // Small round holes punched in the lip near each corner (for hanging).
    Rgb holeOver(QPointF p, Rgb c) const
    {
        static const Quad mid = insetQuad(kTray, { kLipWidth / 2, kLipWidth / 2, kLipWidth / 2, kLipWidth / 2 });
        for (int i = 0; i < 4; ++i) {
            // One hole a little way along the top and bottom edges from each corner.
            const QPointF along = (i < 2 ? mid[i == 0 ? 1 : 0] : mid[i == 2 ? 3 : 2]) - mid[i];
            const double len = length(along);
            const QPointF centre = mid[i] + along * (24 / len);
            const QPointF v = p - centre;
            const double r = length(v);
            constexpr double radius = 3.1;
            if (r < radius) {
                // The far wall of the hole catches light, the near one is black.
                const double lit = clamp01(0.5 + 0.5 * v.y() / radius);
                return mix(Rgb{ 6, 8, 9 }, Rgb{ 70, 84, 86 }, lit * smoothstep(radius - 1.6, radius, r));
            }
            if (r < radius + 1.2)
                return mix(c, kSteelSheen, 0.35);
        }
        return c;
    }

    // The inner wall: lit where it faces the light, dark at the bottom.
    Rgb wallPixel(QPointF p) const
    {
        int edge = 0;
        const double d = insideDistance(lipInner_, p, &edge);
        const double down = clamp01(d / kWallWidth[edge]);  // 0 at the lip .. 1 at the floor
        const QPointF n = inwardNormal(kTray, edge);
        const double facing = n.x() * kLight[0] + n.y() * kLight[1];  // wall normal points inwards
        Rgb c = scaled(kSteel, 0.9 + 0.9 * std::max(0.0, -facing) - 0.3 * down);
        c = mix(c, kSteelSheen, 0.18 * std::max(0.0, -facing) * (1 - down));
        // A soft line of reflected light where the wall meets the lip.
        c = mix(c, kSteelSheen, 0.35 * smoothstep(0.3, 0, down));
        return c;
    }

    // Bare tray floor: dark grey, flecked with flour and crumbs, shaded
    // beside the pastry and under the walls.
    Rgb floorPixel(int x, int y, QPointF p) const
    {
        Rgb c = scaled(kFloor, 0.9 + 0.12 * floorNoise_(x / 14.0, y / 14.0));
        const double s = hash01(x, y, 29);
        if (s < 0.045)
            c = mix(c, Rgb{ 205, 202, 190 }, 0.5 + 8 * s);
        else if (hash01(x / 2, y / 2, 31) < 0.012)
            c = mix(c, Rgb{ 178, 170, 150 }, 0.55);
        // Shadow from the pastry to its right and below, and at the wall's foot.
        const double fromPastry = -insideDistance(kPastry, p);
        const double fromWall = insideDistance(floor_, p);
        const double shade = 0.55 + 0.45 * smoothstep(0, 7, fromPastry);
        return scaled(c, shade * (0.7 + 0.3 * smoothstep(0, 4, fromWall)));
    }

    // The cut-out's light fringe: every opaque pixel next to a transparent one.
    static void addFringe(QImage &image, const std::vector<bool> &opaque)
    {
        auto isOpaque = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < kWidth && y < kHeight && opaque[size_t(y) * kWidth + x];
        };
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (isOpaque(x, y)
                    && (!isOpaque(x - 1, y) || !isOpaque(x + 1, y) || !isOpaque(x, y - 1) || !isOpaque(x, y + 1)))
                    image.setPixel(x, y, qRgb(222, 226, 224));
    }

    Noise crinkle_, warp_, bake_, fleck_, floorNoise_;
    std::array<std::array<QPolygonF, 6>, 4> portions_;
    Quad lipInner_, floor_;
    QPolygonF outline_;
    std::vector<int> owner_;
    Field edgeDistance_, height_, top_, rim_, cavity_;
};

} // namespace

QImage drawTray()
{
    return TrayPainter().paint();
}

std::array<std::array<QPolygonF, 6>, 4> trayPortions()
{
    return TrayPainter::trayPortionPolygons();
}

} // namespace artwork
