// SPDX-License-Identifier: MIT
// The committed pictures of the board, read from their bytes: each has the
// exact file form the board is built for.
#include "pictureform.h"

#include <QImage>
#include <QImageReader>
#include <QtTest>

namespace {

QString asset(const QString &name)
{
    return QStringLiteral(TIMBAROK_ASSETS_DIR "/") + name;
}

quint32 littleEndian32(const QByteArray &bytes, qsizetype at)
{
    return quint32(littleEndian16(bytes, at)) | quint32(littleEndian16(bytes, at + 2)) << 16;
}

} // namespace

class PictureFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void gifForm_data();
    void gifForm();
    void trayForm();
    void globeIsAnUncompressedBottomUpBmp();
    void iconHoldsThreeImages();
};

void PictureFilesTest::gifForm_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::newRow("left fir branch") << "branch-left.gif" << QSize(277, 400);
    QTest::newRow("right fir branch") << "branch-right.gif" << QSize(350, 340);
    QTest::newRow("bells") << "bells.gif" << QSize(321, 379);
    QTest::newRow("tray") << "tray.gif" << QSize(824, 685);
}

// GIF89a, 256-entry global table with white at the transparent index 255,
// one control extension, one full-size frame; it decodes with transparency.
void PictureFilesTest::gifForm()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    const QByteArray bytes = readFile(asset(file));
    QVERIFY2(!bytes.isEmpty(), qPrintable(asset(file)));
    const QString problem = boardGifFormProblem(readGifForm(bytes), size.width(), size.height());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    QImage image;
    QVERIFY(image.loadFromData(bytes, "GIF"));
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
}

// The tray: background entry 0 black, no comment or application block, and
// about 61 % of its pixels transparent, all outside the tray.
void PictureFilesTest::trayForm()
{
    const QByteArray bytes = readFile(asset("tray.gif"));
    const GifForm form = readGifForm(bytes);
    QCOMPARE(form.entry(0), QByteArray(3, '\0'));
    QCOMPARE(form.otherExtensions, 0);

    QImage image;
    QVERIFY(image.loadFromData(bytes, "GIF"));
    image = image.convertToFormat(QImage::Format_ARGB32);
    qint64 transparent = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            transparent += qAlpha(image.pixel(x, y)) == 0;
    const double share = double(transparent) / (image.width() * image.height());
    QVERIFY2(share > 0.57 && share < 0.66, qPrintable(QString::number(share)));
    // Corners and centre: outside the tray, and on the pastry.
    QCOMPARE(qAlpha(image.pixel(5, 5)), 0);
    QCOMPARE(qAlpha(image.pixel(818, 680)), 0);
    QCOMPARE(qAlpha(image.pixel(420, 330)), 255);
}

// 500 x 499, 24 bits a pixel, no compression, rows bottom up, no colour table.
void PictureFilesTest::globeIsAnUncompressedBottomUpBmp()
{
    const QByteArray bytes = readFile(asset("globe.bmp"));
    QVERIFY(bytes.size() > 54);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(littleEndian32(bytes, 2), quint32(bytes.size()));
    QCOMPARE(littleEndian32(bytes, 10), quint32(54)); // pixels right after the headers
    QCOMPARE(littleEndian32(bytes, 14), quint32(40));
    QCOMPARE(qint32(littleEndian32(bytes, 18)), 500);
    QCOMPARE(qint32(littleEndian32(bytes, 22)), 499); // positive: bottom up
    QCOMPARE(littleEndian16(bytes, 28), 24);
    QCOMPARE(littleEndian32(bytes, 30), quint32(0));
    QVERIFY(bytes.size() >= 54 + 500 * 3 * 499);

    QImage globe(asset("globe.bmp"));
    QCOMPARE(globe.size(), QSize(500, 499));
    QVERIFY(!globe.hasAlphaChannel());
    // The corners are white, so the picture melts into the white board.
    for (QPoint corner : { QPoint(0, 0), QPoint(499, 0), QPoint(0, 498), QPoint(499, 498) })
        QCOMPARE(globe.pixelColor(corner), QColor(Qt::white));
}

// One icon: 32 x 32 in 2 colours, 32 x 32 and 16 x 16 in 16 colours.
void PictureFilesTest::iconHoldsThreeImages()
{
    const QByteArray bytes = readFile(asset("timbarok.ico"));
    QVERIFY(bytes.size() > 6 + 3 * 16);
    QCOMPARE(littleEndian16(bytes, 0), 0);
    QCOMPARE(littleEndian16(bytes, 2), 1);
    QCOMPARE(littleEndian16(bytes, 4), 3);
    const struct {
        int size, colours, bits;
    } expected[] = { { 32, 2, 1 }, { 32, 16, 4 }, { 16, 16, 4 } };
    for (int i = 0; i < 3; ++i) {
        const qsizetype entry = 6 + 16 * i;
        QCOMPARE(int(quint8(bytes[entry])), expected[i].size);
        QCOMPARE(int(quint8(bytes[entry + 1])), expected[i].size);
        const quint32 offset = littleEndian32(bytes, entry + 12);
        QVERIFY(offset + 40 <= quint32(bytes.size()));
        QCOMPARE(littleEndian16(bytes, offset + 14), expected[i].bits);
    }
    QImageReader reader(asset("timbarok.ico"));
    QCOMPARE(reader.imageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(reader.jumpToImage(i));
        QCOMPARE(reader.read().width(), expected[i].size);
    }
}

QTEST_GUILESS_MAIN(PictureFilesTest)
#include "tst_picture_files.moc"
