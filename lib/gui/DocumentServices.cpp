#include "lib/DocumentServices.h"

QString gMusterPfad;
