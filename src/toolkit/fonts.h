// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

namespace toolkit {

// A font as a layout declares it: family, size in points, weight (400
// regular, 700 bold), slant.
struct FontSpec {
    const char *family;
    double points;
    int weight;
    bool italic = false;
};

// The font for a declared one. Sizes are taken at 96 dots per inch, as the
// layout was made, so text keeps its size against the pictures. A family the
// machine lacks is replaced by the sans-serif bundled with the game, so the
// board looks the same everywhere.
QFont resolveFont(const FontSpec &spec);

// The family that stands in for missing ones. Its bold face, the one the
// buttons' captions use, is registered at once; the others only when
// prepareText() asks for them.
QString bundledFamily();

// To be called before text is drawn in `font`: if it is the bundled family,
// registers the face that it asks for, if not yet done. A face costs memory
// whether anything is drawn in it or not, and the board draws only bold.
void prepareText(const QFont &font);

} // namespace toolkit
