// SPDX-License-Identifier: MIT
// Painting helpers every picture shares: colour blends, blank layers, the
// painter's set-up, and a soft blur for shadows and out-of-focus light.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <functional>

namespace artwork {

inline constexpr double kPi = 3.14159265358979323846;

inline double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}
inline double mix(double a, double b, double t)
{
    return a + (b - a) * t;
}
// 0 below e0, 1 above e1, and an S-curve between.
inline double smoothstep(double e0, double e1, double x)
{
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// A colour as numbers, for pictures worked out pixel by pixel: 0..255 per
// channel, kept fractional until the pixel is written.
struct Rgb {
    double r, g, b;
};

inline Rgb mix(const Rgb &a, const Rgb &b, double t)
{
    return { mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t) };
}

inline Rgb scaled(const Rgb &c, double k)
{
    return { c.r * k, c.g * k, c.b * k };
}

// The opaque pixel nearest to c.
inline QRgb toQRgb(const Rgb &c)
{
    auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

// Blends every channel, alpha too; t outside 0..1 is held to it.
QColor mix(const QColor &a, const QColor &b, double t);
QColor withAlpha(QColor c, double alpha);

// A fully transparent ARGB32 premultiplied image, to paint a layer on.
QImage blankImage(int width, int height);
// Anti-aliased shapes, and images scaled smoothly when they are transformed.
void beginSmooth(QPainter &p);

// Three box passes each way: close enough to a Gaussian for soft shadows and
// out-of-focus light.
QImage blurred(const QImage &source, int radius);

// Paints on a layer of its own, as large as the painter's device, and draws
// that layer blurred.
void drawBlurred(QPainter &p, int radius, const std::function<void(QPainter &)> &paint);
// Paints on a layer of its own, and draws that layer over a soft shadow of
// itself.
void drawWithShadow(QPainter &p, QPointF offset, int blur, const QColor &shade,
                    const std::function<void(QPainter &)> &paint);

} // namespace artwork
