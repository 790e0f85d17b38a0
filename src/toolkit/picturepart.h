// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>

namespace toolkit {

// A rectangle of a picture's pixels, read-only, at its place in the picture.
// A picture shown for good can be held as the parts of it that can ever be
// seen; the rest of it is never painted. Each part has its own format: an
// opaque stretch needs no alpha channel.
struct PicturePart {
    QRect rect;
    const uchar *bits;
    int bytesPerLine;
    QImage::Format format;
};

} // namespace toolkit
