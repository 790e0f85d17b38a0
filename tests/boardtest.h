// SPDX-License-Identifier: MIT
// Shared helpers for the board's test suites.
#pragma once

#include "board/form1.h"
#include "toolkit/dispatch.h"
#include "toolkit/imagecontrol.h"
#include "toolkit/labelcontrol.h"
#include "toolkit/pushbutton.h"
#include "toolkit/randomsource.h"
#include "toolkit/shapecontrol.h"

#include <QBackingStore>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <memory>
#include <stdexcept>

// A random source that plays back a scripted list and counts what it gave.
class ScriptedRandom : public toolkit::RandomSource
{
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<float> numbers)
        : m_numbers(numbers)
    { }

    void push(float r) { m_numbers.push_back(r); }
    void push(std::initializer_list<float> numbers) { m_numbers.insert(m_numbers.end(), numbers); }
    // Fills the script with n copies of r.
    void fill(int n, float r) { m_numbers.insert(m_numbers.end(), size_t(n), r); }
    int taken() const { return m_taken; }
    int left() const { return int(m_numbers.size()); }

    float next() override
    {
        if (m_numbers.empty())
            throw std::logic_error("scripted random source ran dry");
        const float r = m_numbers.front();
        m_numbers.pop_front();
        ++m_taken;
        return r;
    }

private:
    std::deque<float> m_numbers;
    int m_taken = 0;
};

// Undoes what a test did to the program's end: the default exit and failure
// message again, and handlers allowed to run.
inline void restoreProgramEnd()
{
    toolkit::setExitFunction(nullptr);
    toolkit::setFailureMessage(nullptr);
    toolkit::resetProgramEnded();
}

// A point in twips as a point in the window's pixels.
inline QPoint twipsPoint(int x, int y)
{
    return QPoint(twipsToPixels(x), twipsToPixels(y));
}

// Shows a board and waits until it is on screen. With quietTimers the two
// timers keep their enabled flags but their ticks reach no handler, so a test
// can drive the handlers itself.
inline std::unique_ptr<Form1> showBoard(toolkit::RandomSource &random, bool quietTimers = true,
                                        std::span<const ControlSpec> layout = boardLayout())
{
    auto board = std::make_unique<Form1>(random, layout);
    if (quietTimers) {
        board->Timer1->blockSignals(true);
        board->Timer2->blockSignals(true);
    }
    board->show();
    if (!QTest::qWaitForWindowExposed(board.get()))
        throw std::runtime_error("board window was not exposed");
    return board;
}

// Shows a board as showBoard does and waits until its window is active, so
// that it takes the keyboard.
inline std::unique_ptr<Form1> showActiveBoard(toolkit::RandomSource &random)
{
    auto board = showBoard(random);
    board->activateWindow();
    if (!QTest::qWaitForWindowActive(board.get()))
        throw std::runtime_error("board window did not become active");
    return board;
}

// A left click at a point of the client area, through the window, so that
// Qt's hit-testing picks the control that takes it.
inline void clickAt(Form1 &board, QPoint pixel)
{
    QTest::mouseClick(board.windowHandle(), Qt::LeftButton, Qt::NoModifier, pixel);
}

// What a shown window holds on screen: its backing store as last painted, in
// device pixels. Null where the platform keeps it elsewhere.
inline QImage windowPixels(QWidget &window)
{
    QBackingStore *store = window.backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return QImage();
    QImage pixels = static_cast<const QImage *>(device)->convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

inline QImage grabBoard(Form1 &board)
{
    return board.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The largest difference of one colour channel.
inline int colourDistance(QColor a, QColor b)
{
    return std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
}

// Records which piece of the board reported a click.
struct ClickLog {
    QList<int> pieces;
    explicit ClickLog(Form1 &board)
    {
        for (auto [index, label] : board.Label1.elements())
            QObject::connect(label, &toolkit::LabelControl::clicked, label, [this](qint16 i) { pieces << i; });
    }
};

// Where piece i takes a click, in the window's pixels.
inline QPoint pieceCentre(Form1 &board, int i)
{
    return board.Label1.find(qint16(i))->geometry().center();
}

// The frame inside the snow globe that shows a revealed card.
inline toolkit::ImageControl *revealFrame(Form1 &board)
{
    return board.Image2.find(0);
}

// True when the frame shows card's own picture object.
inline bool frameShows(Form1 &board, int card)
{
    return revealFrame(board)->picture().cacheKey() == board.Image3.find(qint16(card))->picture().cacheKey();
}

inline QColor lightColour(const Form1 &board, int i)
{
    return board.Shape1.find(qint16(i))->backColour();
}

// The seven lights' colours, light 0 first.
using LightColours = std::array<QColor, 7>;

inline LightColours lightColours(const Form1 &board)
{
    LightColours colours;
    for (int i = 0; i < 7; ++i)
        colours[size_t(i)] = lightColour(board, i);
    return colours;
}

// The lights whose colour is no longer what it was, in ascending order.
inline QList<int> changedLights(const LightColours &before, const Form1 &board)
{
    QList<int> changed;
    for (int i = 0; i < 7; ++i)
        if (lightColour(board, i) != before[size_t(i)])
            changed << i;
    return changed;
}
