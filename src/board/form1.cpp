// SPDX-License-Identifier: MIT
#include "board/form1.h"

#include "board/pictures.h"
#include "toolkit/dispatch.h"
#include "toolkit/imagecontrol.h"
#include "toolkit/labelcontrol.h"
#include "toolkit/operations.h"
#include "toolkit/placement.h"
#include "toolkit/pushbutton.h"
#include "toolkit/shapecontrol.h"

#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

using namespace toolkit;

namespace {

QString elementName(const QString &array, qint16 index)
{
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

// Where Form1 keeps a control of the layout: a single control in its member,
// an element in its control array. Controls named in no table are built but
// not kept.
template<class Control>
struct Slot {
    const char *name;
    Control *Form1::*single;
    ControlArray<Control> Form1::*array;
};

template<class Control>
constexpr Slot<Control> single(const char *name, Control *Form1::*member)
{
    return { name, member, nullptr };
}

template<class Control>
constexpr Slot<Control> elements(const char *name, ControlArray<Control> Form1::*member)
{
    return { name, nullptr, member };
}

const Slot<QTimer> timerSlots[] = { single("Timer1", &Form1::Timer1), single("Timer2", &Form1::Timer2) };
const Slot<PushButton> buttonSlots[] = { single("Command1", &Form1::Command1), single("Command2", &Form1::Command2) };
const Slot<ShapeControl> shapeSlots[] = { elements("Shape1", &Form1::Shape1) };
const Slot<ImageControl> imageSlots[] = {
    single("Image1", &Form1::Image1),   single("Image4", &Form1::Image4), single("Image5", &Form1::Image5),
    single("Image6", &Form1::Image6),   single("Image7", &Form1::Image7), elements("Image2", &Form1::Image2),
    elements("Image3", &Form1::Image3),
};
const Slot<LabelControl> labelSlots[] = { elements("Label1", &Form1::Label1), single("Label2", &Form1::Label2) };

template<class Control, std::size_t N>
void keep(Form1 &form, const ControlSpec &spec, Control *control, const Slot<Control> (&table)[N])
{
    for (const Slot<Control> &slot : table) {
        if (std::strcmp(slot.name, spec.name) != 0)
            continue;
        if (slot.array && spec.isArrayElement())
            (form.*slot.array).add(qint16(spec.index), control);
        else if (slot.single && !spec.isArrayElement())
            form.*slot.single = control;
        return;
    }
}

// Connects an event of a control that the layout may have left out.
template<class Sender, class Signal, class Handler>
void wire(Sender *sender, Signal signal, Form1 *form, Handler handler)
{
    if (sender)
        QObject::connect(sender, signal, form, handler);
}

} // namespace

Form1::Form1(RandomSource &random, std::span<const ControlSpec> layout, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                  | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_random(random)
{
    const FormSpec &spec = boardForm();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(spec.caption));
    setWindowIcon(boardIcon());
    setFixedSize(twipsToPixels(spec.clientWidth), twipsToPixels(spec.clientHeight));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(spec.backColour));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(resolveFont(spec.font));

    // The window manager's answer about the frame comes in while the
    // controls are built.
    const toolkit::FrameRequest frame(*this);
    build(layout);
    toolkit::placeOnScreen(*this, frame);
}

void Form1::build(std::span<const ControlSpec> layout)
{
    // Lowest first, so that Qt's sibling order is the stacking order.
    for (auto it = layout.rbegin(); it != layout.rend(); ++it)
        buildControl(*it);
    orderTabs(layout);
    wireEvents();
}

// The board's whole event wiring: which event of which control runs which
// handler. Every event reaches its handler through Deliver.
void Form1::wireEvents()
{
    wire(Command1, &QPushButton::clicked, this, [this] { Deliver([this] { OnRetryClick(); }); });
    wire(Command2, &QPushButton::clicked, this, [this] { Deliver([this] { OnExitClick(); }); });
    for (const auto &[index, piece] : Label1.elements())
        wire(piece, &LabelControl::clicked, this, [this](qint16 i) { Deliver([this, i] { OnPieceClick(i); }); });
    wire(Timer1, &QTimer::timeout, this, [this] { Deliver([this] { OnDrawTick(); }); });
    wire(Timer2, &QTimer::timeout, this, [this] { Deliver([this] { OnLightsTick(); }); });
}

void Form1::buildControl(const ControlSpec &spec)
{
    QWidget *widget = nullptr;
    switch (spec.kind) {
    case ControlKind::Timer:
        buildTimer(spec);
        return;
    case ControlKind::PushButton:
        widget = buildButton(spec);
        break;
    case ControlKind::Shape:
        widget = buildShape(spec);
        break;
    case ControlKind::Image:
        widget = buildImage(spec);
        break;
    case ControlKind::Label:
        widget = buildLabel(spec);
        break;
    }
    const QString name = QString::fromUtf8(spec.name);
    widget->setObjectName(spec.isArrayElement() ? elementName(name, qint16(spec.index)) : name);
    widget->setGeometry(twipsToPixels(spec.twips()));
    if (!spec.visible)
        widget->hide();
}

QTimer *Form1::buildTimer(const ControlSpec &spec)
{
    auto *timer = new QTimer(this);
    timer->setObjectName(QString::fromUtf8(spec.name));
    timer->setInterval(spec.interval);
    keep(*this, spec, timer, timerSlots);
    // Timers come into being enabled.
    timer->start();
    return timer;
}

PushButton *Form1::buildButton(const ControlSpec &spec)
{
    auto *button = new PushButton(this);
    button->setText(QString::fromUtf8(spec.caption));
    if (spec.backColour)
        button->setBackColour(toQColor(*spec.backColour));
    if (spec.font)
        button->setFont(resolveFont(*spec.font));
    keep(*this, spec, button, buttonSlots);
    return button;
}

ShapeControl *Form1::buildShape(const ControlSpec &spec)
{
    auto *shape = new ShapeControl(this);
    shape->setBorderColour(palette().color(QPalette::WindowText));
    // A shape paints one colour. The layout gives the one it opens in as its
    // fill colour (the lights open light pink); after that the random colour
    // step sets it as the back colour.
    if (spec.fillColour)
        shape->setBackColour(toQColor(*spec.fillColour));
    keep(*this, spec, shape, shapeSlots);
    return shape;
}

ImageControl *Form1::buildImage(const ControlSpec &spec)
{
    auto *image = new ImageControl(this);
    // In place first: a picture shown for good is stretched to this size.
    image->setGeometry(twipsToPixels(spec.twips()));
    // Shown pictures never change: they are kept stretched to their place.
    // Hidden ones (the fortune cards) are kept as they are, to be handed to
    // the reveal frame.
    if (spec.picture && spec.visible)
        showStretched(*image, spec.picture);
    else if (spec.picture)
        image->setPicture(wholePicture(spec.picture));
    keep(*this, spec, image, imageSlots);
    return image;
}

LabelControl *Form1::buildLabel(const ControlSpec &spec)
{
    auto *label = new LabelControl(qint16(std::max(spec.index, 0)), this);
    if (spec.caption)
        label->setCaption(QString::fromUtf8(spec.caption));
    if (spec.foreColour)
        label->setForeColour(toQColor(*spec.foreColour));
    if (spec.font)
        label->setFont(resolveFont(*spec.font));
    label->setAlignment(spec.centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    keep(*this, spec, label, labelSlots);
    return label;
}

// Tab order by tab position; only the push buttons take the focus.
void Form1::orderTabs(std::span<const ControlSpec> layout)
{
    std::vector<const ControlSpec *> tabbed;
    for (const ControlSpec &spec : layout)
        if (spec.kind == ControlKind::PushButton && spec.tabIndex >= 0)
            tabbed.push_back(&spec);
    std::sort(tabbed.begin(), tabbed.end(), [](auto a, auto b) { return a->tabIndex < b->tabIndex; });
    QWidget *previous = nullptr;
    for (const ControlSpec *spec : tabbed) {
        auto *button = findChild<PushButton *>(QString::fromUtf8(spec->name), Qt::FindDirectChildrenOnly);
        if (previous && button)
            setTabOrder(previous, button);
        if (!previous && button)
            button->setFocus();
        if (button)
            previous = button;
    }
}

// The handlers of the board.

void Form1::OnRetryClick()
{
    CheckStatus(SetEnabled(Timer1, true), QStringLiteral("Timer1"), TimerInterface, QStringLiteral("SetEnabled"));
}

void Form1::OnExitClick()
{
    EndProgram();
}

void Form1::OnPieceClick(qint16 index)
{
    Q_UNUSED(index); // every piece reveals the same card
    // Before the first draw tick no card has been drawn: the click is ignored
    // and the draw runs on, rather than stopping on a card that isn't there.
    if (DrawnCard == 0)
        return;
    CheckStatus(SetEnabled(Timer1, false), QStringLiteral("Timer1"), TimerInterface, QStringLiteral("SetEnabled"));
    ImageControl *frame = nullptr;
    CheckStatus(ArrayElement(Image2, 0, frame), Image2.name(), 0, ArrayInterface, QStringLiteral("ArrayElement"));
    ImageControl *card = nullptr;
    CheckStatus(ArrayElement(Image3, DrawnCard, card), Image3.name(), DrawnCard, ArrayInterface,
                QStringLiteral("ArrayElement"));
    const QImage picture = AsPicture(card);
    CheckStatus(SetPicture(frame, picture), Image2.name(), 0, ImageInterface, QStringLiteral("SetPicture"));
}

void Form1::OnDrawTick()
{
    const float r = NextRandom(m_random);
    DrawnCard = qint16(1 + IntegerPart(double(r) * 24.0));
    CheckStatus(SetCaption(Label2, IntegerText(DrawnCard)), QStringLiteral("Label2"), LabelInterface,
                QStringLiteral("SetCaption"));
    for (qint16 light : { 0, 2, 3, 5 })
        randomColourStep(light);
}

void Form1::OnLightsTick()
{
    for (qint16 light : { 1, 4, 6 })
        randomColourStep(light);
}

void Form1::randomColourStep(qint16 index)
{
    // Load-bearing order, held by the tests: two numbers, the lookup, the third (a failed lookup has used two).
    const float r1 = NextRandom(m_random);
    const float r2 = NextRandom(m_random);
    ShapeControl *light = nullptr;
    CheckStatus(ArrayElement(Shape1, index, light), Shape1.name(), index, ArrayInterface,
                QStringLiteral("ArrayElement"));
    const float r3 = NextRandom(m_random);
    const qint16 blue = IntegerPart(double(r3) * 256.0);
    const qint16 green = IntegerPart(double(r2) * 256.0);
    const qint16 red = IntegerPart(double(r1) * 256.0);
    CheckStatus(SetBackColour(light, RgbColour(red, green, blue)), Shape1.name(), index, ShapeInterface,
                QStringLiteral("SetBackColour"));
}
