// SPDX-License-Identifier: MIT
#include "board/form1.h"

#include "board/pictures.h"
#include "toolkit/dispatch.h"
#include "toolkit/operations.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <vector>

using namespace toolkit;

namespace {

QString elementName(const QString &array, qint16 index)
{
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

} // namespace

Form1::Form1(RandomSource &random, std::span<const ControlSpec> layout, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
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

    build(layout);
    placeOnScreen();
}

void Form1::build(std::span<const ControlSpec> layout)
{
    // Lowest first, so that Qt's sibling order is the stacking order.
    for (auto it = layout.rbegin(); it != layout.rend(); ++it)
        createControl(*it);

    // Tab order by tab position; only the push buttons take the focus.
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

QObject *Form1::createControl(const ControlSpec &spec)
{
    const QString name = QString::fromUtf8(spec.name);
    const QRect geometry = twipsToPixels(spec.twips());
    QWidget *widget = nullptr;

    switch (spec.kind) {
    case ControlKind::Timer: {
        auto *timer = new QTimer(this);
        timer->setObjectName(name);
        timer->setInterval(spec.interval);
        if (name == QLatin1String("Timer1")) {
            Timer1 = timer;
            connect(timer, &QTimer::timeout, this, [this] { Deliver([this] { OnDrawTick(); }); });
        } else if (name == QLatin1String("Timer2")) {
            Timer2 = timer;
            connect(timer, &QTimer::timeout, this, [this] { Deliver([this] { OnLightsTick(); }); });
        }
        // Timers come into being enabled.
        timer->start();
        return timer;
    }
    case ControlKind::PushButton: {
        auto *button = new PushButton(this);
        button->setText(QString::fromUtf8(spec.caption));
        if (spec.backColour)
            button->setBackColour(toQColor(*spec.backColour));
        if (spec.font)
            button->setFont(resolveFont(*spec.font));
        if (name == QLatin1String("Command1")) {
            Command1 = button;
            connect(button, &QPushButton::clicked, this, [this] { Deliver([this] { OnRetryClick(); }); });
        } else if (name == QLatin1String("Command2")) {
            Command2 = button;
            connect(button, &QPushButton::clicked, this, [this] { Deliver([this] { OnExitClick(); }); });
        }
        widget = button;
        break;
    }
    case ControlKind::Shape: {
        auto *shape = new ShapeControl(this);
        shape->setBorderColour(palette().color(QPalette::WindowText));
        if (spec.fillColour)
            shape->setBackColour(toQColor(*spec.fillColour));
        if (spec.backColour)
            shape->setBackColour(toQColor(*spec.backColour));
        if (name == QLatin1String("Shape1"))
            Shape1.add(qint16(spec.index), shape);
        widget = shape;
        break;
    }
    case ControlKind::Image: {
        auto *image = new ImageControl(this);
        image->setGeometry(geometry);
        // Shown pictures never change: they are kept stretched to their
        // place. Hidden ones (the fortune cards) are kept as they are, to be
        // handed to the reveal frame.
        if (spec.picture && spec.visible)
            image->setPicture(stretchedPicture(spec.picture, image->targetSize(), image->devicePixelRatioF()));
        else if (spec.picture)
            image->setPicture(wholePicture(spec.picture));
        if (spec.isArrayElement()) {
            if (name == QLatin1String("Image3"))
                Image3.add(qint16(spec.index), image);
            else if (name == QLatin1String("Image2"))
                Image2.add(qint16(spec.index), image);
        } else {
            ImageControl **slot = name == QLatin1String("Image1") ? &Image1
                : name == QLatin1String("Image4")                 ? &Image4
                : name == QLatin1String("Image5")                 ? &Image5
                : name == QLatin1String("Image6")                 ? &Image6
                : name == QLatin1String("Image7")                 ? &Image7
                                                                  : nullptr;
            if (slot)
                *slot = image;
        }
        widget = image;
        break;
    }
    case ControlKind::Label: {
        auto *label = new LabelControl(qint16(std::max(spec.index, 0)), this);
        if (spec.caption)
            label->setCaption(QString::fromUtf8(spec.caption));
        if (spec.foreColour)
            label->setForeColour(toQColor(*spec.foreColour));
        if (spec.font)
            label->setFont(resolveFont(*spec.font));
        label->setAlignment(spec.centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        if (name == QLatin1String("Label1")) {
            Label1.add(qint16(spec.index), label);
            connect(label, &LabelControl::clicked, this,
                    [this](qint16 index) { Deliver([this, index] { OnPieceClick(index); }); });
        } else if (name == QLatin1String("Label2")) {
            Label2 = label;
        }
        widget = label;
        break;
    }
    }

    widget->setObjectName(spec.isArrayElement() ? elementName(name, qint16(spec.index)) : name);
    widget->setGeometry(geometry);
    if (!spec.visible)
        widget->hide();
    return widget;
}

void Form1::placeOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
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
