// SPDX-License-Identifier: MIT
// Where things lie on a fortune card: its panel with the rounded corners,
// and the block each card's text fills. The picture program draws the cards
// to these numbers and the card test holds the committed pictures to them.
#pragma once

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <array>

namespace artwork::cardpanel {

constexpr int cardWidth = 283;
constexpr int cardHeight = 142;

// The panel and its rounded corners: how far the first (and last) seven
// rows begin inside the panel's left edge and end inside its right edge.
constexpr int panelLeft = 8, panelRight = 275, panelTop = 6, panelBottom = 132;
constexpr std::array<int, 7> cornerInset = { 7, 5, 4, 2, 2, 1, 1 };

// Outside the panel the card is fully transparent.
constexpr bool inPanel(int x, int y)
{
    if (x < panelLeft || x > panelRight || y < panelTop || y > panelBottom)
        return false;
    const int fromEdge = std::min(y - panelTop, panelBottom - y);
    const int inset = fromEdge < int(cornerInset.size()) ? cornerInset[fromEdge] : 0;
    return x >= panelLeft + inset && x <= panelRight - inset;
}

// Where a card's text sits: the first and last column, and the first and
// last row, of its letters.
struct TextBlock {
    int left, right, top, bottom;

    constexpr QRect rect() const { return QRect(QPoint(left, top), QPoint(right, bottom)); }
};

// Card k's block is textBlocks[k - 1].
// clang-format off
constexpr std::array<TextBlock, 24> textBlocks = { {
    { 26, 250, 36, 73 },
    { 35, 239, 36, 60 },
    { 13, 268, 33, 72 },
    { 24, 261, 40, 78 },
    { 16, 266, 51, 75 },
    { 15, 272, 47, 75 },
    { 29, 252, 49, 77 },
    { 42, 229, 42, 81 },
    { 33, 251, 48, 77 },
    { 21, 258, 45, 78 },
    { 36, 240, 48, 81 },
    { 37, 241, 47, 81 },
    { 18, 265, 48, 94 },
    { 31, 250, 49, 78 },
    { 19, 270, 46, 75 },
    { 34, 252, 44, 83 },
    { 11, 275, 43, 77 },
    { 16, 274, 42, 81 },
    { 29, 254, 49, 77 },
    { 36, 240, 45, 83 },
    { 45, 235, 32, 113 },
    { 19, 262, 46, 75 },
    { 24, 263, 43, 106 },
    { 21, 260, 49, 76 },
} };
// clang-format on

} // namespace artwork::cardpanel
