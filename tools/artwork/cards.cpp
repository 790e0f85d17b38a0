// SPDX-License-Identifier: MIT
// The 24 fortune cards: a blue bevelled panel with rounded corners on a
// transparent margin, and a short rhyme in magenta bold italic.
//
// Every card must keep its text block where the board expects it, so each
// text is laid out, its ink measured, the letter spacing nudged until the
// widest line has the wanted width, and the block moved onto its place.
#include "artwork.h"
#include "cardpanel.h"
#include "paint.h"

#include <QFontDatabase>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace artwork {
namespace {

using namespace cardpanel;

constexpr int rimWidth = 4; // rims, then a one-pixel blend into the fill

struct Stop {
    int row;
    Rgb colour;
};

constexpr Rgb white = { 255, 255, 255 };
constexpr Rgb magenta = { 253, 0, 226 };
constexpr Rgb topRim = { 145, 194, 229 };
constexpr double leftRimTint = 0.25; // share of white mixed into the fill

constexpr std::array<Stop, 4> fillStops = { {
    { 11, { 45, 139, 205 } },
    { 60, { 128, 185, 225 } },
    { 100, { 209, 230, 244 } },
    { 127, { 249, 252, 254 } },
} };
constexpr std::array<Stop, 4> rightRimStops = { {
    { 10, { 46, 117, 191 } },
    { 60, { 114, 152, 207 } },
    { 100, { 177, 185, 224 } },
    { 128, { 205, 198, 230 } },
} };
constexpr std::array<Stop, 2> bottomRimStops = { {
    { 129, { 191, 174, 220 } },
    { 132, { 194, 176, 221 } },
} };

const char *const fontPath = "/usr/share/fonts/truetype/paratype/PTS76F.ttf"; // PT Sans Bold Italic

// Text sizes: baseline-to-baseline distance and height of the small letters.
struct TextSize {
    int lineSpacing;
    int xHeight;
};
constexpr std::array<TextSize, 4> textSizes = { { { 14, 7 }, { 17, 8 }, { 19, 9 }, { 22, 10 } } };
enum SizeClass { Small, Medium, Large, Huge };

// Each card's rhyme (" / " breaks the line); its ink must fill the card's
// block in textBlocks.
struct CardText {
    SizeClass size;
    const char *text;
};

const std::array<CardText, 24> cardTexts = { {
    { Huge, "До следващата зима, / нов семеен член ще има." },
    { Small, "Ще работиш без да дори спираш, / плановете си ще реализираш." },
    { Huge, "На тебе мързелът се пада- / да мързелуваш ти приляга!" },
    { Huge, "Бяла спретната къщурка / и сватба за притурка." },
    { Small, "Новата година нов късмет ти прати- / в бизнеса постигаш завидни резултати" },
    { Medium, "Година те чака красива, съдбовна, / ще бъдеш в плен на магия любовна!" },
    { Medium, "Мързелът ти куфара си стяга / и от теб далече ще избяга." },
    { Huge, "Любов необяснима - / през цялата година." },
    { Medium, "Таз година запомни, / ще стартираш нещо ново ти!" },
    { Large, "През тази година ще летиш- / стягай куфара за Париж!" },
    { Large, "През цялата година / за теб подаръци ще има." },
    { Huge, "Ученето ти се пада- / книгите вади веднага." },
    { Medium, "Приятелство мечтано те очаква- / за здраво рамо, за късмет, / когато трябва..." },
    { Medium, "Любов сърцето ти ще сгрява, / когато преспи вятъра навява." },
    { Medium, "Усмивка на лицето си сложи / и хората ще станат мили и добри." },
    { Huge, "Пада ти се веселба- / в чужда, хубава страна." },
    { Huge, "Нови върхове ще покориш- / бизнес ти се пада печеливш." },
    { Huge, "Пише ти се сватба голяма, / пада ти се зестра мечтана." },
    { Medium, "Честити ще са дните, / слава ще те следва по петите." },
    { Huge, "От лотария билет, / ще ти донесе късмет." },
    { Huge, "Заклинания любовни / някой бърка там. / Без да се усетиш- / ще си омотан." },
    { Medium, "Щастие, обич и разбирателство- / в едно ново приятелство." },
    { Medium, "Хубаво преброй звездите / в Коледната нощ, / защото толкова ще са мечтите, / сбъднати в разкош!" },
    { Medium, "Плюй си на петите и далече беж, / че очаква те... годеж!" },
} };

// A pixel counts as ink, for placing the block, from this much coverage on.
constexpr int inkThreshold = 96;

template<size_t N>
Rgb along(const std::array<Stop, N> &stops, int row)
{
    if (row <= stops.front().row)
        return stops.front().colour;
    for (size_t i = 1; i < N; ++i) {
        if (row <= stops[i].row) {
            const double t = double(row - stops[i - 1].row) / (stops[i].row - stops[i - 1].row);
            return mix(stops[i - 1].colour, stops[i].colour, t);
        }
    }
    return stops.back().colour;
}

Rgb fillAt(int y)
{
    return along(fillStops, y);
}

enum Side { Top, Left, Right, Bottom };

Rgb rimAt(Side side, int y)
{
    switch (side) {
    case Top:
        return topRim;
    case Left:
        return mix(fillAt(y), white, leftRimTint);
    case Right:
        return along(rightRimStops, y);
    case Bottom:
        return along(bottomRimStops, y);
    }
    return white;
}

// The bevel: each pixel belongs to the nearest edge (mitred corners, the
// lit top and left edges winning ties); four pixels of rim, one of blend.
Rgb panelColour(int x, int y)
{
    const std::array<int, 4> distance = { y - panelTop, x - panelLeft, panelRight - x, panelBottom - y };
    const auto nearest = std::min_element(distance.begin(), distance.end());
    const Side side = Side(nearest - distance.begin());
    if (*nearest < rimWidth)
        return rimAt(side, y);
    if (*nearest == rimWidth)
        return mix(fillAt(y), rimAt(side, y), 0.5);
    return fillAt(y);
}

QImage drawPanel()
{
    QImage image(cardWidth, cardHeight, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < cardHeight; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < cardWidth; ++x)
            line[x] = inPanel(x, y) ? toQRgb(panelColour(x, y)) : qRgba(0, 0, 0, 0);
    }
    return image;
}

QString cardFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(fontPath));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty()) {
            std::fprintf(stderr, "artwork: cannot load the card font %s (package fonts-paratype)\n", fontPath);
            std::exit(1);
        }
        return families.first();
    }();
    return family;
}

// The pixel size whose small letters are xHeight pixels high.
QFont cardFont(int xHeight)
{
    QFont font(cardFamily());
    font.setBold(true);
    font.setItalic(true);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    constexpr int probeSize = 100;
    font.setPixelSize(probeSize);
    const double xHeightPerPixel = QFontMetricsF(font).xHeight() / probeSize;
    font.setPixelSize(int(std::lround(xHeight / xHeightPerPixel)));
    return font;
}

struct Layout {
    QStringList lines;
    QFont font;
    int lineSpacing = 0;
    QPoint origin; // left end of the first baseline
};

// Text coverage (0..255) of the layout on a card-sized canvas.
QImage coverage(const Layout &layout)
{
    QImage canvas = blankImage(cardWidth, cardHeight);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(layout.font);
    painter.setPen(Qt::black);
    for (int i = 0; i < layout.lines.size(); ++i)
        painter.drawText(layout.origin + QPoint(0, i * layout.lineSpacing), layout.lines[i]);
    return canvas;
}

QRect inkBounds(const QImage &canvas)
{
    QRect bounds;
    for (int y = 0; y < canvas.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(line[x]) >= inkThreshold)
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

// Sets the letter spacing that makes the layout's ink the given width and
// returns where the ink then lies. The widest line sets the block's width;
// what it lacks is spread over the gaps between its letters, and measured
// again.
QRect spreadToWidth(Layout &layout, int width)
{
    const QFontMetricsF metrics(layout.font);
    const QString widest =
        *std::max_element(layout.lines.begin(), layout.lines.end(), [&](const QString &a, const QString &b) {
            return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
        });
    double spacing = 0;
    QRect ink;
    for (int round = 0; round < 6; ++round) {
        layout.font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        ink = inkBounds(coverage(layout));
        const int missing = width - ink.width();
        if (missing == 0)
            break;
        spacing += double(missing) / double(widest.size() - 1);
    }
    return ink;
}

// Lays the card's text out so that its ink fills the wanted block.
Layout fitText(const CardText &card, const QRect &wanted)
{
    const TextSize size = textSizes[card.size];
    Layout layout;
    layout.lines = QString::fromUtf8(card.text).split(QStringLiteral(" / "));
    layout.font = cardFont(size.xHeight);
    layout.lineSpacing = size.lineSpacing;
    layout.origin = QPoint(wanted.left(), wanted.top() + QFontMetrics(layout.font).capHeight());
    const QRect ink = spreadToWidth(layout, wanted.width());
    // Centre the ink on the block, so that a face with deeper descenders
    // spreads its difference over the top and bottom edge.
    const auto centring = [](int wantedLow, int wantedHigh, int inkLow, int inkHigh) {
        return int(std::floor((wantedLow + wantedHigh - inkLow - inkHigh) / 2.0));
    };
    layout.origin += QPoint(centring(wanted.left(), wanted.right(), ink.left(), ink.right()),
                            centring(wanted.top(), wanted.bottom(), ink.top(), ink.bottom()));
    return layout;
}

// Lays magenta over the panel as thick as the text covers each pixel.
void inkOver(QImage &image, const QImage &text)
{
    for (int y = 0; y < cardHeight; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const QRgb *cover = reinterpret_cast<const QRgb *>(text.constScanLine(y));
        for (int x = 0; x < cardWidth; ++x) {
            if (!inPanel(x, y) || qAlpha(cover[x]) == 0)
                continue;
            const Rgb under = { double(qRed(line[x])), double(qGreen(line[x])), double(qBlue(line[x])) };
            line[x] = toQRgb(mix(under, magenta, qAlpha(cover[x]) / 255.0));
        }
    }
}

} // namespace

QImage drawCard(int k)
{
    const QRect wanted = textBlocks.at(k - 1).rect();
    const QImage text = coverage(fitText(cardTexts.at(k - 1), wanted));
    QImage image = drawPanel();
    inkOver(image, text);
    // ARTWORK_CARD_DEBUG=1 lists where each text block landed.
    if (qEnvironmentVariableIsSet("ARTWORK_CARD_DEBUG")) {
        const QRect got = inkBounds(text);
        std::fprintf(stderr, "card %2d: %3d-%3d %3d-%3d  wanted %3d-%3d %3d-%3d\n", k, got.left(), got.right(),
                     got.top(), got.bottom(), wanted.left(), wanted.right(), wanted.top(), wanted.bottom());
    }
    return image;
}

} // namespace artwork
