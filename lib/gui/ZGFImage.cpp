/*
 * Reads and writes a picture as a scrambled, zlib-compressed bitmap behind a short plain header.
 * Loading takes the rest of the stream into one buffer, cuts it up with a bounds-checked reader,
 * unscrambles the info block and then the compressed picture, and swaps the decoded bitmap in at
 * the end. Saving compresses first, because the info block and the seed need the compressed size.
 * Both directions run one scrambler over the info block and then the picture, so that order must
 * stay the same on both sides.
 */
#include "lib/gui/ZGFImage.h"

#include "lib/gui/MemoryZipStream.h"
#include "lib/gui/ZGFScrambler.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Format.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/StreamErrors.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace {

// The notice a new picture carries.
const char* const DefaultInfoText = "ZGF-Bild des Cover-Designers ZKX3";
// Room for the text in an info block whose length is 16 bits.
constexpr qint64 MaxInfoTextLength = 0xFFFF - 8;

[[noreturn]] void RaiseDamaged()
{
    throw EStreamError(QStringLiteral("Die ZGF-Datei ist unvollständig oder beschädigt!"));
}

// Reads whole values and checks every length against what is left.
class TZGFReader {
public:
    TZGFReader(const char* data, qint64 size) : FData(data), FSize(size) {}

    const char* Take(qint64 count)
    {
        // Comparing with what is left, instead of adding count to the position, keeps the check
        // free of overflow.
        if (count < 0 || count > FSize - FPosition) {
            RaiseDamaged();
        }
        const char* p = FData + FPosition;
        FPosition += count;
        return p;
    }
    quint32 Number(int bytes)
    {
        const auto* p = reinterpret_cast<const quint8*>(Take(bytes));
        quint32 value = 0;
        // Goes from the last byte down, so the first ends up lowest: the bytes 34 12 give 0x1234.
        for (int i = bytes - 1; i >= 0; --i) {
            value = (value << 8) | p[i];
        }
        return value;
    }
    qint64 Position() const { return FPosition; }

private:
    // Not owned: the buffer must outlive the reader, and the pointers from Take point into it.
    const char* FData;
    qint64 FSize;
    qint64 FPosition = 0;
};

// Counterpart of Number. Bits above the given width are dropped, so the caller must keep value
// within it.
void PutNumber(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.append(static_cast<char>(value >> (8 * i)));
    }
}

}  // namespace

TZGFImage::TZGFImage() : FInfoText(QString::fromUtf8(DefaultInfoText)) {}

void TZGFImage::LoadFromStream(TStream& stream)
{
    quint8 version = 0;
    if (stream.Read(&version, 1) != 1) {
        RaiseDamaged();
    }
    if (version > 2) {
        throw EStreamError(Format(QStringLiteral("Eine ZGF-Datei der Version %d kann nicht gelesen werden!"),
                                  {int(version)}));
    }
    // The rest of the file, read once; every length is checked against it.
    const qint64 start = stream.Position();
    const QByteArray rest = ReadRest(stream);
    TZGFReader file(rest.constData(), rest.size());
    const quint32 seed = file.Number(4);
    file.Number(2);
    file.Take(file.Number(2));
    const quint32 infoLength = file.Number(2);
    // A copy, since unscrambling works in place and the file buffer is const.
    QByteArray info(file.Take(infoLength), static_cast<qsizetype>(infoLength));

    TZGFScrambler scrambler(version);
    scrambler.Seed(seed);
    scrambler.ScrambleBuffer(info.data(), info.size());
    // Bounded by the info block, so a text length that runs past the block is refused even when
    // the file goes on.
    TZGFReader block(info.constData(), info.size());
    const quint32 textLength = block.Number(2);
    const QString text = AnsiToUnicode(block.Take(textLength), textLength);
    block.Take(block.Number(2));
    const quint32 compressedSize = block.Number(4);

    TMemoryZipStream zip;
    // Taken before SetSize, so a size larger than the file is refused before that much memory is
    // requested.
    const char* compressed = file.Take(compressedSize);
    zip.SetSize(compressedSize);
    if (compressedSize > 0) {
        std::memcpy(zip.Memory(), compressed, compressedSize);
    }
    zip.SetCompressedSize(compressedSize);
    scrambler.ScrambleBuffer(zip.Memory(), compressedSize);
    zip.SetCompressed(true);
    zip.Decompress();
    zip.SetPosition(0);
    TBitmap picture;
    picture.LoadFromStream(zip);

    // ReadRest went past the picture; the stream goes back to the first byte behind it.
    stream.SetPosition(start + file.Position());
    // Until here only locals and the stream have changed, so an exception above leaves picture,
    // text and version alone.
    SwapImage(picture);
    Changed();
    FInfoText = text;
    FVersion = version;
}

void TZGFImage::SaveToStream(TStream& stream)
{
    const QByteArray text = UnicodeToAnsi(FInfoText);
    // The lengths around the text take 2 + 2 + 4 = 8 bytes, so 65527 characters just fill the
    // 16-bit block length.
    if (text.size() > MaxInfoTextLength) {
        throw EStreamError(
            Format(QStringLiteral("Der Info-Text einer ZGF-Datei darf höchstens %d Zeichen lang sein!"),
                   {int(MaxInfoTextLength)}));
    }
    TMemoryZipStream zip;
    // The qualified call writes the plain bitmap; an unqualified one would enter this method
    // again.
    TBitmap::SaveToStream(zip);
    zip.Compress();
    const auto compressedSize = static_cast<quint32>(zip.Size());

    QByteArray info;
    PutNumber(info, static_cast<quint32>(text.size()), 2);
    info.append(text);
    PutNumber(info, 0, 2);
    PutNumber(info, compressedSize, 4);
    // A text of 33 characters makes a block of 41 bytes; with 1000 compressed bytes the seed is
    // 1041.
    const quint32 seed = static_cast<quint32>(info.size()) + compressedSize;

    TZGFScrambler scrambler(FVersion);
    scrambler.Seed(seed);
    scrambler.ScrambleBuffer(info.data(), info.size());
    // These 11 bytes stay unscrambled, because loading needs the seed and the block length first.
    QByteArray head;
    head.append(static_cast<char>(FVersion));
    PutNumber(head, seed, 4);
    PutNumber(head, 0, 2);
    PutNumber(head, 0, 2);
    PutNumber(head, static_cast<quint32>(info.size()), 2);
    stream.WriteBuffer(head.constData(), head.size());
    stream.WriteBuffer(info.constData(), info.size());
    scrambler.ScrambleBuffer(zip.Memory(), compressedSize);
    stream.WriteBuffer(zip.Memory(), compressedSize);
}

void TZGFImage::Assign(const TGraphic& source)
{
    TBitmap::Assign(source);
    // A source of another class has no text or version to give, so this picture keeps its own.
    if (const auto* zgf = dynamic_cast<const TZGFImage*>(&source)) {
        FInfoText = zgf->FInfoText;
        FVersion = zgf->FVersion;
    }
}

std::unique_ptr<TGraphic> TZGFImage::Clone() const
{
    auto copy = std::make_unique<TZGFImage>();
    copy->Assign(*this);
    return copy;
}
