// SPDX-License-Identifier: MIT
// Draws every picture of the board into the given folder.
//   artwork ASSETS_DIR [--only NAME[,NAME...]] [--preview DIR]
// NAME is one of: globe, branch-left, branch-right, bells, tray, cards, icon.
// --preview also writes each picture as PNG (cards on a grey backdrop) to look at.
#include "artwork.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

// Counts every failed write that report sees; main turns any nonzero count into exit status 1.
int failures = 0;

// An empty error string means success: the path goes to stdout. Otherwise the error goes to stderr
// and one more failure is counted, so drawing carries on past a bad file instead of stopping.
void report(const QString &path, const QString &error)
{
    if (error.isEmpty()) {
        std::printf("wrote %s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "artwork: %s: %s\n", qPrintable(path), qPrintable(error));
        ++failures;
    }
}

// Does nothing when no preview folder was given. The picture is painted over an opaque light grey
// so its transparent parts show against something. A failed PNG save is not reported or counted.
void preview(const QString &dir, const QString &name, const QImage &image)
{
    if (dir.isEmpty())
        return;
    QImage backed(image.size(), QImage::Format_RGB32);
    backed.fill(QColor(200, 200, 200));
    QPainter p(&backed);
    p.drawImage(0, 0, image);
    p.end();
    backed.save(dir + '/' + name + ".png");
}

// Writes one line for each of the 4 by 6 portions, with row and column counted from 1, followed by
// each point's x and y to two decimals. Only a failure to open the file is reported; once it
// opens, the path is reported as written.
void writePortions(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        report(path, file.errorString());
        return;
    }
    QTextStream out(&file);
    out << "# Portions of the pastry in tray picture pixels: row column x1 y1 x2 y2 ...\n";
    const auto portions = artwork::trayPortions();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            out << row + 1 << ' ' << column + 1;
            for (const QPointF &pt : portions[row][column])
                out << ' ' << QString::number(pt.x(), 'f', 2) << ' ' << QString::number(pt.y(), 'f', 2);
            out << '\n';
        }
    }
    report(path, QString());
}

// What the command line asks for.
struct Options {
    QString out;
    QStringList only; // empty: every picture
    QString previewDir;

    // An empty list selects everything. Names are compared exactly, so a misspelt name under
    // --only quietly selects nothing.
    bool wants(const char *name) const { return only.isEmpty() || only.contains(name); }
};

// Reads the arguments after the program's name; says why it cannot.
bool parseArguments(QStringList args, Options &options)
{
    // The first argument is always the output folder. Each flag must be followed by a value,
    // otherwise it counts as unknown. Repeating a flag replaces its earlier value. A false return
    // makes main exit with status 2.
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: artwork ASSETS_DIR [--only NAME,...] [--preview DIR]\n");
        return false;
    }
    options.out = args.takeFirst();
    while (!args.isEmpty()) {
        const QString flag = args.takeFirst();
        if (flag == "--only" && !args.isEmpty())
            options.only = args.takeFirst().split(',');
        else if (flag == "--preview" && !args.isEmpty())
            options.previewDir = args.takeFirst();
        else {
            std::fprintf(stderr, "artwork: unknown argument %s\n", qPrintable(flag));
            return false;
        }
    }
    return true;
}

void drawPictures(const Options &options)
{
    const QString &out = options.out;
    const QString &previewDir = options.previewDir;
    if (options.wants("globe")) {
        const QImage globe = artwork::drawSnowGlobe();
        report(out + "/globe.bmp", artwork::writeBmp24(globe, out + "/globe.bmp"));
        preview(previewDir, "globe", globe);
    }
    const struct {
        const char *name;
        QImage (*draw)();
    } gifs[] = {
        { "branch-left", artwork::drawLeftBranch },
        { "branch-right", artwork::drawRightBranch },
        { "bells", artwork::drawBells },
        { "tray", artwork::drawTray },
    };
    // The four GIF pictures share one path: draw, write, report, preview. Selecting "tray" also
    // writes the portions file below.
    for (const auto &gif : gifs) {
        if (!options.wants(gif.name))
            continue;
        const QImage image = gif.draw();
        const QString path = out + '/' + gif.name + ".gif";
        report(path, artwork::writeGif(image, path));
        preview(previewDir, gif.name, image);
    }
    if (options.wants("tray"))
        writePortions(out + "/tray-portions.txt");
    if (options.wants("cards")) {
        for (int k = 1; k <= 24; ++k) {
            const QImage card = artwork::drawCard(k);
            // The number is zero-padded to two digits, so k = 7 gives card07 and k = 24 gives
            // card24.
            const QString name = QString("card%1").arg(k, 2, 10, QChar('0'));
            const QString path = out + '/' + name + ".gif";
            report(path, artwork::writeGif(card, path));
            preview(previewDir, name, card);
        }
    }
    if (options.wants("icon")) {
        report(out + "/timbarok.ico", artwork::writeIco(out + "/timbarok.ico"));
        const QString png = out + "/timbarok.png";
        // QImage::save only returns a bool, so the error text here is generic.
        report(png, artwork::drawIcon(32).save(png) ? QString() : QStringLiteral("cannot write PNG"));
        // scaled defaults to fast (nearest-pixel) scaling, so the 4x preview keeps the icon's hard
        // pixels.
        preview(previewDir, "icon", artwork::drawIcon(32).scaled(128, 128));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform lets the tool run without a display, unless the caller has already
    // chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    Options options;
    if (!parseArguments(app.arguments().mid(1), options))
        return 2;
    // The result is not checked: a folder that cannot be made shows up as failed writes in the
    // reports.
    QDir().mkpath(options.out);
    if (!options.previewDir.isEmpty())
        QDir().mkpath(options.previewDir);
    drawPictures(options);
    // Exit status is 0 when everything was written, 1 when any write failed, and 2 for bad
    // arguments.
    return failures == 0 ? 0 : 1;
}
