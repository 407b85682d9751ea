/*
 * Builds the main window's message dialogs from one table of texts, types and buttons.
 * NewFrmMainMeldung looks up the entry by name, lets NewMeldung create the dialog, and then adds
 * what differs from a plain message with an OK button: own buttons first, then the system buttons,
 * the default button and the check box. A name without an entry ends in an exception, not in a
 * null pointer. Nothing is shown here: the caller runs the dialog and supplies the values for the
 * placeholders %s and %d in the texts.
 */
#include "shell/FrmMainMeldungen.h"

#include "lib/widgets/ExtDlg.h"
#include "platform/rtl/Exceptions.h"
#include "shell/Meldung.h"

#include <QStringList>
#include <QWidget>

namespace {

// One row of the table. The rows name their fields, and C++ wants them in the order declared here,
// so moving a field means reordering the rows that use it. Fields with a default value may be left
// out of a row.
struct TMeldungDef {
    const char* Name;
    // UTF-8 text, like CheckBox, and converted when the dialog is built. The pointers refer to
    // string literals, so nothing has to be freed.
    const char* Title;
    TMsgDlgType Type;
    // One string for each line of the message. Placeholders are filled in order across all the
    // lines: in MsgSaveError the first %s is the file, the second the failed step and the third
    // the reason, just as SaveLayout passes them. Swapping lines with placeholders therefore means
    // changing the callers too.
    QStringList Info;
    TBtnSystemSet Buttons = 0;  // 0 with no own buttons: OK
    // Captions in the order in which the buttons are added. No row combines them with system
    // buttons.
    QStringList OwnButtons = {};
    // Counted from 1. DlgKassLoeschen and DlgNotLayoutPath offer Yes and No and set 2, so that No
    // is the default and a hasty Enter neither deletes the file nor saves outside the layout
    // folder.
    int BtnDefault = 0;  // 0: the first button
    // Null means a dialog without a check box.
    const char* CheckBox = nullptr;
    // Has an effect only together with a CheckBox text.
    bool CheckBoxChecked = false;
};

// Stands for a blank line between paragraphs. The table copies it when it is built on the first
// lookup, so no lookup may happen while the globals of other source files are still being
// initialised, when this string might not exist yet.
const QString Leer;

// Returns a pointer into the static table, which stays valid until the program ends and must not
// be deleted, or null for an unknown name. Upper and lower case count.
const TMeldungDef* FindMeldungDef(const QString& name)
{
    // Built once, on the first call, and only read afterwards. Rows whose names begin with Msg
    // have no buttons of their own and end with OK; those beginning with Dlg offer a choice, so
    // their callers have to look at the result. A new row needs a name that is not yet used, and
    // its placeholders must match in number and order what the caller passes.
    static const TMeldungDef Meldungen[] = {
        {.Name = "MsgKeinDrucker",
         .Title = "Kein Drucker gefunden!",
         .Type = mtWarning,
         .Info = {QStringLiteral("Das Programm konnte keinen installierten Drucker"),
                  QStringLiteral("bzw. Drucker-Treiber finden!"), Leer,
                  QStringLiteral("Alle Funktionen des Programms, für die ein Drucker(-Treiber)"),
                  QStringLiteral("vorhanden sein muss, wurden daktiviert."), Leer,
                  QStringLiteral("Wird das Programm erneut mit mind. einem verfügbaren"),
                  QStringLiteral("Drucker bzw. Drucker-Treiber gestartet, so stehen diese"),
                  QStringLiteral("Funktionen wieder zur Verfügung.")},
         .CheckBox = "Diese Warnung nicht mehr anzeigen.",
         .CheckBoxChecked = true},
        {.Name = "MsgOldVersion",
         .Title = "Wichtiger Hinweis!",
         .Type = mtInformation,
         .Info = {QStringLiteral("Das Programm hat festgestellt, dass eine Version %d vorhanden ist."), Leer,
                  QStringLiteral("Diese Version 3 kann die Layout-Dateien der Version %d lesen und "
                                 "weiterverwenden. "),
                  Leer,
                  QStringLiteral("Allerdings kann die Version %d NICHT die Layout-Dateien der Version 3 "
                                 "lesen."),
                  Leer,
                  QStringLiteral("Auch wenn Sie an einer Layout-Datei der Version %d nichts ändern, so wird"),
                  QStringLiteral(
                      "diese beim Speichern in das Format der Version 3 konvertiert und kann dann"),
                  QStringLiteral("mit der Version %d nicht mehr verwendet werden.")},
         .CheckBox = "Diese Meldung nicht mehr anzeigen."},
        {.Name = "DlgNewFunc",
         .Title = "Wichtiger Hinweis!",
         .Type = mtCustom,
         .Info = {QStringLiteral("Hinweis an Anwender die bereits die Version 2 verwendet haben:"), Leer,
                  QStringLiteral("Da alle Grafikfunktionen und viele Effekte überarbeitet wurden,"),
                  QStringLiteral("kann es sein, dass die Ausgabe alter Layouts, die noch mit der "),
                  QStringLiteral("Version 2 erstellt wurden, nicht mehr Ihren Erwartungen entspricht."), Leer,
                  QStringLiteral("Daher empfiehlt es sich, diese Layouts am Bildschirm und mit Hilfe"),
                  QStringLiteral("eines Probedrucks kritisch zu überprüfen."), Leer},
         .OwnButtons = {QStringLiteral("OK"), QStringLiteral("Hilfe-Thema anzeigen")},
         .BtnDefault = 1,
         .CheckBox = "Diese Meldung nicht mehr anzeigen."},
        {.Name = "DlgAenderungen",
         .Title = "Änderungen speichern?",
         .Type = mtConfirmation,
         .Info = {QStringLiteral("Möchten Sie die Änderungen in \"%s\" speichern?")},
         .Buttons = BtnSet({mbYes, mbNo, mbCancel})},
        {.Name = "MsgLayoutFehlt",
         .Title = "Datei nicht gefunden!",
         .Type = mtWarning,
         .Info = {QStringLiteral("Die zuletzt gespeicherte Layout-Datei"), QStringLiteral("\"%s\""),
                  QStringLiteral("wurde nicht gefunden."), Leer,
                  QStringLiteral("Das Programm startet mit einem neuen (leeren) Layout.")}},
        {.Name = "MsgLayoutError",
         .Title = "Falsche Layout-Version",
         .Type = mtError,
         .Info = {QStringLiteral("Die angegebene Datei kann nicht verarbeitet werden!"), Leer,
                  QStringLiteral("Entweder handelt es sich nicht um eine Layout-Datei,"),
                  QStringLiteral("die Datei ist beschädigt oder"),
                  QStringLiteral("die Datei wurde von einer höheren Programm-Version erzeugt!")}},
        {.Name = "MsgReadError",
         .Title = "Fehler in Layout-Datei!",
         .Type = mtError,
         .Info = {QStringLiteral("Beim Lesen der Layout-Datei trat ein Fehler auf."), Leer,
                  QStringLiteral("Vermutlich ist die Datei beschädigt.")}},
        {.Name = "MsgLayoutNotFound",
         .Title = "Datei nicht gefunden!",
         .Type = mtError,
         .Info = {QStringLiteral("Die angegebene Layout-Datei"), QStringLiteral("\"%s\""),
                  QStringLiteral("konnte nicht gefunden werden!")}},
        {.Name = "MsgKassFileError",
         .Title = "Fehler in Medien-Datei!",
         .Type = mtError,
         .Info = {QStringLiteral("Die Medien-Datei"), QStringLiteral("\"%s\""),
                  QStringLiteral("konnte nicht gelesen werden."), Leer,
                  QStringLiteral("Vermutlich ist die Datei beschädigt.")}},
        {.Name = "MsgKloneFeld",
         .Title = "Hinweis zum Klonen:",
         .Type = mtInformation,
         .Info = {QStringLiteral("Es wurden nur %d Kopien erstellt,"),
                  QStringLiteral("da alle weiteren Kopien außerhalb"),
                  QStringLiteral("der betreffenden Seite liegen würden.")}},
        {.Name = "MsgKloneGruppe",
         .Title = "Hinweis zum Klonen:",
         .Type = mtInformation,
         .Info = {QStringLiteral("Es wurden von mind. einem Feld der"),
                  QStringLiteral("Gruppe nur %d Kopien erstellt,"),
                  QStringLiteral("da alle weiteren Kopien dieses Feldes"),
                  QStringLiteral("außerhalb der betreffenden Seite liegen würden.")}},
        {.Name = "DlgKassLoeschen",
         .Title = "Bestätigung?",
         .Type = mtConfirmation,
         .Info = {QStringLiteral("Soll die Datei der angezeigten Kassette (%s)"),
                  QStringLiteral("wirklich gelöscht werden?"), Leer,
                  QStringLiteral("(Alle Informationen zur Kassette und "),
                  QStringLiteral("den Aufnahmen gehen dabei verloren. "),
                  QStringLiteral("Dies lässt sich nicht mehr rückgängig machen!)")},
         .Buttons = BtnSet({mbYes, mbNo}),
         .BtnDefault = 2},
        {.Name = "MsgSamePath",
         .Title = "Hinweis!",
         .Type = mtInformation,
         .Info = {QStringLiteral("Das Ziel-Verzeichnis \"%s\""),
                  QStringLiteral("entspricht dem aktuellen Standard-Verzeichnis!"), Leer,
                  QStringLiteral("Es werden keinen Dateien verschoben!")}},
        {.Name = "MsgStdVerzMove",
         .Title = "Standard-Verzeichnis verschieben ...",
         .Type = mtInformation,
         .Info = {QStringLiteral("Das Verschieben der Dateien in das neue"),
                  QStringLiteral("Standard-Verzeichnis \"%s\" ist beendet.")}},
        {.Name = "MsgStdVerzNested",
         .Title = "Hinweis!",
         .Type = mtInformation,
         .Info = {QStringLiteral("Das Ziel-Verzeichnis \"%s\""),
                  QStringLiteral("und das aktuelle Standard-Verzeichnis \"%s\""),
                  QStringLiteral("liegen ineinander!"), Leer,
                  QStringLiteral("Es werden keine Dateien verschoben!")}},
        {.Name = "MsgStdVerzMoveError",
         .Title = "Standard-Verzeichnis verschieben ...",
         .Type = mtError,
         .Info = {QStringLiteral("Nicht alle Dateien konnten in das neue"),
                  QStringLiteral("Standard-Verzeichnis \"%s\" verschoben werden:"), QStringLiteral("%s"),
                  Leer, QStringLiteral("Alle Dateien bleiben im Standard-Verzeichnis \"%s\".")}},
        {.Name = "DlgNotLayoutPath",
         .Title = "Bestätigung?",
         .Type = mtConfirmation,
         .Info = {QStringLiteral("Zum Speichern des Layouts wurde das Zielverzeichnis"),
                  QStringLiteral("\"%s\""),
                  QStringLiteral("ausgewählt und nicht das Layout-Standard-Verzeichnis"),
                  QStringLiteral("\"%s\"."), Leer,
                  QStringLiteral("Die Layout-Datei kann in diesem Falle nicht bei der"),
                  QStringLiteral("Datensicherung-Funktion des Programms berücksichtigt werden."), Leer,
                  QStringLiteral("Trotzdem im angegebenen Verzeichnis speichern? "), Leer},
         .Buttons = BtnSet({mbYes, mbNo}),
         .BtnDefault = 2},
        {.Name = "MsgSaveError",
         .Title = "Fehler beim Speichern!",
         .Type = mtError,
         .Info = {QStringLiteral("Das Layout konnte nicht in der Datei"), QStringLiteral("\"%s\""),
                  QStringLiteral("gespeichert werden!"), Leer, QStringLiteral("%s"), QStringLiteral("%s"),
                  Leer,
                  QStringLiteral("Eine bereits vorhandene Layout-Datei dieses Namens bleibt unverändert."),
                  QStringLiteral("Ihre Änderungen sind nicht verloren, das Layout ist weiterhin geöffnet"),
                  QStringLiteral(
                      "und kann z.B. mit \"Speichern unter ...\" an anderer Stelle gespeichert werden.")}},
        {.Name = "DlgTeildruck1",
         .Title = "Druck auf 2 Blätter aufteilen?",
         .Type = mtConfirmation,
         .Info = {QStringLiteral("Der Druck des Einleger-Blattes kann bei dem ausgewählten"),
                  QStringLiteral("Drucker und dem ausgewählten Papierformat nicht"),
                  QStringLiteral("vollständig auf ein Blatt ausgedruckt werden."), Leer, QStringLiteral("%s"),
                  Leer, QStringLiteral("Soll der Druck daher auf zwei Blättern erfolgen?")},
         .Buttons = BtnSet({mbYes, mbNo, mbCancel})},
        {.Name = "DlgTeildruck2",
         .Title = "Druck auf 2 Blätter aufteilen?",
         .Type = mtConfirmation,
         .Info = {QStringLiteral("Soll der Druck auf zwei Blätter aufgeteilt werden?")},
         .Buttons = BtnSet({mbYes, mbNo, mbCancel})},
        {.Name = "MsgPrinterError",
         .Title = "Hinweis!",
         .Type = mtInformation,
         .Info = {QStringLiteral("Der ausgewählte Drucker \"%s\""),
                  QStringLiteral("ist derzeit nicht verfügbar."), Leer, QStringLiteral("%s")}},
    };
    // The first match wins, so a second row with the same name would never be found. With so few
    // rows a plain search is enough.
    for (const TMeldungDef& def : Meldungen) {
        // The name is compared as Latin-1, which agrees with the source text only for plain ASCII.
        // A row name with an umlaut, stored as two bytes in UTF-8, would not be found.
        if (name == QLatin1String(def.Name)) {
            return &def;
        }
    }
    return nullptr;
}

}  // namespace

// The name serves both as the key to the table and as the name handed to NewMeldung. The dialog is
// returned ready but not yet executed, with its placeholders still in the text.
TExtDialog* NewFrmMainMeldung(QWidget* owner, const QString& name)
{
    const TMeldungDef* def = FindMeldungDef(name);
    if (!def) {
        // Thrown before a dialog exists, so nothing has to be released. A misspelt name thus shows
        // up where the dialog is requested and not later, when it is used.
        throw EListError(QStringLiteral("Die Meldung \"%1\" ist nicht definiert.").arg(name));
    }
    // The title is read as UTF-8 because of its umlauts: the "ä" in "Bestätigung?" takes two
    // bytes, which Latin-1 would turn into two wrong characters.
    TExtDialog* dialog = NewMeldung(owner, name, QString::fromUtf8(def->Title), def->Type, def->Info);
    // Own buttons are added before the default is set, because BtnDefault counts them: in
    // DlgNewFunc, 1 is "OK" and 2 is "Hilfe-Thema anzeigen".
    for (const QString& caption : def->OwnButtons) {
        TExtDlgButton button;
        button.Caption = caption;
        dialog->DlgButtons.append(button);
    }
    // There are three cases. A row with neither kind of button skips the call and keeps the
    // dialog's preset OK. A row with system buttons, such as Yes, No and Cancel in DlgAenderungen,
    // sets those. A row with own buttons only passes 0 on purpose: this takes away the preset OK,
    // which in DlgNewFunc would otherwise stand beside the row's own "OK".
    if (def->Buttons != 0 || !def->OwnButtons.isEmpty()) {
        dialog->SetBtnSystem(def->Buttons);
    }
    // Comes after both kinds of buttons are in place, since the number refers to them. With 0 the
    // dialog's own preset stays.
    if (def->BtnDefault > 0) {
        dialog->SetBtnDefault(def->BtnDefault);
    }
    // The initial tick comes from the row: MsgKeinDrucker starts with it set, MsgOldVersion and
    // DlgNewFunc without. Rows without a caption leave both properties as NewMeldung made them.
    if (def->CheckBox) {
        dialog->CheckBoxCaption = QString::fromUtf8(def->CheckBox);
        dialog->CheckBoxChecked = def->CheckBoxChecked;
    }
    return dialog;
}
