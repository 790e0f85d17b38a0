// SPDX-License-Identifier: MIT
// The pictures of the board, drawn from code. Each draw function returns an
// image at the picture's own pixel size; the writers turn it into the file
// form the game embeds.
#pragma once

#include <QImage>
#include <QPolygonF>
#include <QString>
#include <array>

namespace artwork {

// The snow globe held in two hands: 500 x 499, fully opaque (Format_RGB32).
QImage drawSnowGlobe();
// Decorations, ARGB32 premultiplied; alpha below 128 becomes the GIF's
// transparent colour, the rest is matted onto white.
QImage drawLeftBranch();  // 277 x 400
QImage drawRightBranch(); // 350 x 340
QImage drawBells();       // 321 x 379

// The pastry on its tray: 824 x 685, ARGB32 premultiplied.
QImage drawTray();
// The 24 portions of the pastry, in picture pixels, indexed [row][column]
// with row 0 the far (top) row and column 0 the leftmost.
std::array<std::array<QPolygonF, 6>, 4> trayPortions();

// Fortune card k (1..24): 283 x 142, ARGB32; the margin has alpha 0 exactly.
QImage drawCard(int k);

// The window icon at 32 or 16 pixels, ARGB32 (used for the ICO and the
// desktop icon).
QImage drawIcon(int size);

// Writers. Each returns an empty string on success, else the reason.
QString writeGif(const QImage &image, const QString &path);
QString writeBmp24(const QImage &image, const QString &path);
QString writeIco(const QString &path);

} // namespace artwork
