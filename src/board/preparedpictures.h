// SPDX-License-Identifier: MIT
// The board's pictures as the build prepared them: decoded, and where they
// are shown for good already stretched to their rectangle. They are used in
// place, straight from the program's read-only data.
#pragma once

#include <QImage>
#include <QList>
#include <QSize>

struct PreparedPicture {
    enum Kind { Stretched, Whole, Icon };
    const char *resource; // the built-in file it was prepared from
    Kind kind;
    int width;
    int height;
    int format; // a QImage::Format
    int bytesPerLine;
    const uchar *bits;
    const QRgb *colours; // for indexed pictures
    int colourCount;
};

extern const PreparedPicture preparedPictures[];
extern const int preparedPictureCount;

// The picture prepared from a built-in file at the given size in device
// pixels (stretched), or at its own size (whole); null when there is none.
QImage preparedPicture(const char *resource, PreparedPicture::Kind kind, QSize size = QSize());
// All images prepared from the icon file.
QList<QImage> preparedIcon();
