#pragma once

// Variables of the cover document model that the fills of the library read.
// The model sets them at its start-up; they live here because the library
// cannot call the model.

#include <QString>

// The folder of the fill-pattern pictures, ending in a path separator.
extern QString gMusterPfad;
// The current version of the layout file.
extern int gLayoutVersion;
