// SPDX-License-Identifier: MIT
#include "toolkit/labelcontrol.h"

#include "toolkit/fonts.h"
#include "toolkit/shapecontrol.h"

#include <QMouseEvent>
#include <QPainter>

namespace toolkit {

LabelControl::LabelControl(qint16 index, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
{
    setFocusPolicy(Qt::NoFocus);
}

void LabelControl::setCaption(const QString &caption)
{
    // An unchanged caption neither marks a look change nor repaints.
    if (caption == m_caption)
        return;
    // `lookChanging` is called before the field changes, in each setter and in `changeEvent`.
    lookChanging(this);
    m_caption = caption;
    update();
}

void LabelControl::setForeColour(const QColor &colour)
{
    lookChanging(this);
    m_foreColour = colour;
    update();
}

void LabelControl::setAlignment(Qt::Alignment alignment)
{
    lookChanging(this);
    m_alignment = alignment;
    update();
}

void LabelControl::changeEvent(QEvent *event)
{
    // Font, palette and style changes alter the drawn look just as a setter would.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::StyleChange)
        lookChanging(this);
    QWidget::changeEvent(event);
}

void LabelControl::paintEvent(QPaintEvent *)
{
    if (m_caption.isEmpty())
        return;
    // Registers the bundled face the font asks for before any text is drawn in it.
    prepareText(font());
    QPainter painter(this);
    painter.setPen(m_foreColour);
    painter.drawText(rect(), int(m_alignment) | Qt::TextWordWrap, m_caption);
}

void LabelControl::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // Only a left press arms the click; other buttons are accepted and ignored.
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void LabelControl::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A release with no armed press, such as the one after a double click, reports nothing.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    // A release outside the rectangle disarms without a click, since the widget that took the
    // press gets the release wherever it happens.
    if (rect().contains(event->position().toPoint()))
        emit clicked(m_index);
}

// Qt sends the second press of a double click as a press followed by this
// event; the release after it must not report a click.
void LabelControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // Disarms, so the release that follows the second press makes no click.
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
}

} // namespace toolkit
