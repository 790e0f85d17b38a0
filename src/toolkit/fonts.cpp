// SPDX-License-Identifier: MIT
#include "toolkit/fonts.h"

#include <QFontDatabase>
#include <QResource>
#include <QStringList>
#include <cmath>

namespace toolkit {

namespace {

QString loadBundled()
{
    QString family;
    for (const char *file : { ":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf" }) {
        // The font is read where it lies in the program, not copied.
        const QResource resource(QString::fromLatin1(file));
        const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
            : resource.uncompressedData();
        const int id = QFontDatabase::addApplicationFontFromData(data);
        if (id >= 0 && family.isEmpty())
            family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    return family.isEmpty() ? QStringLiteral("Sans Serif") : family;
}

// The families the machine has, read once: the board asks for few.
bool machineHas(const QString &family)
{
    static const QStringList families = QFontDatabase::families();
    return families.contains(family);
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
    const QString family = machineHas(wanted) ? wanted : bundledFamily();
    QFont font(family);
    font.setPixelSize(int(std::lround(spec.points * 96.0 / 72.0)));
    font.setWeight(QFont::Weight(spec.weight));
    font.setItalic(spec.italic);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace toolkit
