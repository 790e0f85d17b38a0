// SPDX-License-Identifier: MIT
// Baseline for the running cost: a white window the size of the board whose
// two timers recolour seven 9-pixel circles, four every 100 ms and three every
// 150 ms, repainting only the circles that changed. Anything the board spends
// beyond this goes on its pictures and controls.
#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <array>
#include <random>

namespace {

class LightsWindow : public QWidget
{
public:
    LightsWindow()
    {
        setWindowTitle(QStringLiteral("lights"));
        setFixedSize(1147, 567);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
        setAutoFillBackground(true);
        m_colours.fill(QColor(0xFF, 0xC0, 0xC0));
        connect(&m_fast, &QTimer::timeout, this, [this] { recolour({ 0, 2, 3, 5 }); });
        connect(&m_slow, &QTimer::timeout, this, [this] { recolour({ 1, 4, 6 }); });
        m_fast.start(100);
        m_slow.start(150);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        for (size_t i = 0; i < circles.size(); ++i) {
            // Only the circles that changed: drawing the others, even clipped
            // away, would cost the baseline what a lean program never spends.
            if (!event->region().intersects(circles[i]))
                continue;
            painter.setBrush(m_colours[i]);
            painter.drawEllipse(QRectF(circles[i]).adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }

private:
    void recolour(std::initializer_list<int> lights)
    {
        std::uniform_int_distribution<int> channel(0, 255);
        for (int i : lights) {
            m_colours[size_t(i)] = QColor(channel(m_random), channel(m_random), channel(m_random));
            update(circles[size_t(i)]);
        }
    }

    // Where the board has its lights, each circle 9 pixels across.
    static constexpr std::array<QRect, 7> circles { QRect(300, 48, 9, 9), QRect(248, 24, 9, 9), QRect(184, 0, 9, 9),
                                                    QRect(80, 140, 9, 9), QRect(140, 24, 9, 9), QRect(80, 36, 9, 9),
                                                    QRect(8, 16, 9, 9) };
    std::array<QColor, 7> m_colours;
    std::mt19937 m_random;
    QTimer m_fast;
    QTimer m_slow;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    LightsWindow window;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
