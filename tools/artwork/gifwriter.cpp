// SPDX-License-Identifier: MIT
// GIF89a writer for the board's pictures: one frame, a 256-entry global
// table, entry 0 black (the background index), entry 255 the transparent
// colour stored as white. The opaque pixels get up to 254 colours fitted to
// the picture by median cut, refined by a few rounds of k-means.
#include "artwork.h"

#include <gif_lib.h>

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace artwork {
namespace {

constexpr int transparentIndex = 255;
constexpr int firstFree = 1;     // entry 0 stays black
constexpr int freeEntries = 254; // entries 1..254

struct Rgb {
    int r, g, b;
};

int channel(const Rgb &c, int axis)
{
    return axis == 0 ? c.r : axis == 1 ? c.g : c.b;
}

// Composites a premultiplied pixel onto white.
Rgb matteOnWhite(QRgb px)
{
    const int a = qAlpha(px);
    return { qRed(px) + 255 - a, qGreen(px) + 255 - a, qBlue(px) + 255 - a };
}

// The opaque colours of a picture (alpha from 128 on), in the order they
// first appear, how many pixels have each, and each pixel's colour (-1
// where it is transparent).
struct Histogram {
    std::vector<Rgb> colours;
    std::vector<double> counts;
    std::vector<int> pixelColour;
};

Histogram histogram(const QImage &image)
{
    Histogram h;
    h.pixelColour.assign(size_t(image.width()) * image.height(), -1);
    QHash<QRgb, int> slot;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < 128)
                continue;
            const Rgb c = matteOnWhite(line[x]);
            const QRgb key = qRgb(c.r, c.g, c.b);
            auto found = slot.constFind(key);
            if (found == slot.cend()) {
                found = slot.insert(key, int(h.colours.size()));
                h.colours.push_back(c);
                h.counts.push_back(0);
            }
            h.counts[*found] += 1;
            h.pixelColour[size_t(y) * image.width() + x] = *found;
        }
    }
    return h;
}

// A running mean of colours, weighted by pixel counts.
struct Mean {
    double r = 0, g = 0, b = 0, weight = 0;

    void add(const Rgb &c, double count)
    {
        r += c.r * count;
        g += c.g * count;
        b += c.b * count;
        weight += count;
    }
    Rgb rounded() const { return { int(r / weight + 0.5), int(g / weight + 0.5), int(b / weight + 0.5) }; }
};

// ---------------------------------------------------------------- median cut

// A box of the colour cube holding some of the picture's colours.
struct Box {
    std::vector<uint32_t> indices; // into the histogram's colours
    int lo[3], hi[3];
    double weight = 0; // pixel count

    // Shrinks the box to the colours it holds, and weighs them.
    void fit(const Histogram &h)
    {
        for (int a = 0; a < 3; ++a) {
            lo[a] = 255;
            hi[a] = 0;
        }
        weight = 0;
        for (uint32_t i : indices) {
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], channel(h.colours[i], a));
                hi[a] = std::max(hi[a], channel(h.colours[i], a));
            }
            weight += h.counts[i];
        }
    }
    int widestAxis() const
    {
        int best = 0;
        for (int a = 1; a < 3; ++a)
            if (hi[a] - lo[a] > hi[best] - lo[best])
                best = a;
        return best;
    }
    int span() const { return hi[widestAxis()] - lo[widestAxis()]; }
};

// The box whose pixels spread the most, weight times extent; -1 when no box
// can be split.
int boxToSplit(const std::vector<Box> &boxes)
{
    int pick = -1;
    double bestScore = 0;
    for (int i = 0; i < int(boxes.size()); ++i) {
        if (boxes[i].indices.size() < 2)
            continue;
        const double score = std::sqrt(boxes[i].weight) * boxes[i].span();
        if (score > bestScore) {
            bestScore = score;
            pick = i;
        }
    }
    return pick;
}

// Splits the box across its widest axis where half its pixels lie on either
// side; returns the upper part.
Box splitBox(Box &box, const Histogram &h)
{
    const int axis = box.widestAxis();
    std::sort(box.indices.begin(), box.indices.end(), [&](uint32_t a, uint32_t b) {
        const int ca = channel(h.colours[a], axis), cb = channel(h.colours[b], axis);
        return ca != cb ? ca < cb : a < b;
    });
    double half = box.weight / 2, acc = 0;
    size_t cut = 1;
    for (size_t i = 0; i + 1 < box.indices.size(); ++i) {
        acc += h.counts[box.indices[i]];
        cut = i + 1;
        if (acc >= half)
            break;
    }
    Box upper;
    upper.indices.assign(box.indices.begin() + cut, box.indices.end());
    box.indices.resize(cut);
    box.fit(h);
    upper.fit(h);
    return upper;
}

std::vector<Rgb> medianCut(const Histogram &h, int wanted)
{
    std::vector<Box> boxes(1);
    boxes[0].indices.resize(h.colours.size());
    for (uint32_t i = 0; i < h.colours.size(); ++i)
        boxes[0].indices[i] = i;
    boxes[0].fit(h);
    while (int(boxes.size()) < wanted) {
        const int pick = boxToSplit(boxes);
        if (pick < 0)
            break;
        Box upper = splitBox(boxes[pick], h);
        boxes.push_back(std::move(upper));
    }

    std::vector<Rgb> palette;
    for (const Box &box : boxes) {
        Mean mean;
        for (uint32_t i : box.indices)
            mean.add(h.colours[i], h.counts[i]);
        palette.push_back(mean.rounded());
    }
    return palette;
}

int nearest(const std::vector<Rgb> &palette, const Rgb &c)
{
    int best = 0, bestDist = INT32_MAX;
    for (int i = 0; i < int(palette.size()); ++i) {
        const int dr = palette[i].r - c.r, dg = palette[i].g - c.g, db = palette[i].b - c.b;
        const int d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

// Moves each entry to the mean of the colours nearest to it.
void refine(std::vector<Rgb> &palette, const Histogram &h)
{
    std::vector<Mean> means(palette.size());
    for (size_t i = 0; i < h.colours.size(); ++i)
        means[nearest(palette, h.colours[i])].add(h.colours[i], h.counts[i]);
    for (size_t p = 0; p < palette.size(); ++p)
        if (means[p].weight > 0)
            palette[p] = means[p].rounded();
}

// The full table: 0 black, 1..254 fitted to the picture, 255 white
// (transparent).
std::vector<Rgb> colourTable(const Histogram &h)
{
    std::vector<Rgb> table(256, Rgb { 0, 0, 0 });
    if (!h.colours.empty()) {
        std::vector<Rgb> palette = medianCut(h, freeEntries);
        for (int round = 0; round < 4; ++round)
            refine(palette, h);
        std::copy(palette.begin(), palette.end(), table.begin() + firstFree);
    }
    table[transparentIndex] = { 255, 255, 255 };
    return table;
}

// ---------------------------------------------------------------- the file

// Writes one frame of table indices, `width` to a row.
QString encode(const QString &path, const std::vector<Rgb> &table, const std::vector<GifPixelType> &pixels, int width)
{
    const int height = int(pixels.size()) / width;
    ColorMapObject *map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i)
        map->Colors[i] = { GifByteType(table[i].r), GifByteType(table[i].g), GifByteType(table[i].b) };

    int error = 0;
    const QByteArray file = path.toLocal8Bit();
    GifFileType *gif = EGifOpenFileName(file.constData(), false, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return QString::fromLatin1(GifErrorString(error));
    }
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);

    GraphicsControlBlock gcb {};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.UserInputFlag = false;
    gcb.DelayTime = 0;
    gcb.TransparentColor = transparentIndex;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(width);
    for (int y = 0; ok && y < height; ++y) {
        std::copy_n(pixels.begin() + size_t(y) * width, width, row.begin());
        ok = EGifPutLine(gif, row.data(), width) == GIF_OK;
    }
    const int writeError = gif->Error;
    if (EGifCloseFile(gif, &error) != GIF_OK && ok)
        return QString::fromLatin1(GifErrorString(error));
    if (!ok)
        return QString::fromLatin1(GifErrorString(writeError));
    // giflib creates the file readable by its owner only.
    QFile::setPermissions(
        path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return QString();
}

} // namespace

QString writeGif(const QImage &source, const QString &path)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.width() <= 0 || image.height() <= 0)
        return QStringLiteral("empty image");

    const Histogram h = histogram(image);
    const std::vector<Rgb> table = colourTable(h);
    // Transparent pixels get the transparent entry, the others the nearest
    // of the rest.
    const std::vector<Rgb> usable(table.begin(), table.begin() + transparentIndex);
    std::vector<int> colourIndex(h.colours.size());
    for (size_t i = 0; i < h.colours.size(); ++i)
        colourIndex[i] = nearest(usable, h.colours[i]);
    std::vector<GifPixelType> pixels(h.pixelColour.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = GifPixelType(h.pixelColour[i] < 0 ? transparentIndex : colourIndex[h.pixelColour[i]]);
    return encode(path, table, pixels, image.width());
}

} // namespace artwork
