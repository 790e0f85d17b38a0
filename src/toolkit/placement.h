// SPDX-License-Identifier: MIT
// Where a fixed-size window opens.
#pragma once

#include <QMarginsF>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace toolkit {

// Places a top-level window that has not been shown yet: its frame (the
// window manager's decoration included) centred on the primary screen's
// available area or, where it is larger than that area, with its top-left
// corner, title bar included, on the area, so that it can still be dragged.
void placeOnScreen(QWidget &window);

// Where the client area goes for a frame of the given margins.
QPoint clientPosition(const QRect &area, QSize client, const QMarginsF &frame);

} // namespace toolkit
