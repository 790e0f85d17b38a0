// SPDX-License-Identifier: MIT
#include "artwork.h"

namespace artwork {

static QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage drawLeftBranch() { return blank(277, 400); }
QImage drawRightBranch() { return blank(350, 340); }
QImage drawBells() { return blank(321, 379); }

} // namespace artwork
