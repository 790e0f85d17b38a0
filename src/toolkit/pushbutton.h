// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPushButton>

namespace toolkit {

// A push button in graphical style: its whole face shows its back colour,
// the caption centred in the platform's button-text colour. Space and Enter
// press it while it has the focus, on every desktop theme.
class PushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButton(QWidget *parent = nullptr);

    QColor backColour() const { return m_backColour; }
    void setBackColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QColor m_backColour = Qt::lightGray;
    bool m_spaceDown = false;
};

} // namespace toolkit
