// SPDX-License-Identifier: MIT
// The snow globe's parts, drawn into one 500 x 499 picture by globe.cpp:
// where they stand, the colours and gilt work they share, and the painters
// of the carousel, the base and canopy, and the hands.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <functional>

namespace artwork::globe {

constexpr int kWidth = 500;
constexpr int kHeight = 499;

// The globe's vertical axis sits a little right of the picture's middle so
// that the card frame the game lays over the picture (columns 119..392, rows
// 117..318) falls wholly inside the glass.
constexpr double kAxisX = 255.5;
constexpr double kGlassCy = 218;
constexpr double kGlassRx = 160;
constexpr double kGlassRy = 205;
constexpr double kCanopyBottom = 106; // the valance's edge, scallops hang lower
constexpr double kBaseTop = 322;      // top of the base's gold rim
// The rims are ellipses seen from a little above: their front edge sags by
// this much at the axis.
constexpr double kSag = 8;

inline const QColor kCream(250, 240, 222);
inline const QColor kCreamDeep(222, 200, 168);
inline const QColor kRed(200, 26, 44);
inline const QColor kRedDeep(128, 10, 26);
inline const QColor kGreen(34, 128, 74);
inline const QColor kGreenDeep(14, 70, 40);

// ---------------------------------------------------------------- materials (globegilt.cpp)

QBrush goldAcross(double x0, double x1);
QBrush goldDown(double y0, double y1);
// Rounds a flat fill into a cylinder lit from the upper left: a sheen left of
// the middle and shade towards both sides.
void shadeRound(QPainter &p, const QPainterPath &shape, double x0, double x1, int strength = 110);
// Gilt line work: a dark under-stroke, then the gold, then a bright edge.
void strokeGilt(QPainter &p, const QPainterPath &path, double width);
// A glossy fill lit from the upper left, outlined a shade darker than `deep`.
void fillShiny(QPainter &p, const QPainterPath &shape, const QColor &light, const QColor &mid, const QColor &deep);

// A slice of a round pedestal seen from a little above: straight sides and
// front edges that sag towards the viewer.
QPainterPath band(double y0, double halfTop, double y1, double halfBottom, double sag = kSag);

// Where a point at angle `a` round the axis (0 = facing us) shows on a sagging
// edge of half width `half` at row `y`, and how much it is foreshortened.
struct OnRound {
    QPointF at;
    double squeeze;
};
OnRound onRound(double a, double half, double y, double sag = kSag);
// Runs `paint` in a frame centred on `at` and squeezed across by `squeeze`
// (negative mirrors it), as an ornament on a round surface turning away.
void paintSqueezed(QPainter &p, QPointF at, double squeeze, const std::function<void()> &paint);

// An S-shaped gilt scroll of the given width, centred on the origin.
QPainterPath scrollS(double width, double height);
// A C-scroll: one curl with a tail sweeping off to the right and up.
QPainterPath scrollC(double size);

QPainterPath disc(QPointF centre, double r);
QPainterPath diamond(double w, double h);
QPainterPath heart(double size);

// ---------------------------------------------------------------- parts

// The turning floor, the central column, and two horses on their poles
// (globecarousel.cpp).
void paintCarousel(QPainter &p);
// The banded base under the glass, and the canopy over it (globebase.cpp).
void paintBase(QPainter &p);
void paintCanopy(QPainter &p);
// The two hands holding the globe, over their soft shadow (globehands.cpp).
void paintHands(QPainter &p);

} // namespace artwork::globe
