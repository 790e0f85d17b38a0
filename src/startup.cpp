// SPDX-License-Identifier: MIT
#include "startup.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace startup {

namespace {

// One message logged while the platform starts, kept for replay; the context's strings, which the
// context only points to, are copied into byte arrays so they outlive the logging call.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    int line;
    QString text;
};

// Guards `held`, since Qt may call a message handler from whichever thread logs.
std::mutex heldLock;
std::vector<HeldMessage> held;
// The handler that was installed before `beginPlatformStart`; `endPlatformStart` restores it and
// replays the held messages into it, or drops them if it is null.
QtMessageHandler passOn = nullptr;

void printRefusal(const QString &reason)
{
    std::fprintf(stderr, "timbarok: %s\n", qPrintable(reason));
    std::fflush(stderr);
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    std::lock_guard lock(heldLock);
    if (type != QtFatalMsg) {
        held.push_back({ type, context.category, context.file, context.function, context.line, text });
        return;
    }
    // Qt's fatal message only says that no platform could be started and
    // advises reinstalling; the platform said why in its own category before.
    QString cause;
    // The first warning or worse in a `qt.qpa.*` category is taken as the cause; debug and info
    // messages in those categories are passed over.
    for (const HeldMessage &m : held)
        if (m.type != QtDebugMsg && m.type != QtInfoMsg && m.category.startsWith("qt.qpa.")) {
            cause = m.text;
            break;
        }
    // No platform message was logged, so Qt's own fatal text is shown instead.
    if (cause.isEmpty())
        cause = text;
    // Only the first line of the cause is kept, trimmed, so the refusal stays a single line.
    printRefusal(QStringLiteral("cannot open a window: ") + cause.section(QLatin1Char('\n'), 0, 0).trimmed());
    // Ends the process at once, without Qt's abort and core dump; the held messages are never
    // passed on.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

QString missingDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Only when all three are empty: setting `QT_QPA_PLATFORM` leaves the choice of platform to
    // Qt, even with no display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return QStringLiteral("no display to open a window on (DISPLAY is not set)");
#endif
    return {};
}

void beginPlatformStart()
{
    passOn = qInstallMessageHandler(holdMessage);
}

void endPlatformStart()
{
    // The old handler is restored before the replay, so replayed and newly logged messages reach
    // it directly instead of going back into `held`.
    qInstallMessageHandler(passOn);
    std::vector<HeldMessage> messages;
    {
        std::lock_guard lock(heldLock);
        // Swapped under the lock and replayed outside it, so the handler is not called while the
        // lock is held.
        messages.swap(held);
    }
    for (const HeldMessage &m : messages) {
        if (!passOn)
            break;
        // Null byte arrays become null pointers again, so `passOn` sees the same context as a
        // message logged directly.
        const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                         m.function.isNull() ? nullptr : m.function.constData(),
                                         m.category.isNull() ? nullptr : m.category.constData());
        passOn(m.type, context, m.text);
    }
}

QString unsupportedScreen()
{
    // Qt's X11 backing store has no image format below 15 bits a pixel: the
    // window would stay black while every paint fails with a warning.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // For example, an 8-bit xcb screen yields "...a screen of 8-bit colour...".
    if (screen && QGuiApplication::platformName() == QLatin1String("xcb") && screen->depth() < 15)
        return QStringLiteral("cannot show the game on a screen of %1-bit colour (15 bits or more are needed)")
            .arg(screen->depth());
    return {};
}

int refuse(const QString &reason)
{
    // `main` is expected to return the status it gets back.
    printRefusal(reason);
    return EXIT_FAILURE;
}

} // namespace startup
