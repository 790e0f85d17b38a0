// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

namespace toolkit {

// A circle centred in its rectangle, as wide as the shorter side, filled with
// its opaque back colour and outlined one pixel wide. It takes no clicks.
class ShapeControl : public QWidget
{
    Q_OBJECT
public:
    explicit ShapeControl(QWidget *parent = nullptr);

    QColor backColour() const { return m_backColour; }
    void setBackColour(const QColor &colour);
    void setBorderColour(const QColor &colour);
    // The circle's own rectangle inside the control.
    QRect circleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_backColour = Qt::white;
    QColor m_borderColour = Qt::black;
};

} // namespace toolkit
