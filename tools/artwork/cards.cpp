// SPDX-License-Identifier: MIT
#include "artwork.h"

namespace artwork {

QImage drawCard(int)
{
    QImage image(283, 142, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace artwork
