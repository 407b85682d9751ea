/*
 * Starts the case formats at their defaults and counts them.
 */
#include "media/ShellVariablen.h"

TShellVariablen::TShellVariablen()
    : gHuellenArten(gHuellenArtDefaults), gHuellenArtCount(CountHuellenArten(gHuellenArtDefaults))
{
}
