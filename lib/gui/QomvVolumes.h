#pragma once

// Where the archive component reads and writes its archive and volume files.
// A volume is a file in a folder the user chooses (a removable disk); it is
// full when its stream takes fewer bytes than it is given. The component
// uses the file system (TQomvDiskVolumes) unless it is given another
// implementation.

#include "platform/stream/Stream.h"

#include <QString>

#include <memory>

class TQomvVolumes {
public:
    TQomvVolumes() = default;
    TQomvVolumes(const TQomvVolumes&) = delete;
    TQomvVolumes& operator=(const TQomvVolumes&) = delete;
    virtual ~TQomvVolumes() = default;

    virtual bool Exists(const QString& fileName) = 0;
    // An existing file for reading, or for reading and writing; nullptr when
    // it cannot be opened.
    virtual std::unique_ptr<TStream> Open(const QString& fileName, bool forWriting) = 0;
    // A new or emptied file for reading and writing; nullptr when it cannot
    // be created.
    virtual std::unique_ptr<TStream> Create(const QString& fileName) = 0;
    // False when the file could not be deleted.
    virtual bool Remove(const QString& fileName) = 0;
};

class TQomvDiskVolumes : public TQomvVolumes {
public:
    bool Exists(const QString& fileName) override;
    std::unique_ptr<TStream> Open(const QString& fileName, bool forWriting) override;
    std::unique_ptr<TStream> Create(const QString& fileName) override;
    bool Remove(const QString& fileName) override;
};
