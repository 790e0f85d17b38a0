// SPDX-License-Identifier: MIT
// Build step: decodes the board's pictures once, here, so that the game never
// has to. Writes a C++ source holding each picture in the form in which the
// game paints it:
//  - a picture that is shown for the whole run, already stretched to its
//    rectangle at one device pixel per pixel, exactly as the game would
//    stretch it itself (same decoder, same conversion, same smooth scaling),
//    and cut down to the parts of it that can be seen;
//  - a hidden picture (a fortune card, stretched only when revealed) at its
//    own size, as 8-bit indices into its own colours;
//  - the window icon's images.
//
//   prepare-pictures ASSETS_DIR OUTPUT.cpp
#include "board/layout.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPixmap>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void fail(const QString &why)
{
    std::fprintf(stderr, "prepare-pictures: %s\n", qPrintable(why));
    std::exit(EXIT_FAILURE);
}

QImage decode(const QString &file)
{
    QImageReader reader(file);
    QImage image = reader.read();
    if (image.isNull())
        fail(QStringLiteral("cannot decode %1: %2").arg(file, reader.errorString()));
    return image;
}

// Which pixels of the window lie under an opaque pixel of a picture shown
// above them. Shown pictures never move, change or hide, so what lies
// beneath such a pixel can never be seen.
class Cover
{
public:
    explicit Cover(QSize window)
        : m_window(window)
        , m_opaque(size_t(window.width()) * size_t(window.height()), false)
    { }

    bool inWindow(QPoint p) const { return QRect(QPoint(), m_window).contains(p); }
    bool covered(QPoint p) const { return m_opaque[index(p)]; }
    void cover(QPoint p) { m_opaque[index(p)] = true; }

private:
    size_t index(QPoint p) const { return size_t(p.y()) * size_t(m_window.width()) + size_t(p.x()); }

    QSize m_window;
    std::vector<bool> m_opaque;
};

// The pixels of a picture, placed at `at` in the window, that can be seen:
// inside the window, not wholly transparent, not covered from above. Then
// the picture's opaque pixels cover what lies beneath them.
std::vector<bool> seenPixels(const QImage &picture, QPoint at, Cover &cover)
{
    std::vector<bool> seen(size_t(picture.width()) * size_t(picture.height()), false);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            const int alpha = qAlpha(picture.pixel(x, y));
            if (!cover.inWindow(p) || alpha == 0 || cover.covered(p))
                continue;
            seen[size_t(y) * size_t(picture.width()) + size_t(x)] = true;
        }
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (const QPoint p = at + QPoint(x, y); cover.inWindow(p) && qAlpha(picture.pixel(x, y)) == 255)
                cover.cover(p);
    return seen;
}

// A rectangle of a picture to hold, and whether each of its pixels is opaque.
struct Cut {
    QRect rect;
    bool opaque;
};

// Whether every pixel of column x, rows top to top + rows - 1, is opaque.
bool opaqueColumn(const QImage &picture, int x, int top, int rows)
{
    for (int y = top; y < top + rows; ++y)
        if (qAlpha(picture.pixel(x, y)) != 255)
            return false;
    return true;
}

// Cuts what can be seen into parts: bands of a few rows, each band into
// runs of columns that hold seen pixels, runs closer than a gap joined.
// Small bands fit the seen shape closely; the gap keeps the parts few. A
// long enough stretch of a run that is opaque in every row becomes a part of
// its own, held without alpha.
QList<Cut> cutIntoParts(const std::vector<bool> &seen, const QImage &picture)
{
    constexpr int bandRows = 8;
    constexpr int joinGap = 32;
    constexpr int opaqueRun = 24;
    const QSize size = picture.size();
    QList<Cut> parts;
    // Splits the run [start, end] of the band at `top` into opaque stretches
    // and the rest.
    const auto addRun = [&](int start, int end, int top, int rows) {
        int x = start;
        int restStart = start;
        while (x <= end) {
            int stretchEnd = x;
            while (stretchEnd <= end && opaqueColumn(picture, stretchEnd, top, rows))
                ++stretchEnd;
            if (stretchEnd - x >= opaqueRun) {
                if (x > restStart)
                    parts << Cut { QRect(restStart, top, x - restStart, rows), false };
                parts << Cut { QRect(x, top, stretchEnd - x, rows), true };
                restStart = stretchEnd;
            }
            x = std::max(stretchEnd, x + 1);
        }
        if (restStart <= end)
            parts << Cut { QRect(restStart, top, end - restStart + 1, rows), false };
    };
    for (int top = 0; top < size.height(); top += bandRows) {
        const int rows = std::min(bandRows, size.height() - top);
        int runStart = -1;
        int runEnd = -1; // last seen column of the run
        for (int x = 0; x <= size.width(); ++x) {
            bool any = false;
            for (int y = top; x < size.width() && y < top + rows && !any; ++y)
                any = seen[size_t(y) * size_t(size.width()) + size_t(x)];
            if (any && runStart >= 0 && x - runEnd > joinGap) {
                addRun(runStart, runEnd, top, rows);
                runStart = -1;
            }
            if (any) {
                if (runStart < 0)
                    runStart = x;
                runEnd = x;
            }
        }
        if (runStart >= 0)
            addRun(runStart, runEnd, top, rows);
    }
    return parts;
}

class Writer
{
public:
    explicit Writer(QTextStream &out)
        : m_out(out)
    { }

    // A picture of 32 bits a pixel, written as whole pixels.
    void addPixels(const char *resource, const QImage &image, const char *kind)
    {
        const QString name = QStringLiteral("pixels%1").arg(m_entries.size());
        m_out << "alignas(16) const quint32 " << name << "[] = {";
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                m_out << (n++ % 12 ? " " : "\n    ") << "0x" << Qt::hex << line[x] << Qt::dec << "u,";
        }
        m_out << "\n};\n\n";
        m_entries << QStringLiteral("    { \"%1\", %2, %3, %4, %5, %6, reinterpret_cast<const uchar *>(%7), "
                                    "sizeof(%7), nullptr, 0, nullptr, 0 },")
                         .arg(QLatin1String(resource), QLatin1String(kind))
                         .arg(image.width())
                         .arg(image.height())
                         .arg(int(image.format()))
                         .arg(image.width() * 4)
                         .arg(name);
    }

    // A stretched picture as the parts of it that can be seen, their pixels
    // one after another, each row padded to whole words. An opaque part is
    // held at three bytes a pixel.
    void addParts(const char *resource, const QImage &picture, const QList<Cut> &parts)
    {
        const QImage withAlpha = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage opaque = picture.convertToFormat(QImage::Format_RGB888);
        const QString name = QStringLiteral("parts%1").arg(m_entries.size());
        QByteArray bytes;
        QStringList partEntries;
        for (const Cut &cut : parts) {
            const QRect &part = cut.rect;
            const QImage &image = cut.opaque || !picture.hasAlphaChannel() ? opaque : withAlpha;
            const int pixelBytes = image.depth() / 8;
            const int bytesPerLine = (part.width() * pixelBytes + 3) & ~3;
            partEntries << QStringLiteral("    { QRect(%1, %2, %3, %4), %5Pixels + %6, %7, QImage::Format(%8) },")
                               .arg(part.x())
                               .arg(part.y())
                               .arg(part.width())
                               .arg(part.height())
                               .arg(name)
                               .arg(bytes.size())
                               .arg(bytesPerLine)
                               .arg(int(image.format()));
            for (int y = part.top(); y <= part.bottom(); ++y) {
                QByteArray line(reinterpret_cast<const char *>(image.constScanLine(y)) + part.x() * pixelBytes,
                                part.width() * pixelBytes);
                line.resize(bytesPerLine, '\0');
                bytes += line;
            }
        }
        writeBytes(name + QStringLiteral("Pixels[]"), bytes);
        m_out << "const toolkit::PicturePart " << name << "[] = {\n"
              << partEntries.join(QLatin1Char('\n')) << "\n};\n\n";
        const QImage &whole = picture.hasAlphaChannel() ? withAlpha : opaque;
        m_entries << QStringLiteral(
                         "    { \"%1\", PreparedPicture::Stretched, %2, %3, %4, 0, %5Pixels, %6, nullptr, 0, "
                         "%5, %7 },")
                         .arg(QLatin1String(resource))
                         .arg(whole.width())
                         .arg(whole.height())
                         .arg(int(whole.format()))
                         .arg(name)
                         .arg(bytes.size())
                         .arg(parts.size());
    }

    // A picture of at most 256 colours, written as indices with rows padded
    // to whole words, as QImage requires.
    void addIndexed(const char *resource, const QImage &image)
    {
        QList<QRgb> colours;
        QHash<QRgb, int> indexOf;
        const int stride = (image.width() + 3) & ~3;
        QByteArray indices(qsizetype(stride) * image.height(), '\0');
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                auto it = indexOf.find(line[x]);
                if (it == indexOf.end()) {
                    if (colours.size() == 256)
                        fail(QStringLiteral("%1 has more than 256 colours").arg(QLatin1String(resource)));
                    it = indexOf.insert(line[x], int(colours.size()));
                    colours << line[x];
                }
                indices[qsizetype(y) * stride + x] = char(it.value());
            }
        }
        const QString name = QStringLiteral("indices%1").arg(m_entries.size());
        // The colours are read when the board is built, the indices only when
        // a card is revealed: they are kept apart, so that reading the one
        // doesn't bring the pages of the other in.
        QTextStream colourTable(&m_colourTables);
        colourTable << "const QRgb " << name << "Colours[] = {";
        for (int i = 0; i < colours.size(); ++i)
            colourTable << (i % 8 ? " " : "\n    ") << "0x" << Qt::hex << colours[i] << Qt::dec << "u,";
        colourTable << "\n};\n\n";
        writeBytes(name + QStringLiteral("[] TIMBAROK_COLD_DATA"), indices);
        m_entries << QStringLiteral(
                         "    { \"%1\", PreparedPicture::Whole, %2, %3, %4, %5, %6, sizeof(%6), %6Colours, %7, "
                         "nullptr, 0 },")
                         .arg(QLatin1String(resource))
                         .arg(image.width())
                         .arg(image.height())
                         .arg(int(QImage::Format_Indexed8))
                         .arg(stride)
                         .arg(name)
                         .arg(colours.size());
    }

    void finish()
    {
        m_out << m_colourTables << "} // namespace\n\nconst PreparedPicture preparedPictures[] = {\n"
              << m_entries.join(QLatin1Char('\n')) << "\n};\n\nconst int preparedPictureCount = " << m_entries.size()
              << ";\n";
    }

private:
    void writeBytes(const QString &declarator, const QByteArray &bytes)
    {
        m_out << "alignas(16) const uchar " << declarator << " = {";
        for (qsizetype i = 0; i < bytes.size(); ++i)
            m_out << (i % 24 ? " " : "\n    ") << int(uchar(bytes[i])) << ',';
        m_out << "\n};\n\n";
    }

    QTextStream &m_out;
    QString m_colourTables;
    QStringList m_entries;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        fail(QStringLiteral("usage: prepare-pictures ASSETS_DIR OUTPUT.cpp"));
    // Pixmaps need a GUI application; no display is needed for what we do.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    const QString assets = QString::fromLocal8Bit(argv[1]);
    // Built-in pictures are named ":/file"; here they are read from assets/.
    auto fileOf = [&](const char *resource) { return assets + QLatin1Char('/') + QLatin1String(resource + 2); };

    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        fail(QStringLiteral("cannot write %1").arg(file.fileName()));
    QTextStream out(&file);
    out << "// Generated at build time by prepare-pictures from assets/. Do not edit.\n"
           "#include \"board/preparedpictures.h\"\n\nnamespace {\n\n";
    Writer writer(out);

    // What is painted at start comes first and the cards last, each group
    // together, so that painting brings in no pages of the cards.
    // Top first: what a picture covers is known before those beneath it.
    const FormSpec &form = boardForm();
    Cover cover(QSize(twipsToPixels(form.clientWidth), twipsToPixels(form.clientHeight)));
    for (const ControlSpec &spec : boardLayout()) {
        if (!spec.picture || !spec.visible)
            continue;
        // As the game stretches a picture that it shows for good.
        const QRect place = twipsToPixels(spec.twips());
        const QImage stretched = QPixmap::fromImage(decode(fileOf(spec.picture)))
                                     .scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                     .toImage();
        const std::vector<bool> seen = seenPixels(stretched, place.topLeft(), cover);
        writer.addParts(spec.picture, stretched, cutIntoParts(seen, stretched));
    }

    // The icon, every image that the file holds.
    QImageReader icon(fileOf(":/timbarok.ico"));
    for (int i = 0; i < icon.imageCount(); ++i) {
        icon.jumpToImage(i);
        const QImage image = icon.read();
        if (image.isNull())
            fail(QStringLiteral("cannot decode the icon: %1").arg(icon.errorString()));
        writer.addPixels(":/timbarok.ico", image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                         "PreparedPicture::Icon");
    }

    for (const ControlSpec &spec : boardLayout())
        if (spec.picture && !spec.visible)
            writer.addIndexed(spec.picture, decode(fileOf(spec.picture)));

    writer.finish();
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit())
        fail(QStringLiteral("cannot write %1").arg(file.fileName()));
    return 0;
}
