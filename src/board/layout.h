// SPDX-License-Identifier: MIT
// The board's layout: the window and its 66 controls as data.
#pragma once

#include "toolkit/fonts.h"
#include "toolkit/operations.h"

#include <QRect>
#include <optional>
#include <span>

enum class ControlKind { Timer, PushButton, Shape, Image, Label };

// One control of the layout. Positions and sizes (a timer has none) are in
// twips (1/1440 inch) from the top left of the window's client area; colours
// are 0x00BBGGRR. A property left out keeps the toolkit's default.
struct ControlSpec {
    const char *name;
    int index = -1; // element index within a control array; -1 for a single control
    ControlKind kind = ControlKind::Image;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const char *picture = nullptr; // built-in picture, for image controls
    bool visible = true;
    int interval = 0;                             // timer period in milliseconds
    const char *caption = nullptr;                // push buttons and labels
    std::optional<toolkit::Colour> backColour {}; // push buttons: the face
    std::optional<toolkit::Colour> foreColour {}; // labels: the text
    std::optional<toolkit::Colour> fillColour {}; // shapes: the colour they open in
    const toolkit::FontSpec *font = nullptr;      // push buttons and labels
    int tabIndex = -1;    // push buttons, the only controls that take the focus: place in the tab order
    bool centred = false; // labels: text centred

    bool isArrayElement() const { return index >= 0; }
    QRect twips() const { return QRect(left, top, width, height); }
};

struct FormSpec {
    const char *caption;
    int clientWidth;  // twips
    int clientHeight; // twips
    toolkit::Colour backColour;
    toolkit::FontSpec font;
};

// The board window's own properties.
const FormSpec &boardForm();
// All 66 controls in stacking order: the first entry is the topmost.
std::span<const ControlSpec> boardLayout();

// 15 twips make one pixel at 96 dots per inch.
int twipsToPixels(int twips);
QRect twipsToPixels(const QRect &twips);
