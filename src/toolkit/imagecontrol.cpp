// SPDX-License-Identifier: MIT
#include "toolkit/imagecontrol.h"

#include "toolkit/shapecontrol.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>

namespace toolkit {

ImageControl::ImageControl(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

const QImage &ImageControl::picture() const
{
    if (m_picture.isNull() && m_whole)
        m_picture = m_whole();
    return m_picture;
}

void ImageControl::setPicture(const QImage &picture)
{
    lookChanging(this);
    m_picture = picture;
    m_parts = {};
    m_whole = nullptr;
    update();
}

void ImageControl::setPictureParts(std::span<const PicturePart> parts, std::function<QImage()> whole)
{
    lookChanging(this);
    m_picture = QImage();
    m_parts = parts;
    m_whole = std::move(whole);
    update();
}

QSize ImageControl::targetSize() const
{
    return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

void ImageControl::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    // At another ratio the parts would be widened, soft: the whole picture is
    // stretched instead, unless it can't be had.
    if (!m_parts.empty() && (ratio == 1.0 || picture().isNull())) {
        paintParts(event->region());
        return;
    }
    const QImage &whole = picture();
    if (whole.isNull())
        return;
    QPainter painter(this);
    const QSize target = targetSize();
    if (whole.size() == target && whole.devicePixelRatio() == ratio) {
        painter.drawImage(0, 0, whole);
        return;
    }
    if (m_scaled.isNull() || m_scaledFrom != whole.cacheKey() || m_scaled.size() != target) {
        // Indexed pictures are held small and only widened where painted;
        // at 32 bits Qt scales by averaging, not by bilinear sampling.
        const QImage source = whole.depth() == 32
            ? whole
            : whole.convertToFormat(whole.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
        m_scaled = source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
        m_scaledFrom = whole.cacheKey();
    }
    painter.drawImage(0, 0, m_scaled);
}

void ImageControl::paintParts(const QRegion &dirty)
{
    // The painter is begun only when a part needs painting: a repaint that
    // crosses none of them (beneath a light, say) costs next to nothing.
    std::optional<QPainter> painter;
    for (const PicturePart &part : m_parts) {
        if (!dirty.intersects(part.rect))
            continue;
        if (!painter)
            painter.emplace(this);
        // Wraps the pixels where they lie; nothing is copied.
        const QImage pixels(part.bits, part.rect.width(), part.rect.height(), part.bytesPerLine, part.format);
        painter->drawImage(part.rect.topLeft(), pixels);
    }
}

// A click on a picture reaches no control beneath it and does nothing.
void ImageControl::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}
void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

} // namespace toolkit
