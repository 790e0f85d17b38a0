// SPDX-License-Identifier: MIT
// The board's pictures as the build prepared them: decoded, and where they
// are shown for good already stretched to their rectangle and cut down to the
// parts of them that can be seen. They are used in place, straight from the
// program's read-only data.
#pragma once

#include "toolkit/picturepart.h"

#include <QImage>
#include <QList>
#include <QSize>

// Data that is seldom read, if ever (a card until it is revealed), is kept
// apart from what every start reads: the system maps a program's pages in
// runs, and a run that holds both would bring the unread pages in too. On
// x86-64 ELF it goes to the large read-only data, which the linker places
// after everything else.
#if defined(__x86_64__) && defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
#define TIMBAROK_COLD_DATA __attribute__((section(".lrodata.timbarok")))
#else
#define TIMBAROK_COLD_DATA
#endif

struct PreparedPicture {
    enum Kind { Stretched, Whole, Icon };
    const char *resource; // the built-in file it was prepared from
    Kind kind;
    int width;
    int height;
    int format;          // a QImage::Format
    int bytesPerLine;    // whole pictures and icons
    const uchar *bits;   // all of its pixels
    qsizetype byteCount; // how many bytes they take
    const QRgb *colours; // for indexed pictures
    int colourCount;
    const toolkit::PicturePart *parts; // stretched pictures: the parts that can be seen
    int partCount;
};

extern const PreparedPicture preparedPictures[];
extern const int preparedPictureCount;

// The picture prepared from a built-in file at the given size in device
// pixels (stretched), or at its own size (whole); null when there is none.
const PreparedPicture *findPrepared(const char *resource, PreparedPicture::Kind kind, QSize size = QSize());
// A whole picture or an icon image, wrapped where it lies.
QImage wrapPrepared(const PreparedPicture &picture);
// All images prepared from the icon file.
QList<QImage> preparedIcon();
