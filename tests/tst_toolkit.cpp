// SPDX-License-Identifier: MIT
// The toolkit layer: the random source and the run-time error convention.
#include "boardtest.h"
#include "dispatch.h"
#include "operations.h"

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
    void integerPartRejectsWhatA16BitIntegerCannotHold();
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
    random.push(0.5f);                        // card 13
    random.push({ 0.5f, 0.25f, 0.0f });       // light 0
    random.push({ 0.0f, 0.5f, 0.25f });       // light 2
    random.push({ 0.75f, 0.75f, 0.75f });     // light 3: two taken, then the lookup fails
    random.fill(6, 0.9f);
    Form1 board(random, layout);
    const QColor light5Before = board.Shape1.find(5)->backColour();

    int exitStatus = -1;
    QString reported;
    toolkit::setExitFunction([&](int status) { exitStatus = status; });
    toolkit::setFailureMessage([&](const toolkit::RuntimeError &error) { reported = error.describe(); });
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("run-time error: ArrayElement of Shape1 \\(ControlArray\\)"));
    toolkit::Deliver([&] { board.OnDrawTick(); });

    QCOMPARE(board.DrawnCard, qint16(13));
    QCOMPARE(board.Label2->caption(), QStringLiteral("13"));
    QCOMPARE(board.Shape1.find(0)->backColour(), QColor(128, 64, 0));
    QCOMPARE(board.Shape1.find(2)->backColour(), QColor(0, 128, 64));
    QCOMPARE(board.Shape1.find(5)->backColour(), light5Before);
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
    toolkit::setFailureMessage([](const toolkit::RuntimeError &) { });
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("ArrayElement of Image2"));
    toolkit::Deliver([&] { board.OnPieceClick(4); });
    QVERIFY(!board.Timer1->isActive());
    QVERIFY(exitStatus > 0);
}

void ToolkitTest::integerPartRejectsWhatA16BitIntegerCannotHold()
{
    QCOMPARE(toolkit::IntegerPart(255.999), qint16(255));
    QCOMPARE(toolkit::IntegerPart(0.0), qint16(0));
    QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, toolkit::IntegerPart(32768.0));
    QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, toolkit::IntegerPart(std::nan("")));
    QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, toolkit::RgbColour(256, 0, 0));
}

QTEST_MAIN(ToolkitTest)
#include "tst_toolkit.moc"
