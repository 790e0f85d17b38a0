// SPDX-License-Identifier: MIT
#include "board/pictures.h"

#include "board/preparedpictures.h"

#include <QImageReader>
#include <QPixmap>
#include <cstring>

namespace {

bool preparedInUse = true;

QImage wrap(const PreparedPicture &p)
{
    // Read-only data of the program, painted where it lies.
    QImage image(p.bits, p.width, p.height, p.bytesPerLine, QImage::Format(p.format));
    if (p.colours)
        image.setColorTable(QList<QRgb>(p.colours, p.colours + p.colourCount));
    return image;
}

const PreparedPicture *findPrepared(const char *resource, PreparedPicture::Kind kind, QSize size)
{
    if (!preparedInUse)
        return nullptr;
    for (int i = 0; i < preparedPictureCount; ++i) {
        const PreparedPicture &p = preparedPictures[i];
        if (p.kind == kind && std::strcmp(p.resource, resource) == 0
            && (!size.isValid() || QSize(p.width, p.height) == size))
            return &p;
    }
    return nullptr;
}

// Decodes a built-in picture into the form a pixmap holds it in.
QImage decode(const char *resource)
{
    QImageReader reader(QString::fromUtf8(resource));
    QImage image = reader.read();
    if (image.isNull())
        throw PictureError(QStringLiteral("cannot decode the picture %1: %2")
                               .arg(QString::fromUtf8(resource), reader.errorString())
                               .toStdString());
    return QPixmap::fromImage(std::move(image)).toImage();
}

} // namespace

QImage preparedPicture(const char *resource, PreparedPicture::Kind kind, QSize size)
{
    const PreparedPicture *p = findPrepared(resource, kind, size);
    return p ? wrap(*p) : QImage();
}

QList<QImage> preparedIcon()
{
    QList<QImage> images;
    for (int i = 0; preparedInUse && i < preparedPictureCount; ++i)
        if (preparedPictures[i].kind == PreparedPicture::Icon)
            images << wrap(preparedPictures[i]);
    return images;
}

QImage stretchedPicture(const char *resource, QSize size, qreal ratio)
{
    if (ratio == 1.0)
        if (QImage ready = preparedPicture(resource, PreparedPicture::Stretched, size); !ready.isNull())
            return ready;
    QImage stretched = decode(resource).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    stretched.setDevicePixelRatio(ratio);
    return stretched;
}

QImage wholePicture(const char *resource)
{
    QImage ready = preparedPicture(resource, PreparedPicture::Whole);
    return ready.isNull() ? decode(resource) : ready;
}

QIcon boardIcon()
{
    QIcon icon;
    for (const QImage &image : preparedIcon())
        icon.addPixmap(QPixmap::fromImage(image));
    return icon.isNull() ? QIcon(QStringLiteral(":/timbarok.ico")) : icon;
}

void usePreparedPictures(bool use)
{
    preparedInUse = use;
}
