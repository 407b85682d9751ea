/*
 * Turns the current medium into a file and back. A signature and a version lead the stream, then
 * come the medium's texts, the recording count and the recordings; both directions walk the same
 * field lists, so their order cannot differ. Loading fills a separate medium and hands it to the
 * shared context at the end, while saving goes through a temporary file and a rename. Reading,
 * writing and deleting each check the name before they build a path in gKassPfad from it.
 */
#include "media/KassFile.h"

#include "media/MediaContext.h"
#include "platform/rtl/Format.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

const QString Magic = QStringLiteral("@@ZKX-KXD@@");
constexpr int Version = 1;

// The recording's values in the file's order, for reading and writing alike.
template <class Value, class Flag, class Number>
void visitAufnInfo(Value&& value, Flag&& flag, Number&& number, auto& A)
{
    // The order here is the file layout, since nothing in the stream names a field. Any change to
    // it needs a new Version, or existing files would be read into the wrong fields. Fields not
    // visited, such as BildInfo, Datum or Kommentar, are not stored.
    for (auto* text : {&A.Titel, &A.Kategorie, &A.Klasse, &A.Zusatz, &A.Laenge, &A.Zeitindex}) {
        value(*text);
    }
    for (auto* set :
         {&A.LongPlay, &A.Werbung, &A.SW, &A.TeilwSW, &A.Breitbild, &A.Stereo, &A.Surround, &A.Zweikanal}) {
        flag(*set);
    }
    for (auto* text : {&A.Genre, &A.Land, &A.Jahr, &A.Fassung, &A.FilmLaenge}) {
        value(*text);
    }
    number(A.Wertung);
    for (auto* text : {&A.Regie, &A.Musik, &A.Darsteller, &A.Moderation, &A.PersLabel[1], &A.PersText[1],
                       &A.PersLabel[2], &A.PersText[2], &A.Inhalt}) {
        value(*text);
    }
}

// The medium texts in the file's order.
template <class Medium>
auto mediumTexts(Medium& M)
{
    return std::array{&M.gKassPraefix, &M.gKassTrenner,   &M.gKassZiffern, &M.gKassTitel,
                      &M.gKassLaenge,  &M.gKassVideonorm, &M.gKassStandort};
}

// A file-name part must stay inside the folder and be valid on every system
// the files travel to.
bool validNamePart(const QString& part)
{
    return std::none_of(part.begin(), part.end(), [](QChar ch) {
        return ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch.unicode() < 0x20 ||
               ch.unicode() == 0x7F;
    });
}

// Reads a whole medium into Next; false when the file is of another kind or version.
bool readKassStream(TReader& reader, TAktMedium& next)
{
    if (reader.ReadString() != Magic || reader.ReadInteger() != Version) {
        return false;
    }
    for (QString* text : mediumTexts(next)) {
        *text = reader.ReadString();
    }
    const int count = reader.ReadInteger();
    // The count comes from the file and bounds the index into gAufnInfos, which holds 16 entries;
    // 17 or -1 is refused before any recording is read.
    if (count < 0 || count > MaxAufnCount) {
        return false;
    }
    next.gAufnCount = count;
    for (int i = 0; i < MaxAufnCount; ++i) {
        if (i < count) {
            ReadAufnInfo(reader, next.gAufnInfos[i]);
        } else {
            // The target starts as a copy of the current medium, so slots beyond the count still
            // hold its recordings until they are cleared.
            ClearAufnInfo(next.gAufnInfos[i]);
        }
    }
    return true;
}

// The whole medium into a new file FileName.
void writeKassStream(const QString& fileName, const TAktMedium& medium)
{
    // Keeps the count within what the reader accepts: 20 is written as 16 and -1 as 0.
    const int count = std::clamp(medium.gAufnCount, 0, MaxAufnCount);
    TFileStream stream(fileName, fmCreate);
    TWriter writer(stream);
    writer.WriteString(Magic);
    writer.WriteInteger(Version);
    for (const QString* text : mediumTexts(medium)) {
        writer.WriteString(*text);
    }
    writer.WriteInteger(count);
    for (int i = 0; i < count; ++i) {
        WriteAufnInfo(writer, medium.gAufnInfos[i]);
    }
    stream.Flush();
}

}  // namespace

QString KassFileName()
{
    const TAktMedium& medium = MediaContext().Medium;
    return KassFileName(medium.gKassPraefix, medium.gKassZiffern);
}

QString KassFileName(const QString& Praefix, const QString& Ziffern)
{
    return QStringLiteral("K_") + Praefix + Ziffern + QStringLiteral(".kxd");
}

bool ValidKassNummer(const QString& Praefix, const QString& Ziffern)
{
    // The joined text is tested because two dots can meet at the seam: "A." and ".1" each hold a
    // single dot but form "A..1".
    return validNamePart(Praefix) && validNamePart(Ziffern) &&
           !(Praefix + Ziffern).contains(QStringLiteral(".."));
}

bool ValidKassFileName(const QString& FileName)
{
    return !FileName.isEmpty() && validNamePart(FileName) && !FileName.contains(QStringLiteral(".."));
}

void ReadAufnInfo(TReader& Reader, TAufnInfo& A)
{
    // Resets the fields the file does not carry, so nothing of an earlier recording survives in
    // them.
    ClearAufnInfo(A);
    visitAufnInfo([&](QString& text) { text = Reader.ReadString(); },
                  [&](bool& set) { set = Reader.ReadBoolean(); },
                  [&](int& number) { number = Reader.ReadInteger(); }, A);
}

void WriteAufnInfo(TWriter& Writer, const TAufnInfo& A)
{
    visitAufnInfo([&](const QString& text) { Writer.WriteString(text); },
                  [&](bool set) { Writer.WriteBoolean(set); },
                  [&](int number) { Writer.WriteInteger(number); }, A);
}

bool ReadKassFile(const QString& FileName)
{
    TMediaContext& context = MediaContext();
    // Read into a copy and take it over only when the whole file was read.
    if (!ValidKassFileName(FileName)) {
        return false;
    }
    // Starting from the current medium keeps what the file has no value for, such as gZFLKass,
    // gZMDKass and gNurNummern.
    TAktMedium next = context.Medium;
    try {
        TFileStream stream(context.Shell.gKassPfad + FileName, fmOpenRead | fmShareExclusive);
        TReader reader(stream);
        if (!readKassStream(reader, next)) {
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    next.gDatenQuelle = dqKassFile;
    context.Medium = std::move(next);
    return true;
}

void WriteKassFile()
{
    TMediaContext& context = MediaContext();
    const TAktMedium& medium = context.Medium;
    if (!ValidKassNummer(medium.gKassPraefix, medium.gKassZiffern)) {
        throw EKassFileError(Format(
            QStringLiteral("Die Medien-Nummer \"%s%s\" ergibt keinen gültigen Dateinamen: Präfix und Ziffern "
                           "dürfen weder \"/\" noch \"\\\" noch \"..\" noch Steuerzeichen enthalten."),
            {medium.gKassPraefix, medium.gKassZiffern}));
    }
    // Written to ".~kxd" beside it first; only a complete file takes the
    // place of the old one, in one rename.
    const QString target = context.Shell.gKassPfad + KassFileName();
    // Cuts the four characters of ".kxd", so "K_A0012.kxd" becomes "K_A0012.~kxd" in the same
    // folder, where a rename need not copy data.
    const QString temporary = target.chopped(4) + QStringLiteral(".~kxd");
    try {
        writeKassStream(temporary, medium);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    // The stream was closed when writeKassStream returned. QFile::rename would refuse an existing
    // target, whereas POSIX rename replaces it in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        throw EKassFileError(Format(QStringLiteral("Die Datei \"%s\" kann nicht in \"%s\" umbenannt werden."),
                                    {temporary, target}));
    }
}

bool DeleteKassFile()
{
    const TShellVariablen& shell = MediaContext().Shell;
    // An empty gDatKassNr stops here, so the path is never the bare folder.
    if (!ValidKassFileName(shell.gDatKassNr)) {
        return false;
    }
    return QFile::remove(shell.gKassPfad + shell.gDatKassNr);
}
