#pragma once

// The entry points of the SANE library that the source manager calls, held
// in one table: the library's own by default, so that a library that fails
// to start can stand in for a real one.

#include <sane/sane.h>

struct TSaneEntries {
    SANE_Status (*Init)(SANE_Int* version, SANE_Auth_Callback authorize);
    void (*Exit)();
    SANE_Status (*GetDevices)(const SANE_Device*** list, SANE_Bool localOnly);
    SANE_Status (*Open)(SANE_String_Const name, SANE_Handle* handle);
    void (*Close)(SANE_Handle handle);
    const SANE_Option_Descriptor* (*GetOptionDescriptor)(SANE_Handle handle, SANE_Int option);
    SANE_Status (*ControlOption)(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value,
                                 SANE_Int* info);
    SANE_Status (*GetParameters)(SANE_Handle handle, SANE_Parameters* params);
    SANE_Status (*Start)(SANE_Handle handle);
    SANE_Status (*Read)(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length);
    void (*Cancel)(SANE_Handle handle);
    SANE_String_Const (*StrStatus)(SANE_Status status);
};

// The entry points of the linked SANE library.
const TSaneEntries& SaneLibrary();
