// SPDX-License-Identifier: MIT
// The pastry on its tray and the 24 pieces laid over it: which piece takes a
// click where, that the pieces draw nothing and take no focus, and that each
// piece's rectangle fits its portion of the pastry picture.
#include "boardtest.h"

#include <QFile>
#include <QPainterPath>
#include <QStyleHints>
#include <QtTest>
#include <array>
#include <vector>

namespace {

constexpr int noPiece = -1;

// The pieces' layout entries.
std::vector<ControlSpec> pieceSpecs()
{
    std::vector<ControlSpec> pieces;
    for (const ControlSpec &spec : boardLayout())
        if (QByteArray(spec.name) == "Label1")
            pieces.push_back(spec);
    return pieces;
}

// The tray's picture file, decoded; null when it can't be read.
QImage trayPicture()
{
    return QImage(QStringLiteral(TIMBAROK_ASSETS_DIR "/tray.gif")).convertToFormat(QImage::Format_ARGB32);
}

// Counts the double-click events that reach a widget.
struct DoubleClickCounter : QObject {
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::MouseButtonDblClick;
        return false;
    }
};

// Presses and releases the left button at one point of the window, one press
// every pressGap ms, each release half a gap after its press, as a mouse
// would: Qt decides from the times which press makes a double click. (QTest's
// own press and release leave half a second after every release, so that
// they never make a double click.)
void pressRepeatedly(QWindow *window, QPoint pos, int presses, int pressGap)
{
    const QPointF global = window->mapToGlobal(QPointF(pos));
    int &time = QTest::lastMouseTimestamp;
    for (int i = 0; i < presses; ++i) {
        time += i == 0 ? QTest::mouseDoubleClickInterval : pressGap / 2;
        qt_handleMouseEvent(window, pos, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, time);
        time += pressGap / 2;
        qt_handleMouseEvent(window, pos, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, time);
        QCoreApplication::processEvents();
    }
    // Whatever QTest sends next is no part of this run of presses.
    time += QTest::mouseDoubleClickInterval;
}

// A piece's rectangle in picture pixels of the tray, through the stretch of
// the tray control: x picture pixels per 8415/824 twips, y per 6015/685.
QRectF pictureRect(const ControlSpec &piece)
{
    auto px = [](double twips) { return (twips - 120) * 824.0 / 8415.0; };
    auto py = [](double twips) { return (twips - 360) * 685.0 / 6015.0; };
    return QRectF(QPointF(px(piece.left), py(piece.top)),
                  QPointF(px(piece.left + piece.width), py(piece.top + piece.height)));
}

double area(const QPolygonF &polygon)
{
    double sum = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(sum) / 2;
}

// The portions of the pastry as the picture program drew them, by row and
// column from 1.
std::array<std::array<QPolygonF, 7>, 5> readPortions()
{
    std::array<std::array<QPolygonF, 7>, 5> portions;
    QFile file(QStringLiteral(TIMBAROK_ASSETS_DIR "/tray-portions.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return portions;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        QPolygonF polygon;
        for (qsizetype i = 2; i + 1 < fields.size(); i += 2)
            polygon << QPointF(fields[i].toDouble(), fields[i + 1].toDouble());
        portions[fields[0].toInt()][fields[1].toInt()] = polygon;
    }
    return portions;
}

} // namespace

class PiecesTest : public QObject
{
    Q_OBJECT
private slots:
    void clickGoesToTheTopmostPiece_data();
    void clickGoesToTheTopmostPiece();
    void doubleClickIsOneClick_data();
    void doubleClickIsOneClick();
    void piecesDrawNothing();
    void piecesNeverTakeTheFocus();
    void nothingAboveHidesTheTray();
    void piecesFitTheirPortions();
};

void PiecesTest::clickGoesToTheTopmostPiece_data()
{
    QTest::addColumn<QPoint>("twips");
    QTest::addColumn<int>("piece");
    for (const ControlSpec &spec : pieceSpecs())
        QTest::addRow("centre of piece %d", spec.index) << spec.twips().center() << spec.index;
    QTest::newRow("overlap of pieces 1 and 2") << QPoint(4400, 4500) << 2;
    QTest::newRow("strip shared by pieces 18 and 19") << QPoint(2887, 1600) << 19;
    QTest::newRow("strip shared by pieces 6 and 12") << QPoint(2800, 3127) << 12;
    QTest::newRow("tray rim, top") << QPoint(4000, 1130) << noPiece;
    QTest::newRow("bare floor right of the pastry") << QPoint(6790, 4800) << noPiece;
    QTest::newRow("seam between rows 1 and 2") << QPoint(4000, 2160) << noPiece;
    QTest::newRow("band under row 3") << QPoint(5000, 3900) << noPiece;
    QTest::newRow("between pieces 0 and 1") << QPoint(3600, 4600) << noPiece;
    QTest::newRow("transparent margin of the tray") << QPoint(1100, 3000) << noPiece;
}

// A click inside a piece's rectangle reaches the piece-click handler with
// that piece's index; where pieces overlap the higher index takes it; a
// click on the tray outside every piece does nothing.
void PiecesTest::clickGoesToTheTopmostPiece()
{
    QFETCH(QPoint, twips);
    QFETCH(int, piece);
    ScriptedRandom random;
    auto board = showBoard(random);
    board->DrawnCard = 9;
    ClickLog log(*board);
    clickAt(*board, twipsPoint(twips.x(), twips.y()));
    if (piece == noPiece) {
        QCOMPARE(log.pieces, QList<int>());
        QVERIFY(board->Timer1->isActive());
        QVERIFY(revealFrame(*board)->picture().isNull());
    } else {
        QCOMPARE(log.pieces, QList<int>({ piece }));
        QVERIFY(!board->Timer1->isActive()); // the handler ran
    }
}

void PiecesTest::doubleClickIsOneClick_data()
{
    const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("pressGap");
    QTest::addColumn<int>("doubleClicks");
    QTest::addColumn<int>("clicks");
    QTest::newRow("double click") << 2 << doubleClick / 4 << 1 << 1;
    QTest::newRow("third press after a double click") << 3 << doubleClick / 4 << 1 << 2;
    QTest::newRow("two double clicks in a row") << 4 << doubleClick / 4 << 2 << 2;
    QTest::newRow("two presses too far apart") << 2 << doubleClick + 100 << 0 << 2;
}

// The second press of a double click is no click: a double click on a piece
// runs the piece-click handler once, and a press after it is a click again.
void PiecesTest::doubleClickIsOneClick()
{
    QFETCH(int, presses);
    QFETCH(int, pressGap);
    QFETCH(int, doubleClicks);
    QFETCH(int, clicks);
    ScriptedRandom random;
    auto board = showBoard(random);
    board->DrawnCard = 6;
    ClickLog log(*board);
    toolkit::LabelControl *piece = board->Label1.find(14);
    DoubleClickCounter seen;
    piece->installEventFilter(&seen);
    pressRepeatedly(board->windowHandle(), piece->geometry().center(), presses, pressGap);
    QCOMPARE(seen.count, doubleClicks); // as Qt made them from the presses
    QCOMPARE(log.pieces, QList<int>(clicks, 14));
}

// The pieces show nothing in any state: the board looks the same without them.
void PiecesTest::piecesDrawNothing()
{
    ScriptedRandom random;
    auto board = showBoard(random);
    board->DrawnCard = 3;
    for (int round = 0; round < 2; ++round) {
        const QImage with = grabBoard(*board);
        for (auto [index, piece] : board->Label1.elements())
            piece->hide();
        const QImage without = grabBoard(*board);
        for (auto [index, piece] : board->Label1.elements())
            piece->show();
        QCOMPARE(with, without);
        board->OnPieceClick(0); // and again with a card on show
    }
}

// Tab never stops on a piece: only the two buttons take the focus.
void PiecesTest::piecesNeverTakeTheFocus()
{
    ScriptedRandom random;
    auto board = showActiveBoard(random);
    for (auto [index, piece] : board->Label1.elements())
        QCOMPARE(piece->focusPolicy(), Qt::NoFocus);
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(board->windowHandle(), Qt::Key_Tab);
        QVERIFY(qobject_cast<toolkit::PushButton *>(QApplication::focusWidget()));
    }
}

// The lights, the retry button and the reveal frame lie over the tray only
// where its picture is transparent.
void PiecesTest::nothingAboveHidesTheTray()
{
    ScriptedRandom random;
    Form1 board(random);
    const QImage tray = trayPicture();
    QVERIFY(!tray.isNull());
    const QRect trayRect = board.Image1->geometry();
    QList<QWidget *> above { board.Command1, revealFrame(board) };
    for (auto [index, light] : board.Shape1.elements())
        above << light;
    for (QWidget *control : above) {
        const QRect overlap = control->geometry() & trayRect;
        for (int y = overlap.top(); y <= overlap.bottom(); ++y)
            for (int x = overlap.left(); x <= overlap.right(); ++x) {
                // The picture pixels that this window pixel is stretched from.
                const QPoint p((x - trayRect.x()) * tray.width() / trayRect.width(),
                               (y - trayRect.y()) * tray.height() / trayRect.height());
                QVERIFY2(
                    qAlpha(tray.pixel(p)) == 0,
                    qPrintable(QStringLiteral("%1 hides the tray at %2,%3").arg(control->objectName()).arg(x).arg(y)));
            }
    }
}

// Each piece's rectangle lies wholly over drawn pixels of the tray picture,
// its centre on its own portion and at least three fifths of it on that
// portion (piece i: row 4 - i / 6, column i % 6 + 1).
void PiecesTest::piecesFitTheirPortions()
{
    const auto portions = readPortions();
    const QImage tray = trayPicture();
    QVERIFY(!tray.isNull());
    for (const ControlSpec &spec : pieceSpecs()) {
        const int row = 4 - spec.index / 6, column = spec.index % 6 + 1;
        const QPolygonF &portion = portions[row][column];
        QVERIFY2(portion.size() >= 3, qPrintable(QStringLiteral("no portion %1,%2").arg(row).arg(column)));
        const QRectF rect = pictureRect(spec);
        const QString piece = QStringLiteral("piece %1").arg(spec.index);

        QVERIFY2(portion.containsPoint(rect.center(), Qt::OddEvenFill), qPrintable(piece + " centre"));
        const double share = area(portion.intersected(QPolygonF(rect))) / area(QPolygonF(rect));
        QVERIFY2(share >= 0.6, qPrintable(piece + QStringLiteral(": %1 on its portion").arg(share)));

        for (double y = rect.top(); y <= rect.bottom(); y += 1)
            for (double x = rect.left(); x <= rect.right(); x += 1)
                QVERIFY2(qAlpha(tray.pixel(int(x), int(y))) == 255,
                         qPrintable(piece + QStringLiteral(" over a transparent pixel at %1,%2").arg(x).arg(y)));
    }
}

QTEST_MAIN(PiecesTest)
#include "tst_pieces.moc"
