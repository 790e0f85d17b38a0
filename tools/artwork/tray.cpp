// SPDX-License-Identifier: MIT
// The pastry on its tray: a baked banitsa of crinkled layers, cut into 24
// portions (4 rows of 6), in a dark baking tray seen from above at a slant.
// Everything is worked out per pixel from the tray's geometry and a few
// fixed-seed noise fields, so every run draws the same picture. The portions
// are the polygons trayPortions() hands out (traygeometry.cpp).
#include "artwork.h"
#include "noise.h"
#include "paint.h"
#include "traygeometry.h"

#include <QPointF>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace artwork {
namespace {

using namespace tray;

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
constexpr Rgb kSteel { 26, 33, 35 };
constexpr Rgb kSteelSheen { 150, 172, 174 };
constexpr Rgb kFloor { 56, 59, 60 };
// Colours of the crust, from the palest hollow to the darkest baked crest.
constexpr Rgb kCrustPale { 246, 224, 164 };
constexpr Rgb kCrustGold { 228, 183, 106 };
constexpr Rgb kCrustBrown { 176, 106, 42 };
constexpr Rgb kCrustDark { 104, 60, 28 };
constexpr Rgb kFilling { 236, 222, 176 };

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

class TrayPainter
{
public:
    TrayPainter()
        : crinkle_(7101)
        , warp_(2203)
        , bake_(3307)
        , fleck_(4409)
        , floorNoise_(5501)
    {
        portions_ = trayPortions();
        lipInner_ = insetQuad(kTray, { kLipWidth, kLipWidth, kLipWidth, kLipWidth });
        floor_ = insetQuad(lipInner_, kWallWidth);
        outline_ = roundedQuad(kTray, 3);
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
        const double v = (y - 95) / 480;      // 0 far .. 1 near
        const double scaleY = 0.85 + 0.3 * v; // near rows look taller
        return { x * (1.05 - 0.1 * v), y * (1.0 / scaleY) };
    }

    // The top of the pastry is crumpled leaves lying on one another. Each
    // leaf is a blob of warped noise with a ragged, crinkled border; their
    // count over a pixel is its height, so the torn edges come out as little
    // steps that catch the light on one side and shade on the other. Fine
    // ridged noise adds the wrinkles within each leaf.
    struct Surface {
        double height; // in pixels, before the puff at the cut edges
        double top;    // 0 on the lowest leaf .. 1 on the highest
        double rim;    // 1 on a leaf's curled, browner border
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
        Rgb c = mix(Rgb { 46, 30, 18 }, Rgb { 92, 60, 30 }, n * 0.6);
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
        const double across = clamp01(d / kLipWidth); // 0 outside .. 1 inside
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
                return mix(Rgb { 6, 8, 9 }, Rgb { 70, 84, 86 }, lit * smoothstep(radius - 1.6, radius, r));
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
        const double down = clamp01(d / kWallWidth[edge]); // 0 at the lip .. 1 at the floor
        const QPointF n = inwardNormal(kTray, edge);
        const double facing = n.x() * kLight[0] + n.y() * kLight[1]; // wall normal points inwards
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
            c = mix(c, Rgb { 205, 202, 190 }, 0.5 + 8 * s);
        else if (hash01(x / 2, y / 2, 31) < 0.012)
            c = mix(c, Rgb { 178, 170, 150 }, 0.55);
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

} // namespace artwork
