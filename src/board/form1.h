// SPDX-License-Identifier: MIT
// The fortune board: the game's one window.
#pragma once

#include "board/layout.h"
#include "toolkit/controlarray.h"
#include "toolkit/imagecontrol.h"
#include "toolkit/labelcontrol.h"
#include "toolkit/pushbutton.h"
#include "toolkit/randomsource.h"
#include "toolkit/shapecontrol.h"

#include <QTimer>
#include <QWidget>
#include <span>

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

    // The controls, by their layout names.
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    toolkit::PushButton *Command1 = nullptr;
    toolkit::PushButton *Command2 = nullptr;
    toolkit::LabelControl *Label2 = nullptr;
    toolkit::ImageControl *Image1 = nullptr;
    toolkit::ImageControl *Image4 = nullptr;
    toolkit::ImageControl *Image5 = nullptr;
    toolkit::ImageControl *Image6 = nullptr;
    toolkit::ImageControl *Image7 = nullptr;
    toolkit::ControlArray<toolkit::LabelControl> Label1 { QStringLiteral("Label1") };
    toolkit::ControlArray<toolkit::ShapeControl> Shape1 { QStringLiteral("Shape1") };
    toolkit::ControlArray<toolkit::ImageControl> Image3 { QStringLiteral("Image3") };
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
    void placeOnScreen();
    // Gives one light a colour from the next three random numbers.
    void randomColourStep(qint16 light);

    toolkit::RandomSource &m_random;
};
