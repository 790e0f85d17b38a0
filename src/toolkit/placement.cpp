// SPDX-License-Identifier: MIT
#include "toolkit/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>

#if TIMBAROK_X11
#include <QDeadlineTimer>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace toolkit {

namespace {

#if TIMBAROK_X11

// xcb leaves each reply for the caller to release with std::free. Holding a reply here releases it
// on every return path.
template<typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // A failed request gives a null reply and so XCB_ATOM_NONE, which is zero and is tested as
    // false by the constructor.
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window's _NET_FRAME_EXTENTS (left, right, top, bottom), if it has them.
std::optional<QMargins> frameExtents(xcb_connection_t *c, xcb_window_t window, xcb_atom_t extents)
{
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, false, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    // Four 32-bit CARDINALs make 16 bytes. An unset property, or one of another type or length,
    // counts as no answer.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The property lists left, right, top, bottom, but QMargins takes left, top, right, bottom. So
    // extents (4, 4, 30, 4) become QMargins(4, 30, 4, 4).
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

bool rootSupports(xcb_connection_t *c, xcb_window_t root, xcb_atom_t supported, xcb_atom_t wanted)
{
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, false, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, four per atom. The request reads at most 4096 atoms.
    const int n = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + n, wanted) != atoms + n;
}

// The window's _NET_FRAME_EXTENTS, asked for until they are there: Qt's
// event thread takes the notification of the answer.
std::optional<QMargins> awaitFrameExtents(xcb_connection_t *c, xcb_window_t window, xcb_atom_t extents)
{
    // The property is read directly every half millisecond, for at most 250 ms in all.
    const QDeadlineTimer deadline(250);
    for (;;) {
        if (auto margins = frameExtents(c, window, extents))
            return margins;
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::usleep(500);
    }
}

#endif

QRect availableArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Where no window manager answered before the window opened, places it once
// more as soon as its frame is known.
class PlaceWhenFramed : public QObject
{
public:
    // Parented to the window, this object is destroyed with it if no frame ever turns up.
    explicit PlaceWhenFramed(QWidget &window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A move that comes while the frame margins are still null is passed over, and the filter
        // waits for the next one.
        if (watched == &m_window && event->type() == QEvent::Move && m_window.windowHandle()) {
            const QMargins frame = m_window.windowHandle()->frameMargins();
            if (!frame.isNull()) {
                m_window.removeEventFilter(this);
                // deleteLater rather than delete, because the object is still inside its own
                // eventFilter.
                deleteLater();
                const QRect area = availableArea();
                if (!area.isEmpty())
                    m_window.move(clientPosition(area, m_window.size(), frame) - QPoint(frame.left(), frame.top()));
            }
        }
        // The event is never consumed, so the window still sees every move.
        return false;
    }

private:
    QWidget &m_window;
};

} // namespace

QPoint clientPosition(const QRect &area, QSize client, const QMarginsF &frame)
{
    auto along = [](int start, int length, qreal size, qreal before) {
        // For an area at 0, 1000 wide, and a frame 808 wide with a left margin of 4, frameStart is
        // 96 and the client goes at 100.
        const qreal frameStart = start + (length - size) / 2;
        if (frameStart >= start)
            return qRound(frameStart + before);
        // Too large for the area: the frame starts where the area does, and
        // rounding must not push the title bar off it.
        return int(std::ceil(start + before));
    };
    return { along(area.left(), area.width(), client.width() + frame.left() + frame.right(), frame.left()),
             along(area.top(), area.height(), client.height() + frame.top() + frame.bottom(), frame.top()) };
}

FrameRequest::FrameRequest(QWidget &window)
{
#if TIMBAROK_X11
    // On any other platform the request stays empty, and answer() gives nothing.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    // winId() creates the native window, whose X id the request needs.
    const xcb_window_t id = xcb_window_t(window.winId());
    const XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr),
                                                      &std::free);
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    // The root window comes from the geometry reply. The request is sent only where the root's
    // _NET_SUPPORTED lists it; on any failure m_connection stays null.
    if (!geometry || !request || !extents || !rootSupports(c, geometry->root, atom(c, "_NET_SUPPORTED"), request))
        return;
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    // The message goes to the root with the substructure masks, which is how the window manager
    // receives it. Its data words stay zero.
    xcb_send_event(c, false, geometry->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    // The flush sends the request now, so the answer can arrive while the window's content is
    // built.
    xcb_flush(c);
    // These are stored only once a request has actually gone out, and only then does answer()
    // poll.
    m_connection = c;
    m_window = id;
    m_extents = extents;
#else
    Q_UNUSED(window);
#endif
}

std::optional<QMargins> FrameRequest::answer() const
{
#if TIMBAROK_X11
    if (m_connection)
        return awaitFrameExtents(static_cast<xcb_connection_t *>(m_connection), m_window, m_extents);
#endif
    return std::nullopt;
}

void placeOnScreen(QWidget &window, const FrameRequest &frame)
{
    const QRect area = availableArea();
    if (area.isEmpty())
        return;
    // Until the frame is known, the frame's corner goes where the client's
    // would: a window larger than the area keeps its title bar on it.
    window.move(clientPosition(area, window.size(), {}));
    if (const auto extents = frame.answer()) {
        const qreal ratio = window.windowHandle() ? window.windowHandle()->devicePixelRatio() : 1.0;
        // The extents are in device pixels. At a ratio of 2, a 60-pixel title bar becomes 30
        // logical pixels.
        const QMarginsF margins = QMarginsF(*extents) / ratio;
        // setGeometry places the client area, not the frame, so no margin is subtracted here,
        // unlike with move().
        window.setGeometry(QRect(clientPosition(area, window.size(), margins), window.size()));
        return;
    }
    // With no answer, the window is placed again once its first move reports a frame.
    new PlaceWhenFramed(window);
}

} // namespace toolkit
