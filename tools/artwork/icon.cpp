// SPDX-License-Identifier: MIT
// The program's icon: a white window with a cyan title bar, seen at a slant
// like a sheet tilted away, dropping a grey shadow. Drawn pixel by pixel
// without anti-aliasing so that every pixel is one of the 16 VGA colours,
// and written as a Windows .ico holding 32x32 two-colour, 32x32 16-colour
// and 16x16 16-colour images.
#include "artwork.h"

#include <QFile>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace artwork {
namespace {

// The standard 16-colour VGA palette, in the order Windows icons use.
const std::array<QRgb, 16> vgaPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};
const std::array<QRgb, 2> monoPalette = { qRgb(0, 0, 0), qRgb(255, 255, 255) };

constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb white = qRgb(255, 255, 255);
constexpr QRgb cyan = qRgb(0, 255, 255);
constexpr QRgb darkGrey = qRgb(128, 128, 128);
constexpr QRgb lightGrey = qRgb(192, 192, 192);
constexpr QRgb clear = qRgba(0, 0, 0, 0);

// The window at each size, its corners clockwise from the top left: the
// right edge is further away, so it is shorter and the top and bottom edges
// run towards it. Whole pixels, so that the frame comes out as clean steps.
struct Shape {
    int size;
    QPoint topLeft, topRight, bottomRight, bottomLeft;
    double titleDepth; // share of the window's height
    int shadowOffset;  // down and to the right
    bool textLines;    // room for a few lines of "text" in the window
};
const std::array<Shape, 2> shapes = { {
    { 32, { 2, 3 }, { 28, 7 }, { 28, 23 }, { 2, 27 }, 0.24, 2, true },
    { 16, { 1, 2 }, { 14, 4 }, { 14, 12 }, { 1, 14 }, 0.28, 1, false },
} };

// Lines of "text" in the window body, in window coordinates (0..1 across
// and down): where each starts and ends across, and how far down it lies.
struct TextLine {
    double from, to, down;
};
constexpr std::array<TextLine, 3> textLines = { { { 0.12, 0.78, 0.45 }, { 0.12, 0.62, 0.62 }, { 0.12, 0.70, 0.79 } } };

const Shape &shapeFor(int size)
{
    for (const Shape &shape : shapes)
        if (shape.size == size)
            return shape;
    qFatal("artwork: no icon drawn at %d pixels", size);
}

QPolygon polygon(const Shape &s, QPoint shift = {})
{
    return QPolygon({ s.topLeft + shift, s.topRight + shift, s.bottomRight + shift, s.bottomLeft + shift });
}

QImage drawIconColour(int size)
{
    const Shape &s = shapeFor(size);
    QTransform window; // the unit square onto the window, in perspective
    QTransform::squareToQuad(QPolygonF(polygon(s)), window);
    const auto at = [&](double across, double down) { return window.map(QPointF(across, down)).toPoint(); };

    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(clear);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(darkGrey));
    p.drawPolygon(polygon(s, QPoint(s.shadowOffset, s.shadowOffset)));
    p.setBrush(QColor(white));
    p.drawPolygon(polygon(s));
    const QPoint titleLeft = at(0, s.titleDepth), titleRight = at(1, s.titleDepth);
    p.setBrush(QColor(cyan));
    p.drawPolygon(QPolygon({ s.topLeft, s.topRight, titleRight, titleLeft }));
    if (s.textLines) {
        // Pixel by pixel: each column takes the row the exact line crosses.
        for (const TextLine &line : textLines) {
            const QPointF a = window.map(QPointF(line.from, line.down)), b = window.map(QPointF(line.to, line.down));
            for (int x = int(std::ceil(a.x())); x < int(b.x()); ++x) {
                const double y = a.y() + (b.y() - a.y()) * (x + 0.5 - a.x()) / (b.x() - a.x());
                image.setPixel(x, int(std::floor(y)), lightGrey);
            }
        }
    }
    p.setPen(QPen(QColor(black), 0));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(polygon(s));
    p.drawLine(titleLeft, titleRight);
    p.end();
    return image;
}

// Two colours: the title bar and the text lines go black, the shadow
// becomes a 50% dither.
QImage drawIconMono(int size)
{
    QImage image = drawIconColour(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb px = image.pixel(x, y);
            if (qAlpha(px) == 0)
                continue;
            if (px == darkGrey)
                image.setPixel(x, y, (x + y) % 2 ? black : clear);
            else if (px == cyan)
                image.setPixel(x, y, black);
            else if (px == lightGrey)
                image.setPixel(x, y, black);
        }
    }
    return image;
}

void put16(QByteArray &out, int v)
{
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

void put32(QByteArray &out, qint64 v)
{
    put16(out, int(v & 0xffff));
    put16(out, int((v >> 16) & 0xffff));
}

int stride(int width, int bits)
{
    return (width * bits + 31) / 32 * 4;
}

// One icon image as a DIB: header, colour table, the colour (XOR) bitmap and
// the transparency (AND) mask, both bottom-up. Empty if a pixel's colour is
// not in the palette.
template<size_t N>
QByteArray iconDib(const QImage &image, const std::array<QRgb, N> &palette, int bits)
{
    const int w = image.width(), h = image.height();
    const int xorStride = stride(w, bits), andStride = stride(w, 1);
    QByteArray out;
    put32(out, 40);
    put32(out, w);
    put32(out, 2 * h); // colour bitmap and mask together
    put16(out, 1);
    put16(out, bits);
    put32(out, 0); // uncompressed
    put32(out, qint64(xorStride + andStride) * h);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (QRgb c : palette) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append('\0');
    }
    QByteArray colours(xorStride * h, '\0'), mask(andStride * h, '\0');
    for (int y = 0; y < h; ++y) {
        const int row = h - 1 - y;
        for (int x = 0; x < w; ++x) {
            const QRgb px = image.pixel(x, y);
            if (qAlpha(px) == 0) {
                mask[row * andStride + x / 8] = char(mask[row * andStride + x / 8] | (0x80 >> (x % 8)));
                continue; // colour index 0: black, which the mask leaves unseen
            }
            const auto found = std::find(palette.begin(), palette.end(), qRgb(qRed(px), qGreen(px), qBlue(px)));
            if (found == palette.end())
                return {};
            const int index = int(found - palette.begin());
            const int bit = x * bits;
            const int shift = 8 - bits - bit % 8;
            char &byte = colours[row * xorStride + bit / 8];
            byte = char(byte | (index << shift));
        }
    }
    return out + colours + mask;
}

} // namespace

QImage drawIcon(int size)
{
    return drawIconColour(size);
}

QString writeIco(const QString &path)
{
    struct Entry {
        int size, bits, colours;
        QByteArray dib;
    };
    const std::array<Entry, 3> entries = { {
        { 32, 1, 2, iconDib(drawIconMono(32), monoPalette, 1) },
        { 32, 4, 16, iconDib(drawIconColour(32), vgaPalette, 4) },
        { 16, 4, 16, iconDib(drawIconColour(16), vgaPalette, 4) },
    } };

    QByteArray ico;
    put16(ico, 0); // reserved
    put16(ico, 1); // icon
    put16(ico, int(entries.size()));
    qint64 offset = 6 + 16 * qint64(entries.size());
    for (const Entry &e : entries) {
        if (e.dib.isEmpty())
            return QStringLiteral("a %1-pixel image uses a colour outside its palette").arg(e.size);
        ico.append(char(e.size));
        ico.append(char(e.size));
        ico.append(char(e.colours));
        ico.append('\0');
        put16(ico, 1); // planes
        put16(ico, e.bits);
        put32(ico, e.dib.size());
        put32(ico, offset);
        offset += e.dib.size();
    }
    for (const Entry &e : entries)
        ico += e.dib;

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(ico) != ico.size())
        return file.errorString();
    return QString();
}

} // namespace artwork
