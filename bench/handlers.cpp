// SPDX-License-Identifier: MIT
// Two figures that come from inside the board, on Qt's offscreen platform.
//
//   bench-handlers handlers [CALLS]   run CALLS calls of each handler; under
//                                     valgrind --tool=callgrind each handler's
//                                     calls land in a dump of their own
//   bench-handlers reveals [COUNT]    median, least and most milliseconds
//                                     of a reveal with its repaint
//
// Only the handler itself is counted: collection is switched on around each
// call and off while the event loop repaints what the call changed, so every
// call finds the board as a running game would.
#include "board/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <valgrind/callgrind.h>
#include <vector>

namespace {

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

template<class Call>
void measure(const char *name, int calls, Call &&call, auto &&between)
{
    for (int i = 0; i < calls; ++i) {
        CALLGRIND_TOGGLE_COLLECT;
        call();
        CALLGRIND_TOGGLE_COLLECT;
        between();
    }
    CALLGRIND_DUMP_STATS_AT(name);
    std::printf("%s: %d calls\n", name, calls);
}

int handlers(int calls)
{
    Form1 board;
    // The handlers are called by hand; the timers would only add calls.
    board.Timer1->stop();
    board.Timer2->stop();
    board.show();
    settle();
    // Warm up: the first calls build caches (fonts, colours, the scaled reveal).
    for (int i = 0; i < 20; ++i) {
        board.OnDrawTick();
        board.OnLightsTick();
        board.OnPieceClick(qint16(i % 24));
        settle();
    }
    if (RUNNING_ON_VALGRIND)
        CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    measure(
        "OnDrawTick", calls, [&] { board.OnDrawTick(); }, settle);
    measure(
        "OnLightsTick", calls, [&] { board.OnLightsTick(); }, settle);
    // A fresh draw before each click, so that the clicks reveal different cards.
    qint16 piece = 0;
    measure(
        "OnPieceClick", calls, [&] { board.OnPieceClick(piece); },
        [&] {
            settle();
            board.OnDrawTick();
            piece = qint16((piece + 1) % 24);
            settle();
        });
    CALLGRIND_STOP_INSTRUMENTATION;
    return 0;
}

// Wall time of whole reveals: the click's handler and the repaint of the
// frame that it causes, each revealing a card that is not on show yet.
int reveals(int count)
{
    Form1 board;
    board.Timer1->stop();
    board.Timer2->stop();
    board.show();
    settle();
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        board.DrawnCard = qint16(1 + i % 24);
        QElapsedTimer timer;
        timer.start();
        board.OnPieceClick(0);
        board.repaint();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("RESULT reveal_ms %.3f %.3f %.3f\n", ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("handlers"))
        return handlers(argc > 2 ? std::atoi(argv[2]) : 1000);
    if (mode == QLatin1String("reveals"))
        return reveals(argc > 2 ? std::atoi(argv[2]) : 240);
    std::fprintf(stderr, "usage: bench-handlers handlers [CALLS] | reveals [COUNT]\n");
    return 2;
}
