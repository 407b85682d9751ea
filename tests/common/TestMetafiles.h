#pragma once

// Small metafiles written byte by byte as the file layouts give them: an
// enhanced metafile (header, solid brushes, rectangles, end record) and a
// placeable Windows metafile (placeable header, metafile header, the same
// records in their 16-bit form). Colours are COLORREF values (0x00BBGGRR).

#include <QByteArray>
#include <QtEndian>

class TTestMetafileBytes {
protected:
    void Word(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        FBytes.append(b, 2);
    }
    void DWord(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        FBytes.append(b, 4);
    }
    void Put32(qsizetype at, quint32 v) { qToLittleEndian(v, FBytes.data() + at); }
    QByteArray FBytes;
};

// Width x Height reference pixels, one pixel 0.1 mm.
class TTestEmf : private TTestMetafileBytes {
public:
    TTestEmf(int width, int height)
    {
        DWord(1), DWord(88);                                                 // EMR_HEADER
        DWord(0), DWord(0), DWord(width - 1), DWord(height - 1);             // bounds
        DWord(0), DWord(0), DWord(width * 10), DWord(height * 10);           // frame in 0.01 mm
        DWord(0x464D4520), DWord(0x10000);                                   // " EMF", version
        DWord(0), DWord(0);                                                  // bytes, records: at the end
        Word(2), Word(0);                                                    // handles, reserved
        DWord(0), DWord(0), DWord(0);                                        // description, palette
        DWord(width), DWord(height), DWord(width / 10), DWord(height / 10);  // device
        FRecords = 1;
    }
    // A solid brush of Color made and selected; the previous one is deleted.
    void Brush(quint32 color)
    {
        if (FBrush) {
            DWord(37), DWord(12), DWord(0x80000000);  // SELECTOBJECT WHITE_BRUSH
            DWord(40), DWord(12), DWord(1);           // DELETEOBJECT
            FRecords += 2;
        }
        FBrush = true;
        DWord(39), DWord(24), DWord(1), DWord(0), DWord(color), DWord(0);  // CREATEBRUSHINDIRECT
        DWord(37), DWord(12), DWord(1);                                    // SELECTOBJECT
        FRecords += 2;
    }
    void NullPen()
    {
        DWord(37), DWord(12), DWord(0x80000008);  // SELECTOBJECT NULL_PEN
        ++FRecords;
    }
    void Rect(int l, int t, int r, int b)
    {
        DWord(43), DWord(24), DWord(l), DWord(t), DWord(r), DWord(b);  // RECTANGLE
        ++FRecords;
    }
    // Header and end record included.
    int Records() const { return FRecords + 1; }
    QByteArray Finish()
    {
        DWord(14), DWord(20), DWord(0), DWord(16), DWord(20);  // EOF
        Put32(48, quint32(FBytes.size()));
        Put32(52, quint32(FRecords + 1));
        return FBytes;
    }

private:
    int FRecords = 0;
    bool FBrush = false;
};

// A placeable Windows metafile of Width x Height units at 1440 units an inch.
class TTestWmf : private TTestMetafileBytes {
public:
    TTestWmf(int width, int height)
    {
        DWord(0x9AC6CDD7), Word(0), Word(0), Word(0), Word(width), Word(height), Word(1440), DWord(0);
        Word(0);                                                              // checksum: not checked
        Word(1), Word(9), Word(0x300), DWord(0), Word(1), DWord(7), Word(0);  // size and record: at the end
    }
    void Brush(quint32 color)
    {
        if (FBrush) {
            DWord(4), Word(0x01F0), Word(0);  // DELETEOBJECT 0
            ++FRecords;
        }
        FBrush = true;
        DWord(7), Word(0x02FC), Word(0), DWord(color), Word(0);  // CREATEBRUSHINDIRECT
        DWord(4), Word(0x012D), Word(0);                         // SELECTOBJECT 0
        FRecords += 2;
    }
    void Rect(int l, int t, int r, int b)
    {
        DWord(7), Word(0x041B), Word(b), Word(r), Word(t), Word(l);  // RECTANGLE
        ++FRecords;
    }
    QByteArray Finish()
    {
        DWord(3), Word(0x0000);  // EOF
        Put32(22 + 6, quint32((FBytes.size() - 22) / 2));
        return FBytes;
    }

private:
    int FRecords = 0;
    bool FBrush = false;
};
