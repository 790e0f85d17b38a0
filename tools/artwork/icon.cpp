// SPDX-License-Identifier: MIT
#include "artwork.h"

namespace artwork {

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QString writeIco(const QString &) { return QStringLiteral("not drawn yet"); }

} // namespace artwork
