// SPDX-License-Identifier: MIT
// The snow globe: a glass dome with a little carousel inside, under a gilded
// canopy, on a banded cream and gold base, held in two hands with painted
// nails, on a pale pink haze whose corners are pure white. This file paints
// the haze and the glass and finishes the picture; the parts are in the
// other globe*.cpp files.
#include "artwork.h"
#include "globeparts.h"
#include "paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <random>

namespace artwork {
namespace {

using namespace globe;

// ---------------------------------------------------------------- backdrop

void paintHaze(QPainter &p)
{
    // Narrower than tall, so the haze is pure white before the left and right
    // edges and the picture has no visible border on the white board.
    constexpr double across = 0.78;
    QRadialGradient g(QPointF(0, 230), 320);
    g.setColorAt(0.00, QColor(243, 204, 210));
    g.setColorAt(0.40, QColor(247, 218, 222));
    g.setColorAt(0.72, QColor(252, 238, 240));
    g.setColorAt(0.92, Qt::white);
    p.save();
    p.translate(kAxisX, 0);
    p.scale(across, 1);
    p.fillRect(QRectF(-kAxisX / across, 0, kWidth / across, kHeight), g);
    p.restore();
}

// ---------------------------------------------------------------- glass

// The glass: a tall dome whose crown is hidden inside the canopy.
QPainterPath glassShape()
{
    QPainterPath dome;
    dome.addEllipse(QPointF(kAxisX, kGlassCy), kGlassRx, kGlassRy);
    QPainterPath belowRoof;
    belowRoof.addRect(QRectF(0, 72, kWidth, kHeight));
    return dome.intersected(belowRoof);
}

void paintSnowflakes(QPainter &p)
{
    std::mt19937 rng(20241231);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        const double a = unit(rng) * 2 * kPi;
        const double d = std::sqrt(unit(rng)) * 0.95;
        const QPointF at(kAxisX + std::cos(a) * d * kGlassRx, kGlassCy + std::sin(a) * d * kGlassRy);
        const double r = 0.8 + 2.0 * unit(rng) * unit(rng);
        QRadialGradient flake(at, r * 1.8);
        flake.setColorAt(0, QColor(255, 255, 255, 250));
        flake.setColorAt(0.5, QColor(255, 255, 255, 200));
        flake.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(flake);
        p.drawEllipse(at, r * 1.8, r * 1.8);
    }
}

void paintGlassInterior(QPainter &p)
{
    p.save();
    p.setClipPath(glassShape());
    // what lies behind the globe, seen through it: warm and out of focus
    QRadialGradient behind(QPointF(kAxisX - 30, 170), 240);
    behind.setColorAt(0.0, QColor(255, 246, 242));
    behind.setColorAt(0.55, QColor(247, 224, 224));
    behind.setColorAt(1.0, QColor(226, 188, 196));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), behind);

    drawBlurred(p, 7, [](QPainter &lp) {
        lp.setPen(Qt::NoPen);
        const struct {
            double x, y, r;
            QColor c;
        } spots[] = {
            { 150, 160, 22, QColor(255, 214, 150, 110) }, { 360, 140, 28, QColor(255, 200, 170, 100) },
            { 330, 270, 18, QColor(255, 226, 160, 110) }, { 190, 260, 26, QColor(255, 190, 190, 90) },
            { 258, 150, 16, QColor(255, 236, 190, 120) },
        };
        for (const auto &s : spots) {
            lp.setBrush(s.c);
            lp.drawEllipse(QPointF(s.x, s.y), s.r, s.r);
        }
    });

    paintCarousel(p);
    paintSnowflakes(p);
    p.restore();
}

// A streak of reflected light hugging the glass's left (side -1) or right
// (side +1) edge between two rows, tapering at both ends.
QPainterPath edgeStreak(double yTop, double yBottom, double inset, double width, int side)
{
    QPolygonF outer, inner;
    const int steps = 30;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double y = yTop + t * (yBottom - yTop);
        const double dy = (y - kGlassCy) / kGlassRy;
        const double edge = kAxisX + side * kGlassRx * std::sqrt(std::max(0.0, 1 - dy * dy));
        const double x = edge - side * inset;
        outer << QPointF(x, y);
        inner.prepend(QPointF(x - side * width * std::sin(kPi * t), y));
    }
    QPainterPath path;
    path.addPolygon(outer + inner);
    path.closeSubpath();
    return path;
}

// The glass thickens towards its rim.
void paintGlassThickness(QPainter &p)
{
    p.save();
    p.translate(kAxisX, kGlassCy);
    p.scale(1, kGlassRy / kGlassRx);
    QRadialGradient edge(QPointF(0, 0), kGlassRx);
    edge.setColorAt(0.00, QColor(255, 255, 255, 0));
    edge.setColorAt(0.80, QColor(255, 255, 255, 0));
    edge.setColorAt(0.93, QColor(255, 246, 248, 60));
    edge.setColorAt(0.985, QColor(255, 255, 255, 150));
    edge.setColorAt(1.00, QColor(190, 150, 160, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    p.drawEllipse(QPointF(0, 0), kGlassRx, kGlassRx);
    p.restore();
}

// Reflections of a bright window: soft broad streaks along both sides,
// sharp narrow ones over them, and a few glints.
void paintReflections(QPainter &p)
{
    drawBlurred(p, 3, [](QPainter &sp) {
        sp.fillPath(edgeStreak(118, 300, 7, 22, -1), QColor(255, 255, 255, 150));
        sp.fillPath(edgeStreak(200, 318, 5, 10, 1), QColor(255, 255, 255, 120));
    });
    drawBlurred(p, 1, [](QPainter &sp) {
        sp.fillPath(edgeStreak(128, 250, 13, 6, -1), QColor(255, 255, 255, 235));
        sp.fillPath(edgeStreak(122, 190, 9, 4, 1), QColor(255, 255, 255, 200));
    });
    for (const QPointF &glint : { QPointF(121, 150), QPointF(395, 140), QPointF(128, 262) }) {
        QRadialGradient g(glint, 6);
        g.setColorAt(0, QColor(255, 255, 255, 255));
        g.setColorAt(0.3, QColor(255, 255, 255, 160));
        g.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(glint, 6, 6);
    }
}

void paintGlassSurface(QPainter &p)
{
    p.save();
    p.setClipPath(glassShape());
    paintGlassThickness(p);
    paintReflections(p);
    // shade under the canopy's overhang
    QLinearGradient under(0, kCanopyBottom, 0, kCanopyBottom + 24);
    under.setColorAt(0, QColor(110, 60, 50, 90));
    under.setColorAt(1, QColor(110, 60, 50, 0));
    p.fillRect(QRectF(0, kCanopyBottom, kWidth, 24), under);
    p.restore();

    p.setPen(QPen(QColor(170, 120, 130, 120), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glassShape());
}

// ---------------------------------------------------------------- finish

// Takes the hard edge off the line work, as a camera lens would.
void soften(QImage &img)
{
    const QImage soft = blurred(img, 1).convertToFormat(QImage::Format_RGB32);
    constexpr int keep = 150; // of 256: the share of the sharp picture
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        const QRgb *blur = reinterpret_cast<const QRgb *>(soft.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            auto blend = [](int a, int b) { return (a * keep + b * (256 - keep)) >> 8; };
            row[x] = qRgb(blend(qRed(row[x]), qRed(blur[x])), blend(qGreen(row[x]), qGreen(blur[x])),
                          blend(qBlue(row[x]), qBlue(blur[x])));
        }
    }
}

// A little film grain, from a fixed hash so every run is the same.
void addGrain(QImage &img)
{
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
            h = (h ^ (h >> 13)) * 1274126177u;
            const QRgb c = row[x];
            // Pure white stays pure white: the edges must match the board.
            if (qRed(c) >= 254 && qGreen(c) >= 254 && qBlue(c) >= 254)
                continue;
            const int n = int((h >> 24) % 5) - 2;
            row[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                          std::clamp(qBlue(c) + n, 0, 255));
        }
    }
}

// Fades towards white near the corners, reaching pure white at them, so the
// picture melts into the white window.
void fadeCorners(QImage &img)
{
    const double cx = kWidth / 2.0, cy = kHeight / 2.0;
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const double dx = (x + 0.5 - cx) / cx, dy = (y + 0.5 - cy) / cy;
            const double d = std::hypot(dx, dy);
            const double t = smoothstep(1.1, 1.34, d);
            const QRgb c = row[x];
            auto toWhite = [t](int v) { return int(std::lround(v + (255 - v) * t)); };
            row[x] = qRgb(toWhite(qRed(c)), toWhite(qGreen(c)), toWhite(qBlue(c)));
        }
    }
}

} // namespace

QImage drawSnowGlobe()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    beginSmooth(p);
    paintHaze(p);
    paintGlassInterior(p);
    paintGlassSurface(p);
    paintBase(p);
    paintCanopy(p);
    paintHands(p);
    p.end();

    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    soften(opaque);
    addGrain(opaque);
    fadeCorners(opaque);
    return opaque;
}

} // namespace artwork
