#pragma once

// TFeldGrafik: the graphic field (kind 8, stream tag 0xFF07): an enhanced
// or Windows metafile inside an area field's border and fill. The metafile
// is linked (folder and file name, loaded whenever a layout is read) or
// embedded (its bytes travel in the layout's tail, or in the blob of a
// group member).

#include "model/FeldFlaeche.h"
#include "model/LayoutTail.h"
#include "platform/metafile/Metafile.h"

class TFeldGrafik : public TFeldFlaeche, public TEmbeddedData {
public:
    TFeldGrafik(TLayoutBereich* bereich, int y, int x, TPageView* preview);

    TMetafile Metafile;
    bool Eingebettet = false;  // stored in the layout file (else linked)
    bool Strecken = false;     // fills the inner rectangle (else keeps its aspect ratio)
    QString Ordner;            // folder of the linked file; empty: the standard graphics folder
    QString Datei;             // file name of the linked file
    // Why the last load failed ("<file>: <reason>"), empty after a good one.
    QString LadeFehler;

    void GetName(QString& name) const override;
    void Read(TReader& reader) override;
    void Write(TWriter& writer) const override;
    void Paint(TGPGraphics& graphics) override;
    void Assign(const TFeldBasis& source) override;

    // Ordner (or the graphics folder) + Datei.
    QString MetafilePath() const;
    // Loads the linked file; a failure leaves the metafile empty and names
    // file and reason in LadeFehler.
    void LoadMetafile();
    // Writes the metafile to the linked file; a failure makes the field
    // embedded. True when the file was written.
    bool SaveMetafile();

    void WriteTailItem(TStream& stream) const override;
    void ReadTailItem(TStream& stream) override;
    void WriteMemberBlob(TWriter& writer) const override;
    void ReadMemberBlob(TReader& reader) override;

private:
    // Embedded bytes into the metafile; damaged ones leave it empty.
    void TakeEmbedded(const QByteArray& bytes);
};
