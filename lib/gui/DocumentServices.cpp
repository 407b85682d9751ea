/*
 * Holds one global path string, empty until it is assigned.
 */
#include "lib/gui/DocumentServices.h"

QString gMusterPfad;
