// SPDX-License-Identifier: MIT
// Build step: decodes the board's pictures once, here, so that the game never
// has to. Writes a C++ source holding each picture in the form in which the
// game paints it:
//  - a picture that is shown for the whole run, already stretched to its
//    rectangle at one device pixel per pixel, exactly as the game would
//    stretch it itself (same decoder, same conversion, same smooth scaling);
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
        m_entries << QStringLiteral(
                         "    { \"%1\", %2, %3, %4, %5, %6, reinterpret_cast<const uchar *>(%7), nullptr, 0 },")
                         .arg(QLatin1String(resource), QLatin1String(kind))
                         .arg(image.width())
                         .arg(image.height())
                         .arg(int(image.format()))
                         .arg(image.width() * 4)
                         .arg(name);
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
        m_out << "alignas(16) const uchar " << name << "[] = {";
        for (qsizetype i = 0; i < indices.size(); ++i)
            m_out << (i % 24 ? " " : "\n    ") << int(uchar(indices[i])) << ',';
        m_out << "\n};\n\n";
        m_entries << QStringLiteral("    { \"%1\", PreparedPicture::Whole, %2, %3, %4, %5, %6, %6Colours, %7 },")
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
    for (const ControlSpec &spec : boardLayout()) {
        if (!spec.picture || !spec.visible)
            continue;
        // As the game stretches a picture that it shows for good.
        const QSize drawn = twipsToPixels(spec.twips()).size();
        const QImage stretched = QPixmap::fromImage(decode(fileOf(spec.picture)))
                                     .scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                     .toImage();
        writer.addPixels(spec.picture, stretched, "PreparedPicture::Stretched");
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
