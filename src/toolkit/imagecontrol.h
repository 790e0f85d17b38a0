// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/picturepart.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <span>

namespace toolkit {

// A windowless picture: stretches its picture to its rectangle, ignoring the
// aspect ratio, and leaves the picture's transparent pixels undrawn. It takes
// clicks over its rectangle (so nothing beneath gets them) but handles none.
class ImageControl : public QWidget
{
    Q_OBJECT
public:
    explicit ImageControl(QWidget *parent = nullptr);

    // The picture object itself, shared, never copied or decoded again. A
    // control shown through parts makes it from `whole` the first time it is
    // asked for.
    const QImage &picture() const;
    void setPicture(const QImage &picture);
    // Shows a picture already stretched to the rectangle at one device pixel
    // per pixel through the parts of it that can be seen, each painted where
    // it lies; pixels outside them are never painted. Elsewhere (another
    // pixel ratio) the control stretches the picture that `whole` makes.
    void setPictureParts(std::span<const PicturePart> parts, std::function<QImage()> whole);
    std::span<const PicturePart> pictureParts() const { return m_parts; }
    // The size in device pixels that the picture is stretched to.
    QSize targetSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintParts(const QRegion &dirty);

    mutable QImage m_picture;
    std::span<const PicturePart> m_parts;
    std::function<QImage()> m_whole;
    // The picture stretched to the rectangle at the screen's pixel ratio, made
    // on first paint and kept until the picture, size or ratio changes; unused
    // when the picture already has that size.
    QImage m_scaled;
    qint64 m_scaledFrom = 0;
};

} // namespace toolkit
