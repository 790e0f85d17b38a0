// SPDX-License-Identifier: MIT
// The board's built-in pictures, decoded once when the window is built.
#pragma once

#include "toolkit/imagecontrol.h"

#include <QIcon>
#include <QImage>
#include <QSize>
#include <stdexcept>

// A built-in picture that cannot be had: the board cannot be built.
class PictureError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A picture shown for good, stretched to size device pixels for a screen of
// the given pixel ratio. Raises PictureError when it cannot be decoded.
QImage stretchedPicture(const char *resource, QSize size, qreal ratio);
// Gives the control a picture to show for good, stretched to its rectangle:
// at one device pixel per pixel the parts of it that the build prepared,
// elsewhere stretched here from the file. Raises PictureError when a picture
// that has to be stretched here cannot be decoded.
void showStretched(toolkit::ImageControl &image, const char *resource);
// A picture at its own size, to be stretched where it is painted.
QImage wholePicture(const char *resource);
// The window's icon.
QIcon boardIcon();

// Whether pictures come ready from the build (the default) or are decoded
// and stretched from their files, as at other pixel ratios. For tests that
// compare the two.
void usePreparedPictures(bool use);
