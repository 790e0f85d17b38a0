// SPDX-License-Identifier: MIT
#include "paint.h"

#include <vector>

namespace artwork {

QColor mix(const QColor &a, const QColor &b, double t)
{
    // t is held to 0..1 first, so an overshoot such as 1.5 returns b exactly instead of running
    // past it.
    t = std::clamp(t, 0.0, 1.0);
    // Every channel, alpha included, moves linearly: opaque black mixed with transparent white at
    // t = 0.25 gives a quarter-grey at alpha 0.75.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(alpha);
    return c;
}

QImage blankImage(int width, int height)
{
    // The blur reads pixels as premultiplied QRgb words, and the fill is needed because a new
    // QImage's pixels are uninitialised.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void beginSmooth(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

namespace {

// One box pass along every row (or every column) of a premultiplied image,
// by a running sum; the edge pixels repeat beyond the edge.
void boxPass(QImage &img, int radius, bool horizontal)
{
    const int n = horizontal ? img.width() : img.height();
    const int lines = horizontal ? img.height() : img.width();
    // Maps (line, index) to a pixel reference, so one loop body serves both rows and columns.
    auto at = [&](int l, int i) -> QRgb & {
        return horizontal ? reinterpret_cast<QRgb *>(img.scanLine(l))[i] : reinterpret_cast<QRgb *>(img.scanLine(i))[l];
    };
    auto clampIdx = [&](int i) { return std::clamp(i, 0, n - 1); };
    const int span = 2 * radius + 1;
    // Each line is copied first because the results are written in place while the unblurred
    // neighbours are still needed.
    std::vector<QRgb> line(n);
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < n; ++i)
            line[i] = at(l, i);
        int sum[4] = { 0, 0, 0, 0 };
        // Primes the window for pixel 0. For radius 2 it reads indexes -2..2 as 0,0,0,1,2, so the
        // edge pixel counts three times.
        for (int j = -radius; j <= radius; ++j) {
            const QRgb c = line[clampIdx(j)];
            sum[0] += qAlpha(c), sum[1] += qRed(c), sum[2] += qGreen(c), sum[3] += qBlue(c);
        }
        // Writes the mean for i, then slides the window: it adds the pixel entering at i+radius+1
        // and drops the one leaving at i-radius. Integer division rounds each average down.
        for (int i = 0; i < n; ++i) {
            at(l, i) = qRgba(sum[1] / span, sum[2] / span, sum[3] / span, sum[0] / span);
            const QRgb in = line[clampIdx(i + radius + 1)];
            const QRgb out = line[clampIdx(i - radius)];
            sum[0] += qAlpha(in) - qAlpha(out);
            sum[1] += qRed(in) - qRed(out);
            sum[2] += qGreen(in) - qGreen(out);
            sum[3] += qBlue(in) - qBlue(out);
        }
    }
}

QImage paintedLayer(const QPainter &p, const std::function<void(QPainter &)> &paint)
{
    QImage layer = blankImage(p.device()->width(), p.device()->height());
    QPainter lp(&layer);
    beginSmooth(lp);
    paint(lp);
    lp.end();
    return layer;
}

} // namespace

QImage blurred(const QImage &source, int radius)
{
    // A radius below 1 returns the converted image unblurred.
    QImage img = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius < 1)
        return img;
    for (int k = 0; k < 3; ++k) {
        boxPass(img, radius, true);
        boxPass(img, radius, false);
    }
    return img;
}

void drawBlurred(QPainter &p, int radius, const std::function<void(QPainter &)> &paint)
{
    p.drawImage(0, 0, blurred(paintedLayer(p, paint), radius));
}

void drawWithShadow(QPainter &p, QPointF offset, int blur, const QColor &shade,
                    const std::function<void(QPainter &)> &paint)
{
    const QImage layer = paintedLayer(p, paint);
    QImage shadow = blankImage(layer.width(), layer.height());
    QPainter sp(&shadow);
    sp.drawImage(0, 0, layer);
    // SourceIn keeps the layer's coverage as alpha but replaces its colour with shade, leaving a
    // silhouette.
    sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
    sp.fillRect(shadow.rect(), shade);
    sp.end();
    // The offset shadow goes down first, and the unshifted layer then covers it wherever the two
    // overlap.
    p.drawImage(offset, blurred(shadow, blur));
    p.drawImage(0, 0, layer);
}

} // namespace artwork
