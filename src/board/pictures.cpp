// SPDX-License-Identifier: MIT
#include "board/pictures.h"

#include "board/preparedpictures.h"

#include <QImageReader>
#include <QPixmap>
#include <cstring>

namespace {

bool preparedInUse = true;

} // namespace

QImage wrapPrepared(const PreparedPicture &p)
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

namespace {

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

QList<QImage> preparedIcon()
{
    QList<QImage> images;
    for (int i = 0; preparedInUse && i < preparedPictureCount; ++i)
        if (preparedPictures[i].kind == PreparedPicture::Icon)
            images << wrapPrepared(preparedPictures[i]);
    return images;
}

QImage stretchedPicture(const char *resource, QSize size, qreal ratio)
{
    QImage stretched = decode(resource).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    stretched.setDevicePixelRatio(ratio);
    return stretched;
}

void showStretched(toolkit::ImageControl &image, const char *resource)
{
    const QSize size = image.targetSize();
    const qreal ratio = image.devicePixelRatioF();
    const PreparedPicture *ready = ratio == 1.0 ? findPrepared(resource, PreparedPicture::Stretched, size) : nullptr;
    if (!ready) {
        image.setPicture(stretchedPicture(resource, size, ratio));
        return;
    }
    // The whole picture is made only if something asks for it, or if the
    // window moves to a screen of another pixel ratio; should the file not
    // decode then, the control goes on painting the parts.
    image.setPictureParts({ ready->parts, size_t(ready->partCount) }, [resource, size] {
        try {
            return stretchedPicture(resource, size, 1.0);
        } catch (const PictureError &) {
            return QImage();
        }
    });
}

QImage wholePicture(const char *resource)
{
    const PreparedPicture *ready = findPrepared(resource, PreparedPicture::Whole);
    return ready ? wrapPrepared(*ready) : decode(resource);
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
