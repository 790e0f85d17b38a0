// SPDX-License-Identifier: MIT
#include "artwork.h"

namespace artwork {

QImage drawTray()
{
    QImage image(824, 685, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

std::array<std::array<QPolygonF, 6>, 4> trayPortions() { return {}; }

} // namespace artwork
