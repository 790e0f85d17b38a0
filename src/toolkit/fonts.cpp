// SPDX-License-Identifier: MIT
#include "toolkit/fonts.h"

#include <QFontDatabase>
#include <QResource>
#include <QStringList>
#include <cmath>
#include <iterator>

namespace toolkit {

namespace {

struct BundledFace {
    const char *file;
    bool bold;
};

// The bold face first: the captions are drawn in it from the start.
constexpr BundledFace bundledFaces[] = {
    { ":/fonts/LiberationSans-Bold.ttf", true },
    { ":/fonts/LiberationSans-Regular.ttf", false },
};

// The family of the face, once it is registered; empty if it can't be.
QString registerFace(const BundledFace &face)
{
    // The font is read where it lies in the program, not copied.
    const QResource resource(QString::fromLatin1(face.file));
    const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
        : resource.uncompressedData();
    const int id = QFontDatabase::addApplicationFontFromData(data);
    return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
}

// Whether each bundled face has been registered (or tried).
bool registered[std::size(bundledFaces)] = {};

QString loadBundled()
{
    registered[0] = true;
    QString family = registerFace(bundledFaces[0]);
    for (size_t i = 1; i < std::size(bundledFaces) && family.isEmpty(); ++i) {
        registered[i] = true;
        family = registerFace(bundledFaces[i]);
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

void prepareText(const QFont &font)
{
    if (font.family() != bundledFamily())
        return;
    // The face nearest in weight, as font matching picks it.
    const bool bold = font.weight() > (QFont::Normal + QFont::Bold) / 2;
    for (size_t i = 0; i < std::size(bundledFaces); ++i)
        if (bundledFaces[i].bold == bold && !registered[i]) {
            registered[i] = true;
            registerFace(bundledFaces[i]);
        }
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
