#pragma once

// The reader's notes on the topics of one help file, kept in the user's
// annotation file (HelpUserFile(help file, ".dat")): a value stream of the
// marker "@@ZmkAnno@@", the format version 1, the number of notes and each
// note's topic and text, sorted by topic without regard to case.
//
// The file is replaced through a temporary file and a rename, so a failed
// save leaves the old file whole. A file that is not ours (another marker),
// of a newer version or damaged is kept as it is: its notes are not read and
// a save refuses to overwrite it.

#include "lib/gui/SortList.h"
#include "platform/stream/StreamErrors.h"

#include <QString>

struct TAnnotateText {
    QString Topic;  // as the top panel names it
    QString Text;
};

// A save that would overwrite an annotation file that is kept as it is.
ZKX_DECLARE_EXCEPTION(EAnnotationFileKept, EStreamError);

class TAnnotations {
public:
    static constexpr int kVersion = 1;

    TAnnotations();

    // Reads the annotation file of HelpFile; does nothing once a file is set.
    void LoadAnnotations(const QString& helpFile);
    // Writes the whole list (nothing before the first load). EAnnotationFileKept
    // for a kept file; EFCreateError or EWriteError when it cannot be written.
    void SaveAnnotations();
    TAnnotateText* FindAnnotation(const QString& topic) const;
    // A new note of Topic with an empty text, at its sorted place.
    TAnnotateText* AddAnnotation(const QString& topic);
    // Frees the note and sets Record to null.
    void DeleteAnnotation(TAnnotateText*& record);
    // Forgets the file and the notes: the next load reads the file again.
    void ClearAnnotations();

    const QString& AnnotationFile() const { return FAnnotationFile; }
    // Why the file is kept as it is; empty when a save may replace it.
    const QString& KeptReason() const { return FKeptReason; }
    const TSortList<TAnnotateText>& Items() const { return FItems; }

private:
    void ReadFile();

    TSortList<TAnnotateText> FItems;
    QString FAnnotationFile;
    QString FKeptReason;
};
