// SPDX-License-Identifier: MIT
// The ornaments the decorations are made of: glass baubles, satin ribbons
// and bows, holly and berries, and golden bells, drawn in ornaments.cpp.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <functional>

namespace artwork::ornaments {

// Screen angles in degrees: 0 points right, 90 points down.
QPointF polar(double length, double degrees);
// The unit vector along v.
QPointF unit(QPointF v);

// ---------------------------------------------------------------- baubles

struct Metal {
    QColor shadow, body, shine;
};

// Returns the top of the hanging loop, where the thread or ribbon is tied.
QPointF baubleHook(QPointF centre, double r);
// A glossy glass ball lit from the upper left, with a reflected rim light
// at the lower right and a small metal cap with its wire loop.
void drawBauble(QPainter &p, QPointF centre, double r, const Metal &glass, const Metal &cap);
// A thin thread, pale with a darker edge so it still reads against white.
void drawThread(QPainter &p, QPointF from, QPointF to, double sway);

// ---------------------------------------------------------------- ribbons

// An invalid edge colour leaves the ribbon's edges unmarked.
struct RibbonColours {
    QColor dark, body, sheen, edge;
};

// Red satin with gold edges, for the bows.
inline const RibbonColours redSatin { QColor(105, 0, 12), QColor(200, 18, 32), QColor(255, 130, 130),
                                      QColor(232, 182, 62) };

// A ribbon laid along a centre line. twist(t) in -1..1 gives its apparent
// width along the way (the ribbon turning edge-on where it nears zero); the
// face is shaded across its width like satin, brightest where it faces us.
void drawRibbon(QPainter &p, const QPainterPath &centre, double width, const RibbonColours &c,
                const std::function<double(double)> &twist);
// One loop of a bow: out from the knot to one side (side = -1 or 1) and back,
// its inside showing the darker back of the ribbon.
void drawBowLoop(QPainter &p, QPointF knot, double side, double size, double lift, double width,
                 const RibbonColours &c);
// The knot in the middle of a bow: a short wrapped band with a crease.
void drawBowKnot(QPainter &p, QPointF centre, double size, const RibbonColours &c);

// ---------------------------------------------------------------- holly and bells

// A holly leaf from its stalk along a heading: spiny edges between concave
// scallops, folded along the midrib (one half lit, one in shade), glossy.
void drawHollyLeaf(QPainter &p, QPointF stalk, double degrees, double length, double width);
void drawBerry(QPainter &p, QPointF at, double r);

// A bell seen slightly from below, hanging from its crown and tilted by
// `degrees` (positive swings the mouth to the left). Its mouth is an open
// ellipse, `mouthOpen` of its height deep, showing the dark inside and, if
// asked, the clapper.
void drawBell(QPainter &p, QPointF crown, double h, double degrees, double mouthOpen, bool clapper);

} // namespace artwork::ornaments
