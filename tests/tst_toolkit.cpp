// SPDX-License-Identifier: MIT
// The toolkit layer: the random source, the run-time error convention, a
// blinking shape over controls that change beneath it, and a button's caption
// drawn as a run of glyphs.
#include "boardtest.h"
#include "toolkit/dispatch.h"
#include "toolkit/fonts.h"
#include "toolkit/imagecontrol.h"
#include "toolkit/labelcontrol.h"
#include "toolkit/lineoftext.h"
#include "toolkit/operations.h"
#include "toolkit/shapecontrol.h"

#include <QPainter>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <vector>

namespace {

// The board's layout without one element of a control array.
std::vector<ControlSpec> layoutWithout(const char *name, int index)
{
    std::vector<ControlSpec> layout;
    for (const ControlSpec &spec : boardLayout())
        if (!(QByteArray(spec.name) == name && spec.index == index))
            layout.push_back(spec);
    return layout;
}

} // namespace

class ToolkitTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void randomSourceRangeAndResolution();
    void randomSourceSameSequenceAtEveryStart();
    void failureEndsHandlerAtTheFailingStep();
    void failureBeforeAnyChangeLeavesStateAlone();
    void failureReportNamesWhatFailed_data();
    void failureReportNamesWhatFailed();
    void integerPartRejectsWhatA16BitIntegerCannotHold();
    void shapeShowsWhatChangesBeneathIt_data();
    void shapeShowsWhatChangesBeneathIt();
    void regularFaceArrivesWithItsFirstText();
    void centredLineAsQtLaysItOut_data();
    void centredLineAsQtLaysItOut();
};

void ToolkitTest::cleanup()
{
    restoreProgramEnd();
}

// Numbers lie in [0, 1) and carry exactly 24 random bits.
void ToolkitTest::randomSourceRangeAndResolution()
{
    toolkit::StandardRandomSource source;
    float lowest = 1, highest = 0;
    bool used24thBit = false;
    for (int i = 0; i < 200000; ++i) {
        const float r = source.next();
        QVERIFY(r >= 0.0f && r < 1.0f);
        const double scaled = double(r) * 16777216.0;
        QCOMPARE(scaled, std::floor(scaled)); // a multiple of 2^-24
        used24thBit = used24thBit || (qint64(scaled) & 1);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    QVERIFY(used24thBit);
    QVERIFY(lowest < 1e-4f);
    QVERIFY(highest > 1 - 1e-4f);
}

// The source is never seeded: a fresh start plays the same numbers, and the
// game's shared stream starts where a fresh source does.
void ToolkitTest::randomSourceSameSequenceAtEveryStart()
{
    toolkit::StandardRandomSource first, second;
    std::vector<float> firstNumbers;
    for (int i = 0; i < 1000; ++i) {
        firstNumbers.push_back(first.next());
        QCOMPARE(second.next(), firstNumbers.back());
    }
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(toolkit::gameRandom().next(), firstNumbers[size_t(i)]);
}

// A failed lookup ends the draw tick at that step: the card, the caption and
// the lights before it stay changed, the lights after it don't; the error is
// reported naming control, interface and operation; the program ends with a
// non-zero status, and no handler runs after it.
void ToolkitTest::failureEndsHandlerAtTheFailingStep()
{
    const auto layout = layoutWithout("Shape1", 3);
    ScriptedRandom random;
    random.push(0.5f);                    // card 13
    random.push({ 0.5f, 0.25f, 0.0f });   // light 0
    random.push({ 0.0f, 0.5f, 0.25f });   // light 2
    random.push({ 0.75f, 0.75f, 0.75f }); // light 3: two taken, then the lookup fails
    random.fill(6, 0.9f);
    Form1 board(random, layout);
    const QColor light5Before = lightColour(board, 5);

    int exitStatus = -1;
    QString reported;
    toolkit::setExitFunction([&](int status) { exitStatus = status; });
    toolkit::setFailureMessage([&](const toolkit::RuntimeError &error) { reported = error.describe(); });
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("run-time error: ArrayElement of Shape1\\(3\\)"));
    toolkit::Deliver([&] { board.OnDrawTick(); });

    QCOMPARE(board.DrawnCard, qint16(13));
    QCOMPARE(board.Label2->caption(), QStringLiteral("13"));
    QCOMPARE(lightColour(board, 0), QColor(128, 64, 0));
    QCOMPARE(lightColour(board, 2), QColor(0, 128, 64));
    QCOMPARE(lightColour(board, 5), light5Before);
    QCOMPARE(random.taken(), 1 + 3 + 3 + 2);
    QVERIFY(reported.contains("Shape1") && reported.contains("ControlArray") && reported.contains("ArrayElement"));
    QVERIFY(exitStatus != 0 && exitStatus != -1);

    bool ran = false;
    toolkit::Deliver([&] { ran = true; });
    QVERIFY(!ran);
}

// A failure on the first lookup of the reveal leaves the draw stopped (the
// step before it stayed done) and the frame empty.
void ToolkitTest::failureBeforeAnyChangeLeavesStateAlone()
{
    const auto layout = layoutWithout("Image2", 0);
    ScriptedRandom random;
    Form1 board(random, layout);
    board.DrawnCard = 7;
    int exitStatus = -1;
    toolkit::setExitFunction([&](int status) { exitStatus = status; });
    toolkit::setFailureMessage([](const toolkit::RuntimeError &) {});
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("ArrayElement of Image2"));
    toolkit::Deliver([&] { board.OnPieceClick(4); });
    QVERIFY(!board.Timer1->isActive());
    QVERIFY(exitStatus > 0);
}

void ToolkitTest::failureReportNamesWhatFailed_data()
{
    QTest::addColumn<QByteArray>("missing"); // a control the layout leaves out
    QTest::addColumn<int>("missingIndex");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<float>("random"); // every number the handler draws
    QTest::addColumn<int>("drawnCard");
    QTest::addColumn<QString>("report");
    QTest::newRow("no light 5") << QByteArray("Shape1") << 5 << "draw" << 0.5f << 0
                                << "ArrayElement of Shape1(5) (ControlArray) failed: no such element";
    QTest::newRow("no light 4") << QByteArray("Shape1") << 4 << "lights" << 0.5f << 0
                                << "ArrayElement of Shape1(4) (ControlArray) failed: no such element";
    QTest::newRow("no frame") << QByteArray("Image2") << 0 << "piece" << 0.5f << 7
                              << "ArrayElement of Image2(0) (ControlArray) failed: no such element";
    QTest::newRow("no card 25") << QByteArray() << -1 << "piece" << 0.5f << 25
                                << "ArrayElement of Image3(25) (ControlArray) failed: no such element";
    QTest::newRow("no card -1") << QByteArray() << -1 << "piece" << 0.5f << -1
                                << "ArrayElement of Image3(-1) (ControlArray) failed: no such element";
    QTest::newRow("no card 9") << QByteArray("Image3") << 9 << "piece" << 0.5f << 9
                               << "ArrayElement of Image3(9) (ControlArray) failed: no such element";
    QTest::newRow("no draw timer") << QByteArray("Timer1") << -1 << "retry" << 0.5f << 0
                                   << "SetEnabled of Timer1 (Timer) failed: no such control";
    QTest::newRow("no number label") << QByteArray("Label2") << -1 << "draw" << 0.5f << 0
                                     << "SetCaption of Label2 (Label) failed: no such control";
    QTest::newRow("card number overflows")
        << QByteArray() << -1 << "draw" << 2000.0f << 0 << "IntegerPart (Runtime) failed: overflow";
    QTest::newRow("colour out of range") << QByteArray() << -1 << "lights" << 1.5f << 0
                                         << "RgbColour (Runtime) failed: overflow";
}

// The report of a failure names the operation, the control (an array's
// element by its index) and its interface, and what went wrong; an operation
// on no control names none. It goes to standard error and the message alike.
void ToolkitTest::failureReportNamesWhatFailed()
{
    QFETCH(QByteArray, missing);
    QFETCH(int, missingIndex);
    QFETCH(QString, handler);
    QFETCH(float, random);
    QFETCH(int, drawnCard);
    QFETCH(QString, report);
    const auto layout = layoutWithout(missing.constData(), missingIndex);
    ScriptedRandom numbers;
    numbers.fill(12, random);
    Form1 board(numbers, layout);
    board.DrawnCard = qint16(drawnCard);
    QString reported;
    toolkit::setExitFunction([](int) {});
    toolkit::setFailureMessage([&](const toolkit::RuntimeError &error) { reported = error.describe(); });
    QTest::ignoreMessage(QtCriticalMsg, qPrintable("timbarok: run-time error: " + report));
    toolkit::Deliver([&] {
        if (handler == "draw")
            board.OnDrawTick();
        else if (handler == "lights")
            board.OnLightsTick();
        else if (handler == "piece")
            board.OnPieceClick(3);
        else if (handler == "retry")
            board.OnRetryClick();
    });
    QCOMPARE(reported, report);
}

void ToolkitTest::integerPartRejectsWhatA16BitIntegerCannotHold()
{
    QCOMPARE(toolkit::IntegerPart(255.999), qint16(255));
    QCOMPARE(toolkit::IntegerPart(0.0), qint16(0));
    QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, toolkit::IntegerPart(32768.0));
    QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, toolkit::IntegerPart(std::nan("")));
    QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, toolkit::RgbColour(256, 0, 0));
}

void ToolkitTest::shapeShowsWhatChangesBeneathIt_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("nothing") << "nothing";
    QTest::newRow("caption") << "caption";
    QTest::newRow("picture") << "picture";
    QTest::newRow("hidden and shown") << "visibility";
    QTest::newRow("moved") << "move";
}

// A shape repaints itself alone over what it keeps of what lies beneath: a
// control beneath it that changes in the same moment as the shape's colour,
// or at any time, still shows its change there.
void ToolkitTest::shapeShowsWhatChangesBeneathIt()
{
    QFETCH(QString, change);
    QWidget window;
    window.setFixedSize(120, 80);
    window.setAutoFillBackground(true);
    auto *picture = new toolkit::ImageControl(&window);
    picture->setGeometry(0, 0, 120, 80);
    auto *label = new toolkit::LabelControl(0, &window);
    label->setGeometry(0, 0, 120, 80);
    QFont font = label->font();
    font.setPixelSize(60);
    label->setFont(font);
    // Over the label and the picture, tall and narrow: above and below its
    // circle the label's caption and the picture show through.
    auto *shape = new toolkit::ShapeControl(&window);
    shape->setGeometry(30, 0, 20, 80);
    const auto pictureOf = [](QColor colour) {
        QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        return image;
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < 30; ++i) {
        shape->setBackColour(QColor::fromHsv((i * 37) % 360, 200, 200));
        if (change == "caption")
            label->setCaption(QString::number(i % 3 ? 8 : 1).repeated(3));
        else if (change == "picture")
            picture->setPicture(pictureOf(QColor::fromHsv((i * 71) % 360, 90, 250)));
        else if (change == "visibility")
            label->setVisible(i % 2);
        else if (change == "move")
            label->move(i % 4, 0);
        QCoreApplication::processEvents();
        // Now and then the shape changes alone, after the change beneath.
        if (i % 5 == 4) {
            shape->setBackColour(Qt::white);
            QCoreApplication::processEvents();
        }
        const QImage onScreen = windowPixels(window);
        QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        whole.setDevicePixelRatio(1.0);
        QVERIFY(!onScreen.isNull());
        QVERIFY2(onScreen == whole, qPrintable(QStringLiteral("step %1 differs from a whole paint").arg(i)));
    }
}

void ToolkitTest::centredLineAsQtLaysItOut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("weight");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("asRun");
    for (const ControlSpec &spec : boardLayout())
        if (spec.kind == ControlKind::PushButton)
            QTest::addRow("caption of %s", spec.name) << QString::fromUtf8(spec.caption) << 700 << 1.0 << true;
    // Pairs that a font may kern, and both weights of the bundled font.
    QTest::newRow("kerning pairs") << QStringLiteral("AVATAR Ta To Wa Yo LT") << 400 << 1.0 << true;
    QTest::newRow("Cyrillic and digits") << QStringLiteral("Гъ 2027, 1–24!") << 400 << 1.0 << true;
    QTest::newRow("Greek") << QStringLiteral("Καλή χρονιά") << 700 << 1.0 << true;
    // What a shaping engine or another font has to place, or a finer grid.
    QTest::newRow("two device pixels a pixel") << QStringLiteral("Изход") << 700 << 2.0 << false;
    QTest::newRow("combining accent") << QStringLiteral("Ие\u0300") << 700 << 1.0 << false;
    QTest::newRow("Arabic") << QStringLiteral("\u0645\u0631\u062d\u0628\u0627") << 700 << 1.0 << false;
    QTest::newRow("a glyph the font lacks") << QStringLiteral("\u65b0\u5e74") << 700 << 1.0 << false;
    QTest::newRow("leading space") << QStringLiteral(" Изход") << 700 << 1.0 << false;
    QTest::newRow("tab") << QStringLiteral("Из\tход") << 700 << 1.0 << false;
    QTest::newRow("empty") << QStringLiteral("") << 700 << 1.0 << false;
}

// A line drawn as a glyph run lands on the same pixels as Qt's own layout,
// in areas of odd and even sizes, and text that needs shaping is left to Qt.
// (Pairs that the font kerns only in its positioning table, such as "Ту",
// may land a pixel apart, and are not among the rows.)
void ToolkitTest::centredLineAsQtLaysItOut()
{
    QFETCH(QString, text);
    QFETCH(int, weight);
    QFETCH(qreal, ratio);
    QFETCH(bool, asRun);
    QFont font(toolkit::bundledFamily());
    font.setPixelSize(24);
    font.setWeight(QFont::Weight(weight));
    toolkit::prepareText(font);
    for (const QSize size : { QSize(169, 80), QSize(170, 81), QSize(300, 41) }) {
        const auto paint = [&](auto draw) {
            QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::darkBlue);
            draw(painter, QRect(QPoint(), size));
            return image;
        };
        bool madeRun = false;
        const QImage drawn = paint([&](QPainter &painter, QRect area) {
            madeRun = toolkit::centredGlyphRun(painter, area, text).has_value();
            toolkit::drawCentredLine(painter, area, text);
        });
        const QImage laidOut = paint(
            [&](QPainter &painter, QRect area) { painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text); });
        QCOMPARE(madeRun, asRun);
        QVERIFY2(drawn == laidOut, qPrintable(QStringLiteral("differs in %1x%2").arg(size.width()).arg(size.height())));
    }
}

// The bundled regular face is registered only when text is first drawn in
// it; from then on, regular text is drawn in it, not in the bold face.
void ToolkitTest::regularFaceArrivesWithItsFirstText()
{
    const auto drawn = [](int weight) {
        toolkit::LabelControl label(0);
        label.setFont(toolkit::resolveFont({ "No Such Family", 18, weight }));
        label.setCaption(QStringLiteral("Тимбарок"));
        label.resize(200, 60);
        return std::pair(label.grab().toImage(), QFontInfo(label.font()));
    };
    const auto [regular, regularInfo] = drawn(400);
    const auto [bold, boldInfo] = drawn(700);
    QCOMPARE(regularInfo.family(), toolkit::bundledFamily());
    QCOMPARE(regularInfo.style(), QFont::StyleNormal);
    QVERIFY2(regularInfo.weight() < QFont::DemiBold, qPrintable(regularInfo.styleName()));
    QVERIFY(boldInfo.weight() >= QFont::DemiBold);
    QVERIFY(regular != bold);
}

QTEST_MAIN(ToolkitTest)
#include "tst_toolkit.moc"
