// SPDX-License-Identifier: MIT
// Where a fixed-size window opens.
#pragma once

#include <QMargins>
#include <QMarginsF>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>
#include <optional>

class QWidget;

namespace toolkit {

// The window manager's frame for a window that has not been shown yet, asked
// for (on X11, with _NET_REQUEST_FRAME_EXTENTS) when this is made. Asked for
// early, before the window's content is built, the answer comes in while it
// is built. Creates the native window.
class FrameRequest
{
public:
    explicit FrameRequest(QWidget &window);
    // The frame in device pixels, waiting a little for the answer if it has
    // not come yet; nothing where no window manager answers in good time.
    std::optional<QMargins> answer() const;

private:
    void *m_connection = nullptr; // the X connection, where the request went out
    quint32 m_window = 0;
    quint32 m_extents = 0; // the _NET_FRAME_EXTENTS atom
};

// Places a top-level window that has not been shown yet: its frame (the
// window manager's decoration included) centred on the primary screen's
// available area or, where it is larger than that area, with its top-left
// corner, title bar included, on the area, so that it can still be dragged.
// The frame is the answer to the request made for it.
void placeOnScreen(QWidget &window, const FrameRequest &frame);

// Where the client area goes for a frame of the given margins.
QPoint clientPosition(const QRect &area, QSize client, const QMarginsF &frame);

} // namespace toolkit
