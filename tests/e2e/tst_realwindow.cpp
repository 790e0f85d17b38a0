// SPDX-License-Identifier: MIT
// The built game as a player meets it: the real binary on a private X server
// under openbox, seen only through screenshots and X properties and driven
// only with real input (XTEST through xdotool).
#include "xsession.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

using e2e::ToolResult;
using e2e::XSession;

namespace {

const QString gameBinary = QStringLiteral(TIMBAROK_BINARY);
const QString gameTitle = QStringLiteral("Тимбарок");
constexpr QSize clientSize(1147, 567);
constexpr QSize screenSize(1280, 800);

// Client-area geometry of the board.
constexpr QRect revealFrame(504, 136, 329, 233);
constexpr std::array<QRect, 7> lightRects { QRect(296, 48, 17, 9), QRect(248, 24, 9, 9), QRect(184, 0, 9, 9),
                                            QRect(80, 136, 9, 17), QRect(136, 24, 17, 9), QRect(80, 32, 9, 17),
                                            QRect(8, 16, 9, 9) };
constexpr QPoint exitButton(92, 520);
constexpr QPoint piece0(212, 316);
constexpr QPoint piece9(332, 224);
constexpr QPoint piece15(308, 176);
constexpr QPoint whiteBackground(1100, 330);

// Lights 0, 2, 3 and 5 follow the draw; 1, 4 and 6 their own timer.
constexpr unsigned drawLights = 1u << 0 | 1u << 2 | 1u << 3 | 1u << 5;
constexpr unsigned ownLights = 1u << 1 | 1u << 4 | 1u << 6;
constexpr unsigned allLights = drawLights | ownLights;

// A card is on show when its magenta text is: a few hundred pixels at the
// least. The globe behind the frame has none.
constexpr int cardShown = 150;

// Generous bounds: the suite must hold on a slow, loaded machine.
constexpr int startTimeoutMs = 30000;
constexpr int reactTimeoutMs = 10000;

QString lightList(unsigned mask)
{
    QStringList names;
    for (int i = 0; i < 7; ++i)
        if (mask & (1u << i))
            names << QString::number(i);
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1Char(','));
}

bool isMagenta(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) > 170;
}

bool isWhite(QRgb c)
{
    return qRed(c) >= 250 && qGreen(c) >= 250 && qBlue(c) >= 250;
}

int cardPixels(const QImage &client)
{
    // Clear of the frame's edges, where the stretched picture is smoothed.
    const QRect inner = revealFrame.adjusted(3, 3, -3, -3);
    int n = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            n += isMagenta(client.pixel(x, y));
    return n;
}

std::array<QRgb, 7> lightColours(const QImage &client)
{
    std::array<QRgb, 7> colours {};
    for (size_t i = 0; i < lightRects.size(); ++i)
        colours[i] = client.pixel(lightRects[i].center());
    return colours;
}

// Polls a condition until it holds or the time is up.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
}

QString rgbText(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

} // namespace

// What a run of screenshots saw.
struct Observation {
    unsigned changedLights = 0; // lights whose colour differed from the first shot
    int mostCardPixels = 0;
    int shots = 0;
};

class RealWindow : public QObject
{
    Q_OBJECT
public:
    RealWindow(XSession &session, QString unavailable, QString brokenSession)
        : m_session(session), m_unavailable(std::move(unavailable)), m_broken(std::move(brokenSession))
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowProperties();
    void picturesInPlace();
    void lightsBlink();
    void pieceClickReveals_data();
    void pieceClickReveals();
    void clickElsewhereRevealsNothing_data();
    void clickElsewhereRevealsNothing();
    void retryFromKeyboard();
    void keyboard_data();
    void keyboard();
    void exitButtonClick();
    void windowManagerClose_data();
    void windowManagerClose();

private:
    ToolResult tool(const QString &program, const QStringList &args) const
    {
        return m_session.run(program, args);
    }
    QPoint toScreen(QPoint client) const { return m_client.topLeft() + client; }
    QImage shot() const;
    bool waitForShot(const std::function<bool(const QImage &)> &condition, int timeoutMs, QImage *last = nullptr) const;
    // Shoots every 100 ms for at least minMs, until every light in mustChange
    // has changed or maxMs has passed.
    Observation observe(int minMs, int maxMs, unsigned mustChange) const;
    bool click(QPoint client);
    bool keys(const QStringList &keys);
    bool gameRunning() const { return m_game && m_game->state() == QProcess::Running; }
    void waitForDrawRunning();
    void revealWith(QPoint piece);
    void requireExit(int timeoutMs, bool statusZero);

    XSession &m_session;
    const QString m_unavailable;
    const QString m_broken;
    std::unique_ptr<QProcess> m_game;
    QString m_window;
    QRect m_client; // in screen coordinates
};

QImage RealWindow::shot() const
{
    const QPixmap grabbed = QGuiApplication::primaryScreen()->grabWindow(0, m_client.x(), m_client.y(),
                                                                          m_client.width(), m_client.height());
    return grabbed.toImage().convertToFormat(QImage::Format_RGB32);
}

bool RealWindow::waitForShot(const std::function<bool(const QImage &)> &condition, int timeoutMs, QImage *last) const
{
    return waitUntil(
        [&] {
            const QImage image = shot();
            if (last)
                *last = image;
            return !image.isNull() && condition(image);
        },
        timeoutMs);
}

Observation RealWindow::observe(int minMs, int maxMs, unsigned mustChange) const
{
    Observation seen;
    const QImage first = shot();
    const auto base = lightColours(first);
    seen.mostCardPixels = cardPixels(first);
    seen.shots = 1;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QTest::qWait(100);
        const QImage image = shot();
        const auto now = lightColours(image);
        for (int i = 0; i < 7; ++i)
            if (now[i] != base[i])
                seen.changedLights |= 1u << i;
        seen.mostCardPixels = std::max(seen.mostCardPixels, cardPixels(image));
        ++seen.shots;
        const bool allChanged = (seen.changedLights & mustChange) == mustChange;
        if ((clock.elapsed() >= minMs && allChanged) || clock.elapsed() >= maxMs)
            return seen;
    }
}

bool RealWindow::click(QPoint client)
{
    const QPoint p = toScreen(client);
    const ToolResult r = tool(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                                           QString::number(p.x()), QString::number(p.y()),
                                                           QStringLiteral("click"), QStringLiteral("1") });
    if (!r.ok())
        qWarning() << "xdotool click failed:" << r.err;
    return r.ok();
}

bool RealWindow::keys(const QStringList &keys)
{
    // XTEST keys go to the focused window: make sure that is the game.
    tool(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_window });
    const bool focused = waitUntil(
        [this] {
            const ToolResult r = tool(QStringLiteral("xdotool"), { QStringLiteral("getactivewindow") });
            return r.ok() && r.out.trimmed() == m_window.toLatin1();
        },
        reactTimeoutMs);
    if (!focused) {
        qWarning() << "the game's window did not become active";
        return false;
    }
    const QStringList command { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150") };
    const ToolResult r = tool(QStringLiteral("xdotool"), command + keys);
    if (!r.ok())
        qWarning() << "xdotool key failed:" << r.err;
    return r.ok();
}

void RealWindow::waitForDrawRunning()
{
    // Also makes sure a card has been drawn before a piece is clicked.
    const Observation seen = observe(0, reactTimeoutMs, drawLights);
    QVERIFY2((seen.changedLights & drawLights) == drawLights,
             qPrintable(QStringLiteral("the draw is not running: lights that changed: %1")
                            .arg(lightList(seen.changedLights))));
}

void RealWindow::revealWith(QPoint piece)
{
    waitForDrawRunning();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(click(piece));
    QImage last;
    const bool shown =
        waitForShot([](const QImage &image) { return cardPixels(image) >= cardShown; }, reactTimeoutMs, &last);
    QVERIFY2(shown, qPrintable(QStringLiteral("no card in the frame after a click on a piece (%1 magenta pixels)")
                                   .arg(cardPixels(last))));
}

void RealWindow::requireExit(int timeoutMs, bool statusZero)
{
    QVERIFY2(m_game->waitForFinished(timeoutMs), "the game is still running");
    QCOMPARE(m_game->exitStatus(), QProcess::NormalExit);
    if (statusZero)
        QCOMPARE(m_game->exitCode(), 0);
}

void RealWindow::initTestCase()
{
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(m_unavailable));
    QVERIFY2(m_broken.isEmpty(), qPrintable(m_broken));
    QVERIFY2(QFileInfo(gameBinary).isExecutable(), qPrintable(gameBinary + QStringLiteral(" is not built")));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void RealWindow::init()
{
    m_game = std::make_unique<QProcess>();
    e2e::dieWithParent(*m_game);
    m_game->setProcessEnvironment(m_session.environment());
    m_game->setProcessChannelMode(QProcess::MergedChannels);
    m_game->start(gameBinary, {});
    QVERIFY2(m_game->waitForStarted(startTimeoutMs), qPrintable(m_game->errorString()));

    // Its mapped window, found by the process id that Qt puts on it.
    const QString pid = QString::number(m_game->processId());
    const bool mapped = waitUntil(
        [&] {
            const ToolResult r = tool(QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                   QStringLiteral("--pid"), pid });
            m_window = QString::fromLatin1(r.out).section(QLatin1Char('\n'), 0, 0).trimmed();
            return r.ok() && !m_window.isEmpty();
        },
        startTimeoutMs);
    QVERIFY2(mapped, "the game's window did not appear");

    const ToolResult info = tool(QStringLiteral("xwininfo"), { QStringLiteral("-id"), m_window });
    QVERIFY2(info.ok(), info.err.constData());
    auto field = [&](const char *name) {
        const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
        const auto m = re.match(QString::fromUtf8(info.out));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    m_client = QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));

    // Painted once the background shows white where nothing lies and the
    // globe where it lies.
    const bool painted = waitForShot(
        [](const QImage &image) { return isWhite(image.pixel(whiteBackground)) && !isWhite(image.pixel(700, 480)); },
        startTimeoutMs);
    QVERIFY2(painted, "the window was never painted");
}

void RealWindow::cleanup()
{
    if (!m_game)
        return;
    if (QTest::currentTestFailed())
        qInfo().noquote() << "game output:" << QString::fromLocal8Bit(m_game->readAll());
    e2e::stopProcess(*m_game);
    m_game.reset();
    m_window.clear();
}

void RealWindow::windowProperties()
{
    const ToolResult name = tool(QStringLiteral("xdotool"), { QStringLiteral("getwindowname"), m_window });
    QCOMPARE(QString::fromUtf8(name.out).trimmed(), gameTitle);
    const ToolResult netName = tool(QStringLiteral("xprop"), { QStringLiteral("-id"), m_window, QStringLiteral("-notype"),
                                                               QStringLiteral("_NET_WM_NAME") });
    QCOMPARE(QString::fromUtf8(netName.out).trimmed(), QStringLiteral("_NET_WM_NAME = \"%1\"").arg(gameTitle));

    QCOMPARE(m_client.size(), clientSize);

    const ToolResult hints =
        tool(QStringLiteral("xprop"), { QStringLiteral("-id"), m_window, QStringLiteral("WM_NORMAL_HINTS") });
    const QString hintText = QString::fromUtf8(hints.out);
    QVERIFY2(hintText.contains(QStringLiteral("minimum size: 1147 by 567")), qPrintable(hintText));
    QVERIFY2(hintText.contains(QStringLiteral("maximum size: 1147 by 567")), qPrintable(hintText));

    // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
    // A set "all" bit (0x01) turns the listed bits into the ones taken away.
    const ToolResult motif = tool(QStringLiteral("xprop"), { QStringLiteral("-id"), m_window, QStringLiteral("-notype"),
                                                             QStringLiteral("_MOTIF_WM_HINTS") });
    const QString motifText = QString::fromUtf8(motif.out).section(QLatin1Char('='), 1).trimmed();
    const QStringList words = motifText.split(QStringLiteral(", "));
    QVERIFY2(words.size() >= 3, qPrintable(QStringLiteral("no _MOTIF_WM_HINTS: ") + QString::fromUtf8(motif.out)));
    bool okFlags = false, okFunctions = false, okDecorations = false;
    const uint flags = words[0].toUInt(&okFlags, 16);
    const uint functions = words[1].toUInt(&okFunctions, 16);
    const uint decorations = words[2].toUInt(&okDecorations, 16);
    QVERIFY2(okFlags && okFunctions && okDecorations, qPrintable(motifText));
    QVERIFY2(flags & 0x1, "the window states no functions, so all are allowed");
    QVERIFY2(flags & 0x2, "the window states no decorations, so all are drawn");
    auto offers = [](uint listed, uint bit) { return (listed & 0x1) ? !(listed & bit) : bool(listed & bit); };
    QVERIFY2(!offers(functions, 0x08), qPrintable(QStringLiteral("minimise offered: ") + motifText));
    QVERIFY2(!offers(functions, 0x10), qPrintable(QStringLiteral("maximise offered: ") + motifText));
    QVERIFY2(offers(functions, 0x20), qPrintable(QStringLiteral("close not offered: ") + motifText));
    QVERIFY2(!offers(decorations, 0x20), qPrintable(QStringLiteral("minimise box asked for: ") + motifText));
    QVERIFY2(!offers(decorations, 0x40), qPrintable(QStringLiteral("maximise box asked for: ") + motifText));

    // Centred: openbox's frame adds a title bar above, so allow for it.
    const QPointF offCentre = QRectF(m_client).center() - QPointF(screenSize.width() / 2.0, screenSize.height() / 2.0);
    QVERIFY2(std::abs(offCentre.x()) <= 30 && std::abs(offCentre.y()) <= 30,
             qPrintable(QStringLiteral("client area at %1,%2 is not centred").arg(m_client.x()).arg(m_client.y())));
}

void RealWindow::picturesInPlace()
{
    const QImage image = shot();
    QStringList wrong;

    // Where nothing lies the background shows.
    for (QPoint p : { whiteBackground, QPoint(990, 340), QPoint(260, 545) })
        if (!isWhite(image.pixel(p)))
            wrong << QStringLiteral("not white at %1,%2: %3").arg(p.x()).arg(p.y()).arg(rgbText(image.pixel(p)));

    // Each picture shows where it is laid out: an area that only it covers
    // is largely drawn on, whatever the artwork looks like in detail.
    struct Area {
        const char *what;
        QRect rect;
    };
    const Area areas[] = {
        { "snow globe", QRect(590, 400, 200, 150) },
        { "pastry tray", QRect(180, 110, 200, 200) },
        { "bells", QRect(970, 420, 150, 120) },
        { "right fir branch", QRect(980, 20, 160, 120) },
        { "left fir branch", QRect(0, 30, 100, 120) },
    };
    for (const Area &area : areas) {
        int drawn = 0;
        for (int y = area.rect.top(); y <= area.rect.bottom(); ++y)
            for (int x = area.rect.left(); x <= area.rect.right(); ++x)
                drawn += !isWhite(image.pixel(x, y));
        const int total = area.rect.width() * area.rect.height();
        if (drawn * 4 < total)
            wrong << QStringLiteral("%1: only %2 of %3 pixels drawn")
                         .arg(QLatin1String(area.what))
                         .arg(drawn)
                         .arg(total);
    }

    // The two button faces in their colours, clear of caption and border.
    struct Face {
        const char *what;
        QPoint at;
        QColor colour;
    };
    const Face faces[] = { { "Опитай пак!", QPoint(200, 400), QColor(255, 128, 128) },
                           { "Изход", QPoint(24, 496), QColor(0, 64, 0) } };
    for (const Face &face : faces) {
        const QRgb c = image.pixel(face.at);
        if (std::abs(qRed(c) - face.colour.red()) > 24 || std::abs(qGreen(c) - face.colour.green()) > 24
            || std::abs(qBlue(c) - face.colour.blue()) > 24)
            wrong << QStringLiteral("%1 face is %2").arg(QString::fromUtf8(face.what), rgbText(c));
    }

    // The reveal frame starts empty.
    if (const int n = cardPixels(image); n > 0)
        wrong << QStringLiteral("%1 card pixels in the frame before any click").arg(n);

    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void RealWindow::lightsBlink()
{
    const Observation seen = observe(0, reactTimeoutMs, allLights);
    QVERIFY2(seen.changedLights == allLights,
             qPrintable(QStringLiteral("lights that changed: %1").arg(lightList(seen.changedLights))));
}

void RealWindow::pieceClickReveals_data()
{
    QTest::addColumn<QPoint>("piece");
    QTest::addColumn<QPoint>("otherPiece");
    QTest::newRow("piece 0") << piece0 << piece15;
    QTest::newRow("piece 9") << piece9 << piece0;
    QTest::newRow("piece 15, near its corner") << QPoint(290, 154) << piece9;
}

void RealWindow::pieceClickReveals()
{
    QFETCH(QPoint, piece);
    QFETCH(QPoint, otherPiece);
    revealWith(piece);
    if (QTest::currentTestFailed())
        return;
    const QImage revealed = shot().copy(revealFrame);

    // The draw has stopped; the lights of their own timer go on.
    const Observation seen = observe(1200, reactTimeoutMs, ownLights);
    QVERIFY2((seen.changedLights & drawLights) == 0,
             qPrintable(QStringLiteral("draw lights changed after the reveal: %1").arg(lightList(seen.changedLights))));
    QVERIFY2((seen.changedLights & ownLights) == ownLights,
             qPrintable(QStringLiteral("lights that changed: %1").arg(lightList(seen.changedLights))));

    // Another piece, no retry between: the same card stays and the draw stays stopped.
    QVERIFY(click(otherPiece));
    const Observation after = observe(1200, reactTimeoutMs, ownLights);
    QVERIFY2((after.changedLights & drawLights) == 0,
             qPrintable(QStringLiteral("draw lights changed: %1").arg(lightList(after.changedLights))));
    QVERIFY2(shot().copy(revealFrame) == revealed, "a second click changed the card on show");
}

void RealWindow::clickElsewhereRevealsNothing_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::newRow("inside the reveal frame") << QPoint(668, 252);
    QTest::newRow("globe below the frame") << QPoint(700, 480);
    QTest::newRow("globe right of the frame") << QPoint(880, 335);
    QTest::newRow("bells") << QPoint(1030, 470);
    QTest::newRow("right fir branch") << QPoint(1000, 60);
    QTest::newRow("left fir branch") << QPoint(20, 450);
    QTest::newRow("tray beside the pieces") << QPoint(40, 300);
    QTest::newRow("background") << whiteBackground;
}

void RealWindow::clickElsewhereRevealsNothing()
{
    QFETCH(QPoint, at);
    waitForDrawRunning();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(click(at));
    // Long enough for the click to have been handled, on a busy machine too.
    const Observation seen = observe(1500, reactTimeoutMs, drawLights);
    QCOMPARE(seen.mostCardPixels, 0);
    QVERIFY2((seen.changedLights & drawLights) == drawLights,
             qPrintable(QStringLiteral("the draw stopped: lights that changed: %1")
                            .arg(lightList(seen.changedLights))));
}

void RealWindow::retryFromKeyboard()
{
    revealWith(piece0);
    if (QTest::currentTestFailed())
        return;
    const QImage revealed = shot().copy(revealFrame);
    const Observation stopped = observe(800, reactTimeoutMs, ownLights);
    QVERIFY2((stopped.changedLights & drawLights) == 0,
             qPrintable(QStringLiteral("draw lights changed after the reveal: %1")
                            .arg(lightList(stopped.changedLights))));

    // The focus has stayed on "Опитай пак!" since the window opened.
    QVERIFY(keys({ QStringLiteral("Return") }));
    const Observation restarted = observe(0, reactTimeoutMs, drawLights);
    QVERIFY2((restarted.changedLights & drawLights) == drawLights,
             qPrintable(QStringLiteral("lights that changed after Return: %1")
                            .arg(lightList(restarted.changedLights))));
    QVERIFY2(shot().copy(revealFrame) == revealed, "the card on show changed when the draw restarted");
}

void RealWindow::keyboard_data()
{
    // Keys that must leave the game running with its lights going, then
    // keys that must press "Изход" from where the focus is by then.
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("thenExit");
    QTest::newRow("Tab, space") << QStringList {} << QStringList { "Tab", "space" };
    QTest::newRow("Shift+Tab, Return") << QStringList {} << QStringList { "shift+Tab", "Return" };
    QTest::newRow("Esc on Опитай пак!") << QStringList { "Escape" } << QStringList { "Tab", "space" };
    QTest::newRow("Esc on Изход") << QStringList { "Tab", "Escape" } << QStringList { "space" };
    QTest::newRow("second Tab goes back") << QStringList { "Tab", "Tab", "space" } << QStringList { "Tab", "Return" };
    QTest::newRow("Return while drawing") << QStringList { "Return" } << QStringList { "Tab", "space" };
}

void RealWindow::keyboard()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, thenExit);
    if (!first.isEmpty()) {
        QVERIFY(keys(first));
        QVERIFY2(!m_game->waitForFinished(2000), "the game ended");
        const Observation seen = observe(0, reactTimeoutMs, allLights);
        QVERIFY2(seen.changedLights == allLights,
                 qPrintable(QStringLiteral("lights that changed: %1").arg(lightList(seen.changedLights))));
    }
    QVERIFY(keys(thenExit));
    requireExit(reactTimeoutMs, true);
}

void RealWindow::exitButtonClick()
{
    QVERIFY(click(exitButton));
    requireExit(reactTimeoutMs, true);
}

void RealWindow::windowManagerClose_data()
{
    QTest::addColumn<bool>("cardOnShow");
    QTest::newRow("while drawing") << false;
    QTest::newRow("card on show") << true;
}

void RealWindow::windowManagerClose()
{
    QFETCH(bool, cardOnShow);
    if (cardOnShow) {
        revealWith(piece15);
        if (QTest::currentTestFailed())
            return;
    }
    // openbox closes the active window on Alt+F4 (WM_DELETE_WINDOW).
    QVERIFY(keys({ QStringLiteral("alt+F4") }));
    requireExit(reactTimeoutMs, false);
}

// Start-up where there is no display to open a window on.
class WithoutDisplay : public QObject
{
    Q_OBJECT
private slots:
    void refusesToStart_data();
    void refusesToStart();
};

void WithoutDisplay::refusesToStart_data()
{
    QTest::addColumn<QString>("display"); // empty: DISPLAY unset
    QTest::newRow("DISPLAY unset") << QString();
    QTest::newRow("nothing listening") << e2e::unusedDisplay();
}

void WithoutDisplay::refusesToStart()
{
    QFETCH(QString, display);
    if (QTest::currentDataTag() == QLatin1String("nothing listening"))
        QVERIFY2(!display.isEmpty(), "no free display number found");
    QVERIFY2(QFileInfo(gameBinary).isExecutable(), qPrintable(gameBinary + QStringLiteral(" is not built")));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *var : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY" })
        env.remove(QString::fromLatin1(var));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);

    QProcess game;
    e2e::dieWithParent(game);
    game.setProcessEnvironment(env);
    game.start(gameBinary, {});
    QVERIFY2(game.waitForStarted(startTimeoutMs), qPrintable(game.errorString()));
    if (!game.waitForFinished(startTimeoutMs)) {
        e2e::stopProcess(game);
        QFAIL("the game kept running without a display");
    }
    const QString err = QString::fromLocal8Bit(game.readAllStandardError()).trimmed();
    QVERIFY2(game.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("crashed; stderr: ") + err));
    QVERIFY2(game.exitCode() != 0, "exit status 0");
    QVERIFY2(!err.isEmpty() && !err.contains(QLatin1Char('\n')),
             qPrintable(QStringLiteral("not one line on stderr: ") + err));
    QVERIFY2(err.contains(QStringLiteral("display"), Qt::CaseInsensitive), qPrintable(err));
}

int main(int argc, char *argv[])
{
    // The X server must be up before the application object connects to it.
    XSession session;
    QString unavailable, broken;
    if (const QStringList missing = e2e::missingPrograms(); !missing.isEmpty())
        unavailable = QStringLiteral("not installed: ") + missing.join(QStringLiteral(", "));
    else
        broken = session.startServer(screenSize.width(), screenSize.height());

    const bool haveX = unavailable.isEmpty() && broken.isEmpty();
    if (haveX) {
        qputenv("DISPLAY", session.display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        // Only to report the skip or the failure.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qunsetenv("WAYLAND_DISPLAY");

    int status = 0;
    {
        QGuiApplication app(argc, argv);
        if (haveX)
            broken = session.startWindowManager();

        WithoutDisplay withoutDisplay;
        status |= QTest::qExec(&withoutDisplay, argc, argv);
        RealWindow realWindow(session, unavailable, broken);
        status |= QTest::qExec(&realWindow, argc, argv);
        session.stopWindowManager();
    }
    session.stopServer();
    return status;
}

#include "tst_realwindow.moc"
