// SPDX-License-Identifier: MIT
#include "artwork.h"

namespace artwork {

// Qt's BMP writer stores a 32-bit image as an uncompressed 24-bit BMP with
// rows bottom up and no colour table, which is the globe's file form.
QString writeBmp24(const QImage &image, const QString &path)
{
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    return opaque.save(path, "BMP") ? QString() : QStringLiteral("cannot write BMP");
}

} // namespace artwork
