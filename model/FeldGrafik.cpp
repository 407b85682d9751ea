/*
 * Draws a metafile inside an area field and keeps it together with its settings. The field's
 * record holds only the settings; the picture arrives afterwards, through ReadTailItem or
 * ReadMemberBlob, either as embedded bytes or from the linked file. Both therefore need
 * Eingebettet, which Read must have set before. A picture that can't be loaded leaves Metafile
 * empty and its reason in LadeFehler, which Paint shows in outline mode.
 */
#include "model/FeldGrafik.h"

#include "model/Blob.h"
#include "model/DocumentState.h"
#include "model/DrawRoutines.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"
#include "platform/stream/Writer.h"

namespace {

// Takes d from every edge, so width and height each lose 2 * d.
TRect ShrunkBy(const TRect& r, int d)
{
    return TRect{r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

}  // namespace

TFeldGrafik::TFeldGrafik(TLayoutBereich* bereich, int y, int x, TPageView* preview)
    : TFeldFlaeche(bereich, y, x, preview)
{
    FeldTyp = ftGrafik;
    Rotatable = true;
}

void TFeldGrafik::GetName(QString& name) const
{
    name = QStringLiteral("Grafik-Feld");
}

void TFeldGrafik::Read(TReader& reader)
{
    // Write puts the kind's tag in front of these values; it has to be consumed before Read is
    // called. From here on the order must match Write value for value.
    TFeldBasis::Read(reader);
    ReadFlaeche(reader);
    Eingebettet = reader.ReadBoolean();
    Strecken = reader.ReadBoolean();
    Datei = reader.ReadString();
    Ordner = reader.ReadString();
    InnerMargin = reader.ReadInteger();
}

void TFeldGrafik::Write(TWriter& writer) const
{
    writer.WriteInteger(FeldTag(ftGrafik));
    WriteBase(writer);
    WriteFlaeche(writer);
    writer.WriteBoolean(Eingebettet);
    writer.WriteBoolean(Strecken);
    writer.WriteString(Datei);
    writer.WriteString(Ordner);
    writer.WriteInteger(InnerMargin);
}

void TFeldGrafik::Paint(TGPGraphics& graphics)
{
    if (DocState().gOutlineMode && !LadeFehler.isEmpty()) {
        // The outline tells why the graphic is missing.
        const GraphicsState state = BeginPaint(graphics);
        TFeldBasis::Paint(graphics);
        QString name;
        GetName(name);
        PaintOutlineCaption(graphics, name + QStringLiteral("\n") + LadeFehler);
        graphics.Restore(state);
        return;
    }
    TFeldFlaeche::Paint(graphics);
    // Without a picture, or in outline mode, the area's own painting is all that is shown.
    if (DocState().gOutlineMode || Metafile.Empty()) {
        return;
    }
    const GraphicsState state = BeginPaint(graphics);
    // The border counts only when one is drawn, the margin in both cases. With PaintRect 0, 0,
    // 1000, 600, a border of 10 and a margin of 20 the picture gets 30, 30, 970, 570.
    TRect inner = RahmenArt != fkKeine ? ShrunkBy(PaintRect, RahmenBreite) : PaintRect;
    inner = ShrunkBy(inner, InnerMargin);
    if (Drehung != 0) {
        // Drehung counts tenths of a degree, so 900 rotates by -90 degrees.
        graphics.RotateTransform(-Drehung / 10.0f);
    }
    const TRect target =
        Strecken ? inner : FitAspectRect(inner, TRect{0, 0, Metafile.MMWidth(), Metafile.MMHeight()});
    Metafile.Play(graphics, RectToGPRectF(target));
    graphics.Restore(state);
}

void TFeldGrafik::Assign(const TFeldBasis& source)
{
    TFeldFlaeche::Assign(source);
    // A source of another kind passes on only what TFeldFlaeche::Assign takes over.
    if (const auto* grafik = dynamic_cast<const TFeldGrafik*>(&source)) {
        Metafile.Assign(grafik->Metafile);
        Ordner = grafik->Ordner;
        Datei = grafik->Datei;
        Eingebettet = grafik->Eingebettet;
        Strecken = grafik->Strecken;
        InnerMargin = grafik->InnerMargin;
        LadeFehler = grafik->LadeFehler;
    }
}

QString TFeldGrafik::MetafilePath() const
{
    // The parts are joined as they are, so the folder must already end with its separator.
    return (Ordner.isEmpty() ? DocState().gGrafikPfad : Ordner) + Datei;
}

void TFeldGrafik::LoadMetafile()
{
    const QString path = MetafilePath();
    TMetafile loaded;
    try {
        loaded.LoadFromFile(path);
        // Reached only after a complete load, so a half-read file never gets into the field.
        Metafile = loaded;
        LadeFehler.clear();
    } catch (const Exception& e) {
        Metafile.Clear();
        const QString prefix = path + QStringLiteral(": ");
        // The path is put in front only when the message doesn't start with it already; otherwise
        // the file would be named twice.
        LadeFehler = e.Message().startsWith(prefix) ? e.Message() : prefix + e.Message();
        qWarning("%s", qUtf8Printable(LadeFehler));
    }
}

bool TFeldGrafik::SaveMetafile()
{
    try {
        Metafile.SaveToFile(MetafilePath());
        return true;
    } catch (const Exception& e) {
        qWarning("%s", qUtf8Printable(e.Message()));
        // The picture now exists only in memory, so the next write of the layout has to carry its
        // bytes.
        Eingebettet = true;
        return false;
    }
}

void TFeldGrafik::TakeEmbedded(const QByteArray& bytes)
{
    try {
        Metafile.LoadFromBytes(bytes);
        LadeFehler.clear();
    } catch (const EInvalidGraphic& e) {
        Metafile.Clear();
        LadeFehler = e.Message();
        qWarning("%s", qUtf8Printable(LadeFehler));
    }
}

void TFeldGrafik::WriteTailItem(TStream& stream) const
{
    if (Eingebettet) {
        WriteEmbeddedMetafile(stream, Metafile.Bytes());
    }
}

void TFeldGrafik::ReadTailItem(TStream& stream)
{
    // A linked field has nothing in the tail, so this must branch on the same flag as
    // WriteTailItem or the items after it would be read from the wrong place.
    if (Eingebettet) {
        TakeEmbedded(ReadEmbeddedMetafile(stream));
    } else {
        LoadMetafile();
    }
}

void TFeldGrafik::WriteMemberBlob(TWriter& writer) const
{
    if (Eingebettet) {
        WriteBlob(writer, [this](TStream& stream) { Metafile.SaveToStream(stream); });
    }
}

void TFeldGrafik::ReadMemberBlob(TReader& reader)
{
    if (!Eingebettet) {
        LoadMetafile();
        return;
    }
    ReadBlob(reader, [this](TStream& stream) {
        // No length is stored by this class: whatever the blob's stream still holds is the
        // picture.
        QByteArray bytes(static_cast<qsizetype>(stream.Remaining()), '\0');
        stream.ReadBuffer(bytes.data(), bytes.size());
        TakeEmbedded(bytes);
    });
}
