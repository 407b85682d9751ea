/*
 * Checks the graphic field, which shows a Windows metafile: where the picture comes from, how it
 * is drawn and how it is kept. An embedded picture travels as a tail item apart from the field's
 * record; a linked one is loaded again from its file. The tests build small metafiles as bytes and
 * write the files they need into a temporary folder, which the fixture makes the graphics folder.
 * The undo test works on the document's field list, while other tests make a field of their own
 * and paint it, save it or load it directly.
 */
#include "model/DrawRoutines.h"
#include "model/FeldFlaeche.h"
#include "model/FeldGrafik.h"
#include "model/tests/FeldRecord.h"
#include "model/tests/RenderSurface.h"
#include "model/tests/TestPictures.h"
#include "platform/stream/MemoryStream.h"
#include "tests/common/EditingFixture.h"
#include "tests/common/TestMetafiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A placeable Windows metafile of 200 x 100 units filled red.
QByteArray RedWmf()
{
    QByteArray bytes;
    // Writes the low byte first, as the format wants, whatever the byte order of the machine;
    // dword builds on it with the low word first.
    const auto word = [&](quint16 v) { bytes.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto dword = [&](quint32 v) { word(quint16(v & 0xFFFF)), word(quint16(v >> 16)); };
    dword(0x9AC6CDD7), word(0), word(0), word(0), word(200), word(100), word(1440), dword(0), word(0);
    word(1), word(9), word(0x300), dword(0), word(1), dword(7), word(0);
    // A record opens with its length in 16-bit words, the length itself included. This one has 7:
    // two for the length and five after it. A changed record needs its length changed too.
    dword(7), word(0x02FC), word(0), dword(0x000000FF), word(0);
    dword(4), word(0x012D), word(0);
    dword(7), word(0x041B), word(100), word(200), word(0), word(0);
    dword(3), word(0x0000);
    // The file size is known only now and is patched into the header. It counts 16-bit words
    // without the 22 bytes of the placeable header: 82 bytes in all give (82 - 22) / 2 = 30.
    qToLittleEndian<quint32>(quint32((bytes.size() - 22) / 2), bytes.data() + 28);
    return bytes;
}

// 20 x 10 mm, red.
QByteArray RedEmf()
{
    TTestEmf emf(200, 100);
    // Without a pen the rectangle gets no outline of another colour, so it is red right up to its
    // edge.
    emf.NullPen();
    emf.Brush(0x0000FF);
    emf.Rect(0, 0, 200, 100);
    return emf.Finish();
}

class FeldGrafikTest : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        ASSERT_TRUE(FRoot.isValid());
        DocState().gGrafikPfad = Folder("Grafik");
    }
    QString Folder(const char* name)
    {
        QDir(FRoot.path()).mkpath(QString::fromLatin1(name));
        // The path ends in a slash because callers append the file name directly.
        return FRoot.path() + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral("/");
    }
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // A failed assertion leaves this helper but not the test that called it. Opening for
        // writing empties an existing file, which lets a test replace a picture under the same
        // name.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A graphic field 60 x 60 mm at (1700, 300) on the front side, in the field list.
    static TFeldGrafik* AddGrafik()
    {
        auto feld = std::make_unique<TFeldGrafik>(Front(), 300, 1700, nullptr);
        feld->Width = 600;
        feld->Height = 600;
        feld->RecalcRect();
        // The list takes over ownership; the raw pointer is for the caller to set values with and
        // is good as long as the list keeps this field.
        TFeldGrafik* raw = feld.get();
        Felder().Add(std::move(feld));
        return raw;
    }
    // The cast is unchecked, so the list must hold a graphic field at this index.
    TFeldGrafik* Grafik(int i) { return static_cast<TFeldGrafik*>(Felder().Items(i)); }
    // The page from (1500, 100) to (2500, 1100) with Feld painted, Units page units a pixel.
    static std::unique_ptr<RenderSurface> Painted(TFeldBasis& feld, int units = 10)
    {
        auto surface = std::make_unique<RenderSurface>(1500, 100, 2500, 1100, units);
        feld.Paint(surface->Graphics());
        return surface;
    }
    // Rows of the field with any blue caption pixel.
    static int CaptionRows(RenderSurface& s, int units)
    {
        int rows = 0;
        for (int y = 300; y < 900; y += units) {
            // A band one step high counts once, however many blue pixels it holds. With 2 units a
            // step the field's height of 600 gives 300 bands.
            rows += s.Count(TRect{1700, y, 2300, y + units}, QColor(0, 0, 255), 100) > 0;
        }
        return rows;
    }
    QTemporaryDir FRoot;
};

TEST_F(FeldGrafikTest, UndoSnapshotsCarryEmbeddedMetafilesAndReloadLinkedOnes)
{
    // This empty field stands before the full one on purpose: if restoring took a tail item for
    // it, it would get the picture of the next field.
    AddGrafik()->Eingebettet = true;  // embedded, but empty: no tail item
    TFeldGrafik* eingebettet = AddGrafik();
    eingebettet->Eingebettet = true;
    eingebettet->Metafile.LoadFromBytes(RedEmf());
    const QString file = DocState().gGrafikPfad + QStringLiteral("rot.wmf");
    WriteFile(file, RedWmf());
    TFeldGrafik* verknuepft = AddGrafik();
    verknuepft->Datei = QStringLiteral("rot.wmf");
    verknuepft->LoadMetafile();
    PushUndoStep(QStringLiteral("Änderung Grafik-Feld"));

    // Changed after the snapshot: the embedded picture gone, the linked file replaced.
    eingebettet->Metafile.Clear();
    verknuepft->Metafile.Clear();
    // Blue and of another size, so its bytes cannot be mistaken for those of the red file loaded
    // before the snapshot.
    TTestWmf blau(300, 300);
    blau.Brush(0xFF0000);
    blau.Rect(0, 0, 300, 300);
    const QByteArray neu = blau.Finish();
    WriteFile(file, neu);
    PopUndoStep();

    // Stops here if the count is wrong, since the lines below reach into the list by index. They
    // fetch the fields anew and do not use the pointers from before the undo.
    ASSERT_EQ(Felder().Count(), 3);
    EXPECT_TRUE(Grafik(0)->Metafile.Empty());
    EXPECT_EQ(Grafik(1)->Metafile.Bytes(), RedEmf()) << "from the snapshot's tail";
    EXPECT_FALSE(Grafik(2)->Eingebettet);
    EXPECT_EQ(Grafik(2)->Metafile.Bytes(), neu) << "reloaded from its file";
}

TEST_F(FeldGrafikTest, WithoutAMetafileOnlyTheAreasDefaultBlendIsPainted)
{
    TFeldGrafik grafik(Front(), 300, 1700, nullptr);
    TFeldFlaeche flaeche(Front(), 300, 1700, nullptr);
    for (TFeldBasis* feld : {static_cast<TFeldBasis*>(&grafik), static_cast<TFeldBasis*>(&flaeche)}) {
        feld->Width = 600;
        feld->Height = 600;
        feld->RecalcRect();
    }
    const auto painted = Painted(grafik);
    const auto area = Painted(flaeche);
    EXPECT_TRUE(Near(painted->At(2000, 305), QColor(0, 255, 255), 16));  // aqua at the top
    EXPECT_TRUE(Near(painted->At(2000, 895), QColor(0, 0, 255), 16));    // blue at the bottom
    // Both fields have the same place and size, so they must agree at each of the 12 x 12 grid
    // points.
    for (int y = 310; y < 900; y += 50) {
        for (int x = 1710; x < 2300; x += 50) {
            EXPECT_EQ(painted->At(x, y), area->At(x, y)) << x << ", " << y;
        }
    }

    // With a 20 x 10 mm metafile: 60 x 30 mm in the middle, or all of it stretched.
    grafik.Metafile.LoadFromBytes(RedEmf());
    const auto kept = Painted(grafik);
    EXPECT_EQ(kept->At(2000, 600), QColor(255, 0, 0));
    EXPECT_EQ(kept->At(1710, 460), QColor(255, 0, 0));
    EXPECT_NE(kept->At(2000, 420), QColor(255, 0, 0));
    EXPECT_NE(kept->At(2000, 780), QColor(255, 0, 0));
    grafik.Strecken = true;
    const auto stretched = Painted(grafik);
    EXPECT_EQ(stretched->At(2000, 320), QColor(255, 0, 0));
    EXPECT_EQ(stretched->At(2000, 880), QColor(255, 0, 0));
}

TEST_F(FeldGrafikTest, AFailedLoadIsToldInTheOutline)
{
    DocState().gOutlineMode = true;
    TFeldGrafik feld(Front(), 300, 1700, nullptr);
    feld.Width = 600;
    feld.Height = 600;
    feld.RecalcRect();
    // Set before the first painting, so the two images differ by the load error alone and not by
    // the file name.
    feld.Datei = QStringLiteral("fehlt.wmf");
    const auto plain = Painted(feld, 2);
    const int plainRows = CaptionRows(*plain, 2);
    // Needed for the comparison below: with no caption rows at all, "at least twice as many" would
    // hold for 0 as well.
    EXPECT_GT(plainRows, 0);
    feld.LoadMetafile();
    ASSERT_FALSE(feld.LadeFehler.isEmpty());
    const auto failed = Painted(feld, 2);
    EXPECT_GE(CaptionRows(*failed, 2), 2 * plainRows) << "the name, then file and reason below it";
    EXPECT_TRUE(Near(failed->At(1720, 320), QColor(192, 192, 192), 2));  // the grey box
}

TEST_F(FeldGrafikTest, RecordAndTailItemRoundTrip)
{
    TFeldGrafik feld(Front(), 100, 200, nullptr);
    EXPECT_EQ(feld.FeldTyp, ftGrafik);
    EXPECT_TRUE(feld.Rotatable);
    feld.Metafile.LoadFromBytes(RedWmf());
    feld.Eingebettet = true;
    feld.Strecken = true;
    feld.Datei = QStringLiteral("bild.wmf");
    feld.Ordner = QStringLiteral("/anderswo/");
    feld.InnerMargin = 17;
    const QByteArray record = FeldRecord(feld);
    EXPECT_EQ(record.left(5), QByteArray("\x04\x07\xFF\x00\x00", 5));  // Int 0xFF07

    auto read = ReadFeldRecord<TFeldGrafik>(record);
    EXPECT_TRUE(read->Eingebettet);
    EXPECT_TRUE(read->Strecken);
    EXPECT_EQ(read->Datei, feld.Datei);
    EXPECT_EQ(read->Ordner, feld.Ordner);
    EXPECT_EQ(read->InnerMargin, 17);
    EXPECT_EQ(FeldRecord(*read), record);

    TMemoryStream tail;
    feld.WriteTailItem(tail);
    // These four bytes stand for whatever follows in a real stream; reading the item must leave
    // them untouched.
    tail.WriteBuffer("next", 4);
    tail.SetPosition(0);
    read->ReadTailItem(tail);
    EXPECT_EQ(read->Metafile.Bytes(), RedWmf());
    EXPECT_EQ(tail.Remaining(), 4);  // exactly the item's own length
}

TEST_F(FeldGrafikTest, LinkedFileWithEmptyFolderIsFoundInTheGraphicsFolderAlsoAfterItMoved)
{
    WriteFile(DocState().gGrafikPfad + QStringLiteral("rot.wmf"), RedWmf());
    TFeldGrafik feld(Front(), 0, 0, nullptr);
    feld.Datei = QStringLiteral("rot.wmf");
    TMemoryStream none;
    // The field is linked, so the empty stream is no obstacle: the picture is loaded from its file
    // instead.
    feld.ReadTailItem(none);
    EXPECT_EQ(feld.Metafile.Bytes(), RedWmf());

    const QString moved = Folder("Neu/Grafik");
    ASSERT_TRUE(
        QFile::rename(DocState().gGrafikPfad + QStringLiteral("rot.wmf"), moved + QStringLiteral("rot.wmf")));
    // With no folder of its own the field looks in the graphics folder set at the time of loading,
    // so moving both together keeps the link working.
    DocState().gGrafikPfad = moved;
    feld.Metafile.Clear();
    feld.ReadTailItem(none);
    EXPECT_EQ(feld.Metafile.Bytes(), RedWmf());
    EXPECT_TRUE(feld.LadeFehler.isEmpty());
}

TEST_F(FeldGrafikTest, AFailedLoadIsNamedWithFileAndReason)
{
    WriteFile(DocState().gGrafikPfad + QStringLiteral("kaputt.wmf"), QByteArray("kein Bild"));
    for (const char* name : {"kaputt.wmf", "fehlt.wmf"}) {
        TFeldGrafik feld(Front(), 0, 0, nullptr);
        // Starts with a good picture to show that a failed load clears it and does not leave the
        // old one on display.
        feld.Metafile.LoadFromBytes(RedWmf());
        feld.Datei = QString::fromLatin1(name);
        feld.LoadMetafile();
        EXPECT_TRUE(feld.Metafile.Empty()) << name;
        EXPECT_TRUE(feld.LadeFehler.startsWith(DocState().gGrafikPfad + QString::fromLatin1(name) +
                                               QStringLiteral(": ")))
            << qPrintable(feld.LadeFehler);
    }
}

TEST_F(FeldGrafikTest, FailedSaveMakesTheFieldEmbedded)
{
    TFeldGrafik feld(Front(), 0, 0, nullptr);
    feld.Metafile.LoadFromBytes(RedWmf());
    // This folder does not exist, so saving fails, and the field turns to embedded so that the
    // picture stays with the document.
    feld.Ordner = FRoot.path() + QStringLiteral("/gibt/es/nicht/");
    feld.Datei = QStringLiteral("x.wmf");
    EXPECT_FALSE(feld.SaveMetafile());
    EXPECT_TRUE(feld.Eingebettet);
    feld.Ordner.clear();
    // The failed save switched this on; it is reset to show that a successful save leaves a linked
    // field linked.
    feld.Eingebettet = false;
    EXPECT_TRUE(feld.SaveMetafile());
    EXPECT_FALSE(feld.Eingebettet);
    EXPECT_TRUE(QFile::exists(DocState().gGrafikPfad + QStringLiteral("x.wmf")));
}

TEST_F(FeldGrafikTest, WideMetafileInASquareBoxKeepsItsAspect)
{
    TMetafile metafile;
    metafile.LoadFromBytes(RedWmf());
    // The picture is twice as wide as high. At the full width of 100 it is 50 high, which leaves
    // (100 - 50) / 2 = 25 above and below.
    const TRect target =
        FitAspectRect(TRect{0, 0, 100, 100}, TRect{0, 0, metafile.MMWidth(), metafile.MMHeight()});
    EXPECT_EQ(target.Left, 0);
    EXPECT_EQ(target.Top, 25);
    EXPECT_EQ(target.Right, 100);
    EXPECT_EQ(target.Bottom, 75);
}

}  // namespace
