// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>

namespace toolkit {

// A windowless picture: stretches its picture to its rectangle, ignoring the
// aspect ratio, and leaves the picture's transparent pixels undrawn. It takes
// clicks over its rectangle (so nothing beneath gets them) but handles none.
class ImageControl : public QWidget
{
    Q_OBJECT
public:
    explicit ImageControl(QWidget *parent = nullptr);

    // The picture object itself, shared, never copied or decoded again.
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    // The size in device pixels that the picture is stretched to.
    QSize targetSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    // The picture stretched to the rectangle at the screen's pixel ratio, made
    // on first paint and kept until the picture, size or ratio changes; unused
    // when the picture already has that size.
    QImage m_scaled;
    qint64 m_scaledFrom = 0;
};

} // namespace toolkit
