/*
 * Holds one help file's notes in a sorted list in memory and writes that list back as a whole.
 * LoadAnnotations fixes the file path and lets ReadFile fill the list; finding, adding and
 * deleting then touch only memory until SaveAnnotations is called. The path doubles as the sign
 * that a file is loaded, so ClearAnnotations has to run before another help file can be loaded. A
 * reason recorded by ReadFile stays set until then and makes a save throw.
 */
#include "helpctl/Annotations.h"

#include "helpctl/HelpUserFiles.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

namespace {

const QString kMarker = QStringLiteral("@@ZmkAnno@@");

// Gives both the sort order and the equality used by Find, so topics that differ only in case
// count as the same topic.
int compareTopics(const TAnnotateText* a, const TAnnotateText* b, int)
{
    return CompareText(a->Topic, b->Topic);
}

void finalizeText(TAnnotateText* item)
{
    item->Topic.clear();
    item->Text.clear();
}

}  // namespace

TAnnotations::TAnnotations() : FItems(&compareTopics, nullptr, &finalizeText, true) {}

void TAnnotations::LoadAnnotations(const QString& helpFile)
{
    if (!FAnnotationFile.isEmpty()) {
        return;
    }
    FItems.Clear();
    FKeptReason.clear();
    FAnnotationFile = HelpUserFile(helpFile, QStringLiteral(".dat"));
    // A missing file is the normal start: no reason is recorded, and the first save creates the
    // file.
    if (QFileInfo::exists(FAnnotationFile)) {
        ReadFile();
    }
}

void TAnnotations::ReadFile()
{
    QFile file(FAnnotationFile);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that exists but cannot be opened is kept too. Without a reason here, the next
        // save would replace notes that were never read.
        FKeptReason = Format(QString::fromUtf8(StreamMessages::FOpenError), {FAnnotationFile});
        return;
    }
    TMemoryStream stream(file.readAll());
    TReader reader(stream);
    // Notes gather here and reach FItems only after the last one was read, so a file damaged
    // halfway yields no notes instead of a part of them.
    std::vector<std::unique_ptr<TAnnotateText>> read;
    try {
        if (reader.ReadString() != kMarker) {
            FKeptReason = QStringLiteral("Die Datei enthält keine Anmerkungen.");
            return;
        }
        const int version = reader.ReadInteger();
        if (version != kVersion) {
            FKeptReason =
                version > kVersion
                    ? QStringLiteral("Die Datei stammt von einer neueren Version (%1).").arg(version)
                    : QStringLiteral("Die Datei hat die unbekannte Version %1.").arg(version);
            return;
        }
        const int count = reader.ReadInteger();
        // A negative count would skip the loop and pass for an empty list, which a later save
        // would then write over the file.
        if (count < 0) {
            throw EReadError(QString::fromUtf8(StreamMessages::ReadError));
        }
        // Each note is read before the next is asked for: a count beyond the
        // file's end stops at the end instead of making room for it.
        for (int i = 0; i < count; ++i) {
            auto item = std::make_unique<TAnnotateText>();
            item->Topic = reader.ReadString();
            item->Text = reader.ReadString();
            read.push_back(std::move(item));
        }
    } catch (const EStreamError& error) {
        FKeptReason = QStringLiteral("Die Datei ist beschädigt (%1).").arg(error.Message());
        return;
    }
    // Sorting is off during the bulk add and on again afterwards, so the order need not be kept up
    // after each note.
    FItems.SetSorted(false);
    for (std::unique_ptr<TAnnotateText>& item : read) {
        FItems.Add(std::move(item));
    }
    FItems.SetSorted(true);
}

void TAnnotations::SaveAnnotations()
{
    if (FAnnotationFile.isEmpty()) {
        return;
    }
    if (!FKeptReason.isEmpty()) {
        throw EAnnotationFileKept(FKeptReason);
    }
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteString(kMarker);
    writer.WriteInteger(kVersion);
    // ReadFile expects exactly this order: marker, version, count, then topic and text of each
    // note. The count comes first because nothing marks the end of the list.
    writer.WriteInteger(FItems.Count());
    for (const TAnnotateText* item : FItems) {
        writer.WriteString(item->Topic);
        writer.WriteString(item->Text);
    }
    // QSaveFile does not create missing folders, so the path must exist before the open.
    QDir().mkpath(QFileInfo(FAnnotationFile).absolutePath());
    // Written beside the file and renamed over it only when complete.
    QSaveFile file(FAnnotationFile);
    if (!file.open(QIODevice::WriteOnly)) {
        throw EFCreateError(Format(QString::fromUtf8(StreamMessages::FCreateError), {FAnnotationFile}) +
                            QStringLiteral(" (") + file.errorString() + QLatin1Char(')'));
    }
    // Throwing before the commit leaves the old file in place, since QSaveFile drops its temporary
    // file when it is destroyed.
    if (file.write(stream.Bytes()) != stream.Bytes().size()) {
        throw EWriteError(QString::fromUtf8(StreamMessages::WriteError) + QStringLiteral(" (") +
                          file.errorString() + QLatin1Char(')'));
    }
    if (!file.commit()) {
        throw EFCreateError(Format(QString::fromUtf8(StreamMessages::FCreateError), {FAnnotationFile}) +
                            QStringLiteral(" (") + file.errorString() + QLatin1Char(')'));
    }
}

TAnnotateText* TAnnotations::FindAnnotation(const QString& topic) const
{
    // The probe needs only a topic, as the comparison looks at nothing else. The note found still
    // belongs to the list.
    TAnnotateText probe{topic, QString()};
    return FItems.Find(&probe);
}

TAnnotateText* TAnnotations::AddAnnotation(const QString& topic)
{
    auto item = std::make_unique<TAnnotateText>(TAnnotateText{topic, QString()});
    // The pointer is taken before the move, which leaves item null.
    TAnnotateText* record = item.get();
    FItems.Add(std::move(item));
    return record;
}

// Null is accepted. Only the caller's own pointer is reset; other copies of it must not be used
// afterwards.
void TAnnotations::DeleteAnnotation(TAnnotateText*& record)
{
    if (record) {
        FItems.Remove(record);
        record = nullptr;
    }
}

void TAnnotations::ClearAnnotations()
{
    FAnnotationFile.clear();
    FKeptReason.clear();
    FItems.Clear();
}
