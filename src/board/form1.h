// SPDX-License-Identifier: MIT
// The fortune board: the game's one window.
#pragma once

#include "board/layout.h"
#include "toolkit/controlarray.h"
#include "toolkit/randomsource.h"

#include <QWidget>
#include <span>

class QTimer;

namespace toolkit {
class ImageControl;
class LabelControl;
class PushButton;
class ShapeControl;
} // namespace toolkit

class Form1 : public QWidget
{
    Q_OBJECT
public:
    // Builds the window from a layout (the board's own unless a test passes
    // another) and starts both timers. Numbers come from random.
    explicit Form1(toolkit::RandomSource &random = toolkit::gameRandom(),
                   std::span<const ControlSpec> layout = boardLayout(), QWidget *parent = nullptr);

    // The five handlers. Each runs to its end or raises the run-time error.
    void OnRetryClick();
    void OnExitClick();
    void OnPieceClick(qint16 index);
    void OnDrawTick();
    void OnLightsTick();

    // The fortune card that a click on a piece reveals now; 0 before the
    // first draw tick. Only the draw tick writes it.
    qint16 DrawnCard = 0;

    // The controls, by their layout names; null when a layout leaves one out.
    QTimer *Timer1 = nullptr;                // the draw timer
    QTimer *Timer2 = nullptr;                // the lights timer
    toolkit::PushButton *Command1 = nullptr; // the retry button, "Опитай пак!"
    toolkit::PushButton *Command2 = nullptr; // the exit button, "Изход"
    toolkit::LabelControl *Label2 = nullptr; // the hidden label that holds the number drawn
    toolkit::ImageControl *Image1 = nullptr; // the tray with the pastry
    toolkit::ImageControl *Image4 = nullptr; // the snow globe
    toolkit::ImageControl *Image5 = nullptr; // the left fir branch
    toolkit::ImageControl *Image6 = nullptr; // the right fir branch
    toolkit::ImageControl *Image7 = nullptr; // the bells
    // The pieces of the pastry, 0 to 23: clear labels over the tray that take the clicks.
    toolkit::ControlArray<toolkit::LabelControl> Label1 { QStringLiteral("Label1") };
    // The lights on the fir branch, 0 to 6.
    toolkit::ControlArray<toolkit::ShapeControl> Shape1 { QStringLiteral("Shape1") };
    // The fortune cards, 1 to 24, hidden: the reveal shows the drawn one's picture.
    toolkit::ControlArray<toolkit::ImageControl> Image3 { QStringLiteral("Image3") };
    // The reveal frame inside the globe, element 0 alone.
    toolkit::ControlArray<toolkit::ImageControl> Image2 { QStringLiteral("Image2") };

private:
    void build(std::span<const ControlSpec> layout);
    // One builder for each kind of control; buildControl picks it and places
    // the control.
    void buildControl(const ControlSpec &spec);
    QTimer *buildTimer(const ControlSpec &spec);
    toolkit::PushButton *buildButton(const ControlSpec &spec);
    toolkit::ShapeControl *buildShape(const ControlSpec &spec);
    toolkit::ImageControl *buildImage(const ControlSpec &spec);
    toolkit::LabelControl *buildLabel(const ControlSpec &spec);
    void orderTabs(std::span<const ControlSpec> layout);
    // Connects each control's event to its handler.
    void wireEvents();
    // Gives one light a colour from the next three random numbers.
    void randomColourStep(qint16 light);

    toolkit::RandomSource &m_random;
};
