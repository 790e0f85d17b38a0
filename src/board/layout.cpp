// SPDX-License-Identifier: MIT
#include "board/layout.h"

#include <array>
#include <cmath>

namespace {

using toolkit::FontSpec;

const FontSpec windowFont { "MS Sans Serif", 12, 400 };
const FontSpec pieceFont { "MS Sans Serif", 13.5, 400 };
const FontSpec hiddenLabelFont { "MS Sans Serif", 18, 400 };
const FontSpec buttonFont { "MS Sans Serif", 18, 700 };

// In the 0x00BBGGRR form, this is blue C0, green C0 and red FF: full red with green and blue at
// about three quarters.
constexpr toolkit::Colour lightPink = 0x00C0C0FF;

// The layout is written as a table, one entry a line.
// clang-format off
constexpr ControlSpec light(int i, int left, int top, int width, int height)
{
    // Each light is one element of the Shape1 array, picked by i, and opens filled with lightPink;
    // the other properties keep the toolkit's defaults.
    return { .name = "Shape1", .index = i, .kind = ControlKind::Shape,
             .left = left, .top = top, .width = width, .height = height, .fillColour = lightPink };
}

// Fortune card k lies in cell k of a grid of six columns and five rows
// over the reveal frame; cell 0 stays empty.
constexpr std::array cardColumns { 7560, 8400, 9240, 10080, 10920, 11760 };
// Card k takes column k % 6 and row k / 6. For example, card 7 sits at (8400, 2640) and card 24 at
// (7560, 4800). Five rows allow k up to 29, so cards 1 to 24 fit.
constexpr std::array cardRows { 2040, 2640, 3360, 4080, 4800 };
// Entry 0 is null so that cardPictures[k] is card k's picture; card(0) is never built.
constexpr const char *cardPictures[] = {
    nullptr,
    ":/card01.gif", ":/card02.gif", ":/card03.gif", ":/card04.gif", ":/card05.gif", ":/card06.gif",
    ":/card07.gif", ":/card08.gif", ":/card09.gif", ":/card10.gif", ":/card11.gif", ":/card12.gif",
    ":/card13.gif", ":/card14.gif", ":/card15.gif", ":/card16.gif", ":/card17.gif", ":/card18.gif",
    ":/card19.gif", ":/card20.gif", ":/card21.gif", ":/card22.gif", ":/card23.gif", ":/card24.gif",
};

constexpr ControlSpec card(int k)
{
    // Cards start hidden, so the build step keeps their pictures as colour indices at their own
    // size rather than stretching them.
    return { .name = "Image3", .index = k, .kind = ControlKind::Image,
             .left = cardColumns[k % 6], .top = cardRows[k / 6], .width = 855, .height = 735,
             .picture = cardPictures[k], .visible = false };
}

constexpr ControlSpec piece(int i, int left, int top, int width, int height)
{
    // Pieces get no caption, only the font and centring, so they show nothing of their own over
    // the tray.
    return { .name = "Label1", .index = i, .kind = ControlKind::Label,
             .left = left, .top = top, .width = width, .height = height,
             .font = &pieceFont, .centred = true };
}

// Topmost first: the four timers, the seven lights, the bells and right branch, the 24 cards, the
// frame, the hidden label, the 24 pieces, then the tray, the left branch and the globe at the
// bottom, 66 in all. Cards are listed from 24 down, so a higher card stacks above a lower one. The
// build step walks this same order to work out which pixels are covered.
const ControlSpec layout[] = {
    { .name = "Timer2", .kind = ControlKind::Timer, .interval = 150 },
    { .name = "Command2", .kind = ControlKind::PushButton,
      .left = 120, .top = 7200, .width = 2535, .height = 1205,
      .caption = "Изход", .backColour = 0x00004000, .font = &buttonFont, .tabIndex = 26 },
    { .name = "Command1", .kind = ControlKind::PushButton,
      .left = 2760, .top = 5760, .width = 2535, .height = 1215,
      .caption = "Опитай пак!", .backColour = 0x008080FF, .font = &buttonFont, .tabIndex = 25 },
    { .name = "Timer1", .kind = ControlKind::Timer, .interval = 100 },
    light(6, 120, 240, 135, 135),
    light(5, 1200, 480, 135, 255),
    light(4, 2040, 360, 255, 135),
    light(3, 1200, 2040, 135, 255),
    light(2, 2760, 0, 135, 135),
    light(1, 3720, 360, 135, 135),
    light(0, 4440, 720, 255, 135),
    { .name = "Image7", .kind = ControlKind::Image, .left = 13800, .top = 5280, .width = 3375, .height = 3735,
      .picture = ":/bells.gif" },
    { .name = "Image6", .kind = ControlKind::Image, .left = 12120, .top = -240, .width = 5175, .height = 4935,
      .picture = ":/branch-right.gif" },
    card(24), card(23), card(22), card(21), card(20), card(19), card(18), card(17),
    card(16), card(15), card(14), card(13), card(12), card(11), card(10), card(9),
    card(8), card(7), card(6), card(5), card(4), card(3), card(2), card(1),
    { .name = "Image2", .index = 0, .kind = ControlKind::Image, .left = 7560, .top = 2040, .width = 4935, .height = 3495 },
    { .name = "Label2", .kind = ControlKind::Label, .left = 8880, .top = 840, .width = 1455, .height = 735,
      .visible = false, .foreColour = 0x00FF00FF, .font = &hiddenLabelFont, .centred = true },
    piece(23, 5280, 1320, 495, 735),
    piece(22, 4680, 1320, 495, 735),
    piece(21, 4200, 1320, 495, 735),
    piece(20, 3600, 1320, 495, 735),
    piece(19, 2880, 1320, 615, 735),
    piece(18, 2160, 1320, 735, 735),
    piece(17, 5520, 2160, 615, 735),
    piece(16, 4920, 2280, 615, 735),
    piece(15, 4320, 2280, 615, 735),
    piece(14, 3600, 2280, 615, 735),
    piece(13, 3000, 2280, 615, 735),
    piece(12, 2280, 2280, 735, 855),
    piece(11, 5880, 3000, 615, 735),
    piece(10, 5280, 3000, 615, 735),
    piece(9, 4680, 3000, 615, 735),
    piece(8, 4080, 3000, 615, 735),
    piece(7, 3360, 3120, 615, 855),
    piece(6, 2640, 3120, 615, 855),
    piece(5, 6120, 4080, 615, 735),
    piece(4, 5520, 4080, 735, 855),
    piece(3, 4920, 4080, 735, 855),
    piece(2, 4320, 4200, 735, 855),
    piece(1, 3720, 4200, 735, 975),
    piece(0, 2880, 4320, 615, 855),
    { .name = "Image1", .kind = ControlKind::Image, .left = 120, .top = 360, .width = 8415, .height = 6015,
      .picture = ":/tray.gif" },
    { .name = "Image5", .kind = ControlKind::Image, .left = 0, .top = 0, .width = 6135, .height = 8655,
      .picture = ":/branch-left.gif" },
    { .name = "Image4", .kind = ControlKind::Image, .left = 5400, .top = 0, .width = 9060, .height = 8685,
      .picture = ":/globe.bmp" },
};
// clang-format on

const FormSpec form { "Тимбарок", 17205, 8505, 0x00FFFFFF, windowFont };

} // namespace

const FormSpec &boardForm()
{
    // This is a namespace-scope object, so the reference stays good for the whole run.
    return form;
}

std::span<const ControlSpec> boardLayout()
{
    // The span covers every entry of the table, in table order.
    return layout;
}

int twipsToPixels(int twips)
{
    // The result is rounded to the nearest pixel, with halves rounded away from zero. For example,
    // 17205 twips gives 1147, 135 gives 9, 8 gives 1 and -240 gives -16.
    return int(std::lround(twips / 15.0));
}

QRect twipsToPixels(const QRect &twips)
{
    // Width and height are rounded on their own rather than derived from rounded edges. For
    // example, left 8 and width 8 give pixel 1 and width 1, so the right edge lands at pixel 2,
    // while 16 twips on their own round to 1.
    return QRect(twipsToPixels(twips.left()), twipsToPixels(twips.top()), twipsToPixels(twips.width()),
                 twipsToPixels(twips.height()));
}
