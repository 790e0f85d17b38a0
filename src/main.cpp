// SPDX-License-Identifier: MIT
// Start-up: the application, the board window, the event loop.
#include "board/form1.h"
#include "board/pictures.h"
#include "startup.h"
#include "toolkit/dispatch.h"

#include <QApplication>
#include <memory>
#include <thread>

#if TIMBAROK_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Fontconfig reads its configuration, tens of XML files, the first time Qt
// looks for a font, which the board does as soon as it is built. It needs
// nothing of Qt, so it reads them on a thread of its own while Qt connects to
// the display, and the board finds them read.
class FontconfigWarmUp
{
public:
#if TIMBAROK_FONTCONFIG
    FontconfigWarmUp()
        : m_thread([] { FcInit(); })
    { }
#endif
    ~FontconfigWarmUp()
    {
        finish();
    }
    void finish()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

} // namespace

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
#if defined(__GLIBC__)
    // The few threads here (fontconfig's warm-up, Qt's X event reader, the
    // bus) allocate little. One heap for all of them holds less slack than an
    // arena each: about 0.13 MB less at start.
    mallopt(M_ARENA_MAX, 1);
#endif
    FontconfigWarmUp fontconfig;
    startup::beginPlatformStart();
    QApplication app(qtArgc, qtArgv);
    if (const QString why = startup::unsupportedScreen(); !why.isEmpty())
        return startup::refuse(why);
    startup::endPlatformStart();

    // Closing the window ends the program there and then: no tick that is
    // already due reaches a handler on the way out.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, [] { toolkit::endProgram(0); });

    fontconfig.finish();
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
