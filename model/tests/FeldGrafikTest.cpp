#include "model/DrawRoutines.h"
#include "model/FeldGrafik.h"
#include "model/tests/FeldRecord.h"
#include "model/tests/ModelFixture.h"
#include "platform/stream/MemoryStream.h"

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
    const auto word = [&](quint16 v) { bytes.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto dword = [&](quint32 v) { word(quint16(v & 0xFFFF)), word(quint16(v >> 16)); };
    dword(0x9AC6CDD7), word(0), word(0), word(0), word(200), word(100), word(1440), dword(0), word(0);
    word(1), word(9), word(0x300), dword(0), word(1), dword(7), word(0);
    dword(7), word(0x02FC), word(0), dword(0x000000FF), word(0);
    dword(4), word(0x012D), word(0);
    dword(7), word(0x041B), word(100), word(200), word(0), word(0);
    dword(3), word(0x0000);
    qToLittleEndian<quint32>(quint32((bytes.size() - 22) / 2), bytes.data() + 28);
    return bytes;
}

class FeldGrafikTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(FRoot.isValid());
        DocState().gGrafikPfad = Folder("Grafik");
    }
    QString Folder(const char* name)
    {
        QDir(FRoot.path()).mkpath(QString::fromLatin1(name));
        return FRoot.path() + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral("/");
    }
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir FRoot;
};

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
    feld.ReadTailItem(none);
    EXPECT_EQ(feld.Metafile.Bytes(), RedWmf());

    const QString moved = Folder("Neu/Grafik");
    ASSERT_TRUE(
        QFile::rename(DocState().gGrafikPfad + QStringLiteral("rot.wmf"), moved + QStringLiteral("rot.wmf")));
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
    feld.Ordner = FRoot.path() + QStringLiteral("/gibt/es/nicht/");
    feld.Datei = QStringLiteral("x.wmf");
    EXPECT_FALSE(feld.SaveMetafile());
    EXPECT_TRUE(feld.Eingebettet);
    feld.Ordner.clear();
    feld.Eingebettet = false;
    EXPECT_TRUE(feld.SaveMetafile());
    EXPECT_FALSE(feld.Eingebettet);
    EXPECT_TRUE(QFile::exists(DocState().gGrafikPfad + QStringLiteral("x.wmf")));
}

TEST_F(FeldGrafikTest, WideMetafileInASquareBoxKeepsItsAspect)
{
    TMetafile metafile;
    metafile.LoadFromBytes(RedWmf());
    const TRect target =
        FitAspectRect(TRect{0, 0, 100, 100}, TRect{0, 0, metafile.MMWidth(), metafile.MMHeight()});
    EXPECT_EQ(target.Left, 0);
    EXPECT_EQ(target.Top, 25);
    EXPECT_EQ(target.Right, 100);
    EXPECT_EQ(target.Bottom, 75);
}

}  // namespace
