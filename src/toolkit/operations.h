// SPDX-License-Identifier: MIT
// The operations the board's handlers call. Those that change a control or
// look up an element return a Status for the caller to test; the others
// raise the run-time error themselves when they fail.
#pragma once

#include "toolkit/controlarray.h"
#include "toolkit/runtimeerror.h"

#include <QImage>
#include <QString>
#include <QtGlobal>

class QTimer;

namespace toolkit {

class ImageControl;
class LabelControl;
class RandomSource;
class ShapeControl;

// A colour as 0x00BBGGRR: red in the lowest byte.
using Colour = quint32;

// The interface names a failure report gives for each kind of control.
inline const QString ArrayInterface = QStringLiteral("ControlArray");
inline const QString ImageInterface = QStringLiteral("Image");
inline const QString LabelInterface = QStringLiteral("Label");
inline const QString ShapeInterface = QStringLiteral("Shape");
inline const QString TimerInterface = QStringLiteral("Timer");
inline const QString RuntimeInterface = QStringLiteral("Runtime");

float NextRandom(RandomSource &source);
// The largest whole number not above value, as a 16-bit integer.
qint16 IntegerPart(double value);
Colour RgbColour(qint16 red, qint16 green, qint16 blue);
QString IntegerText(qint16 value);

template<class Control>
Status ArrayElement(const ControlArray<Control> &array, qint16 index, Control *&element)
{
    element = array.find(index);
    return element ? StatusOk : StatusNoElement;
}

// The picture that an image control holds: the same object, not a copy.
QImage AsPicture(const ImageControl *image);
Status SetPicture(ImageControl *image, const QImage &picture);
Status SetEnabled(QTimer *timer, bool enabled);
Status SetCaption(LabelControl *label, const QString &text);
Status SetBackColour(ShapeControl *shape, Colour colour);
// Ends the program at once: no handler runs after it.
void EndProgram();

QColor toQColor(Colour colour);

} // namespace toolkit
