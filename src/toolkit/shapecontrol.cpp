// SPDX-License-Identifier: MIT
#include "toolkit/shapecontrol.h"

#include <QPainter>

namespace toolkit {

ShapeControl::ShapeControl(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ShapeControl::setBackColour(const QColor &colour)
{
    if (colour == m_backColour)
        return;
    m_backColour = colour;
    update(circleRect());
}

void ShapeControl::setBorderColour(const QColor &colour)
{
    m_borderColour = colour;
    update();
}

QRect ShapeControl::circleRect() const
{
    const int d = qMin(width(), height());
    return QRect((width() - d) / 2, (height() - d) / 2, d, d);
}

void ShapeControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_borderColour, 1));
    painter.setBrush(m_backColour);
    // Half a pixel in, so the one-pixel outline lies on whole pixels.
    painter.drawEllipse(QRectF(circleRect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace toolkit
