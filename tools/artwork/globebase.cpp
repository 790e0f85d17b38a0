// SPDX-License-Identifier: MIT
// The snow globe's housing: the banded cream and gold base the glass stands
// in, and the gilded canopy over it with its scalloped valance and medallion.
#include "globeparts.h"
#include "paint.h"

#include <QLinearGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace artwork::globe {
namespace {

// ---------------------------------------------------------------- base

// A red quatrefoil with a gold boss, centred on the origin.
void paintRosette(QPainter &p)
{
    QPainterPath rosette;
    const double r = 6.2;
    for (int i = 0; i < 4; ++i) {
        const double t = i * kPi / 2;
        rosette.addEllipse(QPointF(std::cos(t) * r * 0.85, std::sin(t) * r * 0.85), r, r);
    }
    rosette = rosette.simplified();
    fillShiny(p, rosette, QColor(244, 96, 100), kRed, kRedDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(goldDown(-3, 3));
    p.drawEllipse(QPointF(0, 0), 3, 3);
}

// The upper band: red rosettes between green diamonds.
void paintRosetteBand(QPainter &p, double y0, double y1, double half)
{
    const double mid = (y0 + y1) / 2;
    for (int k = -6; k <= 6; ++k) {
        const OnRound at = onRound(k * 0.22, half, mid);
        paintSqueezed(p, at.at, at.squeeze, [&] {
            if (k % 2 == 0)
                paintRosette(p);
            else
                fillShiny(p, diamond(13, 24), QColor(120, 210, 150), kGreen, kGreenDeep);
        });
    }
}

// The lower band: green and red diamonds by turns between gold scrolls.
void paintScrollBand(QPainter &p, double y0, double y1, double half)
{
    const double mid = (y0 + y1) / 2;
    int jewel = 0;
    for (int k = -8; k <= 8; ++k) {
        const OnRound at = onRound(k * 0.165, half, mid);
        paintSqueezed(p, at.at, at.squeeze, [&] {
            if (k % 2 != 0)
                strokeGilt(p, scrollS(30, 16), 2.0);
            else if (jewel++ % 2 == 0)
                fillShiny(p, diamond(14, 26), QColor(120, 210, 150), kGreen, kGreenDeep);
            else
                fillShiny(p, diamond(14, 26), QColor(244, 96, 100), kRed, kRedDeep);
        });
    }
}

void paintGoldMoulding(QPainter &p, const QPainterPath &shape, double y0, double y1, double half)
{
    p.fillPath(shape, goldDown(y0, y1 + kSag * 1.5));
    shadeRound(p, shape, kAxisX - half, kAxisX + half, 90);
}

// One tier of the base: a gold moulding, or a cream band with its pattern,
// if any, and thin gilt lines just inside its edges.
struct Tier {
    double y0, half0, y1, half1;
    bool gold;
    void (*pattern)(QPainter &p, double y0, double y1, double half);
};

void paintTier(QPainter &p, const Tier &t)
{
    const QPainterPath shape = band(t.y0, t.half0, t.y1, t.half1);
    const double half = std::max(t.half0, t.half1);
    if (t.gold) {
        paintGoldMoulding(p, shape, t.y0, t.y1, half);
        return;
    }
    const double halfMid = (t.half0 + t.half1) / 2;
    p.fillPath(shape, kCream);
    shadeRound(p, shape, kAxisX - half, kAxisX + half, 120);
    p.save();
    p.setClipPath(shape);
    if (t.pattern)
        t.pattern(p, t.y0, t.y1, halfMid);
    for (double y : { t.y0 + 4, t.y1 - 4 }) {
        QPainterPath line;
        line.moveTo(kAxisX - halfMid, y);
        line.quadTo(kAxisX, y + 2 * kSag, kAxisX + halfMid, y);
        strokeGilt(p, line, 1.2);
    }
    shadeRound(p, shape, kAxisX - half, kAxisX + half, 70);
    p.restore();
}

// ---------------------------------------------------------------- canopy

void paintFinial(QPainter &p)
{
    QPainterPath spike;
    spike.moveTo(kAxisX, -2);
    spike.lineTo(kAxisX + 2.6, 10);
    spike.lineTo(kAxisX - 2.6, 10);
    spike.closeSubpath();
    p.fillPath(spike, goldAcross(kAxisX - 3, kAxisX + 3));
    fillShiny(p, disc(QPointF(kAxisX, 16), 6.5), QColor(255, 244, 190), QColor(222, 176, 80), QColor(120, 78, 26));
    QPainterPath neck = band(21, 3, 28, 4, 0.5);
    p.fillPath(neck, goldAcross(kAxisX - 5, kAxisX + 5));
    QPainterPath collar;
    collar.addEllipse(QPointF(kAxisX, 31), 11, 5);
    fillShiny(p, collar, QColor(255, 244, 190), QColor(222, 176, 80), QColor(120, 78, 26));
}

void paintRoof(QPainter &p)
{
    const double top = 32, bottom = 74, half = 132;
    QPainterPath roof;
    roof.moveTo(kAxisX - 10, top);
    roof.cubicTo(kAxisX - 40, 50, kAxisX - 96, 58, kAxisX - half, bottom);
    roof.quadTo(kAxisX, bottom + 2 * 5, kAxisX + half, bottom);
    roof.cubicTo(kAxisX + 96, 58, kAxisX + 40, 50, kAxisX + 10, top);
    roof.closeSubpath();
    p.fillPath(roof, kCream);
    p.save();
    p.setClipPath(roof);
    // gilt ribs running from the crown to the eave
    for (int k = -5; k <= 5; ++k) {
        const double a = k * 0.28;
        const QPointF foot(kAxisX + half * std::sin(a), bottom + 5 * std::cos(a) * std::cos(a));
        const QPointF head(kAxisX + 9 * std::sin(a), top + 2);
        QPainterPath rib;
        rib.moveTo(head);
        const QPointF bend(head.x() + (foot.x() - head.x()) * 0.35, head.y() + (foot.y() - head.y()) * 0.62);
        rib.quadTo(bend, foot);
        strokeGilt(p, rib, 2.2 * std::max(0.4, std::cos(a)));
    }
    shadeRound(p, roof, kAxisX - half, kAxisX + half, 120);
    QLinearGradient upper(0, top, 0, bottom);
    upper.setColorAt(0, QColor(120, 80, 40, 70));
    upper.setColorAt(0.5, QColor(120, 80, 40, 0));
    p.fillRect(QRectF(0, top, kWidth, bottom - top), upper);
    p.restore();
}

// The valance's cloth: its top follows the cornice, its scalloped hem hangs a
// little below the canopy's edge.
QPainterPath valanceCloth(double top, double half)
{
    QPainterPath cloth;
    cloth.moveTo(kAxisX - half, top);
    cloth.quadTo(kAxisX, top + 2 * kSag, kAxisX + half, top);
    cloth.lineTo(kAxisX + half, kCanopyBottom - kSag * 0.2);
    const int scallops = 13;
    for (int i = scallops - 1; i >= 0; --i) {
        const double a0 = std::asin(-1 + 2.0 * (i + 1) / scallops);
        const double a1 = std::asin(-1 + 2.0 * i / scallops);
        const OnRound from = onRound(a0, half, kCanopyBottom - kSag);
        const OnRound to = onRound(a1, half, kCanopyBottom - kSag);
        const OnRound mid = onRound((a0 + a1) / 2, half, kCanopyBottom - kSag);
        cloth.lineTo(from.at);
        cloth.quadTo(mid.at + QPointF(0, 10 * std::max(0.4, mid.squeeze)), to.at);
    }
    cloth.closeSubpath();
    return cloth;
}

// The scalloped valance with mirrored pairs of gilt C-scrolls and a gilt hem.
void paintValance(QPainter &p)
{
    const double top = 80, half = 144;
    const QPainterPath cloth = valanceCloth(top, half);
    p.fillPath(cloth, kCream);
    p.save();
    p.setClipPath(cloth);
    // gilt C-scrolls in mirrored pairs round the valance
    for (int k = -7; k <= 7; ++k) {
        if (k == 0)
            continue; // the medallion's place
        const OnRound at = onRound(k * 0.2, half, top + 13);
        paintSqueezed(p, at.at, (k < 0 ? -1 : 1) * at.squeeze, [&] { strokeGilt(p, scrollC(14), 1.6); });
    }
    shadeRound(p, cloth, kAxisX - half, kAxisX + half, 120);
    p.restore();
    // gilt hem along the scallops
    p.save();
    QPainterPath lower;
    lower.addRect(QRectF(0, top + 14, kWidth, 60));
    p.setClipPath(lower);
    strokeGilt(p, cloth, 1.8);
    p.restore();
}

// The gold cornice between the roof and the valance, strung with beads.
void paintCornice(QPainter &p)
{
    const QPainterPath cornice = band(72, 138, 82, 146);
    paintGoldMoulding(p, cornice, 72, 82, 146);
    for (int k = -12; k <= 12; ++k) {
        const OnRound at = onRound(k * 0.125, 142, 77.5);
        QPainterPath bead;
        bead.addEllipse(at.at, 2.1 * at.squeeze + 0.3, 2.1);
        fillShiny(p, bead, QColor(255, 244, 200), QColor(222, 176, 80), QColor(120, 78, 26));
    }
}

void paintMedallion(QPainter &p)
{
    const QPointF centre(kAxisX, 84);
    // flourishes either side of the medallion
    for (int side : { -1, 1 }) {
        p.save();
        p.translate(centre + QPointF(side * 22, 8));
        p.scale(-side, 1);
        strokeGilt(p, scrollC(20), 2.4);
        p.restore();
    }
    QPainterPath frame;
    frame.addEllipse(centre, 20, 23);
    fillShiny(p, frame, QColor(255, 244, 190), QColor(222, 176, 80), QColor(110, 70, 22));
    // a beaded edge
    for (int i = 0; i < 24; ++i) {
        const double t = i * 2 * kPi / 24;
        fillShiny(p, disc(centre + QPointF(18 * std::cos(t), 21 * std::sin(t)), 1.4), QColor(255, 250, 220),
                  QColor(230, 190, 100), QColor(140, 96, 36));
    }
    QPainterPath field;
    field.addEllipse(centre, 14.5, 17.5);
    fillShiny(p, field, QColor(255, 252, 240), kCream, kCreamDeep);
    QPainterPath h = heart(22).translated(centre + QPointF(0, 1));
    fillShiny(p, h, QColor(255, 120, 120), kRed, kRedDeep);
    // the heart's gloss
    QPainterPath gloss;
    gloss.addEllipse(centre + QPointF(-5, -4), 3.2, 2.2);
    p.fillPath(gloss, QColor(255, 255, 255, 170));
    // a small crown-like crest on top
    QPainterPath crest = heart(10);
    crest = QTransform().rotate(180).map(crest).translated(centre + QPointF(0, -24));
    fillShiny(p, crest, QColor(255, 244, 190), QColor(222, 176, 80), QColor(110, 70, 22));
}

} // namespace

void paintBase(QPainter &p)
{
    // rim, rosette band, moulding, scroll band, foot, plinth
    const Tier tiers[] = {
        { kBaseTop, 143, 340, 145, true, nullptr }, { 340, 135, 390, 133, false, paintRosetteBand },
        { 390, 138, 401, 140, true, nullptr },      { 401, 134, 455, 142, false, paintScrollBand },
        { 455, 148, 472, 153, true, nullptr },      { 472, 150, 520, 156, false, nullptr },
    };
    // draw from the bottom up so each tier's sagging lower edge lies on the one below
    for (auto t = std::rbegin(tiers); t != std::rend(tiers); ++t)
        paintTier(p, *t);
    // the rim's top: a narrow ellipse where the glass sits in the base
    QPainterPath lip;
    lip.addEllipse(QPointF(kAxisX, kBaseTop + 1), 143, 5);
    p.fillPath(lip, goldDown(kBaseTop - 5, kBaseTop + 7));
}

void paintCanopy(QPainter &p)
{
    drawWithShadow(p, QPointF(0, 4), 4, QColor(90, 50, 40, 90), [](QPainter &lp) {
        paintRoof(lp);
        paintValance(lp);
        paintCornice(lp);
        paintMedallion(lp);
        paintFinial(lp);
    });
}

} // namespace artwork::globe
