#pragma once

// The help contexts of the program: the number each form, page and menu asks
// its help topic by, and the page of the program's help file that shows it.
// The help file's context map is made from this header when the help file is
// built (HelpMap.cmake beside it reads the enumeration and the table below,
// one entry a line), so the program and its help cannot drift apart. The
// header includes nothing, so that the dialogs and the shell both use it.
// The help compiler maps one context a page: each context has a page of its own.

enum THelpContext : int {
    HelpStart = 1,              // the help file's start page
    HelpLageGroesse = 2,        // the page "Lage + Größe" of the field dialogs
    HelpDatensicherung = 23,    // "&Datensicherung" in the menu "&Extras"
    HelpSammelFeld = 56,        // the collection field dialog and its first page
    HelpMenueBearbeiten = 73,   // the menu "&Bearbeiten" and its actions
    HelpRahmenFuellung = 88,    // the area field dialog, its page "Rahmen + Füllung" and the border frame
    HelpMenuePosition = 100,    // the menu "&Position" and its actions
    HelpOptionen = 103,         // the options dialog, its page "Hüllen-Formate" and the case format choice
    HelpDatenQuelle = 111,      // the menu "&Daten-Quelle" and the notice on new functions
    HelpOptionenDrucken = 116,  // the page "Drucken" of the options dialog
    HelpMenueLayout = 117,      // the menu "&Layout" and its actions
    HelpMenueGruppe = 125,      // the menu "&Gruppe" and its actions
    HelpMenueFelder = 127,      // the menu "&Felder" and its actions
    HelpMenueDatei = 128,       // the menu "&Datei" and its actions
    HelpMenueAnzeige = 129,     // the menu "&Anzeige" and its actions
    HelpMain = 130,             // the main window; "Direkte &Hilfe"
    HelpSammelInhalte = 140,    // the collection contents dialog "Inhalte des Sammel-Feldes:"
    HelpSammelRahmen = 142,     // the frame and fill groups of the collection field dialog
    HelpBereichLayout = 145,    // the area dialog "Layout-Infos zum ...-Bereich"
    HelpDatenEingabe = 151,     // the data-entry dialog of a medium
    HelpCoverLayout = 158,      // the sheet dialog "Layout-Infos zum Einleger-Blatt"
    HelpSammelFuellung = 167,   // the page "Rahmen + Füllung" of the collection field dialog
    HelpEinfuehrung = 160,      // "&Kurze Einführung ..."
    HelpProgStart = 190,        // the start dialog
    HelpMengenDruck = 191,      // the batch print dialog
    HelpDruckerInfo = 192,      // the printer information dialog
    HelpBildRahmen = 34,        // the group "Rahmen: " of the picture dialog
    HelpBildVorschau = 61,      // the page "Vorschau" of the picture dialog
    HelpBildOriginal = 82,      // the page "Original-Bild" of the picture dialog
    HelpBildTransparent = 84,   // the page "Transparent" of the picture dialog
    HelpBildFormat = 87,        // the group "Bild-Format: " of the picture dialog
    HelpBildKeinBild = 90,      // the group "Wenn kein Bild gefunden wird ... " of the picture dialog
    HelpBildQuelle = 91,        // the group "Bild-Quelle: " of the picture dialog
    HelpFeldBild = 101,         // the picture field dialog and its page "Eigenschaften des Bildes"
    HelpBilder = 136,           // the picture dialog "Informationen zum Bild:"
    HelpBildFarbe = 182,        // the page "Farbe/Helligk./Kontrast" of the picture dialog
    HelpTextFeld = 161,         // the text field dialog and its page "Festgelegter Text"
    HelpTextAufnahme = 168,     // the text field dialog, "Aufnahme-Infos"
    HelpTextKassette = 58,      // the text field dialog, "Kassetten-Infos"
    HelpMengentext = 172,       // the text field dialog, "Mengentext"
    HelpTextAusrichtung = 62,   // the page "Text / Ausrichtung" of the field dialogs
    HelpSchriftEffekte = 98,    // the page "Schrift-Effekte" of the field dialogs
    HelpSchrift = 8,            // the page "Schrift" of the field dialogs

    // The shape, line and table field dialogs and the pages they share with other field dialogs.
    HelpFeldForm = 18,            // the shape field dialog and its page "Eigenschaften der Form"
    HelpFeldLinie = 25,           // the line field dialog and its page "Eigenschaften der Linie"
    HelpFormRahmenFuellung = 66,  // the page "Rahmen + Füllung" of the shape field dialog
    HelpTabInhalte = 173,         // the page "Inhalte" of the table field dialog
    HelpFeldTabelle = 177,        // the table field dialog and its page "Eigenschaften der Tabelle"
    HelpTabSpalten = 181,         // the page "Spalten" of the table field dialog
    HelpTabZwischenraeume = 186,  // the page "Zwischenräume" of the table field dialog
    HelpTabSpKoepfe = 187,        // the page "Spaltenköpfe" of the table field dialog
    HelpTabZellen = 188,          // the page "Zellen" of the table field dialog
    HelpTabGitterlinien = 189,    // the page "Gitterlinien" of the table field dialog

    // The frame field dialog, its pages and the dialogs it opens.
    HelpFeldRahmen = 86,      // the frame field dialog and its page "Linien-Rahmen"
    HelpRahmenInnen = 96,     // the page "Füllung des inneren Bereiches" of the frame field dialog
    HelpBilderRahmen = 106,   // the page "Bilder-Rahmen" of the frame field dialog
    HelpSymbolRahmen = 171,   // the page "Symbol-Rahmen" of the frame field dialog
    HelpMusterRahmen = 180,   // the page "Muster-Rahmen" of the frame field dialog
    HelpRahmenMuster = 174,   // the band pattern dialog "Rahmen-Muster bearbeiten ..."
    HelpFarbenMuster = 175,   // the colour gradient dialog "Verlaufs-Farbmuster bearbeiten ..."
    HelpRahmenZeichen = 176,  // the characters dialog "Rahmen-Zeichen festlegen ..."
    HelpObjektFeld = 6,       // the OLE object field dialog and its page "Eigenschaften des Objektes"
    HelpGrafikFeld = 59,      // the graphic field dialog and its page "Eigenschaften der Grafik"
};

struct THelpTopic {
    THelpContext Context;
    const char* Page;  // path inside the help file
};

inline constexpr THelpTopic kHelpTopics[] = {
    {HelpStart, "html/Start.htm"},
    {HelpLageGroesse, "html/LageGroesse.htm"},
    {HelpDatensicherung, "html/Datensicherung.htm"},
    {HelpSammelFeld, "html/SammelFeld.htm"},
    {HelpMenueBearbeiten, "html/MenueBearbeiten.htm"},
    {HelpRahmenFuellung, "html/RahmenFuellung.htm"},
    {HelpMenuePosition, "html/MenuePosition.htm"},
    {HelpOptionen, "html/Optionen.htm"},
    {HelpDatenQuelle, "html/DatenQuelle.htm"},
    {HelpOptionenDrucken, "html/OptionenDrucken.htm"},
    {HelpMenueLayout, "html/MenueLayout.htm"},
    {HelpMenueGruppe, "html/MenueGruppe.htm"},
    {HelpMenueFelder, "html/MenueFelder.htm"},
    {HelpMenueDatei, "html/MenueDatei.htm"},
    {HelpMenueAnzeige, "html/MenueAnzeige.htm"},
    {HelpMain, "html/Hauptfenster.htm"},
    {HelpSammelInhalte, "html/SammelInhalte.htm"},
    {HelpSammelRahmen, "html/SammelRahmen.htm"},
    {HelpBereichLayout, "html/BereichLayout.htm"},
    {HelpDatenEingabe, "html/DatenEingabe.htm"},
    {HelpCoverLayout, "html/CoverLayout.htm"},
    {HelpSammelFuellung, "html/SammelFuellung.htm"},
    {HelpEinfuehrung, "html/Einfuehrung.htm"},
    {HelpProgStart, "html/ProgStart.htm"},
    {HelpMengenDruck, "html/MengenDruck.htm"},
    {HelpDruckerInfo, "html/DruckerInfo.htm"},
    {HelpBildRahmen, "html/BildRahmen.htm"},
    {HelpBildVorschau, "html/BildVorschau.htm"},
    {HelpBildOriginal, "html/BildOriginal.htm"},
    {HelpBildTransparent, "html/BildTransparent.htm"},
    {HelpBildFormat, "html/BildFormat.htm"},
    {HelpBildKeinBild, "html/BildKeinBild.htm"},
    {HelpBildQuelle, "html/BildQuelle.htm"},
    {HelpFeldBild, "html/FeldBild.htm"},
    {HelpBilder, "html/Bilder.htm"},
    {HelpBildFarbe, "html/BildFarbe.htm"},
    {HelpTextFeld, "html/TextFeld.htm"},
    {HelpTextAufnahme, "html/TextAufnahme.htm"},
    {HelpTextKassette, "html/TextKassette.htm"},
    {HelpMengentext, "html/Mengentext.htm"},
    {HelpTextAusrichtung, "html/TextAusrichtung.htm"},
    {HelpSchriftEffekte, "html/SchriftEffekte.htm"},
    {HelpSchrift, "html/Schrift.htm"},
    {HelpFeldForm, "html/FeldForm.htm"},
    {HelpFeldLinie, "html/FeldLinie.htm"},
    {HelpFormRahmenFuellung, "html/FormRahmenFuellung.htm"},
    {HelpTabInhalte, "html/TabInhalte.htm"},
    {HelpFeldTabelle, "html/FeldTabelle.htm"},
    {HelpTabSpalten, "html/TabSpalten.htm"},
    {HelpTabZwischenraeume, "html/TabZwischenraeume.htm"},
    {HelpTabSpKoepfe, "html/TabSpKoepfe.htm"},
    {HelpTabZellen, "html/TabZellen.htm"},
    {HelpTabGitterlinien, "html/TabGitterlinien.htm"},
    {HelpFeldRahmen, "html/FeldRahmen.htm"},
    {HelpRahmenInnen, "html/RahmenInnen.htm"},
    {HelpBilderRahmen, "html/BilderRahmen.htm"},
    {HelpSymbolRahmen, "html/SymbolRahmen.htm"},
    {HelpMusterRahmen, "html/MusterRahmen.htm"},
    {HelpRahmenMuster, "html/RahmenMuster.htm"},
    {HelpFarbenMuster, "html/FarbenMuster.htm"},
    {HelpRahmenZeichen, "html/RahmenZeichen.htm"},
    {HelpObjektFeld, "html/ObjektFeld.htm"},
    {HelpGrafikFeld, "html/GrafikFeld.htm"},
};
