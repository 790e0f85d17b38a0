// SPDX-License-Identifier: MIT
// GIF89a writer for the board's pictures: one frame, a 256-entry global
// table, entry 0 black (the background index), entry 255 the transparent
// colour stored as white. The opaque pixels get up to 254 colours fitted to
// the picture by median cut, refined by a few rounds of k-means.
#include "artwork.h"

#include <gif_lib.h>

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <climits>
#include <cmath>
#include <array>
#include <cstdint>
#include <vector>

namespace artwork {
namespace {

constexpr int transparentIndex = 255;
constexpr int firstFree = 1;      // entry 0 stays black
constexpr int freeEntries = 254;  // entries 1..254

struct Rgb {
    int r, g, b;
};

struct Box {
    std::vector<uint32_t> indices;  // into the distinct-colour list
    int lo[3], hi[3];
    double weight = 0;  // pixel count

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

int channel(const Rgb &c, int axis) { return axis == 0 ? c.r : axis == 1 ? c.g : c.b; }

// Composites a premultiplied pixel onto white.
Rgb matteOnWhite(QRgb px)
{
    const int a = qAlpha(px);
    return { qRed(px) + 255 - a, qGreen(px) + 255 - a, qBlue(px) + 255 - a };
}

std::vector<Rgb> medianCut(const std::vector<Rgb> &colours, const std::vector<double> &counts, int wanted)
{
    std::vector<Box> boxes;
    auto shrink = [&](Box &box) {
        for (int a = 0; a < 3; ++a) {
            box.lo[a] = 255;
            box.hi[a] = 0;
        }
        box.weight = 0;
        for (uint32_t i : box.indices) {
            for (int a = 0; a < 3; ++a) {
                box.lo[a] = std::min(box.lo[a], channel(colours[i], a));
                box.hi[a] = std::max(box.hi[a], channel(colours[i], a));
            }
            box.weight += counts[i];
        }
    };
    Box all;
    all.indices.resize(colours.size());
    for (uint32_t i = 0; i < colours.size(); ++i)
        all.indices[i] = i;
    shrink(all);
    boxes.push_back(std::move(all));

    while (int(boxes.size()) < wanted) {
        // Split the box whose pixels spread the most: weight times extent.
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
        if (pick < 0)
            break;
        Box &box = boxes[pick];
        const int axis = box.widestAxis();
        std::sort(box.indices.begin(), box.indices.end(), [&](uint32_t a, uint32_t b) {
            const int ca = channel(colours[a], axis), cb = channel(colours[b], axis);
            return ca != cb ? ca < cb : a < b;
        });
        double half = box.weight / 2, acc = 0;
        size_t cut = 1;
        for (size_t i = 0; i + 1 < box.indices.size(); ++i) {
            acc += counts[box.indices[i]];
            cut = i + 1;
            if (acc >= half)
                break;
        }
        Box other;
        other.indices.assign(box.indices.begin() + cut, box.indices.end());
        box.indices.resize(cut);
        shrink(box);
        shrink(other);
        boxes.push_back(std::move(other));
    }

    std::vector<Rgb> palette;
    for (const Box &box : boxes) {
        double r = 0, g = 0, b = 0;
        for (uint32_t i : box.indices) {
            r += colours[i].r * counts[i];
            g += colours[i].g * counts[i];
            b += colours[i].b * counts[i];
        }
        palette.push_back({ int(r / box.weight + 0.5), int(g / box.weight + 0.5), int(b / box.weight + 0.5) });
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

} // namespace

QString writeGif(const QImage &source, const QString &path)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0)
        return QStringLiteral("empty image");

    // Distinct opaque colours and their pixel counts.
    std::vector<Rgb> colours;
    std::vector<double> counts;
    std::vector<int> pixelColour(size_t(w) * h, -1);
    {
        std::vector<int> slot(1 << 24, -1);
        for (int y = 0; y < h; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                if (qAlpha(line[x]) < 128)
                    continue;
                const Rgb c = matteOnWhite(line[x]);
                const int key = (c.r << 16) | (c.g << 8) | c.b;
                if (slot[key] < 0) {
                    slot[key] = int(colours.size());
                    colours.push_back(c);
                    counts.push_back(0);
                }
                counts[slot[key]] += 1;
                pixelColour[size_t(y) * w + x] = slot[key];
            }
        }
    }

    std::vector<Rgb> palette;
    if (!colours.empty()) {
        palette = medianCut(colours, counts, freeEntries);
        // Refine: move each entry to the mean of the colours nearest to it.
        for (int round = 0; round < 4; ++round) {
            std::vector<std::array<double, 4>> sums(palette.size(), { 0, 0, 0, 0 });
            for (size_t i = 0; i < colours.size(); ++i) {
                auto &s = sums[nearest(palette, colours[i])];
                s[0] += colours[i].r * counts[i];
                s[1] += colours[i].g * counts[i];
                s[2] += colours[i].b * counts[i];
                s[3] += counts[i];
            }
            for (size_t p = 0; p < palette.size(); ++p)
                if (sums[p][3] > 0)
                    palette[p] = { int(sums[p][0] / sums[p][3] + 0.5), int(sums[p][1] / sums[p][3] + 0.5),
                                   int(sums[p][2] / sums[p][3] + 0.5) };
        }
    }

    // Full table: 0 black, 1..254 fitted, 255 white (transparent).
    std::vector<Rgb> table(256, Rgb{ 0, 0, 0 });
    for (size_t p = 0; p < palette.size(); ++p)
        table[firstFree + p] = palette[p];
    table[transparentIndex] = { 255, 255, 255 };
    const std::vector<Rgb> usable(table.begin(), table.begin() + transparentIndex);

    std::vector<int> colourIndex(colours.size());
    for (size_t i = 0; i < colours.size(); ++i)
        colourIndex[i] = nearest(usable, colours[i]);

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
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);

    GraphicsControlBlock gcb {};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.UserInputFlag = false;
    gcb.DelayTime = 0;
    gcb.TransparentColor = transparentIndex;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(w);
    for (int y = 0; ok && y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int c = pixelColour[size_t(y) * w + x];
            row[x] = GifPixelType(c < 0 ? transparentIndex : colourIndex[c]);
        }
        ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
    }
    const int writeError = gif->Error;
    if (EGifCloseFile(gif, &error) != GIF_OK && ok)
        return QString::fromLatin1(GifErrorString(error));
    if (!ok)
        return QString::fromLatin1(GifErrorString(writeError));
    // giflib creates the file readable by its owner only.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther);
    return QString();
}

} // namespace artwork
