// SPDX-License-Identifier: MIT
#include "imagecontrol.h"

#include <QMouseEvent>
#include <QPainter>

namespace toolkit {

ImageControl::ImageControl(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ImageControl::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void ImageControl::setFixedPicture(const QPixmap &picture)
{
    QPixmap scaled = picture.scaled(targetSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatioF());
    setPicture(scaled);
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
        painter.drawPixmap(0, 0, m_picture);
        return;
    }
    if (m_scaled.isNull() || m_scaledFrom != m_picture.cacheKey() || m_scaled.size() != target) {
        m_scaled = m_picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
        m_scaledFrom = m_picture.cacheKey();
    }
    painter.drawPixmap(0, 0, m_scaled);
}

// A click on a picture reaches no control beneath it and does nothing.
void ImageControl::mousePressEvent(QMouseEvent *event) { event->accept(); }
void ImageControl::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

} // namespace toolkit
