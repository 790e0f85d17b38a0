// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace toolkit {

namespace {

QString loadBundled()
{
    QString family;
    for (const char *file : { ":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf" }) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id >= 0 && family.isEmpty())
            family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    return family.isEmpty() ? QStringLiteral("Sans Serif") : family;
}

} // namespace

QString bundledFamily()
{
    static const QString family = loadBundled();
    return family;
}

QFont resolveFont(const FontSpec &spec)
{
    const QString wanted = QString::fromUtf8(spec.family);
    const QString family = QFontDatabase::families().contains(wanted) ? wanted : bundledFamily();
    QFont font(family);
    font.setPixelSize(int(std::lround(spec.points * 96.0 / 72.0)));
    font.setWeight(QFont::Weight(spec.weight));
    font.setItalic(spec.italic);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace toolkit
