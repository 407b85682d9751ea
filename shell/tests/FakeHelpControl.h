#pragma once

// The recording help control of the help binding's tests
// (bin/libzkx_fake_helpcontrol.so): registering it as the help extension and
// reading back the HtmlHelp calls it has seen.

#include "platform/registry/Registry.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace FakeHelpControl {

inline const QString kServerKey =
    QStringLiteral("\\CLSID\\{E3C363D0-2DAF-4506-AA28-398063EE963B}\\InprocServer32");

// Registers Path as the help extension's in-process server.
inline void registerServer(const QString& path)
{
    TRegistry registry;
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(registry.OpenKey(kServerKey, true));
    registry.WriteString(QString(), path);
}

// The calls the recording help control has seen, one a line.
inline QStringList calls(const QString& library)
{
    QLibrary fake(library);
    const auto calls = reinterpret_cast<const char* (*)()>(fake.resolve("FakeHelpCalls"));
    return calls ? QString::fromUtf8(calls()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
}

inline void reset(const QString& library)
{
    QLibrary fake(library);
    if (const auto reset = reinterpret_cast<void (*)()>(fake.resolve("FakeHelpReset"))) {
        reset();
    }
}

}  // namespace FakeHelpControl
