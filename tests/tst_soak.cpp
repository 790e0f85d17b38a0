// SPDX-License-Identifier: MIT
// A day of play on one shown board, on a simulated clock: the board must
// keep drawing, revealing and repainting without growing in memory.
#include "boardtest.h"
#include "toolkit/dispatch.h"
#include "toolkit/runtimeerror.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>
#include <array>
#include <numeric>
#include <random>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TIMBAROK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIMBAROK_ASAN 1
#endif
#endif

namespace {

constexpr qint64 dayMs = 24 * 60 * 60 * 1000;
constexpr qint64 warmUpMs = 60 * 1000;
constexpr qint64 allowedGrowth = 1024 * 1024;

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT
private slots:
    void aDayOfPlay();
    void cleanup();
};

void SoakTest::cleanup()
{
    restoreProgramEnd();
}

// Draw ticks at the draw timer's period while the draw runs and lights ticks
// at the lights timer's period throughout, as the two timers deliver them,
// until the draw has ticked for a whole day; a reveal every 2 to 8 s of
// running draw, and a retry 0.5 to 3 s after it; the pending events (paints
// among them) processed once a simulated second. Along the way every draw
// tick leaves a card 1..24 with its number in Label2, every reveal stops the
// draw and shows that card, every retry restarts it, and no run-time error or
// end comes. At the end every card has come up about equally often, and the
// resident memory is within 1 MiB of what it was after the first simulated
// minute.
void SoakTest::aDayOfPlay()
{
    QElapsedTimer wall;
    wall.start();
    QString ended;
    toolkit::setExitFunction(
        [&](int status) { ended = QStringLiteral("the program ended with status %1").arg(status); });
    toolkit::setFailureMessage([&](const toolkit::RuntimeError &error) { ended = error.describe(); });

    toolkit::StandardRandomSource random;
    auto board = showBoard(random);
    // The board's own periods, and the clock's step that meets both.
    const qint64 drawPeriodMs = board->Timer1->interval(), lightsPeriodMs = board->Timer2->interval();
    QVERIFY(drawPeriodMs > 0 && lightsPeriodMs > 0);
    const qint64 stepMs = std::gcd(drawPeriodMs, lightsPeriodMs);
    const qint64 drawTicksInADay = dayMs / drawPeriodMs;
    PaintCounter lightPaints;
    board->Shape1.find(1)->installEventFilter(&lightPaints);

    std::mt19937 player(1); // when the player clicks
    std::uniform_int_distribution<qint64> runFor(2000 / stepMs, 8000 / stepMs), stopFor(500 / stepMs, 3000 / stepMs);
    std::uniform_int_distribution<int> anyPiece(0, 23);

    qint64 draws = 0, lightsTicks = 0, reveals = 0, processed = 0;
    std::array<qint64, 25> cards {};
    qint64 residentAfterWarmUp = -1;
    qint64 nextChange = runFor(player) * stepMs;
    qint64 now = 0;
    for (; draws < drawTicksInADay; now += stepMs) {
        const bool running = board->Timer1->isActive();
        if (running && now % drawPeriodMs == 0) {
            toolkit::Deliver([&] { board->OnDrawTick(); });
            ++draws;
            const qint16 card = board->DrawnCard;
            if (card < 1 || card > 24)
                QFAIL(qPrintable(QStringLiteral("draw tick %1 drew card %2").arg(draws).arg(card)));
            if (board->Label2->caption() != QString::number(card))
                QFAIL(qPrintable(QStringLiteral("draw tick %1: Label2 says \"%2\", DrawnCard is %3")
                                     .arg(draws)
                                     .arg(board->Label2->caption())
                                     .arg(card)));
            ++cards[size_t(card)];
        }
        if (now % lightsPeriodMs == 0) {
            toolkit::Deliver([&] { board->OnLightsTick(); });
            ++lightsTicks;
        }
        if (now == nextChange) {
            if (running) {
                const qint16 piece = qint16(anyPiece(player));
                toolkit::Deliver([&] { board->OnPieceClick(piece); });
                ++reveals;
                QVERIFY(!board->Timer1->isActive());
                QVERIFY(frameShows(*board, board->DrawnCard));
                nextChange = now + stopFor(player) * stepMs;
            } else {
                toolkit::Deliver([&] { board->OnRetryClick(); });
                QVERIFY(board->Timer1->isActive());
                nextChange = now + runFor(player) * stepMs;
            }
        }
        if (!ended.isEmpty())
            QFAIL(qPrintable(QStringLiteral("at %1 ms: %2").arg(now).arg(ended)));
        if (now % 1000 < stepMs) {
            QCoreApplication::processEvents();
            ++processed;
        }
        if (residentAfterWarmUp < 0 && now >= warmUpMs)
            residentAfterWarmUp = residentBytes();
    }
    QCoreApplication::processEvents();
    const qint64 residentAtEnd = residentBytes();

    qInfo("%lld draw ticks, %lld lights ticks, %lld reveals in %.1f simulated hours; %.1f s", draws, lightsTicks,
          reveals, double(now) / 3600000.0, double(wall.elapsed()) / 1000.0);
    qInfo("light 1 painted %d times in %lld rounds of event processing", lightPaints.paints, processed);
    qInfo("resident memory: %lld KiB after the first minute, %lld KiB at the end (%+lld KiB)",
          residentAfterWarmUp / 1024, residentAtEnd / 1024, (residentAtEnd - residentAfterWarmUp) / 1024);

    // The paints really happened: light 1 changes between any two rounds.
    QVERIFY(lightPaints.paints >= processed / 2);
    QVERIFY(reveals > 10000);
    // draws / 24 each on average; 5% off is about ten standard deviations.
    for (int k = 1; k <= 24; ++k)
        QVERIFY2(qAbs(cards[size_t(k)] - draws / 24) < draws / 24 / 20,
                 qPrintable(QStringLiteral("card %1 drawn %2 times").arg(k).arg(cards[size_t(k)])));

    QVERIFY(residentAfterWarmUp > 0 && residentAtEnd > 0);
#ifdef TIMBAROK_ASAN
    // AddressSanitizer holds freed memory back for a while, so the resident
    // size says nothing here; LeakSanitizer checks for leaks at exit instead.
    qInfo("resident memory not compared under AddressSanitizer");
#else
    QVERIFY2(
        residentAtEnd - residentAfterWarmUp <= allowedGrowth,
        qPrintable(QStringLiteral("resident memory grew by %1 KiB").arg((residentAtEnd - residentAfterWarmUp) / 1024)));
#endif
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
