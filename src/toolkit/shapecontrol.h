// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace toolkit {

// A circle centred in its rectangle, as wide as the shorter side, filled with
// its opaque back colour and outlined one pixel wide. It takes no clicks.
//
// A shape that changes colour many times a second (a blinking light) keeps a
// copy of what lies beneath its rectangle, taken from the window as painted
// there, and repaints itself over that copy alone: nothing beneath is painted
// again for a change of colour. Any other paint is an ordinary one and takes
// the copy afresh, or drops it where it cannot. It keeps one only over the
// toolkit's own controls, which tell it when their look changes
// (lookChanging); over any other widget it is always painted the ordinary way.
class ShapeControl : public QWidget
{
    Q_OBJECT
public:
    explicit ShapeControl(QWidget *parent = nullptr);
    ~ShapeControl() override;

    QColor backColour() const { return m_backColour; }
    void setBackColour(const QColor &colour);
    void setBorderColour(const QColor &colour);
    // The circle's own rectangle inside the control.
    QRect circleRect() const;
    // Drops the copy of what lies beneath: the next paint is an ordinary one.
    void forgetBackdrop();

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void keepBackdrop(const QPainter &painter, const QRegion &region);
    bool onlyToolkitControlsBeneath() const;

    QImage m_backdrop; // what lies beneath the whole shape, in device pixels
    QColor m_backColour = Qt::white;
    QColor m_borderColour = Qt::black;
};

// Said by a control whose look is about to change: the shapes over it drop
// what they keep of what lies beneath them.
void lookChanging(const QWidget *control);

} // namespace toolkit
