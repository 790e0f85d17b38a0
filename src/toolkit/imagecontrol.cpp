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

void ImageControl::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize target = (QSizeF(size()) * ratio).toSize();
    if (m_scaled.isNull() || m_scaledFrom != m_picture.cacheKey() || m_scaled.size() != target) {
        m_scaled = m_picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
        m_scaledFrom = m_picture.cacheKey();
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_scaled);
}

// A click on a picture reaches no control beneath it and does nothing.
void ImageControl::mousePressEvent(QMouseEvent *event) { event->accept(); }
void ImageControl::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

} // namespace toolkit
