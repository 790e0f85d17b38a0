// SPDX-License-Identifier: MIT
// Start-up: the application, the board window, the event loop.
#include "board/form1.h"
#include "board/pictures.h"
#include "startup.h"
#include "toolkit/dispatch.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    if (const QString why = startup::missingDisplay(); !why.isEmpty())
        return startup::refuse(why);

    // The game has no command line, and Qt's own options (-reverse,
    // -qwindowgeometry and the like) must not act on it either: Qt sees only
    // the program's name. It keeps argc and argv for the application's life.
    static char fallbackName[] = "timbarok";
    static int qtArgc = 1;
    static char *qtArgv[] = { argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr };
    startup::beginPlatformStart();
    QApplication app(qtArgc, qtArgv);
    if (const QString why = startup::unsupportedScreen(); !why.isEmpty())
        return startup::refuse(why);
    startup::endPlatformStart();

    // Closing the window ends the program there and then: no tick that is
    // already due reaches a handler on the way out.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, [] { toolkit::endProgram(0); });

    // A built-in picture that can't be had (an image plugin missing, say)
    // leaves no board to show.
    std::unique_ptr<Form1> board;
    try {
        board = std::make_unique<Form1>();
    } catch (const PictureError &error) {
        return startup::refuse(QString::fromUtf8(error.what()));
    }
    board->show();
    return app.exec();
}
