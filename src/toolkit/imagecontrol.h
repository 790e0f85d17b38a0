// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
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
    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    // For a picture that never changes: scales it to the rectangle once, now,
    // and keeps only the scaled picture.
    void setFixedPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    // The picture scaled to the rectangle at the screen's pixel ratio, made on
    // first paint and kept until the picture, size or ratio changes; unused
    // when the picture already has that size.
    QPixmap m_scaled;
    qint64 m_scaledFrom = 0;

    QSize targetSize() const;
};

} // namespace toolkit
