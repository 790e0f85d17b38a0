// SPDX-License-Identifier: MIT
// The board window: its properties, its layout and stacking, its pictures,
// the run-time error convention and the random source.
#include "boardtest.h"
#include "dispatch.h"
#include "operations.h"

#include <QScreen>
#include <QtTest>

class WindowTest : public QObject
{
    Q_OBJECT
private slots:
    void windowProperties();
};

// The window opens titled, at its fixed client size, white, centred, with a
// close box but no minimise or maximise box.
void WindowTest::windowProperties()
{
    ScriptedRandom random;
    auto board = showBoard(random);
    QCOMPARE(board->windowTitle(), QStringLiteral("Тимбарок"));
    QCOMPARE(board->size(), QSize(1147, 567));
    QCOMPARE(board->minimumSize(), board->maximumSize());
    const Qt::WindowFlags flags = board->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    const QImage shot = grabBoard(*board);
    QCOMPARE(shot.size(), QSize(1147, 567));
    QCOMPARE(shot.pixelColor(1100, 330), QColor(Qt::white));
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
