#pragma once

// Objects as an object server would have stored them, built here byte by
// byte: presentation streams of a bitmap and of a Windows metafile, and the
// compound storage around them.

#include "platform/ole/CompoundFileWriter.h"

#include <QByteArray>
#include <QColor>
#include <QtEndian>

namespace OleTestData {

inline void Word(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF)).append(char(v >> 8));
}

inline void DWord(QByteArray& b, quint32 v)
{
    Word(b, quint16(v & 0xFFFF));
    Word(b, quint16(v >> 16));
}

// A 24-bit bitmap of Width x Height pixels of one colour.
inline QByteArray SolidDib(int width, int height, QRgb color)
{
    QByteArray b;
    DWord(b, 40), DWord(b, quint32(width)), DWord(b, quint32(height)), Word(b, 1), Word(b, 24);
    DWord(b, 0), DWord(b, 0), DWord(b, 0), DWord(b, 0), DWord(b, 0), DWord(b, 0);
    const int stride = (width * 3 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y) {
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            row.append(char(qBlue(color))).append(char(qGreen(color))).append(char(qRed(color)));
        }
        row.append(QByteArray(stride - row.size(), '\0'));
        b.append(row);
    }
    return b;
}

// A Windows metafile (no placeable header) of 200 x 100 units filled red.
inline QByteArray RedWmf()
{
    QByteArray b;
    Word(b, 1), Word(b, 9), Word(b, 0x300), DWord(b, 0), Word(b, 1), DWord(b, 7), Word(b, 0);
    DWord(b, 5), Word(b, 0x020C), Word(b, 100), Word(b, 200);  // SetWindowExt
    DWord(b, 5), Word(b, 0x020B), Word(b, 0), Word(b, 0);      // SetWindowOrg
    DWord(b, 7), Word(b, 0x02FC), Word(b, 0), DWord(b, 0x000000FF), Word(b, 0);
    DWord(b, 4), Word(b, 0x012D), Word(b, 0);
    DWord(b, 7), Word(b, 0x041B), Word(b, 100), Word(b, 200), Word(b, 0), Word(b, 0);
    DWord(b, 3), Word(b, 0x0000);
    qToLittleEndian<quint32>(quint32(b.size() / 2), b.data() + 6);
    return b;
}

// A presentation stream: a standard clipboard format, no target device,
// the aspect, the extent in 0.01 mm and the data.
inline QByteArray PresStream(quint32 format, quint32 aspect, int width, int height, const QByteArray& data)
{
    QByteArray b;
    DWord(b, 0xFFFFFFFF), DWord(b, format), DWord(b, 4), DWord(b, aspect), DWord(b, 0xFFFFFFFF);
    DWord(b, 0), DWord(b, 0), DWord(b, quint32(width)), DWord(b, quint32(height)),
        DWord(b, quint32(data.size()));
    return b + data;
}

// A "\001CompObj" stream naming the user type and the program identifier.
inline QByteArray CompObj(const QByteArray& userType, const QByteArray& progId)
{
    QByteArray b;
    DWord(b, 0xFFFE0001), DWord(b, 0x00000A03), DWord(b, 0xFFFFFFFF);
    b.append(QByteArray(16, '\0'));
    DWord(b, quint32(userType.size() + 1)), b.append(userType).append('\0');
    DWord(b, 0);
    DWord(b, quint32(progId.size() + 1)), b.append(progId).append('\0');
    DWord(b, 0x71B239F4);
    return b;
}

// The storage of a foreign object: native data of its server, its class,
// and one presentation.
inline QByteArray ForeignStorage(const QByteArray& presentation)
{
    return WriteCompoundFile(QUuid(0x00021700, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46),
                             {{QStringLiteral("\001CompObj"), CompObj("Zeichnung", "Zeichner.Dokument.3")},
                              {QStringLiteral("CONTENTS"), QByteArray(5000, 'n')},
                              {QStringLiteral("\002OlePres000"), presentation}});
}

}  // namespace OleTestData
