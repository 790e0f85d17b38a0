// SPDX-License-Identifier: MIT
// The board window: its properties, its layout and stacking, and how its
// pictures are drawn and stacked.
#include "board/pictures.h"
#include "boardtest.h"

#include <QScreen>
#include <QtTest>

namespace {

struct Entry {
    QString name;
    int index;
    ControlKind kind;
};

// The stacking list, topmost first, as the board is meant to stack.
std::vector<Entry> expectedStacking()
{
    std::vector<Entry> list;
    auto add = [&](const char *name, int index, ControlKind kind) { list.push_back({ name, index, kind }); };
    add("Timer2", -1, ControlKind::Timer);
    add("Command2", -1, ControlKind::PushButton);
    add("Command1", -1, ControlKind::PushButton);
    add("Timer1", -1, ControlKind::Timer);
    for (int i = 6; i >= 0; --i)
        add("Shape1", i, ControlKind::Shape);
    add("Image7", -1, ControlKind::Image);
    add("Image6", -1, ControlKind::Image);
    for (int k = 24; k >= 1; --k)
        add("Image3", k, ControlKind::Image);
    add("Image2", 0, ControlKind::Image);
    add("Label2", -1, ControlKind::Label);
    for (int i = 23; i >= 0; --i)
        add("Label1", i, ControlKind::Label);
    add("Image1", -1, ControlKind::Image);
    add("Image5", -1, ControlKind::Image);
    add("Image4", -1, ControlKind::Image);
    return list;
}

QImage scaledPicture(const toolkit::ImageControl *image)
{
    // Scaled the way the control scales it, so the pixels compare exactly.
    return image->picture()
        .scaled(image->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// True where every pixel of the 5 x 5 block around p has the given alpha,
// so smoothing at the picture's own edges cannot touch it.
bool interior(const QImage &scaled, QPoint p, int alpha)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (!scaled.rect().contains(q) || qAlpha(scaled.pixel(q)) != alpha)
                return false;
        }
    return true;
}

} // namespace

class WindowTest : public QObject
{
    Q_OBJECT
private slots:
    void windowProperties();
    void layoutFollowsStackingList();
    void qtStackingFollowsLayout();
    void picturesAtTheirPixelRectangles_data();
    void picturesAtTheirPixelRectangles();
    void globeCoversItsRectangle();
    void decorationsShowBeneathWhereTransparent_data();
    void decorationsShowBeneathWhereTransparent();
};

// The window opens titled, at its fixed client size, white, centred, with a
// close box but no minimise or maximise box.
void WindowTest::windowProperties()
{
    ScriptedRandom random;
    auto board = showBoard(random);
    QCOMPARE(board->windowTitle(), QStringLiteral("Тимбарок"));
    QCOMPARE(board->size(), QSize(1147, 567));
    QCOMPARE(board->minimumSize(), QSize(1147, 567));
    QCOMPARE(board->maximumSize(), QSize(1147, 567));
    const Qt::WindowFlags flags = board->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!board->windowIcon().isNull());

    // Its frame is centred along each side that fits the screen (the
    // offscreen platform's is narrower than the board); along one that
    // doesn't, it starts where the screen does.
    const QRect screen = board->screen()->availableGeometry();
    const QRect window = board->frameGeometry();
    auto placed = [](int start, int length, int windowStart, int windowLength) {
        if (windowLength > length)
            return windowStart == start;
        return std::abs((windowStart - start) - (start + length - windowStart - windowLength)) <= 2;
    };
    QVERIFY2(placed(screen.left(), screen.width(), window.left(), window.width())
                 && placed(screen.top(), screen.height(), window.top(), window.height()),
             qPrintable(QStringLiteral("%1x%2 at %3,%4 on a screen of %5x%6")
                            .arg(window.width())
                            .arg(window.height())
                            .arg(window.x())
                            .arg(window.y())
                            .arg(screen.width())
                            .arg(screen.height())));

    // Where no control lies, the board is white; nothing is drawn outside it.
    const QImage shot = grabBoard(*board);
    QCOMPARE(shot.size(), QSize(1147, 567));
    for (QPoint p : { QPoint(1100, 330), QPoint(990, 340), QPoint(300, 520) })
        QCOMPARE(shot.pixelColor(p), QColor(Qt::white));
}

// The layout lists all 66 controls topmost first, each array's elements in
// descending index order.
void WindowTest::layoutFollowsStackingList()
{
    const std::vector<Entry> expected = expectedStacking();
    const auto layout = boardLayout();
    QCOMPARE(int(layout.size()), 66);
    for (size_t i = 0; i < expected.size(); ++i) {
        const QString where = QStringLiteral("stacking position %1").arg(i + 1);
        QVERIFY2(QString::fromUtf8(layout[i].name) == expected[i].name, qPrintable(where));
        QVERIFY2(layout[i].index == expected[i].index, qPrintable(where));
        QVERIFY2(layout[i].kind == expected[i].kind, qPrintable(where));
    }
}

// Qt's sibling order, which decides drawing and hit-testing, is the layout's.
void WindowTest::qtStackingFollowsLayout()
{
    ScriptedRandom random;
    Form1 board(random);
    QStringList bottomUp;
    for (QObject *child : board.children())
        if (auto *widget = qobject_cast<QWidget *>(child))
            bottomUp.prepend(widget->objectName());
    QStringList expected;
    for (const Entry &e : expectedStacking())
        if (e.kind != ControlKind::Timer)
            expected << (e.index >= 0 ? QStringLiteral("%1(%2)").arg(e.name).arg(e.index) : e.name);
    QCOMPARE(bottomUp, expected);
}

void WindowTest::picturesAtTheirPixelRectangles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("globe") << "Image4" << QRect(360, 0, 604, 579);
    QTest::newRow("left fir branch") << "Image5" << QRect(0, 0, 409, 577);
    QTest::newRow("right fir branch") << "Image6" << QRect(808, -16, 345, 329);
    QTest::newRow("bells") << "Image7" << QRect(920, 352, 225, 249);
    QTest::newRow("tray") << "Image1" << QRect(8, 24, 561, 401);
    QTest::newRow("reveal frame") << "Image2(0)" << QRect(504, 136, 329, 233);
    QTest::newRow("retry button") << "Command1" << QRect(184, 384, 169, 81);
    QTest::newRow("exit button, 1205 twips high") << "Command2" << QRect(8, 480, 169, 80);
}

// Each control lies at its rectangle at 96 dots per inch, and a shown
// picture is stretched to it whatever its own size.
void WindowTest::picturesAtTheirPixelRectangles()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    ScriptedRandom random;
    Form1 board(random);
    auto *widget = board.findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), pixels);
    if (auto *image = qobject_cast<toolkit::ImageControl *>(widget); image && !image->picture().isNull())
        QCOMPARE(image->picture().deviceIndependentSize().toSize(), pixels.size());
}

// The globe picture is opaque: alone on the board it shows over its whole
// rectangle, clipped at the client area's bottom edge. Taken from its file:
// the board as the build prepares it holds only what can be seen with every
// picture in place, and looks exactly like this one (see tst_pictures).
void WindowTest::globeCoversItsRectangle()
{
    usePreparedPictures(false);
    ScriptedRandom random;
    auto board = showBoard(random);
    usePreparedPictures(true);
    for (QWidget *w : board->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->setVisible(w == board->Image4);
    const QImage shot = grabBoard(*board);
    const QImage globe = scaledPicture(board->Image4);
    const QPoint origin = board->Image4->pos();
    for (int y = 3; y < 567; y += 7)
        for (int x = origin.x() + 3; x < origin.x() + 601; x += 7) {
            const QPoint p(x, y);
            const QColor want = globe.pixelColor(p - origin);
            QVERIFY2(colourDistance(shot.pixelColor(p), want) <= 3,
                     qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        }
}

void WindowTest::decorationsShowBeneathWhereTransparent_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("left fir branch") << "Image5";
    QTest::newRow("right fir branch") << "Image6";
    QTest::newRow("bells") << "Image7";
    QTest::newRow("tray") << "Image1";
}

// Where a decoration is opaque the board shows its picture, where it is
// transparent the board shows what lies beneath (the globe or the white
// background): hiding it changes nothing there.
void WindowTest::decorationsShowBeneathWhereTransparent()
{
    QFETCH(QString, name);
    ScriptedRandom random;
    auto board = showBoard(random);
    auto *image = board->findChild<toolkit::ImageControl *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(image);
    // Only the pictures stay, so nothing drawn above (lights, buttons) interferes.
    for (QWidget *w : board->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!qobject_cast<toolkit::ImageControl *>(w) || w->isHidden())
            w->hide();
    const auto imagesAbove = [&](QPoint p) {
        const QWidgetList children = board->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (qsizetype i = children.size() - 1; i >= 0 && children[i] != image; --i)
            if (children[i]->isVisible() && children[i]->geometry().contains(p))
                return true;
        return false;
    };

    const QImage with = grabBoard(*board);
    image->hide();
    const QImage without = grabBoard(*board);
    image->show();
    const QImage scaled = scaledPicture(image);

    int opaqueSeen = 0, transparentSeen = 0;
    for (int y = 2; y < scaled.height() - 2; y += 3)
        for (int x = 2; x < scaled.width() - 2; x += 3) {
            const QPoint local(x, y);
            const QPoint p = image->pos() + local;
            if (!board->rect().contains(p) || imagesAbove(p))
                continue;
            if (interior(scaled, local, 255)) {
                ++opaqueSeen;
                QVERIFY2(colourDistance(with.pixelColor(p), scaled.pixelColor(local)) <= 3,
                         qPrintable(QStringLiteral("opaque at %1,%2").arg(p.x()).arg(p.y())));
            } else if (interior(scaled, local, 0)) {
                ++transparentSeen;
                QVERIFY2(with.pixel(p) == without.pixel(p),
                         qPrintable(QStringLiteral("transparent at %1,%2").arg(p.x()).arg(p.y())));
            }
        }
    QVERIFY(opaqueSeen > 100);
    QVERIFY(transparentSeen > 100);
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
