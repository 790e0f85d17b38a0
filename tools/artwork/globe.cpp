// SPDX-License-Identifier: MIT
#include "artwork.h"

namespace artwork {

QImage drawSnowGlobe()
{
    QImage image(500, 499, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace artwork
