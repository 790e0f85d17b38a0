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
#include <vector>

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

std::discrete_distribution<int> eventDistribution()
{
    std::vector<int> weights;
    for (auto [event, weight] : eventWeights)
        weights.push_back(weight);
    return std::discrete_distribution<int>(weights.begin(), weights.end());
}

// What the board should be, updated from what each event should do, and how
// often the run has reached the states worth reaching.
struct Model {
    QWidget *retryButton;
    QWidget *exitButton;
    bool drawn = false;  // a draw tick has run
    bool running = true; // Timer1 enabled
    int shownCard = 0;   // card in the reveal frame, 0 while empty
    QWidget *focus;
    int exits = 0;
    int reveals = 0, revealsWhileStopped = 0, restarts = 0;

    Model(QWidget *retry, QWidget *exit)
        : retryButton(retry)
        , exitButton(exit)
        , focus(retry)
    { }

    // A press of either button, from the mouse or the keyboard.
    void press(QWidget *button)
    {
        if (button == retryButton) {
            restarts += !running;
            running = true;
        } else {
            ++exits;
        }
    }
    // A mouse press moves the focus to its button too.
    void click(QWidget *button)
    {
        press(button);
        focus = button;
    }
    // Two stops: Tab and Shift+Tab alike reach the other button.
    void moveFocus() { focus = focus == retryButton ? exitButton : retryButton; }
    // A piece click reveals only once a card has been drawn.
    void clickPiece(int drawnCard)
    {
        if (drawnCard == 0)
            return;
        revealsWhileStopped += !running;
        running = false;
        shownCard = drawnCard;
        ++reveals;
    }
};

// One run of events against a shown board, checked against the model after
// every event.
class MonkeyRun
{
public:
    MonkeyRun(Form1 &board, CountingRandom &random, quint64 seed);
    ~MonkeyRun() { restoreProgramEnd(); }

    // Returns the first fault, with the seed and the events that led to it, or
    // an empty string.
    QString run(quint64 events);
    const Model &model() const { return m_model; }

private:
    enum class Tick { None, Draw, Lights };
    struct Sent {
        QString description;
        Tick tick = Tick::None;
    };
    // What the checks after an event compare with.
    struct Before {
        qint16 card;
        qint64 taken;
        LightColours lights;
    };

    Sent send(Event event);
    QPoint pointOnAControl();
    Sent click(QPoint p);
    Sent moveFocus(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &name);
    Sent pressFocused(Qt::Key key, const QString &name);
    Sent drawTick();
    Sent lightsTick();

    void check(const Before &before, Tick tick);
    void checkCard(qint16 cardBefore, Tick tick);
    void checkDrawAndFrame();
    void checkFocusAndEnd();
    void checkRandomAndLights(const Before &before, Tick tick);
    void fail(const QString &what);
    QString lastEvents(quint64 n) const;

    Form1 &m_board;
    CountingRandom &m_random;
    const quint64 m_seed;
    std::mt19937_64 m_generator;
    std::discrete_distribution<int> m_pickEvent = eventDistribution();
    std::uniform_int_distribution<int> m_pickX, m_pickY;
    // Targets for aimed clicks: every piece and both buttons.
    std::vector<QRect> m_controls;
    QSet<QWidget *> m_pieces;
    Model m_model;
    int m_exitStatus = -1;
    int m_exitsSeen = 0;
    QString m_runtimeError;
    std::array<QString, 8> m_recent; // the last few events, for the failure message
    QString m_failure;
};

MonkeyRun::MonkeyRun(Form1 &board, CountingRandom &random, quint64 seed)
    : m_board(board)
    , m_random(random)
    , m_seed(seed)
    , m_generator(seed)
    , m_pickX(0, board.width() - 1)
    , m_pickY(0, board.height() - 1)
    , m_model(board.Command1, board.Command2)
{
    for (auto [i, piece] : board.Label1.elements()) {
        m_controls.push_back(piece->geometry());
        m_pieces.insert(piece);
    }
    m_controls.push_back(board.Command1->geometry());
    m_controls.push_back(board.Command2->geometry());
    toolkit::setExitFunction([this](int status) {
        m_exitStatus = status;
        ++m_exitsSeen;
    });
    // A run-time error would otherwise wait for someone to close its message.
    toolkit::setFailureMessage([this](const toolkit::RuntimeError &error) { m_runtimeError = error.describe(); });
}

QString MonkeyRun::run(quint64 events)
{
    for (quint64 n = 0; n < events; ++n) {
        const Event event = eventWeights[size_t(m_pickEvent(m_generator))].first;
        const Before before { m_board.DrawnCard, m_random.taken(), lightColours(m_board) };
        const Sent sent = send(event);
        m_recent[n % m_recent.size()] = QStringLiteral("#%1 %2").arg(n).arg(sent.description);
        // "Изход" ended the program: let the run go on.
        if (toolkit::programEnded())
            toolkit::resetProgramEnded();
        check(before, sent.tick);
        if (!m_failure.isEmpty())
            return QStringLiteral("seed %1, after event #%2: %3\nlast events:\n  %4")
                .arg(m_seed)
                .arg(n)
                .arg(m_failure, lastEvents(n));
    }
    return QString();
}

MonkeyRun::Sent MonkeyRun::send(Event event)
{
    switch (event) {
    case Event::Click:
        return click(QPoint(m_pickX(m_generator), m_pickY(m_generator)));
    case Event::ClickOnControl:
        return click(pointOnAControl());
    case Event::Tab:
        return moveFocus(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("Tab"));
    case Event::ShiftTab:
        return moveFocus(Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("Shift+Tab"));
    case Event::Space:
        return pressFocused(Qt::Key_Space, QStringLiteral("Space"));
    case Event::Enter:
        return pressFocused(Qt::Key_Return, QStringLiteral("Enter"));
    case Event::KeypadEnter:
        return pressFocused(Qt::Key_Enter, QStringLiteral("keypad Enter"));
    case Event::Escape:
        QTest::keyClick(m_board.windowHandle(), Qt::Key_Escape);
        return { QStringLiteral("Esc") };
    case Event::DrawTick:
        return drawTick();
    case Event::LightsTick:
        return lightsTick();
    }
    Q_UNREACHABLE();
    return {};
}

QPoint MonkeyRun::pointOnAControl()
{
    const QRect r = m_controls[std::uniform_int_distribution<size_t>(0, m_controls.size() - 1)(m_generator)];
    return QPoint(std::uniform_int_distribution<int>(r.left(), r.right())(m_generator),
                  std::uniform_int_distribution<int>(r.top(), r.bottom())(m_generator));
}

MonkeyRun::Sent MonkeyRun::click(QPoint p)
{
    // The control that Qt's hit-testing will hand the click to.
    QWidget *target = m_board.childAt(p);
    if (target == m_board.Command1 || target == m_board.Command2)
        m_model.click(target);
    else if (m_pieces.contains(target))
        m_model.clickPiece(m_board.DrawnCard);
    clickAt(m_board, p);
    return { QStringLiteral("click at (%1, %2) on %3")
                 .arg(p.x())
                 .arg(p.y())
                 .arg(target ? target->objectName() : QStringLiteral("the window")) };
}

MonkeyRun::Sent MonkeyRun::moveFocus(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &name)
{
    m_model.moveFocus();
    QTest::keyClick(m_board.windowHandle(), key, modifiers);
    return { name };
}

MonkeyRun::Sent MonkeyRun::pressFocused(Qt::Key key, const QString &name)
{
    m_model.press(m_model.focus);
    QTest::keyClick(m_board.windowHandle(), key);
    return { name };
}

MonkeyRun::Sent MonkeyRun::drawTick()
{
    // The real timer ticks only while enabled.
    if (!m_board.Timer1->isActive())
        return { QStringLiteral("no draw tick (stopped)") };
    m_model.drawn = true;
    toolkit::Deliver([this] { m_board.OnDrawTick(); });
    return { QStringLiteral("draw tick"), Tick::Draw };
}

MonkeyRun::Sent MonkeyRun::lightsTick()
{
    toolkit::Deliver([this] { m_board.OnLightsTick(); });
    return { QStringLiteral("lights tick"), Tick::Lights };
}

void MonkeyRun::check(const Before &before, Tick tick)
{
    if (!m_runtimeError.isEmpty())
        fail(QStringLiteral("run-time error: ") + m_runtimeError);
    checkCard(before.card, tick);
    checkDrawAndFrame();
    checkFocusAndEnd();
    checkRandomAndLights(before, tick);
}

void MonkeyRun::checkCard(qint16 cardBefore, Tick tick)
{
    const qint16 card = m_board.DrawnCard;
    const QString caption = m_board.Label2->caption();
    if (!m_model.drawn) {
        if (card != 0)
            fail(QStringLiteral("DrawnCard is %1 before the first draw tick").arg(card));
        if (!caption.isEmpty())
            fail(QStringLiteral("Label2 says \"%1\" before the first draw tick").arg(caption));
    } else {
        if (card < 1 || card > 24)
            fail(QStringLiteral("DrawnCard is %1").arg(card));
        if (caption != QString::number(card))
            fail(QStringLiteral("Label2 says \"%1\", DrawnCard is %2").arg(caption).arg(card));
    }
    if (tick != Tick::Draw && card != cardBefore)
        fail(QStringLiteral("DrawnCard changed from %1 to %2 without a draw tick").arg(cardBefore).arg(card));
}

void MonkeyRun::checkDrawAndFrame()
{
    if (m_board.Timer1->isActive() != m_model.running)
        fail(m_model.running ? QStringLiteral("the draw is stopped") : QStringLiteral("the draw runs"));
    if (m_model.shownCard == 0) {
        if (!revealFrame(m_board)->picture().isNull())
            fail(QStringLiteral("the frame shows a picture before any reveal"));
    } else if (!frameShows(m_board, m_model.shownCard)) {
        fail(QStringLiteral("the frame does not show card %1").arg(m_model.shownCard));
    }
    if (!m_model.running && m_model.shownCard != m_board.DrawnCard)
        fail(QStringLiteral("the draw is stopped at card %1 but the frame shows card %2")
                 .arg(m_board.DrawnCard)
                 .arg(m_model.shownCard));
}

void MonkeyRun::checkFocusAndEnd()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus != m_model.focus)
        fail(QStringLiteral("the focus is on %1, not on %2")
                 .arg(focus ? focus->objectName() : QStringLiteral("nothing"), m_model.focus->objectName()));
    if (m_exitsSeen != m_model.exits)
        fail(QStringLiteral("the program ended %1 times, not %2").arg(m_exitsSeen).arg(m_model.exits));
    if (m_exitsSeen > 0 && m_exitStatus != 0)
        fail(QStringLiteral("the program ended with status %1").arg(m_exitStatus));
}

void MonkeyRun::checkRandomAndLights(const Before &before, Tick tick)
{
    const qint64 taken = m_random.taken() - before.taken;
    const qint64 expectedTaken = tick == Tick::Draw ? 13 : tick == Tick::Lights ? 9 : 0;
    if (taken != expectedTaken)
        fail(QStringLiteral("%1 random numbers taken, not %2").arg(taken).arg(expectedTaken));
    for (int i : changedLights(before.lights, m_board)) {
        const bool mayChange = (tick == Tick::Draw && (i == 0 || i == 2 || i == 3 || i == 5))
            || (tick == Tick::Lights && (i == 1 || i == 4 || i == 6));
        if (!mayChange)
            fail(QStringLiteral("light %1 changed").arg(i));
    }
}

// Keeps the first fault of an event.
void MonkeyRun::fail(const QString &what)
{
    if (m_failure.isEmpty())
        m_failure = what;
}

QString MonkeyRun::lastEvents(quint64 n) const
{
    QStringList last;
    for (size_t k = 1; k <= std::min<quint64>(n + 1, m_recent.size()); ++k)
        last.prepend(m_recent[(n + 1 - k) % m_recent.size()]);
    return last.join(QStringLiteral("\n  "));
}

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

    CountingRandom random;
    auto board = showActiveBoard(random);
    QVERIFY(revealFrame(*board));
    MonkeyRun monkey(*board, random, *seed);
    const QString failure = monkey.run(*events);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const Model &reached = monkey.model();
    qInfo("%d reveals (%d while stopped), %d restarts, %d exits", reached.reveals, reached.revealsWhileStopped,
          reached.restarts, reached.exits);
    // A run of any length must have gone through every state it checks.
    if (*events >= 10000)
        QVERIFY(reached.revealsWhileStopped > 0 && reached.restarts > 0 && reached.exits > 0);
}

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
