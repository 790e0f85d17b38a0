// SPDX-License-Identifier: MIT
#include "toolkit/imagecontrol.h"

#include <QMouseEvent>
#include <QPainter>

namespace toolkit {

ImageControl::ImageControl(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ImageControl::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

QSize ImageControl::targetSize() const
{
    return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

void ImageControl::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const QSize target = targetSize();
    if (m_picture.size() == target && m_picture.devicePixelRatio() == ratio) {
        painter.drawImage(0, 0, m_picture);
        return;
    }
    if (m_scaled.isNull() || m_scaledFrom != m_picture.cacheKey() || m_scaled.size() != target) {
        // Indexed pictures are held small and only widened where painted;
        // at 32 bits Qt scales by averaging, not by bilinear sampling.
        const QImage source = m_picture.depth() == 32
            ? m_picture
            : m_picture.convertToFormat(m_picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                    : QImage::Format_RGB32);
        m_scaled = source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
        m_scaledFrom = m_picture.cacheKey();
    }
    painter.drawImage(0, 0, m_scaled);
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
