#pragma once

// Whether a folder lies on a removable medium (a memory stick, a card), in
// place of the shell's drive-type query. The kernel's "removable" flag of the
// block device that holds the folder decides; the variable
// ZKX_REMOVABLE_FOLDERS (folders separated by ":") names further folders
// that count as removable media together with everything below them (tests
// use it, as do mount points the kernel does not flag).

#include <QString>

bool IsRemovableDrive(const QString& path);
