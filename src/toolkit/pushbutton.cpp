// SPDX-License-Identifier: MIT
#include "toolkit/pushbutton.h"

#include "toolkit/fonts.h"
#include "toolkit/lineoftext.h"

#include <QKeyEvent>
#include <QPainter>

namespace toolkit {

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{
    // StrongFocus lets Tab and clicks give the button focus, which Space and Enter need.
    setFocusPolicy(Qt::StrongFocus);
    // With autoDefault and default off, the button never becomes a dialog's default. keyPressEvent
    // handles Enter itself.
    setAutoDefault(false);
    setDefault(false);
}

void PushButton::setBackColour(const QColor &colour)
{
    m_backColour = colour;
    // The new colour is seen only on the next paint, so one is scheduled.
    update();
}

void PushButton::paintEvent(QPaintEvent *)
{
    prepareText(font());
    QPainter painter(this);
    const QRect face = rect();
    painter.fillRect(face, m_backColour);

    // A raised bevel, sunk while the button is held down.
    const bool sunk = isDown();
    // Both bevel edges are derived from the back colour, so the bevel follows whatever colour is
    // set.
    const QColor light = m_backColour.lighter(160);
    const QColor shadow = m_backColour.darker(170);
    const QColor outer = palette().color(QPalette::WindowText);
    painter.setPen(outer);
    // A one-pixel pen draws a rectangle one pixel wider and taller than given. So a 75x23 button's
    // outline runs over pixels 0..74 and 0..22.
    painter.drawRect(face.adjusted(0, 0, -1, -1));
    const QRect inner = face.adjusted(1, 1, -2, -2);
    painter.setPen(sunk ? shadow : light);
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(sunk ? light : shadow);
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());

    QRect textArea = face;
    // While the button is held, the caption shifts one pixel down and right with the sunk bevel.
    if (sunk)
        textArea.translate(1, 1);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(font());
    drawCentredLine(painter, textArea, text());

    if (hasFocus()) {
        QPen dotted(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        // The dotted focus rectangle sits four pixels inside the edge, clear of the bevel.
        painter.drawRect(face.adjusted(4, 4, -5, -5));
    }
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        // Auto-repeat presses are ignored, so holding Space does not re-press. The press shows
        // sunk, and the click waits for the release.
        if (!event->isAutoRepeat()) {
            m_spaceDown = true;
            setDown(true);
        }
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter clicks at once, but only once per physical press.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    case Qt::Key_Escape:
        // Neither button is the window's cancel button.
        event->ignore();
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

void PushButton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        event->accept();
        // Only a Space press seen by this button clicks it. A release whose press went elsewhere,
        // or an auto-repeat release, does nothing.
        if (!event->isAutoRepeat() && m_spaceDown) {
            m_spaceDown = false;
            // The button is raised before click(), so handlers that run from the click see it up.
            setDown(false);
            click();
        }
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void PushButton::focusOutEvent(QFocusEvent *event)
{
    // A press held with Space is let go without a click when the focus leaves.
    if (m_spaceDown) {
        m_spaceDown = false;
        setDown(false);
    }
    QPushButton::focusOutEvent(event);
}

} // namespace toolkit
