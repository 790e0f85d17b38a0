// SPDX-License-Identifier: MIT
// The built game as a player meets it: the real binary on a private X server
// under openbox, seen only through screenshots and X properties and driven
// only with real input (XTEST through xdotool).
#include "xsession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLibraryInfo>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

using e2e::ToolResult;
using e2e::XSession;

namespace {

const QString gameBinary = QStringLiteral(TIMBAROK_BINARY);
const QString gameTitle = QStringLiteral("Тимбарок");
constexpr QSize clientSize(1147, 567);
constexpr QSize screenSize(1280, 800);

// Client-area geometry of the board.
constexpr QRect revealFrame(504, 136, 329, 233);
constexpr std::array<QRect, 7> lightRects { QRect(296, 48, 17, 9), QRect(248, 24, 9, 9),  QRect(184, 0, 9, 9),
                                            QRect(80, 136, 9, 17), QRect(136, 24, 17, 9), QRect(80, 32, 9, 17),
                                            QRect(8, 16, 9, 9) };
constexpr QPoint exitButton(92, 520);
constexpr QRect retryButton(184, 384, 169, 81);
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

QString rectText(const QRect &r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// A game started on a display, seen from outside.
struct Game {
    std::unique_ptr<QProcess> process;
    QString window; // its X window
    QRect client;   // its client area, in screen coordinates
    QMargins frame; // the window manager's frame around it; none without one

    QRect frameRect() const { return client.marginsAdded(frame); }
};

// The client area and the frame of a window, as the X tools report them.
bool readGeometry(const XSession &session, const QString &window, QRect &client, QMargins &frame)
{
    const ToolResult info = session.run(QStringLiteral("xwininfo"), { QStringLiteral("-id"), window });
    if (!info.ok())
        return false;
    auto field = [&](const char *name) {
        const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
        const auto m = re.match(QString::fromUtf8(info.out));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    client = QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));

    // _NET_FRAME_EXTENTS = left, right, top, bottom; not found without a window manager.
    const ToolResult extents =
        session.run(QStringLiteral("xprop"),
                    { QStringLiteral("-id"), window, QStringLiteral("-notype"), QStringLiteral("_NET_FRAME_EXTENTS") });
    const QStringList values =
        QString::fromLatin1(extents.out).section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    frame = values.size() == 4 ? QMargins(values[0].trimmed().toInt(), values[2].trimmed().toInt(),
                                          values[1].trimmed().toInt(), values[3].trimmed().toInt())
                               : QMargins();
    return true;
}

// Starts the game on the session's display with the given arguments and
// environment variables, and waits until its window is mapped and has come
// to rest. Returns an error text, empty on success.
QString launchGame(const XSession &session, Game &game, const QStringList &args = {},
                   const QProcessEnvironment &extra = {})
{
    game = Game();
    game.process = std::make_unique<QProcess>();
    e2e::dieWithParent(*game.process);
    QProcessEnvironment env = session.environment();
    for (const QString &name : extra.keys())
        env.insert(name, extra.value(name));
    game.process->setProcessEnvironment(env);
    game.process->setProcessChannelMode(QProcess::MergedChannels);
    game.process->start(gameBinary, args);
    if (!game.process->waitForStarted(startTimeoutMs))
        return game.process->errorString();

    // Its mapped window, found by the process id that Qt puts on it.
    const QString pid = QString::number(game.process->processId());
    const bool mapped = waitUntil(
        [&] {
            const ToolResult r = session.run(
                QStringLiteral("xdotool"),
                { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid });
            game.window = QString::fromLatin1(r.out).section(QLatin1Char('\n'), 0, 0).trimmed();
            return r.ok() && !game.window.isEmpty();
        },
        startTimeoutMs);
    if (!mapped)
        return QStringLiteral("the game's window did not appear; its output: ")
            + QString::fromLocal8Bit(game.process->readAll());

    // At rest once two looks a moment apart agree.
    QRect client;
    QMargins frame;
    const bool settled = waitUntil(
        [&] {
            const QRect before = client;
            const QMargins frameBefore = frame;
            QTest::qWait(150);
            return readGeometry(session, game.window, client, frame) && client == before && frame == frameBefore;
        },
        startTimeoutMs);
    if (!settled)
        return QStringLiteral("the game's window did not come to rest");
    game.client = client;
    game.frame = frame;
    return {};
}

// What is wrong with where a frame lies on a screen's area, if anything:
// centred within 2 px along each side that fits; where it doesn't, its
// top-left corner, title bar included, on the area so that it can be dragged.
QString misplacement(const QRect &frame, const QRect &area)
{
    QStringList wrong;
    auto along = [&](const char *side, int start, int length, int frameStart, int frameLength) {
        if (frameLength <= length) {
            const int before = frameStart - start;
            const int after = start + length - (frameStart + frameLength);
            if (std::abs(before - after) > 4)
                wrong
                    << QStringLiteral("%1: %2 px before, %3 px after").arg(QLatin1String(side)).arg(before).arg(after);
        } else if (frameStart < start || frameStart >= start + length) {
            wrong << QStringLiteral("%1: larger than the screen and starts off it").arg(QLatin1String(side));
        }
    };
    along("across", area.left(), area.width(), frame.left(), frame.width());
    along("down", area.top(), area.height(), frame.top(), frame.height());
    if (wrong.isEmpty())
        return {};
    return QStringLiteral("frame %1 on %2: %3").arg(rectText(frame), rectText(area), wrong.join(QStringLiteral("; ")));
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
        : m_session(session)
        , m_unavailable(std::move(unavailable))
        , m_broken(std::move(brokenSession))
    { }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowProperties();
    void commandLineIgnored_data();
    void commandLineIgnored();
    void startUpWarningsKept();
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
    ToolResult tool(const QString &program, const QStringList &args) const { return m_session.run(program, args); }
    QPoint toScreen(QPoint client) const { return m_game.client.topLeft() + client; }
    QImage shot() const;
    bool waitForShot(const std::function<bool(const QImage &)> &condition, int timeoutMs, QImage *last = nullptr) const;
    // Shoots every 100 ms for at least minMs, until every light in mustChange
    // has changed or maxMs has passed.
    Observation observe(int minMs, int maxMs, unsigned mustChange) const;
    bool click(QPoint client) { return clickScreen(toScreen(client)); }
    bool clickScreen(QPoint p);
    bool keys(const QStringList &keys);
    bool gameRunning() const { return m_game.process && m_game.process->state() == QProcess::Running; }
    void waitForDrawRunning();
    void revealWith(QPoint piece);
    void requireExit(int timeoutMs, bool statusZero);

    XSession &m_session;
    const QString m_unavailable;
    const QString m_broken;
    Game m_game;
};

QImage RealWindow::shot() const
{
    const QRect &client = m_game.client;
    const QPixmap grabbed =
        QGuiApplication::primaryScreen()->grabWindow(0, client.x(), client.y(), client.width(), client.height());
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

bool RealWindow::clickScreen(QPoint p)
{
    const ToolResult r = tool(QStringLiteral("xdotool"),
                              { QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                                QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1") });
    if (!r.ok())
        qWarning() << "xdotool click failed:" << r.err;
    return r.ok();
}

bool RealWindow::keys(const QStringList &keys)
{
    // XTEST keys go to the focused window: make sure that is the game.
    tool(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_game.window });
    const bool focused = waitUntil(
        [this] {
            const ToolResult r = tool(QStringLiteral("xdotool"), { QStringLiteral("getactivewindow") });
            return r.ok() && r.out.trimmed() == m_game.window.toLatin1();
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
    QVERIFY2(
        (seen.changedLights & drawLights) == drawLights,
        qPrintable(
            QStringLiteral("the draw is not running: lights that changed: %1").arg(lightList(seen.changedLights))));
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
    QVERIFY2(
        shown,
        qPrintable(
            QStringLiteral("no card in the frame after a click on a piece (%1 magenta pixels)").arg(cardPixels(last))));
}

void RealWindow::requireExit(int timeoutMs, bool statusZero)
{
    QVERIFY2(m_game.process->waitForFinished(timeoutMs), "the game is still running");
    QCOMPARE(m_game.process->exitStatus(), QProcess::NormalExit);
    if (statusZero)
        QCOMPARE(m_game.process->exitCode(), 0);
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
    const QString failure = launchGame(m_session, m_game);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // Painted once the background shows white where nothing lies and the
    // globe where it lies.
    const bool painted = waitForShot(
        [](const QImage &image) { return isWhite(image.pixel(whiteBackground)) && !isWhite(image.pixel(700, 480)); },
        startTimeoutMs);
    QVERIFY2(painted, "the window was never painted");
}

void RealWindow::cleanup()
{
    if (!m_game.process)
        return;
    if (QTest::currentTestFailed())
        qInfo().noquote() << "game output:" << QString::fromLocal8Bit(m_game.process->readAll());
    e2e::stopProcess(*m_game.process);
    m_game = Game();
}

void RealWindow::windowProperties()
{
    const ToolResult name = tool(QStringLiteral("xdotool"), { QStringLiteral("getwindowname"), m_game.window });
    QCOMPARE(QString::fromUtf8(name.out).trimmed(), gameTitle);
    const ToolResult netName =
        tool(QStringLiteral("xprop"),
             { QStringLiteral("-id"), m_game.window, QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME") });
    QCOMPARE(QString::fromUtf8(netName.out).trimmed(), QStringLiteral("_NET_WM_NAME = \"%1\"").arg(gameTitle));

    QCOMPARE(m_game.client.size(), clientSize);

    const ToolResult hints =
        tool(QStringLiteral("xprop"), { QStringLiteral("-id"), m_game.window, QStringLiteral("WM_NORMAL_HINTS") });
    const QString hintText = QString::fromUtf8(hints.out);
    QVERIFY2(hintText.contains(QStringLiteral("minimum size: 1147 by 567")), qPrintable(hintText));
    QVERIFY2(hintText.contains(QStringLiteral("maximum size: 1147 by 567")), qPrintable(hintText));

    // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
    // A set "all" bit (0x01) turns the listed bits into the ones taken away.
    const ToolResult motif =
        tool(QStringLiteral("xprop"),
             { QStringLiteral("-id"), m_game.window, QStringLiteral("-notype"), QStringLiteral("_MOTIF_WM_HINTS") });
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

    // The frame, openbox's title bar included, is centred on the screen.
    QVERIFY2(!m_game.frame.isNull(), "no frame around the window");
    const QString wrong = misplacement(m_game.frameRect(), QRect(QPoint(0, 0), screenSize));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void RealWindow::commandLineIgnored_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("-qwindowtitle") << QStringList { "-qwindowtitle", "X" };
    QTest::newRow("-qwindowgeometry") << QStringList { "-qwindowgeometry", "+0+0" };
    QTest::newRow("-reverse") << QStringList { "-reverse" };
    QTest::newRow("-platform") << QStringList { "-platform", "offscreen" };
    QTest::newRow("several") << QStringList { "-reverse", "-qwindowtitle", "X", "-qwindowgeometry", "300x200+0+0" };
}

// The game has no command line, and Qt's own options do not act on it:
// started with them, it opens as it does without.
void RealWindow::commandLineIgnored()
{
    QFETCH(QStringList, arguments);
    // The caption of "Опитай пак!", clear of the focus rectangle; -reverse
    // would put its "!" in front.
    const QRect caption = retryButton.adjusted(8, 8, -8, -8);
    const QImage expectedCaption = shot().copy(caption);
    const Game plain = std::exchange(m_game, Game());
    e2e::stopProcess(*plain.process);

    const QString failure = launchGame(m_session, m_game, arguments);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const ToolResult name = tool(QStringLiteral("xdotool"), { QStringLiteral("getwindowname"), m_game.window });
    QCOMPARE(QString::fromUtf8(name.out).trimmed(), gameTitle);
    QCOMPARE(m_game.client, plain.client);
    QImage seen;
    const bool same =
        waitForShot([&](const QImage &image) { return image.copy(caption) == expectedCaption; }, reactTimeoutMs, &seen);
    if (!same)
        seen.copy(caption).save(QDir::temp().filePath(QStringLiteral("timbarok-e2e-caption.png")));
    QVERIFY2(same,
             "the caption of Опитай пак! is laid out differently (what was seen: timbarok-e2e-caption.png in the "
             "temporary directory)");
}

// What Qt warns of while the game starts is still said when the start
// succeeds: here, that the runtime directory is open to others.
void RealWindow::startUpWarningsKept()
{
    e2e::stopProcess(*m_game.process);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadOther | QFileDevice::ExeOther));
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    const QString failure = launchGame(m_session, m_game, {}, extra);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QByteArray output;
    const bool warned = waitUntil(
        [&] {
            output += m_game.process->readAll();
            return output.contains("wrong permissions on runtime directory");
        },
        reactTimeoutMs);
    QVERIFY2(warned, output.constData());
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
        { "snow globe", QRect(590, 400, 200, 150) },   { "pastry tray", QRect(180, 110, 200, 200) },
        { "bells", QRect(970, 420, 150, 120) },        { "right fir branch", QRect(980, 20, 160, 120) },
        { "left fir branch", QRect(0, 30, 100, 120) },
    };
    for (const Area &area : areas) {
        int drawn = 0;
        for (int y = area.rect.top(); y <= area.rect.bottom(); ++y)
            for (int x = area.rect.left(); x <= area.rect.right(); ++x)
                drawn += !isWhite(image.pixel(x, y));
        const int total = area.rect.width() * area.rect.height();
        if (drawn * 4 < total)
            wrong
                << QStringLiteral("%1: only %2 of %3 pixels drawn").arg(QLatin1String(area.what)).arg(drawn).arg(total);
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
    QVERIFY2(
        (seen.changedLights & drawLights) == drawLights,
        qPrintable(QStringLiteral("the draw stopped: lights that changed: %1").arg(lightList(seen.changedLights))));
}

void RealWindow::retryFromKeyboard()
{
    revealWith(piece0);
    if (QTest::currentTestFailed())
        return;
    const QImage revealed = shot().copy(revealFrame);
    const Observation stopped = observe(800, reactTimeoutMs, ownLights);
    QVERIFY2(
        (stopped.changedLights & drawLights) == 0,
        qPrintable(QStringLiteral("draw lights changed after the reveal: %1").arg(lightList(stopped.changedLights))));

    // The focus has stayed on "Опитай пак!" since the window opened.
    QVERIFY(keys({ QStringLiteral("Return") }));
    const Observation restarted = observe(0, reactTimeoutMs, drawLights);
    QVERIFY2(
        (restarted.changedLights & drawLights) == drawLights,
        qPrintable(QStringLiteral("lights that changed after Return: %1").arg(lightList(restarted.changedLights))));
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
        QVERIFY2(!m_game.process->waitForFinished(2000), "the game ended");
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
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("cardOnShow");
    for (const char *how : { "Alt+F4", "close box", "window menu" }) {
        QTest::addRow("%s, while drawing", how) << QString::fromLatin1(how) << false;
        QTest::addRow("%s, card on show", how) << QString::fromLatin1(how) << true;
    }
}

// Each way openbox offers to close the window ends the game at once, and
// without an error.
void RealWindow::windowManagerClose()
{
    QFETCH(QString, how);
    QFETCH(bool, cardOnShow);
    if (cardOnShow) {
        revealWith(piece15);
        if (QTest::currentTestFailed())
            return;
    }
    // openbox's title bar: the window icon at its left, the close box at
    // its right, each about as wide as the bar is high.
    const QRect frame = m_game.frameRect();
    const int bar = m_game.frame.top();
    QVERIFY2(bar > 0, "no title bar");
    if (how == QLatin1String("Alt+F4")) {
        // openbox closes the active window on Alt+F4 (WM_DELETE_WINDOW).
        QVERIFY(keys({ QStringLiteral("alt+F4") }));
    } else if (how == QLatin1String("close box")) {
        QVERIFY(clickScreen(QPoint(frame.right() - bar / 2, frame.top() + bar / 2)));
    } else {
        // A click on the icon opens the window menu below it, over the
        // board's top-left corner; its last entry is Close. The keys must
        // wait for the menu, or they would reach the game.
        const QRect menuArea(0, 0, 150, 200);
        const QImage before = shot().copy(menuArea);
        QVERIFY(clickScreen(QPoint(frame.left() + bar / 2, frame.top() + bar / 2)));
        const bool menuShown = waitForShot(
            [&](const QImage &image) {
                const QImage now = image.copy(menuArea);
                int changed = 0;
                for (int y = 0; y < now.height(); ++y)
                    for (int x = 0; x < now.width(); ++x)
                        changed += now.pixel(x, y) != before.pixel(x, y);
                return changed * 3 > now.width() * now.height();
            },
            reactTimeoutMs);
        QVERIFY2(menuShown, "no window menu");
        const ToolResult r = tool(QStringLiteral("xdotool"),
                                  { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"),
                                    QStringLiteral("Up"), QStringLiteral("Return") });
        QVERIFY2(r.ok(), r.err.constData());
    }
    requireExit(reactTimeoutMs, true);
}

// Where the window opens on screens of other sizes and scales, each on a
// server of its own, with openbox or without a window manager.
class OtherScreens : public QObject
{
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
};

void OtherScreens::placement_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<QString>("scale"); // QT_SCALE_FACTOR; empty: unset
    QTest::newRow("1600x900") << QSize(1600, 900) << true << QString();
    QTest::newRow("1920x1080 at 1.25") << QSize(1920, 1080) << true << QStringLiteral("1.25");
    QTest::newRow("1920x1080 at 1.5") << QSize(1920, 1080) << true << QStringLiteral("1.5");
    QTest::newRow("800x600, smaller than the window") << QSize(800, 600) << true << QString();
    QTest::newRow("1366x768 at 1.5, smaller") << QSize(1366, 768) << true << QStringLiteral("1.5");
    QTest::newRow("1280x800 at 2, smaller") << QSize(1280, 800) << true << QStringLiteral("2");
    QTest::newRow("1280x800 without window manager") << QSize(1280, 800) << false << QString();
    QTest::newRow("800x600 without window manager") << QSize(800, 600) << false << QString();
}

void OtherScreens::placement()
{
    QFETCH(QSize, screen);
    QFETCH(bool, windowManager);
    QFETCH(QString, scale);
    XSession session;
    QString failure = session.startServer(screen.width(), screen.height());
    if (failure.isEmpty() && windowManager)
        failure = session.startWindowManager();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QProcessEnvironment extra;
    if (!scale.isEmpty())
        extra.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    Game game;
    failure = launchGame(session, game, {}, extra);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    if (windowManager)
        QVERIFY2(game.frame.top() > 0, "no title bar");
    else
        QCOMPARE(game.frame, QMargins());
    const QString wrong = misplacement(game.frameRect(), QRect(QPoint(0, 0), screen));
    e2e::stopProcess(*game.process);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Start-up where no window can be opened.
class RefusedStart : public QObject
{
    Q_OBJECT
private slots:
    void refusesToStart_data();
    void refusesToStart();
};

void RefusedStart::refusesToStart_data()
{
    // The game runs with these variables set (an empty value: unset), on a
    // server of its own if screenDepth is not 0, and must name the cause.
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("screenDepth");
    QTest::addColumn<QString>("cause");
    const QString unused = e2e::unusedDisplay();
    QTest::newRow("DISPLAY unset") << QStringList { "DISPLAY=" } << 0 << QStringLiteral("DISPLAY is not set");
    QTest::newRow("nothing listening") << QStringList { "DISPLAY=" + unused } << 0
                                       << QStringLiteral("could not connect to display ") + unused;
    QTest::newRow("no such platform") << QStringList { "QT_QPA_PLATFORM=nonsense" } << 0
                                      << QStringLiteral("platform plugin \"nonsense\"");
    QTest::newRow("8-bit screen") << QStringList {} << 8 << QStringLiteral("8-bit colour");
    // At 1x the pictures come ready from the build; at 2x they are decoded.
    QTest::newRow("no image plugins at 2x") << QStringList { "QT_SCALE_FACTOR=2", "no-image-plugins" } << 24
                                            << QStringLiteral("cannot decode the picture :/");
}

namespace {

// A copy of the game whose qt.conf points Qt at a plugin folder that holds
// the platform plugins only, as on a machine that lacks the image plugins.
QString gameWithoutImagePlugins(const QTemporaryDir &dir)
{
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    const QString copy = dir.filePath(QStringLiteral("timbarok"));
    if (!QDir().mkpath(dir.filePath(QStringLiteral("plugins"))) || !QFile::copy(gameBinary, copy)
        || !QFile::link(plugins + QStringLiteral("/platforms"), dir.filePath(QStringLiteral("plugins/platforms"))))
        return {};
    QFile conf(dir.filePath(QStringLiteral("qt.conf")));
    if (!conf.open(QIODevice::WriteOnly))
        return {};
    conf.write("[Paths]\nPlugins = " + dir.filePath(QStringLiteral("plugins")).toUtf8() + "\n");
    return copy;
}

} // namespace

void RefusedStart::refusesToStart()
{
    QFETCH(QStringList, environment);
    QFETCH(int, screenDepth);
    QFETCH(QString, cause);
    if (QTest::currentDataTag() == QLatin1String("nothing listening"))
        QVERIFY2(!e2e::unusedDisplay().isEmpty(), "no free display number found");
    if (screenDepth != 0 && !e2e::missingPrograms().isEmpty())
        QSKIP(qPrintable(QStringLiteral("not installed: ") + e2e::missingPrograms().join(QStringLiteral(", "))));
    QVERIFY2(QFileInfo(gameBinary).isExecutable(), qPrintable(gameBinary + QStringLiteral(" is not built")));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *var : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY" })
        env.remove(QString::fromLatin1(var));
    XSession session;
    if (screenDepth != 0) {
        const QString failure = session.startServer(1280, 800, screenDepth);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        env = session.environment();
    }
    QString binary = gameBinary;
    QTemporaryDir scratch;
    for (const QString &setting : environment) {
        if (setting == QLatin1String("no-image-plugins")) {
            binary = gameWithoutImagePlugins(scratch);
            QVERIFY2(!binary.isEmpty(), "cannot make a copy of the game without image plugins");
            continue;
        }
        const QString name = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        if (value.isEmpty())
            env.remove(name);
        else
            env.insert(name, value);
    }

    QProcess game;
    e2e::dieWithParent(game);
    game.setProcessEnvironment(env);
    game.start(binary, {});
    QVERIFY2(game.waitForStarted(startTimeoutMs), qPrintable(game.errorString()));
    if (!game.waitForFinished(startTimeoutMs)) {
        e2e::stopProcess(game);
        QFAIL("the game kept running");
    }
    const QString err = QString::fromLocal8Bit(game.readAllStandardError()).trimmed();
    QVERIFY2(game.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("crashed; stderr: ") + err));
    QVERIFY2(game.exitCode() != 0, "exit status 0");
    QVERIFY2(!err.isEmpty() && !err.contains(QLatin1Char('\n')),
             qPrintable(QStringLiteral("not one line on stderr: ") + err));
    QVERIFY2(err.contains(cause), qPrintable(QStringLiteral("the cause is not named: ") + err));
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

        RefusedStart refusedStart;
        status |= QTest::qExec(&refusedStart, argc, argv);
        if (haveX) {
            OtherScreens otherScreens;
            status |= QTest::qExec(&otherScreens, argc, argv);
        }
        RealWindow realWindow(session, unavailable, broken);
        status |= QTest::qExec(&realWindow, argc, argv);
        session.stopWindowManager();
    }
    session.stopServer();
    return status;
}

#include "tst_realwindow.moc"
