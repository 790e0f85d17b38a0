// SPDX-License-Identifier: MIT
#include "toolkit/operations.h"

#include "toolkit/dispatch.h"
#include "toolkit/imagecontrol.h"
#include "toolkit/labelcontrol.h"
#include "toolkit/randomsource.h"
#include "toolkit/shapecontrol.h"

#include <QTimer>
#include <cmath>
#include <limits>

namespace toolkit {

float NextRandom(RandomSource &source)
{
    return source.next();
}

qint16 IntegerPart(double value)
{
    // floor rounds toward minus infinity, so -2.5 becomes -3. NaN and the infinities fail
    // isfinite, and anything outside -32768..32767 raises the overflow error. For example, 32767.9
    // floors to 32767 and passes, while 32768.0 does not.
    const double whole = std::floor(value);
    if (!std::isfinite(whole) || whole < std::numeric_limits<qint16>::min()
        || whole > std::numeric_limits<qint16>::max())
        throw RuntimeError(StatusOverflow, QString(), RuntimeInterface, QStringLiteral("IntegerPart"));
    return qint16(whole);
}

Colour RgbColour(qint16 red, qint16 green, qint16 blue)
{
    // The range is checked before packing so that no channel can spill into its neighbour's byte.
    auto inRange = [](qint16 c) { return c >= 0 && c <= 255; };
    if (!inRange(red) || !inRange(green) || !inRange(blue))
        throw RuntimeError(StatusOverflow, QString(), RuntimeInterface, QStringLiteral("RgbColour"));
    // RgbColour(255, 128, 0) packs to 0x000080FF, with red in the lowest byte.
    return Colour(red) | Colour(green) << 8 | Colour(blue) << 16;
}

QString IntegerText(qint16 value)
{
    return QString::number(value);
}

QImage AsPicture(const ImageControl *image)
{
    // Unlike the setters, this raises the error itself. It names the control "(none)", since there
    // is no control to name.
    if (!image)
        throw RuntimeError(StatusNoControl, QStringLiteral("(none)"), ImageInterface, QStringLiteral("AsPicture"));
    return image->picture();
}

Status SetPicture(ImageControl *image, const QImage &picture)
{
    // The setters report a missing control as a status for the caller to check, rather than
    // throwing.
    if (!image)
        return StatusNoControl;
    image->setPicture(picture);
    return StatusOk;
}

Status SetEnabled(QTimer *timer, bool enabled)
{
    if (!timer)
        return StatusNoControl;
    // Enabling a running timer leaves its period under way alone.
    if (enabled && !timer->isActive())
        timer->start();
    else if (!enabled)
        timer->stop();
    return StatusOk;
}

Status SetCaption(LabelControl *label, const QString &text)
{
    if (!label)
        return StatusNoControl;
    label->setCaption(text);
    return StatusOk;
}

Status SetBackColour(ShapeControl *shape, Colour colour)
{
    if (!shape)
        return StatusNoControl;
    shape->setBackColour(toQColor(colour));
    return StatusOk;
}

void EndProgram()
{
    endProgram(0);
}

QColor toQColor(Colour colour)
{
    // This unpacks RgbColour's layout: 0x000080FF gives red 255, green 128, blue 0. The top byte
    // is ignored.
    return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

} // namespace toolkit
