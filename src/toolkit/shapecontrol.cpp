// SPDX-License-Identifier: MIT
#include "toolkit/shapecontrol.h"

#include "toolkit/imagecontrol.h"
#include "toolkit/labelcontrol.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <vector>

namespace toolkit {

namespace {

// Every shape there is, for a control whose look changes to find those over
// it without going through all its siblings.
std::vector<ShapeControl *> &allShapes()
{
    static std::vector<ShapeControl *> shapes;
    return shapes;
}

} // namespace

ShapeControl::ShapeControl(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    allShapes().push_back(this);
}

ShapeControl::~ShapeControl()
{
    std::erase(allShapes(), this);
}

void ShapeControl::setBackColour(const QColor &colour)
{
    if (colour == m_backColour)
        return;
    m_backColour = colour;
    lookChanging(this);
    // Only the colour changes: with what lay beneath kept, the shape repaints
    // itself alone, and nothing beneath it is painted again. Without, it is
    // painted whole over what lies beneath, and keeps that for next time.
    if (!m_backdrop.isNull() && m_backdrop.devicePixelRatio() == devicePixelRatioF())
        setAttribute(Qt::WA_OpaquePaintEvent);
    update();
}

void ShapeControl::setBorderColour(const QColor &colour)
{
    m_borderColour = colour;
    lookChanging(this);
    update();
}

QRect ShapeControl::circleRect() const
{
    const int d = qMin(width(), height());
    return QRect((width() - d) / 2, (height() - d) / 2, d, d);
}

void ShapeControl::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        // Nothing beneath was painted: what lay there is put back first. Only
        // this paint goes so; any other paints what lies beneath as usual.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(0, 0), m_backdrop);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        keepBackdrop(painter, event->region());
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_borderColour, 1));
    painter.setBrush(m_backColour);
    // Half a pixel in, so the one-pixel outline lies on whole pixels.
    painter.drawEllipse(QRectF(circleRect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// Keeps a copy of what lies beneath the whole shape, as just painted into the
// window's backing store, where that can be had exactly; otherwise drops the
// copy, as what lies beneath may have changed.
void ShapeControl::keepBackdrop(const QPainter &painter, const QRegion &region)
{
    m_backdrop = QImage();
    QBackingStore *store = window()->backingStore();
    QPaintDevice *device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!store || !device || device != store->paintDevice() || device->devType() != QInternal::Image)
        return; // painted elsewhere (a grab, a print): not the window's pixels
    if (!region.contains(rect()))
        return; // beneath the rest, the store holds an older paint, and this shape
    if (!onlyToolkitControlsBeneath())
        return; // something beneath might change without a word
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.m11();
    if (toDevice.type() > QTransform::TxScale || ratio != toDevice.m22() || ratio != std::floor(ratio)
        || toDevice.dx() != std::floor(toDevice.dx()) || toDevice.dy() != std::floor(toDevice.dy()))
        return; // not whole device pixels: a copy put back would not match exactly
    const QRect deviceRect = toDevice.mapRect(QRectF(rect())).toRect();
    const auto *pixels = static_cast<const QImage *>(device);
    if (!pixels->rect().contains(deviceRect))
        return;
    m_backdrop = pixels->copy(deviceRect);
    m_backdrop.setDevicePixelRatio(ratio);
}

// Elsewhere, or unseen for a while, the shape no longer knows what lies
// beneath it.
void ShapeControl::moveEvent(QMoveEvent *)
{
    forgetBackdrop();
}

void ShapeControl::resizeEvent(QResizeEvent *)
{
    forgetBackdrop();
}

void ShapeControl::hideEvent(QHideEvent *)
{
    forgetBackdrop();
}

// The parent's colours are what lies beneath too.
void ShapeControl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        forgetBackdrop();
    QWidget::changeEvent(event);
}

void ShapeControl::forgetBackdrop()
{
    m_backdrop = QImage();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

bool ShapeControl::onlyToolkitControlsBeneath() const
{
    for (const QObject *child : parentWidget()->children()) {
        if (child == this)
            return true; // the rest lie above
        const auto *widget = qobject_cast<const QWidget *>(child);
        if (!widget || widget->isHidden() || !widget->geometry().intersects(geometry()))
            continue;
        if (!qobject_cast<const ImageControl *>(widget) && !qobject_cast<const LabelControl *>(widget)
            && !qobject_cast<const ShapeControl *>(widget))
            return false;
    }
    return true;
}

void lookChanging(const QWidget *control)
{
    const QWidget *parent = control->parentWidget();
    for (ShapeControl *shape : allShapes())
        if (shape != control && parent && shape->parentWidget() == parent
            && shape->geometry().intersects(control->geometry()))
            shape->forgetBackdrop();
}

} // namespace toolkit
