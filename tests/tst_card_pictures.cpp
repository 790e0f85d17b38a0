// SPDX-License-Identifier: MIT
// The 24 fortune card pictures as committed in assets/: file form, the
// transparent margin, the panel's colours and where each card's text sits.
#include "cardpanel.h"
#include "pictureform.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

using namespace artwork::cardpanel;

constexpr int marginPixels = 6238;
constexpr int colourTolerance = 8;

// Where each card's text sits: its block (first and last column and row of
// the letters, as the picture program places them) and where each of its
// flush-left lines ends. The blocks of some cards lie within a pixel or two
// of each other; the line ends tell their rhymes apart.
constexpr int blockTolerance = 1;
constexpr int lineEndTolerance = 2;

// The last column of each line, top to bottom, card by card.
// clang-format off
const std::array<std::vector<int>, 24> lineEnds = { {
    { 224, 250 },
    { 239, 219 },
    { 265, 268 },
    { 261, 231 },
    { 256, 266 },
    { 257, 272 },
    { 252, 230 },
    { 224, 229 },
    { 173, 251 },
    { 258, 228 },
    { 199, 240 },
    { 225, 241 },
    { 265, 206, 138 },
    { 246, 250 },
    { 221, 270 },
    { 216, 252 },
    { 256, 275 },
    { 263, 274 },
    { 190, 254 },
    { 218, 240 },
    { 234, 204, 207, 177 },
    { 262, 207 },
    { 205, 151, 263, 165 },
    { 260, 176 },
} };
// clang-format on

struct CardText {
    TextBlock block;
    std::vector<int> lineEnds;
};

const std::array<CardText, 24> cardTexts = [] {
    std::array<CardText, 24> texts;
    for (size_t k = 0; k < texts.size(); ++k)
        texts[k] = { textBlocks[k], lineEnds[k] };
    return texts;
}();

QString cardPath(int k)
{
    return QStringLiteral(TIMBAROK_ASSETS_DIR "/card%1.gif").arg(k, 2, 10, QChar('0'));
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

// The text as a picture shows it: the ink's block, and the last column of
// each line, the lines being runs of rows with ink.
struct TextInk {
    QRect block;
    std::vector<int> lineEnds;
};

TextInk textInk(const QImage &image)
{
    TextInk text;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        QRect row;
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y)))
                row |= QRect(x, y, 1, 1);
        if (row.isNull()) {
            inLine = false;
            continue;
        }
        if (!inLine)
            text.lineEnds.push_back(row.right());
        text.lineEnds.back() = std::max(text.lineEnds.back(), row.right());
        text.block |= row;
        inLine = true;
    }
    return text;
}

// Whether every edge of one block, and the end of every line of one text,
// lies within `slack` of the other's.
bool edgesWithin(const TextBlock &a, const TextBlock &b, int slack)
{
    const auto within = [slack](int x, int y) { return std::abs(x - y) <= slack; };
    return within(a.left, b.left) && within(a.right, b.right) && within(a.top, b.top) && within(a.bottom, b.bottom);
}

bool endsWithin(const std::vector<int> &a, const std::vector<int> &b, int slack)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [slack](int x, int y) { return std::abs(x - y) <= slack; });
}

bool fits(const TextInk &ink, const CardText &text)
{
    const TextBlock inkBlock = { ink.block.left(), ink.block.right(), ink.block.top(), ink.block.bottom() };
    return edgesWithin(inkBlock, text.block, blockTolerance)
        && endsWithin(ink.lineEnds, text.lineEnds, lineEndTolerance);
}

// Whether any text could fit both: not if their line counts differ or any
// edge or line end lies further apart than both tolerances together.
bool couldPassForEachOther(const CardText &a, const CardText &b)
{
    return edgesWithin(a.block, b.block, 2 * blockTolerance)
        && endsWithin(a.lineEnds, b.lineEnds, 2 * lineEndTolerance);
}

QString describe(const TextInk &ink)
{
    QStringList ends;
    for (int end : ink.lineEnds)
        ends << QString::number(end);
    return QStringLiteral("text in columns %1-%2, rows %3-%4, lines ending at %5")
        .arg(ink.block.left())
        .arg(ink.block.right())
        .arg(ink.block.top())
        .arg(ink.block.bottom())
        .arg(ends.join(QStringLiteral(", ")));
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
    void textsTellCardsApart();
    void picture_data();
    void picture();
};

// No picture can fit two cards' texts, so a card showing another card's
// rhyme always fails.
void TestCardPictures::textsTellCardsApart()
{
    QStringList pairs;
    for (size_t j = 0; j < cardTexts.size(); ++j)
        for (size_t k = j + 1; k < cardTexts.size(); ++k)
            if (couldPassForEachOther(cardTexts[j], cardTexts[k]))
                pairs << QStringLiteral("%1 and %2").arg(j + 1).arg(k + 1);
    QVERIFY2(pairs.isEmpty(),
             qPrintable(QStringLiteral("cards that could pass for each other: ") + pairs.join(QStringLiteral(", "))));
}

void TestCardPictures::picture_data()
{
    QTest::addColumn<int>("card");
    for (int k = 1; k <= 24; ++k)
        QTest::addRow("card%02d", k) << k;
}

void TestCardPictures::picture()
{
    QFETCH(int, card);
    const CardText &text = cardTexts[card - 1];
    const QRect block = text.block.rect();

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
    const struct {
        int row;
        QRgb colour;
    } fills[] = {
        { 11, qRgb(45, 139, 205) },
        { 60, qRgb(128, 185, 225) },
        { 100, qRgb(209, 230, 244) },
        { 127, qRgb(249, 252, 254) },
    };
    for (const auto &fill : fills) {
        const QRgb got = rowFill(image, fill.row);
        QVERIFY2(near(got, fill.colour), qPrintable(QStringLiteral("fill row %1 is %2").arg(fill.row).arg(got, 8, 16)));
    }

    // The rims, where the text leaves them bare.
    const QRect nearText = block.adjusted(-blockTolerance, -blockTolerance, blockTolerance, blockTolerance);
    const struct {
        int x, y;
        QRgb colour;
    } rims[] = {
        { 140, 7, qRgb(145, 194, 229) },  // top
        { 273, 60, qRgb(114, 152, 207) }, // right
        { 273, 100, qRgb(177, 185, 224) },
        { 140, 130, qRgb(192, 175, 220) }, // bottom
    };
    for (const auto &rim : rims) {
        if (nearText.contains(rim.x, rim.y))
            continue;
        const QRgb got = image.pixel(rim.x, rim.y);
        QVERIFY2(near(got, rim.colour),
                 qPrintable(QStringLiteral("rim at %1,%2 is %3").arg(rim.x).arg(rim.y).arg(got, 8, 16)));
    }
    for (int y : { 20, 60, 100 }) { // the left rim: a lighter tint of the fill
        const QRgb rim = image.pixel(9, y), fill = rowFill(image, y);
        QVERIFY2(qRed(rim) > qRed(fill) + 10 && qGreen(rim) >= qGreen(fill) && qBlue(rim) >= qBlue(fill),
                 qPrintable(QStringLiteral("left rim at row %1 is %2").arg(y).arg(rim, 8, 16)));
    }

    // The text: solid magenta in the letters, where the board wants this card's text.
    int solid = 0;
    for (int y = 0; y < cardHeight; ++y)
        for (int x = 0; x < cardWidth; ++x)
            solid += near(image.pixel(x, y), qRgb(253, 0, 226));
    QVERIFY2(solid > 200, "little solid magenta");
    const TextInk ink = textInk(image);
    if (!fits(ink, text)) {
        QString message = describe(ink);
        for (size_t k = 0; k < cardTexts.size(); ++k)
            if (fits(ink, cardTexts[k]))
                message += QStringLiteral(": the text of card %1").arg(k + 1);
        QFAIL(qPrintable(message));
    }
}

QTEST_GUILESS_MAIN(TestCardPictures)
#include "tst_card_pictures.moc"
