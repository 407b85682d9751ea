#pragma once

// A home of its own for a benchmark program that writes a database: HOME, the
// XDG folders and the registry go into a temporary folder that lasts as long
// as the program, and the data root is set below it. Call it from a
// TBenchStage's Before, once the application exists.

#include "lib/gui/DataFolders.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

// The folder of the home.
inline QString UseOwnHome()
{
    static QTemporaryDir folder;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        setenv(name, QFile::encodeName(folder.path()).constData(), 1);
    }
    setenv("ZKX_REGISTRY_DIR", QFile::encodeName(folder.path() + "/Registry").constData(), 1);
    SetDataRoot();
    return folder.path();
}

// The number in environment variable Name; Fallback when it is not set.
inline int BenchCount(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}
