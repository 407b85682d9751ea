#pragma once

// A variable of the cover document model that the fills of the library read.
// The model sets it at its start-up; it lives here because the library
// cannot call the model.

#include <QString>

// The folder of the fill-pattern pictures, ending in a path separator.
// (The layout file's version, gLayoutVersion, is kept with the product
// constants of the media data, which set it at start.)
extern QString gMusterPfad;
