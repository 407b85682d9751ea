#pragma once

#include <QString>

// The folder every test executable runs in: HOME and the XDG folders point
// below it, so no test reads or writes the user's own files.
namespace TestEnvironment {

// The fresh root made by the test main for this run.
QString root();

// A new empty folder below the root, for one test.
QString makeTempDir(const QString& name = QStringLiteral("t"));

// Points HOME, the XDG folders and our own folder roots at Root (created).
void redirectUserFolders(const QString& root);

}  // namespace TestEnvironment
