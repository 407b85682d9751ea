#pragma once

// The process-wide state of the media data, kept by the names the rest of
// the program knows, in a few structs owned by one context. Start-up makes
// it; tests reset it so each starts clean.

#include "media/DataID.h"
#include "media/KassInfo.h"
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
    TOptionNamen Optionen;
    TOptionSymbole Symbole;
    TDataIDKatalog Katalog;
    TAktMedium Medium;
};

// The context, made on first use.
TMediaContext& MediaContext();

// Replaces the context with a fresh one, as at program start.
void ResetMediaContext();
