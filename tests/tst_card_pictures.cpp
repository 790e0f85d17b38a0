// SPDX-License-Identifier: MIT
// The 24 fortune card pictures as committed in assets/: file form, the
// transparent margin, the panel's colours and where each card's text sits.
#include "pictureform.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QtTest>
#include <array>
#include <cstdlib>

namespace {

constexpr int cardWidth = 283, cardHeight = 142;
constexpr int panelLeft = 8, panelRight = 275, panelTop = 6, panelBottom = 132;
constexpr std::array<int, 7> cornerInset = { 7, 5, 4, 2, 2, 1, 1 };
constexpr int marginPixels = 6238;
constexpr int blockTolerance = 3;
constexpr int colourTolerance = 8;

QString cardPath(int k)
{
    return QStringLiteral(TIMBAROK_ASSETS_DIR "/card%1.gif").arg(k, 2, 10, QChar('0'));
}

bool inPanel(int x, int y)
{
    if (x < panelLeft || x > panelRight || y < panelTop || y > panelBottom)
        return false;
    const int fromEdge = std::min(y - panelTop, panelBottom - y);
    const int inset = fromEdge < int(cornerInset.size()) ? cornerInset[fromEdge] : 0;
    return x >= panelLeft + inset && x <= panelRight - inset;
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= colourTolerance && std::abs(qGreen(a) - qGreen(b)) <= colourTolerance
        && std::abs(qBlue(a) - qBlue(b)) <= colourTolerance;
}

// Letters: clearly more red than green, which neither fill nor rims are.
bool isInk(QRgb px)
{
    return qAlpha(px) == 255 && qRed(px) - qGreen(px) >= 64;
}

// The colour most pixels of row y between the letters have: the fill there.
QRgb rowFill(const QImage &image, int y)
{
    QMap<QRgb, int> counts;
    for (int x = 13; x <= 270; ++x)
        if (!isInk(image.pixel(x, y)))
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(best))
            best = it.key();
    return best;
}

} // namespace

class TestCardPictures : public QObject
{
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
};

void TestCardPictures::picture_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<QRect>("block");  // first/last column and row of the text

    const struct { int left, right, top, bottom; } blocks[24] = {
        { 26, 250, 36, 73 }, { 35, 239, 36, 60 },  { 13, 268, 33, 72 },  { 24, 261, 40, 78 },
        { 16, 266, 51, 75 }, { 15, 272, 47, 75 },  { 29, 252, 49, 77 },  { 42, 229, 42, 81 },
        { 33, 251, 48, 77 }, { 21, 258, 45, 78 },  { 36, 240, 48, 81 },  { 37, 241, 47, 81 },
        { 18, 265, 48, 94 }, { 31, 250, 49, 78 },  { 19, 270, 46, 75 },  { 34, 252, 44, 83 },
        { 11, 275, 43, 77 }, { 16, 274, 42, 81 },  { 29, 254, 49, 77 },  { 36, 240, 45, 83 },
        { 45, 235, 32, 113 }, { 19, 262, 46, 75 }, { 24, 263, 43, 106 }, { 21, 260, 49, 76 },
    };
    for (int k = 1; k <= 24; ++k) {
        const auto &b = blocks[k - 1];
        QTest::addRow("card%02d", k) << k << QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom));
    }
}

void TestCardPictures::picture()
{
    QFETCH(int, card);
    QFETCH(QRect, block);

    const QByteArray bytes = readFile(cardPath(card));
    QVERIFY2(!bytes.isEmpty(), qPrintable(cardPath(card)));
    const QString problem = boardGifFormProblem(readGifForm(bytes), cardWidth, cardHeight);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    QImage image;
    QVERIFY(image.loadFromData(bytes, "GIF"));
    image = image.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(cardWidth, cardHeight));

    // Transparent exactly outside the panel with its rounded corners.
    int transparent = 0;
    QPoint wrong(-1, -1);
    for (int y = 0; y < cardHeight; ++y) {
        for (int x = 0; x < cardWidth; ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha != (inPanel(x, y) ? 255 : 0) && wrong.x() < 0)
                wrong = QPoint(x, y);
            transparent += alpha == 0;
        }
    }
    QVERIFY2(wrong.x() < 0, qPrintable(QStringLiteral("wrong alpha at %1,%2").arg(wrong.x()).arg(wrong.y())));
    QCOMPARE(transparent, marginPixels);

    // The fill: a vertical gradient through four fixed colours.
    const struct { int row; QRgb colour; } fills[] = {
        { 11, qRgb(45, 139, 205) }, { 60, qRgb(128, 185, 225) }, { 100, qRgb(209, 230, 244) }, { 127, qRgb(249, 252, 254) },
    };
    for (const auto &fill : fills) {
        const QRgb got = rowFill(image, fill.row);
        QVERIFY2(near(got, fill.colour), qPrintable(QStringLiteral("fill row %1 is %2").arg(fill.row).arg(got, 8, 16)));
    }

    // The rims, where the text leaves them bare.
    const QRect nearText = block.adjusted(-blockTolerance, -blockTolerance, blockTolerance, blockTolerance);
    const struct { int x, y; QRgb colour; } rims[] = {
        { 140, 7, qRgb(145, 194, 229) },   // top
        { 273, 60, qRgb(114, 152, 207) },  // right
        { 273, 100, qRgb(177, 185, 224) },
        { 140, 130, qRgb(192, 175, 220) },  // bottom
    };
    for (const auto &rim : rims) {
        if (nearText.contains(rim.x, rim.y))
            continue;
        const QRgb got = image.pixel(rim.x, rim.y);
        QVERIFY2(near(got, rim.colour), qPrintable(QStringLiteral("rim at %1,%2 is %3").arg(rim.x).arg(rim.y).arg(got, 8, 16)));
    }
    for (int y : { 20, 60, 100 }) {  // the left rim: a lighter tint of the fill
        const QRgb rim = image.pixel(9, y), fill = rowFill(image, y);
        QVERIFY2(qRed(rim) > qRed(fill) + 10 && qGreen(rim) >= qGreen(fill) && qBlue(rim) >= qBlue(fill),
                 qPrintable(QStringLiteral("left rim at row %1 is %2").arg(y).arg(rim, 8, 16)));
    }

    // The text: solid magenta in the letters, its block where the board wants it.
    QRect ink;
    int solid = 0;
    for (int y = 0; y < cardHeight; ++y) {
        for (int x = 0; x < cardWidth; ++x) {
            const QRgb px = image.pixel(x, y);
            if (isInk(px))
                ink |= QRect(x, y, 1, 1);
            solid += near(px, qRgb(253, 0, 226));
        }
    }
    QVERIFY2(solid > 200, "little solid magenta");
    const auto off = [](int a, int b) { return std::abs(a - b) <= blockTolerance; };
    const bool placed = off(ink.left(), block.left()) && off(ink.right(), block.right())
        && off(ink.top(), block.top()) && off(ink.bottom(), block.bottom());
    QVERIFY2(placed, qPrintable(QStringLiteral("text in columns %1-%2, rows %3-%4")
                                    .arg(ink.left()).arg(ink.right()).arg(ink.top()).arg(ink.bottom())));
}

QTEST_GUILESS_MAIN(TestCardPictures)
#include "tst_card_pictures.moc"
