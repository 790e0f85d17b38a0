// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

namespace toolkit {

// A windowless, transparent label: draws its caption (if any) and reports a
// click, a press and release inside it, with its element index. The second
// press of a double click makes no click.
class LabelControl : public QWidget
{
    Q_OBJECT
public:
    explicit LabelControl(qint16 index, QWidget *parent = nullptr);

    qint16 index() const { return m_index; }
    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setForeColour(const QColor &colour);
    void setAlignment(Qt::Alignment alignment);

signals:
    void clicked(qint16 index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    qint16 m_index;
    QString m_caption;
    QColor m_foreColour = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_pressed = false;
};

} // namespace toolkit
