#pragma once

// The COM server side of ZmkTools: the control's class identity and its
// registration in the HKEY_CLASSES_ROOT hive of our registry, under which
// the program finds the library.

#include <QString>

#include <cstdint>

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
inline constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

// The class identifier of the top-panel control, as the registry writes it.
inline const QString kTopPanelClassId = QStringLiteral("{E3C363D0-2DAF-4506-AA28-398063EE963B}");
inline const QString kTypeLibraryId = QStringLiteral("{ED9356C0-98E9-4E7F-83B1-B4BAAD52A97D}");
inline const QString kTopPanelProgId = QStringLiteral("ZmkTools.AcXFrmZmkTopPanel");

// The library's own file, as the registration names it.
QString ServerFileName();

// Writes the control's keys with ServerFileName as its in-process server;
// SELFREG_E_CLASS when the registry cannot be written.
HRESULT RegisterServer();
// Removes the keys again.
HRESULT UnregisterServer();
// No class object is served yet: CLASS_E_CLASSNOTAVAILABLE (E_POINTER without Object).
HRESULT GetClassObject(const GUID* classId, const GUID* interfaceId, void** object);
