#pragma once

// The settings helpers on the registry: one shared registry object, read
// routines below a base key that never fail (every error gives the caller's
// default) and never create keys, and the program-files folder of the system.

#include "platform/registry/Registry.h"

#include <QString>

// The shared registry object; root HKEY_LOCAL_MACHINE after InitMyRegistry.
// Its users switch the root key as they need.
extern TRegistry gRegistry;
// The key the helpers work below (set by SelectProductRegKey).
extern QString gRegistryBaseKey;
// The system's program-files folder, without a trailing separator.
extern QString gProgramFilesDir;

// Root HKEY_LOCAL_MACHINE; gProgramFilesDir from the value "ProgramFilesDir"
// of the system key SOFTWARE\Microsoft\Windows\CurrentVersion, else the
// platform's program-files folder. Seeds the random generator from the clock,
// so that the bitmap effects' noise differs from run to run.
void InitMyRegistry();

// The helpers read the value Name of the key gRegistryBaseKey + "\" + Section
// of the current root key. ReadOnly opens the key for reading only; a key that
// is missing is never created by a read.
bool RegReadBool(const QString& section, const QString& name, bool defaultValue);
double RegReadFloat(const QString& section, const QString& name, double defaultValue);
int RegReadInteger(const QString& section, const QString& name, int defaultValue, bool readOnly = false);
// Default also for an empty value.
QString RegReadString(const QString& section, const QString& name, const QString& defaultValue,
                      bool readOnly = false);
// Opens the key (creating it) and writes the value; false when that fails.
bool RegWriteBool(const QString& section, const QString& name, bool value);
