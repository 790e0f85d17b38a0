// SPDX-License-Identifier: MIT
// "Опитай пак!" and "Изход": their faces, what they do, and the keyboard.
#include "boardtest.h"
#include "toolkit/dispatch.h"

#include <QtTest>

namespace {

// Runs the test with the program's end intercepted, recording the status.
struct ExitWatch {
    int status = -1;
    ExitWatch()
    {
        toolkit::setExitFunction([this](int s) { status = s; });
    }
    ~ExitWatch() { restoreProgramEnd(); }
};

} // namespace

class ButtonsTest : public QObject
{
    Q_OBJECT
private slots:
    void facesAndCaptions();
    void keyboard_data();
    void keyboard();
    void retryWhileTheDrawRunsChangesNothing();
    void retryAfterARevealRestartsTheDraw();
    void exitEndsTheProgramAtOnce();
    void focusMovesOnlyToAPressedButton();
};

// Each face is wholly its back colour (light red, dark green), drawn over
// the pictures beneath, with its caption fitting inside in bold 18 pt.
void ButtonsTest::facesAndCaptions()
{
    ScriptedRandom random;
    auto board = showBoard(random);
    QCOMPARE(board->Command1->text(), QStringLiteral("Опитай пак!"));
    QCOMPARE(board->Command2->text(), QStringLiteral("Изход"));
    const QImage shot = grabBoard(*board);
    const struct {
        toolkit::PushButton *button;
        QColor face;
    } faces[] = {
        { board->Command1, QColor(255, 128, 128) },
        { board->Command2, QColor(0, 64, 0) },
    };
    for (const auto &f : faces) {
        QCOMPARE(f.button->backColour(), f.face);
        const QRect g = f.button->geometry();
        // Inside the bevel, beside the caption: over the tray and fir branch.
        for (QPoint p :
             { g.topLeft() + QPoint(8, 8), g.bottomRight() - QPoint(8, 8), g.topLeft() + QPoint(8, g.height() / 2) })
            QCOMPARE(shot.pixelColor(p), f.face);
        QCOMPARE(f.button->font().pixelSize(), 24);
        QVERIFY(f.button->font().bold());
        QVERIFY(f.button->fontMetrics().horizontalAdvance(f.button->text()) < g.width() - 12);
        QVERIFY(f.button->fontMetrics().height() < g.height() - 12);
        // The caption is drawn in the button-text colour, over the face.
        int textPixels = 0;
        const QColor text = f.button->palette().color(QPalette::ButtonText);
        for (int y = g.top() + 10; y < g.bottom() - 10; ++y)
            for (int x = g.left() + 10; x < g.right() - 10; ++x)
                textPixels += shot.pixelColor(x, y) == text;
        QVERIFY(textPixels > 50);
    }
}

void ButtonsTest::keyboard_data()
{
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("retries");
    QTest::addColumn<int>("exitStatus");
    using K = QList<QKeyCombination>;
    QTest::newRow("nothing pressed") << K {} << "Command1" << 0 << -1;
    QTest::newRow("Space presses Опитай пак!") << K { Qt::Key_Space } << "Command1" << 1 << -1;
    QTest::newRow("Enter presses Опитай пак!") << K { Qt::Key_Return } << "Command1" << 1 << -1;
    QTest::newRow("keypad Enter too") << K { Qt::Key_Enter } << "Command1" << 1 << -1;
    QTest::newRow("Tab moves to Изход") << K { Qt::Key_Tab } << "Command2" << 0 << -1;
    QTest::newRow("a second Tab comes back") << K { Qt::Key_Tab, Qt::Key_Tab } << "Command1" << 0 << -1;
    QTest::newRow("Shift+Tab moves too") << K { Qt::SHIFT | Qt::Key_Backtab } << "Command2" << 0 << -1;
    QTest::newRow("Tab, Space ends the program") << K { Qt::Key_Tab, Qt::Key_Space } << "Command2" << 0 << 0;
    QTest::newRow("Tab, Enter ends the program") << K { Qt::Key_Tab, Qt::Key_Return } << "Command2" << 0 << 0;
    QTest::newRow("Esc on Опитай пак!") << K { Qt::Key_Escape } << "Command1" << 0 << -1;
    QTest::newRow("Esc on Изход") << K { Qt::Key_Tab, Qt::Key_Escape } << "Command2" << 0 << -1;
    QTest::newRow("Alt+letters press nothing")
        << K { Qt::ALT | Qt::Key_O, Qt::ALT | Qt::Key_I, Qt::ALT | Qt::Key_P } << "Command1" << 0 << -1;
}

// The focus starts on "Опитай пак!"; Tab and Shift+Tab move it between the
// two buttons only; Space or Enter press the focused button as a click does;
// Esc and Alt+letters press nothing.
void ButtonsTest::keyboard()
{
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, focusAfter);
    QFETCH(int, retries);
    QFETCH(int, exitStatus);
    ExitWatch exit;
    ScriptedRandom random;
    auto board = showActiveBoard(random);
    QCOMPARE(QApplication::focusWidget(), board->Command1);
    int retried = 0;
    connect(board->Command1, &QPushButton::clicked, this, [&] { ++retried; });

    for (QKeyCombination key : keys)
        QTest::keyClick(board->windowHandle(), key.key(), key.keyboardModifiers());
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    QCOMPARE(retried, retries);
    QCOMPARE(exit.status, exitStatus);
    QVERIFY(board->Timer1->isActive()); // the draw runs on whatever was pressed
    QVERIFY(revealFrame(*board)->picture().isNull());
}

// "Опитай пак!" while the draw runs, once or twice: it keeps running, the
// frame and the drawn card stay as they are.
void ButtonsTest::retryWhileTheDrawRunsChangesNothing()
{
    ScriptedRandom random;
    auto board = showBoard(random);
    board->DrawnCard = 4;
    for (int press = 0; press < 2; ++press) {
        clickAt(*board, board->Command1->geometry().center());
        QVERIFY(board->Timer1->isActive());
        QVERIFY(revealFrame(*board)->picture().isNull());
        QCOMPARE(board->DrawnCard, qint16(4));
        QCOMPARE(random.taken(), 0);
    }
}

// After a reveal, "Опитай пак!" restarts the draw: the card stays on show;
// a piece clicked before the next draw tick shows the same card again; from
// the next draw tick on the card and lights 0, 2, 3, 5 change again.
void ButtonsTest::retryAfterARevealRestartsTheDraw()
{
    ScriptedRandom random { 2.5f / 24.0f };
    for (int n = 1; n <= 12; ++n)
        random.push(float(n) / 64.0f);
    auto board = showActiveBoard(random);
    board->DrawnCard = 9;
    clickAt(*board, pieceCentre(*board, 4));
    QVERIFY(!board->Timer1->isActive());
    QVERIFY(frameShows(*board, 9));

    QTest::keyClick(board->windowHandle(), Qt::Key_Return); // focus is on "Опитай пак!"
    QVERIFY(board->Timer1->isActive());
    QVERIFY(frameShows(*board, 9));
    QCOMPARE(board->DrawnCard, qint16(9));

    clickAt(*board, pieceCentre(*board, 20));
    QVERIFY(frameShows(*board, 9));
    QVERIFY(!board->Timer1->isActive());

    board->OnRetryClick();
    const QColor light0 = lightColour(*board, 0);
    board->OnDrawTick();
    QCOMPARE(board->DrawnCard, qint16(3));
    QVERIFY(lightColour(*board, 0) != light0);
    QCOMPARE(lightColour(*board, 5), QColor(40, 44, 48));
}

// "Изход" ends the program with status 0 from either state; no tick or
// click reaches a handler after it.
void ButtonsTest::exitEndsTheProgramAtOnce()
{
    for (bool revealed : { false, true }) {
        ExitWatch exit;
        ScriptedRandom random;
        random.fill(30, 0.5f);
        auto board = showBoard(random);
        board->DrawnCard = 6;
        if (revealed)
            board->OnPieceClick(2);
        clickAt(*board, board->Command2->geometry().center());
        QCOMPARE(exit.status, 0);
        QVERIFY(toolkit::programEnded());
        board->Timer1->blockSignals(false);
        board->Timer2->blockSignals(false);
        QTest::qWait(400);
        clickAt(*board, pieceCentre(*board, 3));
        clickAt(*board, board->Command1->geometry().center());
        QCOMPARE(random.taken(), 0);
        QCOMPARE(board->Timer1->isActive(), !revealed);
    }
}

// A mouse press on a button moves the focus to it; a click on a piece or a
// picture leaves the focus where it is.
void ButtonsTest::focusMovesOnlyToAPressedButton()
{
    ExitWatch exit;
    ScriptedRandom random;
    auto board = showActiveBoard(random);
    board->DrawnCard = 2;
    QTest::keyClick(board->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), board->Command2);
    clickAt(*board, pieceCentre(*board, 8));
    clickAt(*board, QPoint(700, 500)); // the globe
    QCOMPARE(QApplication::focusWidget(), board->Command2);
    clickAt(*board, board->Command1->geometry().center());
    QCOMPARE(QApplication::focusWidget(), board->Command1);
    QCOMPARE(exit.status, -1);
}

QTEST_MAIN(ButtonsTest)
#include "tst_buttons.moc"
