// SPDX-License-Identifier: MIT
// The board's pictures come ready from the build and look exactly as when
// decoded and stretched at start; at other pixel ratios they are stretched
// from the full pictures and stay sharp; a picture that cannot be had stops
// the board from being built.
#include "board/pictures.h"
#include "board/preparedpictures.h"
#include "boardtest.h"

#include <QtTest>
#include <vector>

namespace {

// The controls that show a picture for good.
std::vector<toolkit::ImageControl *> shownPictures(Form1 &board)
{
    return { board.Image1, board.Image4, board.Image5, board.Image6, board.Image7 };
}

// True when the pixels lie in the program's prepared data.
bool inPreparedData(const uchar *bits)
{
    for (int i = 0; i < preparedPictureCount; ++i)
        if (bits >= preparedPictures[i].bits && bits < preparedPictures[i].bits + preparedPictures[i].byteCount)
            return true;
    return false;
}

bool inPreparedData(const QImage &image)
{
    return inPreparedData(image.constBits());
}

// The board and each of the 24 reveals, as pictures.
std::vector<QImage> boardAndReveals(bool prepared)
{
    usePreparedPictures(prepared);
    ScriptedRandom random;
    auto board = showBoard(random);
    usePreparedPictures(true);
    std::vector<QImage> looks { grabBoard(*board) };
    for (qint16 card = 1; card <= 24; ++card) {
        board->DrawnCard = card;
        board->OnPieceClick(0);
        looks.push_back(grabBoard(*board));
    }
    return looks;
}

const ControlSpec *layoutEntry(const char *name)
{
    for (const ControlSpec &spec : boardLayout())
        if (qstrcmp(spec.name, name) == 0)
            return &spec;
    return nullptr;
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { usePreparedPictures(true); }

    void preparedBoardLooksAsDecoded();
    void picturesAreUsedWhereTheyLie();
    void blinkingLeavesTheBoardAsAWholePaint();
    void sharpAtEveryPixelRatio();
    void undecodablePictureStopsTheBoard_data();
    void undecodablePictureStopsTheBoard();
};

// The first frame and every reveal, to the pixel, whether the pictures come
// from the build or are decoded and stretched from their files.
void PicturesTest::preparedBoardLooksAsDecoded()
{
    if (qApp->devicePixelRatio() != 1.0)
        QSKIP("pictures are prepared for one device pixel per pixel");
    const std::vector<QImage> prepared = boardAndReveals(true);
    const std::vector<QImage> decoded = boardAndReveals(false);
    QCOMPARE(prepared.size(), decoded.size());
    for (size_t i = 0; i < prepared.size(); ++i) {
        if (prepared[i] != decoded[i]) {
            prepared[i].save(QStringLiteral("prepared-%1.png").arg(i));
            decoded[i].save(QStringLiteral("decoded-%1.png").arg(i));
            QFAIL(qPrintable(i == 0 ? QStringLiteral("the first frame differs (saved as prepared-0.png, decoded-0.png)")
                                    : QStringLiteral("the reveal of card %1 differs").arg(i)));
        }
    }
}

// Nothing is copied at start or by a reveal: the cards and, at one device
// pixel per pixel, the shown pictures paint from the program's own data, and
// the frame shows the card's own picture object.
void PicturesTest::picturesAreUsedWhereTheyLie()
{
    ScriptedRandom random;
    auto board = showBoard(random);
    for (auto [k, card] : board->Image3.elements()) {
        QVERIFY2(inPreparedData(card->picture()), qPrintable(card->objectName()));
        QCOMPARE(card->picture().format(), QImage::Format_Indexed8);
    }
    if (qApp->devicePixelRatio() == 1.0)
        for (toolkit::ImageControl *image : shownPictures(*board)) {
            QVERIFY2(!image->pictureParts().empty(), qPrintable(image->objectName()));
            for (const toolkit::PicturePart &part : image->pictureParts())
                QVERIFY2(inPreparedData(part.bits), qPrintable(image->objectName()));
        }

    board->DrawnCard = 17;
    board->OnPieceClick(5);
    const QImage &card = board->Image3.find(17)->picture();
    QCOMPARE(revealFrame(*board)->picture().cacheKey(), card.cacheKey());
    QCOMPARE(revealFrame(*board)->picture().constBits(), card.constBits());
    QVERIFY(inPreparedData(card));
}

// The lights repaint only their own small rectangles, each over the parts of
// the pictures beneath it: after many blinks the window on screen is pixel
// for pixel what painting the whole board afresh gives.
void PicturesTest::blinkingLeavesTheBoardAsAWholePaint()
{
    ScriptedRandom random;
    auto board = showBoard(random);
    // Lights of every colour, among them white, black and the colours of the
    // pictures beneath, in the order the handlers draw them.
    for (int tick = 0; tick < 40; ++tick) {
        random.fill(3 * 4 + 1, float(tick % 10) / 10.0f);
        board->OnDrawTick();
        random.fill(3 * 3, float((tick * 7) % 10) / 10.0f);
        board->OnLightsTick();
        QCoreApplication::processEvents();
    }
    const QImage onScreen = windowPixels(*board);
    QImage whole = grabBoard(*board);
    whole.setDevicePixelRatio(1.0);
    QVERIFY(!onScreen.isNull());
    if (onScreen != whole) {
        onScreen.save(QStringLiteral("on-screen.png"));
        whole.save(QStringLiteral("whole.png"));
        QFAIL("the window differs from a whole paint (saved as on-screen.png, whole.png)");
    }
}

// Each shown picture holds one picture pixel per device pixel, stretched
// from the full picture, not widened from a smaller one. Run at 1x and 2x.
void PicturesTest::sharpAtEveryPixelRatio()
{
    ScriptedRandom random;
    auto board = showBoard(random);
    const qreal ratio = board->devicePixelRatioF();
    for (toolkit::ImageControl *image : shownPictures(*board)) {
        const QSize device = (QSizeF(image->size()) * ratio).toSize();
        QCOMPARE(image->picture().size(), device);
        QCOMPARE(image->picture().devicePixelRatio(), ratio);
        const ControlSpec *spec = layoutEntry(qPrintable(image->objectName()));
        QVERIFY(spec && spec->picture);
        QImage full(QString::fromUtf8(spec->picture));
        QVERIFY(!full.isNull());
        QImage sharp = QPixmap::fromImage(full)
                           .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        sharp.setDevicePixelRatio(ratio);
        QCOMPARE(image->picture().convertToFormat(QImage::Format_ARGB32_Premultiplied), sharp);
    }
}

void PicturesTest::undecodablePictureStopsTheBoard_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<bool>("visible");
    QTest::newRow("missing shown picture") << QByteArray(":/no-such-picture.gif") << true;
    QTest::newRow("missing card") << QByteArray(":/no-such-card.gif") << false;
    QTest::newRow("not a picture") << QByteArray(":/fonts/LiberationSans-Regular.ttf") << true;
}

// A layout entry whose picture can't be decoded: no board, and an error that
// names the picture and says why.
void PicturesTest::undecodablePictureStopsTheBoard()
{
    QFETCH(QByteArray, picture);
    QFETCH(bool, visible);
    std::vector<ControlSpec> layout(boardLayout().begin(), boardLayout().end());
    for (ControlSpec &spec : layout)
        if (spec.picture && spec.visible == visible) {
            spec.picture = picture.constData();
            break;
        }
    ScriptedRandom random;
    try {
        Form1 board(random, layout);
        QFAIL("the board was built without its picture");
    } catch (const PictureError &error) {
        const QString what = QString::fromUtf8(error.what());
        QVERIFY2(what.contains(QString::fromUtf8(picture)), qPrintable(what));
        QVERIFY2(what.contains(QLatin1String("cannot decode")), qPrintable(what));
    }
}

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
