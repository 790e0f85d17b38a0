// SPDX-License-Identifier: MIT
// The tray picture's geometry: the tray and the pastry as quads seen at a
// slant, and the grid of cuts that makes the 24 portions (traygeometry.cpp).
#pragma once

#include <QPointF>
#include <QPolygonF>
#include <array>

namespace artwork::tray {

constexpr int kWidth = 824;
constexpr int kHeight = 685;

using Quad = std::array<QPointF, 4>; // top left, top right, bottom right, bottom left

// The outermost drawn pixels of the tray, and the outer corners of the pastry.
constexpr Quad kTray { { { 173, 79 }, { 567, 83 }, { 692, 544 }, { 241, 604 } } };
constexpr Quad kPastry { { { 207, 100 }, { 540, 97 }, { 650, 522 }, { 270, 570 } } };

// The rolled lip of the rim, and how far each inner wall reaches in from it
// (top, right, bottom, left): the far and left walls show more of their face.
constexpr double kLipWidth = 13;
constexpr std::array<double, 4> kWallWidth { 5, 6, 8, 13 };

double length(QPointF v);

// Unit normal of edge i of a clockwise quad, pointing inwards.
QPointF inwardNormal(const Quad &q, int i);
// Moves each edge of the quad inwards by its own distance.
Quad insetQuad(const Quad &q, const std::array<double, 4> &by);
// Distance inside the quad to its nearest edge (negative outside), and which edge.
double insideDistance(const Quad &q, QPointF p, int *nearest = nullptr);
// A quad with rounded corners, as a polygon.
QPolygonF roundedQuad(const Quad &q, double radius);

// Where seam k (0 the pastry's far edge .. 4 its near edge) runs at column x.
double rowLineY(int k, double x);

} // namespace artwork::tray
