#pragma once

// The state of the database connections, set by the shell's connect steps
// and read by the data-item catalogue. All false at start.

struct TVerbindungen {
    bool gZFL4Geladen = false;  // the tables of that product version are open and loaded
    bool gZFL5Geladen = false;
    bool gZMD1Geladen = false;
    bool gZMD2Geladen = false;
    bool gZFLVorhanden = false;  // a ZFL database was connected at start with at least one medium
    bool gZMDVorhanden = false;
    bool gZFL4Aktiv = false;  // the outcome of each connection try
    bool gZFL5Aktiv = false;
    bool gZMD1Aktiv = false;
    bool gZMD2Aktiv = false;

    bool ZflGeladen() const { return gZFL4Geladen || gZFL5Geladen; }
    bool DatenbankGeladen() const { return ZflGeladen() || gZMD1Geladen || gZMD2Geladen; }
};
