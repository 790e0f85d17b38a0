// SPDX-License-Identifier: MIT
// A long run of random user input and timer ticks against one shown board,
// with the board's state checked against a model of it after every event.
//
// The run is repeatable: the events come from a generator seeded with
// TIMBAROK_MONKEY_SEED (a fixed default otherwise), which the test prints.
// TIMBAROK_MONKEY_EVENTS sets a longer or shorter run.
#include "boardtest.h"
#include "toolkit/dispatch.h"
#include "toolkit/runtimeerror.h"

#include <QtTest>
#include <array>
#include <optional>
#include <random>

namespace {

constexpr quint64 defaultSeed = 20241231;
constexpr qint64 defaultEvents = 100000;

// The game's own source, counting what it gave, so that the test can tell
// which events took random numbers and how many.
class CountingRandom : public toolkit::RandomSource
{
public:
    float next() override
    {
        ++m_taken;
        return m_source.next();
    }
    qint64 taken() const { return m_taken; }

private:
    toolkit::StandardRandomSource m_source;
    qint64 m_taken = 0;
};

std::optional<quint64> numberFromEnvironment(const char *name, quint64 fallback)
{
    if (!qEnvironmentVariableIsSet(name))
        return fallback;
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).trimmed().toULongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

enum class Event { Click, ClickOnControl, Tab, ShiftTab, Space, Enter, KeypadEnter, Escape, DrawTick, LightsTick };

// How often each event comes, out of the sum. Clicks aimed at a piece or a
// button keep the interesting events frequent; random points cover the
// rest of the window, its edges and the gaps between the pieces.
constexpr std::array<std::pair<Event, int>, 10> eventWeights { {
    { Event::Click, 20 },
    { Event::ClickOnControl, 14 },
    { Event::Tab, 5 },
    { Event::ShiftTab, 4 },
    { Event::Space, 4 },
    { Event::Enter, 3 },
    { Event::KeypadEnter, 1 },
    { Event::Escape, 2 },
    { Event::DrawTick, 30 },
    { Event::LightsTick, 17 },
} };

// What the board should be, updated from what each event should do.
struct Model {
    bool drawn = false;    // a draw tick has run
    bool running = true;   // Timer1 enabled
    int shownCard = 0;     // card in the reveal frame, 0 while empty
    QWidget *focus = nullptr;
    int exits = 0;
};

} // namespace

class MonkeyTest : public QObject
{
    Q_OBJECT
private slots:
    void randomEventsKeepTheBoardConsistent();
    void cleanup();
};

void MonkeyTest::cleanup()
{
    restoreProgramEnd();
}

// Random clicks anywhere in the client area, Tab, Shift+Tab, Space, Enter,
// Esc (all through the window), draw ticks while the draw runs and lights
// ticks, in random order. After every event:
// - DrawnCard is 0 before the first draw tick, 1..24 from it on, changes
//   only on a draw tick, and Label2's caption is its decimal text (empty
//   before the first tick);
// - the draw is stopped exactly when the last of {a piece click with a card
//   drawn, a press of "Опитай пак!"} was a piece click;
// - the frame holds the picture object of the card last revealed (empty
//   before the first reveal), which is DrawnCard's while the draw is stopped;
// - the focus is on the button the keys and mouse presses put it on;
// - "Изход" (clicked or pressed from the keyboard) ends the program, and
//   nothing else does;
// - a draw tick takes 13 random numbers and recolours lights 0, 2, 3, 5 only;
//   a lights tick takes 9 and recolours 1, 4, 6 only; nothing else takes a
//   number or recolours a light.
void MonkeyTest::randomEventsKeepTheBoardConsistent()
{
    const std::optional<quint64> seed = numberFromEnvironment("TIMBAROK_MONKEY_SEED", defaultSeed);
    QVERIFY2(seed, "TIMBAROK_MONKEY_SEED is not a whole number");
    const std::optional<quint64> events = numberFromEnvironment("TIMBAROK_MONKEY_EVENTS", defaultEvents);
    QVERIFY2(events && *events > 0, "TIMBAROK_MONKEY_EVENTS is not a positive whole number");
    qInfo("monkey seed %llu, %llu events (repeat with TIMBAROK_MONKEY_SEED=%llu)", *seed, *events, *seed);
    std::mt19937_64 generator(*seed);

    int exitStatus = -1;
    int exitsSeen = 0;
    toolkit::setExitFunction([&](int status) {
        exitStatus = status;
        ++exitsSeen;
    });
    // A run-time error would otherwise wait for someone to close its message.
    QString runtimeError;
    toolkit::setFailureMessage([&](const toolkit::RuntimeError &error) { runtimeError = error.describe(); });

    CountingRandom random;
    auto board = showBoard(random);
    board->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(board.get()));
    QWindow *window = board->windowHandle();
    toolkit::ImageControl *frame = board->Image2.find(0);
    QVERIFY(frame);

    // Targets for aimed clicks: every piece and both buttons.
    std::vector<QRect> controls;
    QSet<QWidget *> pieces;
    for (auto [i, piece] : board->Label1.elements()) {
        controls.push_back(piece->geometry());
        pieces.insert(piece);
    }
    controls.push_back(board->Command1->geometry());
    controls.push_back(board->Command2->geometry());

    std::vector<int> weights;
    for (auto [event, weight] : eventWeights)
        weights.push_back(weight);
    std::discrete_distribution<int> pickEvent(weights.begin(), weights.end());
    std::uniform_int_distribution<int> pickX(0, board->width() - 1), pickY(0, board->height() - 1);
    std::uniform_int_distribution<size_t> pickControl(0, controls.size() - 1);

    struct {
        int reveals = 0, revealsWhileStopped = 0, restarts = 0;
    } reached;
    Model model;
    model.focus = board->Command1;
    std::array<QColor, 7> lights;
    auto readLights = [&] {
        for (qint16 i = 0; i < 7; ++i)
            lights[size_t(i)] = board->Shape1.find(i)->backColour();
    };
    readLights();

    // The last few events, for the failure message.
    std::array<QString, 8> recent;
    QString failure;
    auto fail = [&](const QString &what) {
        if (failure.isEmpty())
            failure = what;
    };

    for (quint64 n = 0; n < *events && failure.isEmpty(); ++n) {
        const Event event = eventWeights[size_t(pickEvent(generator))].first;
        const qint16 cardBefore = board->DrawnCard;
        const qint64 takenBefore = random.taken();
        const std::array<QColor, 7> lightsBefore = lights;
        bool drawTick = false, lightsTick = false;
        QString description;

        switch (event) {
        case Event::Click:
        case Event::ClickOnControl: {
            QPoint p;
            if (event == Event::Click) {
                p = QPoint(pickX(generator), pickY(generator));
            } else {
                const QRect r = controls[pickControl(generator)];
                p = QPoint(std::uniform_int_distribution<int>(r.left(), r.right())(generator),
                           std::uniform_int_distribution<int>(r.top(), r.bottom())(generator));
            }
            // The control that Qt's hit-testing will hand the click to.
            QWidget *target = board->childAt(p);
            description = QStringLiteral("click at (%1, %2) on %3")
                              .arg(p.x()).arg(p.y()).arg(target ? target->objectName() : QStringLiteral("the window"));
            if (target == board->Command1) {
                reached.restarts += !model.running;
                model.running = true;
                model.focus = target;
            } else if (target == board->Command2) {
                ++model.exits;
                model.focus = target;
            } else if (pieces.contains(target) && cardBefore != 0) {
                if (!model.running)
                    ++reached.revealsWhileStopped;
                model.running = false;
                model.shownCard = cardBefore;
                ++reached.reveals;
            }
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, p);
            break;
        }
        case Event::Tab:
        case Event::ShiftTab:
            description = event == Event::Tab ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
            // Two stops: either way reaches the other button.
            model.focus = model.focus == board->Command1 ? static_cast<QWidget *>(board->Command2) : board->Command1;
            if (event == Event::Tab)
                QTest::keyClick(window, Qt::Key_Tab);
            else
                QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Event::Space:
        case Event::Enter:
        case Event::KeypadEnter:
            description = event == Event::Space ? QStringLiteral("Space")
                : event == Event::Enter         ? QStringLiteral("Enter")
                                                : QStringLiteral("keypad Enter");
            if (model.focus == board->Command1) {
                reached.restarts += !model.running;
                model.running = true;
            } else {
                ++model.exits;
            }
            QTest::keyClick(window, event == Event::Space ? Qt::Key_Space
                                : event == Event::Enter   ? Qt::Key_Return
                                                          : Qt::Key_Enter);
            break;
        case Event::Escape:
            description = QStringLiteral("Esc");
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case Event::DrawTick:
            // The real timer ticks only while enabled.
            if (board->Timer1->isActive()) {
                description = QStringLiteral("draw tick");
                drawTick = true;
                model.drawn = true;
                toolkit::Deliver([&] { board->OnDrawTick(); });
            } else {
                description = QStringLiteral("no draw tick (stopped)");
            }
            break;
        case Event::LightsTick:
            description = QStringLiteral("lights tick");
            lightsTick = true;
            toolkit::Deliver([&] { board->OnLightsTick(); });
            break;
        }
        recent[n % recent.size()] = QStringLiteral("#%1 %2").arg(n).arg(description);

        // "Изход" ended the program: let the run go on.
        if (toolkit::programEnded())
            toolkit::resetProgramEnded();

        if (!runtimeError.isEmpty())
            fail(QStringLiteral("run-time error: ") + runtimeError);
        const qint16 card = board->DrawnCard;
        if (!model.drawn) {
            if (card != 0)
                fail(QStringLiteral("DrawnCard is %1 before the first draw tick").arg(card));
            if (!board->Label2->caption().isEmpty())
                fail(QStringLiteral("Label2 says \"%1\" before the first draw tick").arg(board->Label2->caption()));
        } else {
            if (card < 1 || card > 24)
                fail(QStringLiteral("DrawnCard is %1").arg(card));
            if (board->Label2->caption() != QString::number(card))
                fail(QStringLiteral("Label2 says \"%1\", DrawnCard is %2").arg(board->Label2->caption()).arg(card));
        }
        if (!drawTick && card != cardBefore)
            fail(QStringLiteral("DrawnCard changed from %1 to %2 without a draw tick").arg(cardBefore).arg(card));

        if (board->Timer1->isActive() != model.running)
            fail(model.running ? QStringLiteral("the draw is stopped") : QStringLiteral("the draw runs"));
        const qint64 shownKey = frame->picture().cacheKey();
        if (model.shownCard == 0) {
            if (!frame->picture().isNull())
                fail(QStringLiteral("the frame shows a picture before any reveal"));
        } else if (shownKey != board->Image3.find(qint16(model.shownCard))->picture().cacheKey()) {
            fail(QStringLiteral("the frame does not show card %1").arg(model.shownCard));
        }
        if (!model.running && model.shownCard != card)
            fail(QStringLiteral("the draw is stopped at card %1 but the frame shows card %2").arg(card).arg(model.shownCard));

        QWidget *focus = QApplication::focusWidget();
        if (focus != model.focus)
            fail(QStringLiteral("the focus is on %1, not on %2")
                     .arg(focus ? focus->objectName() : QStringLiteral("nothing"), model.focus->objectName()));
        if (exitsSeen != model.exits)
            fail(QStringLiteral("the program ended %1 times, not %2").arg(exitsSeen).arg(model.exits));
        if (exitsSeen > 0 && exitStatus != 0)
            fail(QStringLiteral("the program ended with status %1").arg(exitStatus));

        const qint64 taken = random.taken() - takenBefore;
        const qint64 expectedTaken = drawTick ? 13 : lightsTick ? 9 : 0;
        if (taken != expectedTaken)
            fail(QStringLiteral("%1 random numbers taken, not %2").arg(taken).arg(expectedTaken));
        readLights();
        for (int i = 0; i < 7; ++i) {
            const bool mayChange = (drawTick && (i == 0 || i == 2 || i == 3 || i == 5))
                || (lightsTick && (i == 1 || i == 4 || i == 6));
            if (!mayChange && lights[size_t(i)] != lightsBefore[size_t(i)])
                fail(QStringLiteral("light %1 changed").arg(i));
        }

        if (!failure.isEmpty()) {
            QStringList last;
            for (size_t k = 1; k <= std::min<quint64>(n + 1, recent.size()); ++k)
                last.prepend(recent[(n + 1 - k) % recent.size()]);
            failure = QStringLiteral("seed %1, after event #%2: %3\nlast events:\n  %4")
                          .arg(*seed).arg(n).arg(failure, last.join(QStringLiteral("\n  ")));
        }
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    qInfo("%d reveals (%d while stopped), %d restarts, %d exits", reached.reveals, reached.revealsWhileStopped,
          reached.restarts, model.exits);
    // A run of any length must have gone through every state it checks.
    if (*events >= 10000)
        QVERIFY(reached.revealsWhileStopped > 0 && reached.restarts > 0 && model.exits > 0);
}

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
