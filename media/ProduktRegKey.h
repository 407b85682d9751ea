#pragma once

// The registry keys of the makers' products, selected by product number, and
// what the importers read there besides the products' own settings: the map
// from the Windows folders the products stored to local folders, and the
// engine session passwords, which are settings of this program.

#include <QString>

// The makers' registry root key (below the root hive).
inline const char* const MakerRegRoot = "Software\\K+M Zorbel";

// The makers' root key + "\Zorbel's " + the product folder of product N (1..9; any
// other number gives the root key + "\Zorbel's " alone).
QString GetProductRegKey(int n);
// Points the registry helpers (gRegistryBaseKey) at product N.
void SelectProductRegKey(int n);

// The local form of a folder or file path that a product stored. The values of
// the key "Pfad-Zuordnung" below this program's key (HKEY_CURRENT_USER, then
// HKEY_LOCAL_MACHINE) map stored prefixes ("C:\Filmothar\") to local folders;
// the longest prefix that matches, compared without regard to case, is
// replaced. Every "\" becomes "/".
QString LocalProductPath(const QString& storedPath);

// An engine session password: the value Name of the key "Datenbanken" below
// this program's key (HKEY_CURRENT_USER), Default when it is not set.
QString SessionPassword(const QString& name, const QString& defaultValue);
