// SPDX-License-Identifier: MIT
#pragma once

#include <QGlyphRun>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;

namespace toolkit {

// Draws `text` on one line, centred in `area`, as
// painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text) does.
void drawCentredLine(QPainter &painter, const QRect &area, const QString &text);

// The glyphs that drawCentredLine() draws for `text`, placed, when the text
// is plain enough that each character is one glyph of the font at the font's
// own advance: Latin, Cyrillic or Greek letters, digits and punctuation, all
// in the painter's font, on a device of one device pixel per pixel. Such a
// line needs no shaping engine, and not starting one for a button's caption
// saves about a megabyte. Nothing for any other text: Qt lays that out.
//
// The run takes the font's kerning table, not its positioning table, which
// only a shaping engine reads: where a font moves a pair there alone ("Ту"
// in Liberation Sans, by 1/64 pixel), Qt's own layout can put
// the line a pixel apart. The board's captions land on the same pixels.
std::optional<QGlyphRun> centredGlyphRun(const QPainter &painter, const QRect &area, const QString &text);

} // namespace toolkit
