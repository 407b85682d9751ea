#pragma once

// The process-wide state of the media data, kept by the names the rest of
// the program knows, in a few structs owned by one context. Start-up makes
// it; tests reset it so each starts clean.

#include "media/DataID.h"
#include "media/KassInfo.h"
#include "media/KassNavigation.h"
#include "media/OptionInfos.h"
#include "media/OptionSymbole.h"
#include "media/Produkt.h"
#include "media/ShellVariablen.h"
#include "media/Verbindungen.h"

struct TMediaContext {
    // The product constants, and the backup names the shell takes from them.
    TMediaContext();

    TProduktKonstanten Produkt;
    TShellVariablen Shell;
    TVerbindungen Verbindung;
    // Each database family names its own extra options and may replace the
    // standard symbols with its own; the file source uses the ZFL set.
    TOptionNamen ZflOptionen;
    TOptionSymbole ZflSymbole;
    TOptionNamen ZmdOptionen;
    TOptionSymbole ZmdSymbole;
    TDataIDKatalog Katalog;
    TAktMedium Medium;
    TAktKassListen Navigation;  // the active database's media
};

// The context, made on first use.
TMediaContext& MediaContext();

// The option names and symbols of the active data source (gDatenQuelle).
const TOptionNamen& AktOptionNamen();
TOptionSymbole& AktOptionSymbole();

// Replaces the context with a fresh one, as at program start.
void ResetMediaContext();
