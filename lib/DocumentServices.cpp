/*
 * Storage for the two variables, empty and 0 until set.
 */
#include "lib/DocumentServices.h"

QString gMusterPfad;
int gLayoutVersion = 0;
