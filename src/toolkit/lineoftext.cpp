// SPDX-License-Identifier: MIT
#include "toolkit/lineoftext.h"

#include <QPainter>
#include <QRawFont>
#include <algorithm>

namespace toolkit {

namespace {

// A character that is one glyph wherever it stands, in every font: Latin,
// Greek or Cyrillic, digits and punctuation, but no combining mark, control,
// soft hyphen, or space other than the plain one. Ranges rather than Unicode
// properties: looking those up would bring in tables that nothing else here
// needs.
bool standsAlone(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 && u <= 0x7e) || (u >= 0xa1 && u <= 0x24f && u != 0xad) // Latin
        || (u >= 0x370 && u <= 0x3ff)                                         // Greek
        || (u >= 0x400 && u <= 0x4ff && !(u >= 0x483 && u <= 0x489))          // Cyrillic, less its marks
        || (u >= 0x2010 && u <= 0x2027) || (u >= 0x2030 && u <= 0x205e);      // dashes, quotes, marks
}

bool plainFont(const QFont &font)
{
    return font.letterSpacing() == 0 && font.wordSpacing() == 0 && font.capitalization() == QFont::MixedCase
        && !font.underline() && !font.overline() && !font.strikeOut() && font.stretch() == QFont::AnyStretch
        && !(font.styleStrategy() & QFont::PreferNoShaping);
}

} // namespace

std::optional<QGlyphRun> centredGlyphRun(const QPainter &painter, const QRect &area, const QString &text)
{
    // Elsewhere Qt's layout places glyphs on a finer grid than their advances.
    const QPaintDevice *device = painter.device();
    if (!device || device->devicePixelRatio() != 1.0 || painter.deviceTransform().type() > QTransform::TxTranslate)
        return std::nullopt;
    const QFont font(painter.font(), device);
    if (text.isEmpty() || text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' ') || !plainFont(font)
        || !std::all_of(text.begin(), text.end(), standsAlone))
        return std::nullopt;

    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return std::nullopt;
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    // A glyph the font lacks would come from another font.
    if (glyphs.size() != text.size() || glyphs.contains(0))
        return std::nullopt;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);

    // As Qt centres a line: its advance across, its ascent and descent down.
    qreal width = 0;
    for (const QPointF &advance : advances)
        width += advance.x();
    const QPointF origin(area.x() + (area.width() - width) / 2,
                         area.y() + (area.height() - (raw.ascent() + raw.descent())) / 2 + raw.ascent());
    QList<QPointF> positions;
    positions.reserve(advances.size());
    QPointF pen = origin;
    for (const QPointF &advance : advances) {
        positions << pen;
        pen.rx() += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

void drawCentredLine(QPainter &painter, const QRect &area, const QString &text)
{
    if (const std::optional<QGlyphRun> run = centredGlyphRun(painter, area, text))
        painter.drawGlyphRun(QPointF(), *run);
    else
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace toolkit
