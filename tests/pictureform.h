// SPDX-License-Identifier: MIT
// Reads the form of a committed picture file from its bytes, so tests can
// check what a decoder would silently accept.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QRect>
#include <QString>

struct GifForm {
    QString error; // empty when the file parsed to its trailer
    QByteArray version;
    int width = 0;
    int height = 0;
    int globalTableSize = 0; // 0 when there is none
    int backgroundIndex = -1;
    QByteArray globalTable; // 3 bytes an entry
    int controlExtensions = 0;
    bool transparentFlag = false;
    int transparentIndex = -1;
    int disposal = -1;
    int delay = -1;
    int otherExtensions = 0; // comments, application blocks, plain text
    int frames = 0;
    QRect firstFrame;
    bool localTable = false;
    bool interlaced = false;

    QByteArray entry(int index) const { return globalTable.mid(3 * index, 3); }
};

inline int littleEndian16(const QByteArray &bytes, qsizetype at)
{
    return quint8(bytes[at]) | quint8(bytes[at + 1]) << 8;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline GifForm readGifForm(const QByteArray &bytes)
{
    GifForm form;
    if (bytes.size() < 13) {
        form.error = QStringLiteral("too short");
        return form;
    }
    form.version = bytes.left(6);
    form.width = littleEndian16(bytes, 6);
    form.height = littleEndian16(bytes, 8);
    const int flags = quint8(bytes[10]);
    form.backgroundIndex = quint8(bytes[11]);
    qsizetype at = 13;
    if (flags & 0x80) {
        form.globalTableSize = 2 << (flags & 0x07);
        form.globalTable = bytes.mid(at, 3 * form.globalTableSize);
        at += 3 * form.globalTableSize;
    }
    auto skipSubBlocks = [&] {
        while (at < bytes.size() && bytes[at] != 0)
            at += quint8(bytes[at]) + 1;
        ++at;
    };
    while (at < bytes.size()) {
        const int introducer = quint8(bytes[at]);
        if (introducer == 0x3B)
            return form;
        if (introducer == 0x21 && at + 1 < bytes.size()) {
            if (quint8(bytes[at + 1]) == 0xF9 && at + 7 < bytes.size()) {
                ++form.controlExtensions;
                const int packed = quint8(bytes[at + 3]);
                form.transparentFlag = packed & 0x01;
                form.disposal = (packed >> 2) & 0x07;
                form.delay = littleEndian16(bytes, at + 4);
                form.transparentIndex = quint8(bytes[at + 6]);
            } else {
                ++form.otherExtensions;
            }
            at += 2;
            skipSubBlocks();
        } else if (introducer == 0x2C && at + 10 < bytes.size()) {
            if (form.frames++ == 0) {
                form.firstFrame = QRect(littleEndian16(bytes, at + 1), littleEndian16(bytes, at + 3),
                                        littleEndian16(bytes, at + 5), littleEndian16(bytes, at + 7));
                form.localTable = quint8(bytes[at + 9]) & 0x80;
                form.interlaced = quint8(bytes[at + 9]) & 0x40;
            }
            at += 10;
            if (quint8(bytes[at - 1]) & 0x80)
                at += 3 * (2 << (quint8(bytes[at - 1]) & 0x07));
            ++at; // the LZW minimum code size
            skipSubBlocks();
        } else {
            form.error = QStringLiteral("unexpected byte %1 at %2").arg(introducer).arg(at);
            return form;
        }
    }
    form.error = QStringLiteral("no trailer");
    return form;
}

// Checks every point of the board's GIF form; returns what is wrong, or an
// empty string: GIF89a at the given size, a 256-entry global table whose
// entry 255 is white, background index 0, one graphic control extension with
// transparent index 255, no delay and no disposal, one full-size frame, not
// interlaced, no local table.
inline QString boardGifFormProblem(const GifForm &form, int width, int height)
{
    if (!form.error.isEmpty())
        return form.error;
    if (form.version != "GIF89a")
        return QStringLiteral("version %1").arg(QString::fromLatin1(form.version));
    if (form.width != width || form.height != height)
        return QStringLiteral("size %1x%2").arg(form.width).arg(form.height);
    if (form.globalTableSize != 256)
        return QStringLiteral("global table of %1 entries").arg(form.globalTableSize);
    if (form.entry(255) != QByteArray("\xff\xff\xff", 3))
        return QStringLiteral("entry 255 is not white");
    if (form.backgroundIndex != 0)
        return QStringLiteral("background index %1").arg(form.backgroundIndex);
    if (form.controlExtensions != 1 || !form.transparentFlag || form.transparentIndex != 255)
        return QStringLiteral("transparency is not one control extension with index 255");
    if (form.delay != 0 || form.disposal != 0)
        return QStringLiteral("delay %1, disposal %2").arg(form.delay).arg(form.disposal);
    if (form.frames != 1 || form.firstFrame != QRect(0, 0, width, height))
        return QStringLiteral("%1 frames, the first at %2,%3 %4x%5")
            .arg(form.frames)
            .arg(form.firstFrame.x())
            .arg(form.firstFrame.y())
            .arg(form.firstFrame.width())
            .arg(form.firstFrame.height());
    if (form.localTable || form.interlaced)
        return QStringLiteral("local table or interlaced");
    return QString();
}
