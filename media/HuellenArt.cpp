/*
 * Builds the default table of case formats once at program start and counts the usable entries of
 * a table; the defaults give 5.
 */
#include "media/HuellenArt.h"

namespace {

THuellenArten makeDefaults()
{
    const QString undefiniert = QStringLiteral("<undefiniert>");
    THuellenArten arten;
    // Sizes are tenths of a millimetre: 232 by 188 mm with a 26 mm spine.
    arten[1] = {true, QStringLiteral("VHS-Papphülle"), 2320, 1880, 260};
    arten[2] = {true, QStringLiteral("VHS-Plastikbox"), 2560, 1980, 300};
    arten[3] = {true, QStringLiteral("VHS-Buchhülle"), 2820, 2100, 300};
    arten[4] = {true, QStringLiteral("Mini-DV"), 1080, 650, 120};
    arten[5] = {false, undefiniert, 2560, 1980, 300};
    // Unused slots still carry the dimensions of a real format, here those of format 2.
    arten[6] = {false, undefiniert, 2560, 1980, 300};
    arten[7] = {true, QStringLiteral("DVD-Einleger"), 2700, 1840, 100};
    arten[8] = {false, undefiniert, 2820, 2100, 300};
    return arten;
}

}  // namespace

const THuellenArten gHuellenArtDefaults = makeDefaults();

int CountHuellenArten(const THuellenArten& Arten)
{
    int count = 0;
    for (const THuellenArt& art : Arten) {
        count += art.Verwendet ? 1 : 0;
    }
    return count;
}
