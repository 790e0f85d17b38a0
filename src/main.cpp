// SPDX-License-Identifier: MIT
// Start-up: the application, the board window, the event loop.
#include "board/form1.h"
#include "toolkit/dispatch.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts, dumping core, when it finds no display. Say it in one line and
// leave with an error status instead.
void reportPlatformFailure(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr, "timbarok: cannot open the display%s%s: %s\n", display.isEmpty() ? "" : " ",
                     display.constData(), qPrintable(message.section('\n', 0, 0)));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

bool haveDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    if (!haveDisplay()) {
        std::fprintf(stderr, "timbarok: no display to open a window on (DISPLAY is not set)\n");
        return EXIT_FAILURE;
    }
    QtMessageHandler previous = qInstallMessageHandler(reportPlatformFailure);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    // Closing the window ends the program there and then: no tick that is
    // already due reaches a handler on the way out.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, [] { toolkit::endProgram(0); });

    Form1 board;
    board.show();
    return app.exec();
}
