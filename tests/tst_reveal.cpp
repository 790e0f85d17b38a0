// SPDX-License-Identifier: MIT
// The reveal: a click on any piece stops the draw and shows fortune card
// DrawnCard in the frame inside the snow globe.
#include "boardtest.h"
#include "toolkit/runtimeerror.h"

#include <QtTest>

class RevealTest : public QObject
{
    Q_OBJECT
private slots:
    void everyNumberRevealsItsCard_data();
    void everyNumberRevealsItsCard();
    void noCardNumberFindsNoCard_data();
    void noCardNumberFindsNoCard();
    void clickBeforeTheFirstDrawTickChangesNothing();
    void secondClickShowsTheSameCardUntilARetry();
    void revealedCardFillsTheFrameWithTheGlobeBehind();
    void clicksOutsideThePiecesRevealNothing_data();
    void clicksOutsideThePiecesRevealNothing();
    void lightsOfTheDrawStopWithIt();
};

void RevealTest::everyNumberRevealsItsCard_data()
{
    QTest::addColumn<int>("card");
    for (int k = 1; k <= 24; ++k)
        QTest::addRow("card %d", k) << k;
}

// DrawnCard = k and a click on any piece stop the draw and hand the frame
// card k's own picture object (nothing decoded or copied), which is the
// picture of the file cardKK.gif; the card itself stays hidden.
void RevealTest::everyNumberRevealsItsCard()
{
    QFETCH(int, card);
    ScriptedRandom random;
    auto board = showBoard(random);
    QVERIFY(revealFrame(*board)->picture().isNull());
    board->DrawnCard = qint16(card);
    clickAt(*board, pieceCentre(*board, (card * 7) % 24));
    QVERIFY(!board->Timer1->isActive());
    QVERIFY(frameShows(*board, card));

    const QImage expected(QStringLiteral(TIMBAROK_ASSETS_DIR "/card%1.gif").arg(card, 2, 10, QChar('0')));
    QCOMPARE(revealFrame(*board)->picture().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    for (auto [k, image] : board->Image3.elements())
        QVERIFY(!image->isVisible());
}

void RevealTest::noCardNumberFindsNoCard_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("25") << 25;
    QTest::newRow("-1") << -1;
}

// A number outside 1..24 finds no card: the reveal fails at that lookup,
// after the draw has stopped, and the frame keeps what it showed.
void RevealTest::noCardNumberFindsNoCard()
{
    QFETCH(int, number);
    ScriptedRandom random;
    Form1 board(random);
    board.DrawnCard = 4;
    board.OnPieceClick(0);
    board.OnRetryClick();
    board.DrawnCard = qint16(number);
    QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, board.OnPieceClick(0));
    QVERIFY(!board.Timer1->isActive());
    QVERIFY(frameShows(board, 4));
}

// Before the first draw tick no card has been drawn: a click on a piece
// neither stops the draw nor shows anything, and raises no error.
void RevealTest::clickBeforeTheFirstDrawTickChangesNothing()
{
    ScriptedRandom random;
    auto board = showBoard(random);
    QCOMPARE(board->DrawnCard, qint16(0));
    clickAt(*board, pieceCentre(*board, 5));
    QVERIFY(board->Timer1->isActive());
    QVERIFY(revealFrame(*board)->picture().isNull());
}

// Two clicks without a retry show the same card and leave the draw stopped;
// every piece stays clickable while it shows. After a retry the card stays
// on show while the draw runs; the next click shows the card drawn then.
void RevealTest::secondClickShowsTheSameCardUntilARetry()
{
    ScriptedRandom random { 16.5f / 24.0f };
    random.fill(12, 0.5f);
    auto board = showBoard(random);
    board->DrawnCard = 5;
    clickAt(*board, pieceCentre(*board, 0));
    QVERIFY(frameShows(*board, 5));
    ClickLog log(*board);
    for (int i = 23; i >= 0; --i) {
        clickAt(*board, pieceCentre(*board, i));
        QVERIFY(frameShows(*board, 5));
        QVERIFY(!board->Timer1->isActive());
    }
    QCOMPARE(log.pieces.size(), 24);

    board->OnRetryClick();
    QVERIFY(board->Timer1->isActive());
    QVERIFY(frameShows(*board, 5));
    board->OnDrawTick();
    QVERIFY(frameShows(*board, 5));
    clickAt(*board, pieceCentre(*board, 11));
    QCOMPARE(board->DrawnCard, qint16(17));
    QVERIFY(frameShows(*board, 17));
}

// The frame is empty at start (the globe shows through it); a revealed card
// fills the whole frame, 329 x 233, stretched from its own 283 x 142, its
// transparent margin showing the globe.
void RevealTest::revealedCardFillsTheFrameWithTheGlobeBehind()
{
    ScriptedRandom random;
    auto board = showBoard(random);
    const QRect area = revealFrame(*board)->geometry();
    QCOMPARE(area, QRect(504, 136, 329, 233));
    const QImage empty = grabBoard(*board);
    revealFrame(*board)->hide();
    const QImage globeOnly = grabBoard(*board);
    revealFrame(*board)->show();
    QCOMPARE(empty.copy(area), globeOnly.copy(area));

    board->DrawnCard = 12;
    board->OnPieceClick(3);
    const QImage shown = grabBoard(*board);
    // Margin corners of the stretched card: the globe; inside the panel: the card.
    for (QPoint p : { QPoint(2, 2), QPoint(326, 2), QPoint(2, 230), QPoint(326, 230) })
        QCOMPARE(shown.pixel(area.topLeft() + p), globeOnly.pixel(area.topLeft() + p));
    const QColor panelTop = shown.pixelColor(area.topLeft() + QPoint(164, 25));
    QVERIFY2(panelTop.blue() > 180 && panelTop.red() < 120, qPrintable(panelTop.name()));
    const QRect panel(area.left() + 12, area.top() + 14, 305, 200);
    int magenta = 0;
    for (int y = panel.top(); y <= panel.bottom(); ++y)
        for (int x = panel.left(); x <= panel.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            magenta += c.red() > 200 && c.green() < 80 && c.blue() > 170;
        }
    QVERIFY2(magenta > 300, qPrintable(QString::number(magenta)));

    // Only the stretched card reaches these points of its panel, beyond the
    // card's own 283 x 142 from the frame's top left: near the bottom right
    // corner and along the right edge. Each shows the card's picture
    // stretched to the frame, which the globe alone doesn't look like there.
    const QImage own(QStringLiteral(TIMBAROK_ASSETS_DIR "/card12.gif"));
    QCOMPARE(own.size(), QSize(283, 142));
    const QImage stretched =
        own.convertToFormat(QImage::Format_ARGB32).scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (QPoint p : { QPoint(305, 205), QPoint(310, 110), QPoint(310, 30) }) {
        const QString where = QStringLiteral("at %1,%2").arg(p.x()).arg(p.y());
        const QRgb card = stretched.pixel(p);
        QVERIFY2(qAlpha(card) == 255, qPrintable(where));
        QVERIFY2(colourDistance(card, globeOnly.pixel(area.topLeft() + p)) >= 40, qPrintable(where));
        const QRgb seen = shown.pixel(area.topLeft() + p);
        QVERIFY2(colourDistance(seen, card) <= 12,
                 qPrintable(where + QStringLiteral(": %1, not %2").arg(QColor(seen).name(), QColor(card).name())));
    }
}

void RevealTest::clicksOutsideThePiecesRevealNothing_data()
{
    QTest::addColumn<QPoint>("twips");
    QTest::newRow("reveal frame") << QPoint(10000, 3700);
    QTest::newRow("globe") << QPoint(6500, 7500);
    QTest::newRow("hidden card beyond the frame") << QPoint(12560, 2700);
    QTest::newRow("right fir branch") << QPoint(15000, 900);
    QTest::newRow("bells") << QPoint(15500, 7000);
    QTest::newRow("left fir branch") << QPoint(1500, 6600);
    QTest::newRow("light 0") << QPoint(4567, 787);
    QTest::newRow("white background") << QPoint(16000, 5000);
}

// A click on the frame, the globe, a decoration, a light, a hidden card's
// place or the background reveals nothing and the draw runs on.
void RevealTest::clicksOutsideThePiecesRevealNothing()
{
    QFETCH(QPoint, twips);
    ScriptedRandom random;
    auto board = showBoard(random);
    board->DrawnCard = 8;
    clickAt(*board, twipsPoint(twips.x(), twips.y()));
    QVERIFY(board->Timer1->isActive());
    QVERIFY(revealFrame(*board)->picture().isNull());
}

// With the real timers: after a reveal, lights 0, 2, 3 and 5 keep their
// colours while 1, 4 and 6 go on changing every 150 ms.
void RevealTest::lightsOfTheDrawStopWithIt()
{
    toolkit::StandardRandomSource random;
    auto board = showBoard(random, false);
    QTRY_VERIFY_WITH_TIMEOUT(board->DrawnCard != 0, 5000);
    clickAt(*board, pieceCentre(*board, 9));
    QVERIFY(!board->Timer1->isActive());
    const qint16 card = board->DrawnCard;
    const LightColours before = lightColours(*board);
    int lightsTicks = 0;
    connect(board->Timer2, &QTimer::timeout, this, [&] { ++lightsTicks; });
    QTRY_VERIFY_WITH_TIMEOUT(lightsTicks >= 3, 10000);
    QCOMPARE(changedLights(before, *board), QList<int>({ 1, 4, 6 }));
    QCOMPARE(board->DrawnCard, card);
    QVERIFY(frameShows(*board, card));
}

QTEST_MAIN(RevealTest)
#include "tst_reveal.moc"
