// SPDX-License-Identifier: MIT
// The running draw and the blinking lights: the random colour step, the card
// drawn on each draw tick, how many numbers each tick takes, and the timers.
#include "boardtest.h"
#include "toolkit/operations.h"

#include <QElapsedTimer>
#include <QtTest>
#include <cmath>

namespace {

// The largest float below k/24 and the smallest float not below it.
float belowTwentyFourth(int k)
{
    float r = float(k / 24.0);
    while (double(r) >= k / 24.0)
        r = std::nextafter(r, 0.0f);
    return r;
}
float atTwentyFourth(int k)
{
    float r = float(k / 24.0);
    while (double(r) < k / 24.0)
        r = std::nextafter(r, 1.0f);
    return r;
}

const float largestBelowOne = std::nextafter(1.0f, 0.0f);

} // namespace

class DrawTest : public QObject
{
    Q_OBJECT
private slots:
    void colourStep_data();
    void colourStep();
    void drawnCard_data();
    void drawnCard();
    void ticksTakeTheirNumbersInOrder();
    void hiddenLabelFollowsTheDraw();
    void cardsComeUpEquallyOften();
    void lightsOpenLightPinkAndShowTheirColour();
    void realTimersTickAtTheirPeriods();
};

void DrawTest::colourStep_data()
{
    QTest::addColumn<float>("r1");
    QTest::addColumn<float>("r2");
    QTest::addColumn<float>("r3");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<quint32>("value");
    QTest::newRow("halves and quarters") << 0.5f << 0.25f << 0.0f << QColor(128, 64, 0) << 0x00004080u;
    QTest::newRow("zero gives 0") << 0.0f << 0.0f << 0.0f << QColor(0, 0, 0) << 0x00000000u;
    QTest::newRow("largest below 1 gives 255")
        << largestBelowOne << largestBelowOne << largestBelowOne << QColor(255, 255, 255) << 0x00FFFFFFu;
    QTest::newRow("red first, blue last") << largestBelowOne << 0.0f << 0.5f << QColor(255, 0, 128) << 0x008000FFu;
}

// Three numbers make a colour: the first red, the second green, the third
// blue, each the integer part of r x 256.
void DrawTest::colourStep()
{
    QFETCH(float, r1);
    QFETCH(float, r2);
    QFETCH(float, r3);
    QFETCH(QColor, colour);
    QFETCH(quint32, value);
    ScriptedRandom random { r1, r2, r3 };
    random.fill(6, 0.5f);
    Form1 board(random);
    board.OnLightsTick(); // light 1 takes the first three numbers
    QCOMPARE(lightColour(board, 1), colour);
    QCOMPARE(toolkit::RgbColour(qint16(colour.red()), qint16(colour.green()), qint16(colour.blue())), value);
}

void DrawTest::drawnCard_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("card");
    QTest::newRow("0") << 0.0f << 1;
    QTest::newRow("just below 1/24") << belowTwentyFourth(1) << 1;
    QTest::newRow("1/24") << atTwentyFourth(1) << 2;
    QTest::newRow("just below 12/24") << belowTwentyFourth(12) << 12;
    QTest::newRow("12/24") << atTwentyFourth(12) << 13;
    QTest::newRow("just below 23/24") << belowTwentyFourth(23) << 23;
    QTest::newRow("23/24") << atTwentyFourth(23) << 24;
    QTest::newRow("largest below 1") << largestBelowOne << 24;
}

// Card k comes exactly when (k - 1)/24 <= r < k/24; never 0, never 25.
void DrawTest::drawnCard()
{
    QFETCH(float, r);
    QFETCH(int, card);
    ScriptedRandom random { r };
    random.fill(12, 0.5f);
    Form1 board(random);
    board.OnDrawTick();
    QCOMPARE(int(board.DrawnCard), card);
    QCOMPARE(board.Label2->caption(), QString::number(card));
}

// A draw tick takes 13 numbers: the card, then lights 0, 2, 3, 5; a lights
// tick takes 9 for lights 1, 4, 6; both from the one stream, in turn.
void DrawTest::ticksTakeTheirNumbersInOrder()
{
    ScriptedRandom random;
    auto component = [](int n) { return float(n) / 256.0f; };
    // Draw tick: card 7, then lights 0, 2, 3, 5 get components 1..12.
    random.push(6.5f / 24.0f);
    for (int n = 1; n <= 12; ++n)
        random.push(component(n));
    // Lights tick: lights 1, 4, 6 get components 21..29.
    for (int n = 21; n <= 29; ++n)
        random.push(component(n));
    // Draw tick again: card 20, lights get 41..52.
    random.push(19.5f / 24.0f);
    for (int n = 41; n <= 52; ++n)
        random.push(component(n));

    Form1 board(random);
    const QColor pink(255, 192, 192);
    board.OnDrawTick();
    QCOMPARE(random.taken(), 13);
    QCOMPARE(int(board.DrawnCard), 7);
    const int drawLights[] = { 0, 2, 3, 5 };
    for (int j = 0; j < 4; ++j)
        QCOMPARE(lightColour(board, drawLights[j]), QColor(1 + 3 * j, 2 + 3 * j, 3 + 3 * j));
    for (int i : { 1, 4, 6 })
        QCOMPARE(lightColour(board, i), pink);

    board.OnLightsTick();
    QCOMPARE(random.taken(), 22);
    QCOMPARE(int(board.DrawnCard), 7);
    const int tickLights[] = { 1, 4, 6 };
    for (int j = 0; j < 3; ++j)
        QCOMPARE(lightColour(board, tickLights[j]), QColor(21 + 3 * j, 22 + 3 * j, 23 + 3 * j));
    QCOMPARE(lightColour(board, 0), QColor(1, 2, 3)); // untouched by the lights tick

    board.OnDrawTick();
    QCOMPARE(random.taken(), 35);
    QCOMPARE(int(board.DrawnCard), 20);
    for (int j = 0; j < 4; ++j)
        QCOMPARE(lightColour(board, drawLights[j]), QColor(41 + 3 * j, 42 + 3 * j, 43 + 3 * j));
    QCOMPARE(lightColour(board, 1), QColor(21, 22, 23));
}

// The hidden label is empty until the first draw tick, then always holds the
// drawn card's number; it is never shown. A stopped draw keeps it, the card
// and lights 0, 2, 3, 5 still while lights 1, 4, 6 go on.
void DrawTest::hiddenLabelFollowsTheDraw()
{
    toolkit::StandardRandomSource random;
    auto board = showBoard(random);
    QCOMPARE(board->Label2->caption(), QString());
    QVERIFY(!board->Label2->isVisible());
    for (int i = 0; i < 50; ++i) {
        board->OnDrawTick();
        if (i % 3 == 0)
            board->OnLightsTick();
        QCOMPARE(board->Label2->caption(), QString::number(board->DrawnCard));
        QVERIFY(board->DrawnCard >= 1 && board->DrawnCard <= 24);
        QVERIFY(!board->Label2->isVisible());
    }

    board->Timer1->stop();
    const qint16 card = board->DrawnCard;
    const LightColours before = lightColours(*board);
    for (int tick = 0; tick < 5; ++tick)
        board->OnLightsTick();
    QCOMPARE(board->DrawnCard, card);
    QCOMPARE(board->Label2->caption(), QString::number(card));
    QCOMPARE(changedLights(before, *board), QList<int>({ 1, 4, 6 }));
}

// From the game's own stream each card comes up about one time in 24: a
// chi-square test over 48,000 draws, 23 degrees of freedom, at p = 0.001.
void DrawTest::cardsComeUpEquallyOften()
{
    toolkit::StandardRandomSource random;
    Form1 board(random);
    constexpr int draws = 48000;
    int counts[25] = {};
    for (int i = 0; i < draws; ++i) {
        board.OnDrawTick();
        ++counts[board.DrawnCard];
    }
    QCOMPARE(counts[0], 0);
    const double expected = draws / 24.0;
    double chiSquare = 0;
    for (int k = 1; k <= 24; ++k)
        chiSquare += (counts[k] - expected) * (counts[k] - expected) / expected;
    QVERIFY2(chiSquare < 49.73, qPrintable(QString::number(chiSquare)));
}

// The lights open light pink; once recoloured, a light shows its colour at
// its centre, as an opaque circle.
void DrawTest::lightsOpenLightPinkAndShowTheirColour()
{
    ScriptedRandom random { 0.5f };
    for (int n = 0; n < 12; ++n)
        random.push(float(10 + 20 * n) / 256.0f);
    auto board = showBoard(random);
    QImage shot = grabBoard(*board);
    for (int i = 0; i < 7; ++i) {
        const QPoint centre = board->Shape1.find(qint16(i))->geometry().center();
        QCOMPARE(shot.pixelColor(centre), QColor(255, 192, 192));
    }
    board->OnDrawTick();
    shot = grabBoard(*board);
    QCOMPARE(shot.pixelColor(board->Shape1.find(0)->geometry().center()), QColor(10, 30, 50));
    QCOMPARE(shot.pixelColor(board->Shape1.find(5)->geometry().center()), QColor(190, 210, 230));
    // A 255 x 135 twips rectangle still holds a round light 9 pixels across.
    QCOMPARE(board->Shape1.find(0)->circleRect().size(), QSize(9, 9));
}

// Both timers run from the start: over a wait of a second and a half, the
// draw ticks about every 100 ms and the lights about every 150 ms.
void DrawTest::realTimersTickAtTheirPeriods()
{
    toolkit::StandardRandomSource random;
    auto board = showBoard(random, false);
    QVERIFY(board->Timer1->isActive() && board->Timer2->isActive());
    QCOMPARE(board->Timer1->interval(), 100);
    QCOMPARE(board->Timer2->interval(), 150);
    int draws = 0, lights = 0;
    connect(board->Timer1, &QTimer::timeout, this, [&] { ++draws; });
    connect(board->Timer2, &QTimer::timeout, this, [&] { ++lights; });
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(1500);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(draws >= 4 && draws <= elapsed / 100 + 2, qPrintable(QString::number(draws)));
    QVERIFY2(lights >= 3 && lights <= elapsed / 150 + 2, qPrintable(QString::number(lights)));
    QVERIFY(board->DrawnCard >= 1 && board->DrawnCard <= 24);
}

QTEST_MAIN(DrawTest)
#include "tst_draw.moc"
