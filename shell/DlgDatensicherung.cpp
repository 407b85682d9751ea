/*
 * Builds a three-page dialog that backs up the program's options and data files into one
 * compressed archive and reads them back, plus a reminder that offers an automatic backup at start
 * or end. Both manual and automatic backups run through DoBackup, which lets the new archive take
 * the target's place only after it is complete; DoRestore checks the archive's identity, then puts
 * back options before data. The settings live in the global Datensicherung() and the options file,
 * and the dialog holds only what is not yet taken over, such as FFolder, FTarget and the two
 * pending flags. Those flags make leaving a page or pressing "Abbruch" ask about a chosen file
 * that was not used. A restore of the options replaces the options file object, so OptionsFile()
 * has to be asked for again after it.
 */
#include "shell/DlgDatensicherung.h"

#include "lib/gui/Basics.h"
#include "lib/gui/DataFolders.h"
#include "lib/gui/FileStuff.h"
#include "lib/gui/QomvCompress.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/DirTreeView.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/MyIniFile.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "platform/rtl/SysUtils.h"
#include "platform/shell/DriveType.h"
#include "shell/FrmBackupCopy.h"
#include "shell/HelpContexts.h"
#include "shell/Meldung.h"
#include "shell/Optionen.h"
#include "shell/ZkxApplication.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <filesystem>
#include <map>

namespace {

// Gives the open options file or throws, so callers need no null check. Don't keep the reference
// across RestoreOptions, which puts a new object into gIniFile.
TMyMemIniFile& OptionsFile()
{
    if (!Optionen().gIniFile) {
        throw EInvalidOperation(QStringLiteral("Die Options-Datei ist nicht geöffnet."));
    }
    return *Optionen().gIniFile;
}

const QString& Suffix()
{
    return MediaContext().Shell.gBackupSuffix;
}

// A folder of this run only, removed with everything in it at the end of the run.
class TWorkFolder {
public:
    // gTempPath is joined without a separator, so it has to end with one; otherwise the folder
    // would land beside the temporary directory. Qt replaces the XXXXXX with random characters,
    // which keeps two runs apart.
    TWorkFolder() : FFolder(gTempPath + QStringLiteral("ZKX3_Main-XXXXXX"))
    {
        // QTemporaryDir reports a failure only through isValid(), so it is turned into an
        // exception here, before a path inside the folder is used.
        if (!FFolder.isValid()) {
            throw EInOutError(
                QStringLiteral("Im temporären Verzeichnis kann kein Arbeitsverzeichnis angelegt werden."));
        }
    }
    QString FilePath(const QString& name) const { return FFolder.filePath(name); }
    QString Path() const { return FFolder.path(); }

private:
    // Its destructor deletes the folder. Objects that work with files in it should be declared
    // after the TWorkFolder, so that they are gone first.
    QTemporaryDir FFolder;
};

// Uses Qt's own encoding for file names, so that std::filesystem and QFile mean the same file when
// a name has umlauts.
std::filesystem::path FsPath(const QString& fileName)
{
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

// Source takes Target's place in one step; an existing Target stays until then.
void ReplaceFile(const QString& source, const QString& target)
{
    // The error_code overload keeps std::filesystem from throwing its own exception type; callers
    // see EInOutError like for the other file errors here.
    std::error_code error;
    // A rename replaces an existing target but works only within one file system. That is why
    // TempNameBeside and InstallFile put their files into the target's own folder first.
    std::filesystem::rename(FsPath(source), FsPath(target), error);
    if (error) {
        throw EInOutError(Format(QStringLiteral("Die Datei \"%s\" kann nicht in \"%s\" umbenannt werden."),
                                 {source, target}));
    }
}

// A new, unused name beside Target for the archive being written.
QString TempNameBeside(const QString& target)
{
    // For a target "Film.abc" this gives a name such as "Film.k3TzQa.~zjx" in the same folder.
    QTemporaryFile file(ReplaceFileExt(target, QStringLiteral(".XXXXXX.~zjx")));
    // The file has to outlive this function, because its existence reserves the name. From here on
    // the caller owns it and must rename or delete it, as the cleanup guard in DoBackup does.
    file.setAutoRemove(false);
    if (!file.open()) {
        throw EInOutError(Format(QStringLiteral("Die Datei \"%s\" kann nicht angelegt werden."), {target}));
    }
    return file.fileName();
}

// Source's content takes Target's place: copied beside Target, then renamed.
void InstallFile(const QString& source, const QString& target)
{
    // A direct rename from the work folder could fail, since the temporary directory may lie on
    // another file system. The content is therefore copied into the target's folder, and the
    // rename happens there.
    QFile in(source);
    QTemporaryFile out(target + QStringLiteral(".XXXXXX"));
    // A short write counts as a failure too, because the number of bytes written must equal the
    // source's size. The target has not been touched at this point.
    if (!in.open(QIODevice::ReadOnly) || !out.open() || out.write(in.readAll()) != in.size() ||
        !out.flush()) {
        throw EInOutError(
            Format(QStringLiteral("Die Datei \"%s\" kann nicht geschrieben werden."), {target}));
    }
    ReplaceFile(out.fileName(), target);
    // Automatic removal stays on until the rename has succeeded, so an exception before this line
    // leaves no stray temporary file beside the target.
    out.setAutoRemove(false);
}

// Cuts a stored name after its last slash or backslash, whichever comes later, so names stored
// with either separator work. "Daten\a.txt" gives "a.txt"; without a separator lastIndexOf yields
// -1, and mid(0) returns the whole name.
QString FileNamePart(const QString& stored)
{
    const qsizetype at =
        std::max(stored.lastIndexOf(QLatin1Char('/')), stored.lastIndexOf(QLatin1Char('\\')));
    return stored.mid(at + 1);
}

QLabel* NewLabel(QWidget* parent, const QString& caption, const QRect& bounds)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(bounds);
    return label;
}

QGroupBox* NewGroup(QWidget* parent, const QString& name, const QString& caption, const QRect& bounds)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(bounds);
    return box;
}

// Radio buttons in Box, named Prefix + index, with their index as id.
QButtonGroup* NewRadioItems(QGroupBox* box, const QString& prefix, const QStringList& captions)
{
    // The ids are more than positions: they are used directly as gAutoBackupWhen, as the
    // compression level and as the choice between data and options. Reordering the captions
    // changes the meaning of stored settings.
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], box);
        button->setObjectName(prefix + QString::number(i));
        // The rows are 24 pixels apart, so item 3 starts at 22 + 3 * 24 = 94 and ends at 116,
        // which still fits the 120 pixels of RGKompression.
        button->setGeometry(12, 22 + i * 24, box->width() - 20, 22);
        group->addButton(button, i);
    }
    return group;
}

TImgButton* NewButton(QWidget* parent, const QString& name, TImgButtonKind kind, const QString& caption,
                      const QRect& bounds)
{
    auto* button = new TImgButton(parent);
    button->setObjectName(name);
    button->SetKind(kind);
    // An empty caption leaves the text to what the button has from its kind, as for the OK and
    // help buttons.
    if (!caption.isEmpty()) {
        button->setText(caption);
    }
    button->setGeometry(bounds);
    return button;
}

// The three buttons at the foot of a page; the help button shows the page's topic.
void NewPageButtons(QWidget* page, const QString& pageSuffix, TImgButton** ok)
{
    if (ok) {
        *ok = NewButton(page, QStringLiteral("BtnOK"), bkOK, QString(), QRect(224, 206, 92, 25));
    }
    NewButton(page, QStringLiteral("BtnClose_") + pageSuffix, bkCustom, QStringLiteral("Abbruch"),
              QRect(324, 206, 92, 25));
    NewButton(page, QStringLiteral("BtnHilfe_") + pageSuffix, bkHelp, QString(), QRect(424, 206, 92, 25));
}

// Connects a click to a handler that runs inside GuardedCall, because an exception must not travel
// out of a slot into Qt's event loop. The handler is copied into the connection, which ends when
// context or button is destroyed.
template <typename THandler>
void OnClick(TImgButton* button, QObject* context, THandler handler)
{
    QObject::connect(button, &TImgButton::OnClick, context, [handler] { GuardedCall(handler); });
}

// Searches the page's children at all depths and returns null if there is none of that name, so
// the name must match the one given in NewPageButtons.
TImgButton* ButtonOf(const QWidget* page, const QString& name)
{
    return page->findChild<TImgButton*>(name);
}

// A message with the buttons Yes and No; callers compare the result with mrYes, so every other way
// of closing it counts as a no.
TExtDialog* NewQuestion(QWidget* owner, const QString& name, const QString& title, const QStringList& info)
{
    TExtDialog* dialog = NewMeldung(owner, name, title, mtConfirmation, info);
    dialog->SetBtnSystem(BtnSet({mbYes, mbNo}));
    return dialog;
}

// Shared start of MsgMajorError and DlgMinorError. Both must be run with the major number first
// and the minor version as text second, to fit %d and %s.
const QStringList VersionLines = {QStringLiteral("Die ausgewählte Sicherungs-Datei wurde von einer"),
                                  QStringLiteral("höheren Programm-Version (%d.%s) erstellt."), QString()};

}  // namespace

// The window hints leave a title bar without a close button. The pages are created without a
// parent, and addTab hands them over to Register, which then deletes them.
TDlgDatensicherung::TDlgDatensicherung(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Register(new QTabWidget(this)),
      TSAutosicherung(new QWidget),
      TSSicherung(new QWidget),
      TSWiederherstellen(new QWidget),
      FrmBackupCopy(new TFrmBackupCopy(this))
{
    setObjectName(QStringLiteral("Datensicherung"));
    setWindowTitle(QStringLiteral("Datensicherung"));
    Register->setObjectName(QStringLiteral("Register"));
    Register->setGeometry(0, 0, 532, 272);
    TSAutosicherung->setObjectName(QStringLiteral("TSAutosicherung"));
    TSSicherung->setObjectName(QStringLiteral("TSSicherung"));
    TSWiederherstellen->setObjectName(QStringLiteral("TSWiederherstellen"));
    Register->addTab(TSAutosicherung, QStringLiteral("Autosicherung"));
    Register->addTab(TSSicherung, QStringLiteral("Sicherung"));
    Register->addTab(TSWiederherstellen, QStringLiteral("Wiederherstellen"));
    for (QWidget* page : {static_cast<QWidget*>(this), TSAutosicherung, TSSicherung, TSWiederherstellen}) {
        SetHelpContext(*page, HelpDatensicherung);
    }
    BuildAutosicherung();
    BuildSicherung();
    BuildWiederherstellen();
    BuildMessages();

    // The Build methods have to run before this part, since it uses the controls they create.
    TxtLetzteSicherung->clear();
    ShowLastBackup();
    LbZiel->SetCaption(QString());
    // Stays disabled until BtnZielClick has set FTarget, so BtnBackupStartClick can rely on a
    // chosen target.
    BtnBackupStart->setEnabled(false);
    RB_Komplett->setChecked(true);
    // RB_Teilweise has not been checked yet, so its toggled signal has not fired and the group
    // would still be enabled without this line.
    RG_Teilweise->setEnabled(false);
    Register->setCurrentWidget(TSSicherung);
    // FPage remembers the page shown, because currentChanged reports just the new index and
    // RegisterChange needs to know which page was left.
    FPage = TSSicherung;
    // Connected last, so that the initial setCurrentWidget does not run RegisterChange before
    // FPage is set.
    connect(Register, &QTabWidget::currentChanged, this,
            [this](int index) { GuardedCall([this, index] { RegisterChange(index); }); });
    setFixedSize(532, 272);
}

TDlgDatensicherung::~TDlgDatensicherung() = default;

void TDlgDatensicherung::BuildAutosicherung()
{
    QGroupBox* box = NewGroup(TSAutosicherung, QStringLiteral("GroupBox1"),
                              QStringLiteral("Automatische Sicherung: "), QRect(8, 4, 508, 196));
    RGZeitpunkt = NewGroup(box, QStringLiteral("RGZeitpunkt"), QStringLiteral("Sicherungszeitpunkt: "),
                           QRect(10, 18, 180, 96));
    FZeitpunkt = NewRadioItems(RGZeitpunkt, QStringLiteral("RBZeitpunkt"),
                               {QStringLiteral("&Deaktiviert"), QStringLiteral("beim Programm&start"),
                                QStringLiteral("beim Programm&ende")});
    // The signal also fires when ShowAutoSettings checks a button from code, and for the button
    // that loses its check; UpdateAutoEnabled copes with both, as it reads the group's state anew.
    connect(FZeitpunkt, &QButtonGroup::idToggled, this, [this] { UpdateAutoEnabled(); });
    NewLabel(box, QStringLiteral("Anzahl der &Generationen:"), QRect(10, 120, 130, 20))
        ->setObjectName(QStringLiteral("LbGenerationen"));
    NUDGenerationen = new QSpinBox(box);
    NUDGenerationen->setObjectName(QStringLiteral("NUDGenerationen"));
    // The spin box keeps its value inside this range, so a stored number outside it is shown as
    // the nearest limit.
    NUDGenerationen->setRange(1, 9);
    NUDGenerationen->setGeometry(144, 118, 46, 22);
    NewLabel(box, QStringLiteral("Sicherungsintervall (in &Tagen):"), QRect(10, 146, 130, 20))
        ->setObjectName(QStringLiteral("LbIntervall"));
    NUDIntervall = new QSpinBox(box);
    NUDIntervall->setObjectName(QStringLiteral("NUDIntervall"));
    NUDIntervall->setRange(0, 99);
    NUDIntervall->setGeometry(144, 144, 46, 22);
    NewLabel(box, QStringLiteral("Letzte Sicherung:"), QRect(10, 172, 90, 20));
    TxtLetzteSicherung = NewLabel(box, QString(), QRect(100, 172, 95, 20));
    TxtLetzteSicherung->setObjectName(QStringLiteral("TxtLetzteSicherung"));
    LbVerzeichnis =
        NewLabel(box, QStringLiteral("Dateiverzeichnis für Datensicherung:"), QRect(200, 18, 298, 18));
    LbVerzeichnis->setObjectName(QStringLiteral("LbVerzeichnis"));
    TxtDBPath = new TInfoLabel(box);
    TxtDBPath->setObjectName(QStringLiteral("TxtDBPath"));
    TxtDBPath->setGeometry(200, 38, 298, 20);
    Verzeichnis = new TDirTreeView(box);
    Verzeichnis->setObjectName(QStringLiteral("Verzeichnis"));
    Verzeichnis->setGeometry(200, 62, 298, 126);
    // Reading the folders is put off until ShowAutoSettings first shows the page, so opening the
    // dialog on another page does not wait for it.
    Verzeichnis->SetLoadOnCreate(false);
    connect(Verzeichnis, &TDirTreeView::clicked, this, [this] { VerzeichnisClick(); });

    BtnAutoBackup = NewButton(TSAutosicherung, QStringLiteral("BtnAutoBackup"), bkCustom,
                              QStringLiteral("&Jetzt sichern"), QRect(8, 206, 120, 25));
    BtnAutoBackup->setToolTip(QStringLiteral("Führt sofort eine\n\"Automatische Sicherung\" durch."));
    TImgButton* ok = nullptr;
    NewPageButtons(TSAutosicherung, QStringLiteral("A"), &ok);
    OnClick(BtnAutoBackup, this, [this] { BtnAutoBackupClick(); });
    // The handlers for page buttons are connected here and not in NewPageButtons, because closing
    // means something else on each page: this one cancels at once, the others first ask about a
    // pending run.
    OnClick(ok, this, [this] { TakeOverAutoSettings(); });
    OnClick(ButtonOf(TSAutosicherung, QStringLiteral("BtnClose_A")), this, [this] { done(mrCancel); });
}

void TDlgDatensicherung::BuildSicherung()
{
    QGroupBox* box = NewGroup(TSSicherung, QStringLiteral("GroupBox2"),
                              QStringLiteral("Manuelle Sicherung: "), QRect(8, 4, 508, 196));
    NewLabel(box, QStringLiteral("Sicherung erfolgt nach: "), QRect(10, 20, 200, 18))
        ->setObjectName(QStringLiteral("Label4"));
    LbZiel = new TInfoLabel(box);
    LbZiel->setObjectName(QStringLiteral("LbZiel"));
    LbZiel->setGeometry(10, 40, 488, 20);
    RGKompression = NewGroup(box, QStringLiteral("RGKompression"), QStringLiteral("Komprimierungsgrad: "),
                             QRect(10, 68, 256, 120));
    FKompression = NewRadioItems(
        RGKompression, QStringLiteral("RBKompression"),
        {QStringLiteral("Keine Komprimierung (sehr schnell)"), QStringLiteral("Gering (schnell)"),
         QStringLiteral("Mittel"), QStringLiteral("Maximal (langsam)")});
    BtnZiel = NewButton(box, QStringLiteral("BtnZiel"), bkCustom, QStringLiteral("&Festlegen der Zieldatei "),
                        QRect(272, 86, 226, 28));
    BtnBackupStart = NewButton(box, QStringLiteral("BtnBackupStart"), bkCustom,
                               QStringLiteral("&Sicherung der Datenbank starten "), QRect(272, 130, 226, 28));
    // No OK button on this page: a successful run closes the dialog itself with mrOk.
    NewPageButtons(TSSicherung, QStringLiteral("S"), nullptr);
    OnClick(BtnZiel, this, [this] { BtnZielClick(); });
    OnClick(BtnBackupStart, this, [this] { BtnBackupStartClick(); });
    OnClick(ButtonOf(TSSicherung, QStringLiteral("BtnClose_S")), this, [this] { BtnCloseSClick(); });
}

void TDlgDatensicherung::BuildWiederherstellen()
{
    QGroupBox* box =
        NewGroup(TSWiederherstellen, QStringLiteral("GroupBox3"),
                 QStringLiteral("Wiederherstellung der gesicherten Daten: "), QRect(8, 4, 508, 196));
    RB_Komplett = new QRadioButton(QStringLiteral("&Komplett"), box);
    RB_Komplett->setObjectName(QStringLiteral("RB_Komplett"));
    RB_Komplett->setGeometry(10, 24, 110, 22);
    RB_Teilweise = new QRadioButton(QStringLiteral("&Teilweise:"), box);
    RB_Teilweise->setObjectName(QStringLiteral("RB_Teilweise"));
    RB_Teilweise->setGeometry(10, 50, 110, 22);
    RG_Teilweise = NewGroup(box, QStringLiteral("RG_Teilweise"), QString(), QRect(126, 18, 200, 76));
    FTeilweise = NewRadioItems(RG_Teilweise, QStringLiteral("RBTeilweise"),
                               {QStringLiteral("nur &Daten"), QStringLiteral("nur &Optionen")});
    // One of the two parts is checked from the start, so choosing "Teilweise" without a further
    // click means data only and BtnRestoreStartClick never finds both parts off.
    FTeilweise->button(0)->setChecked(true);
    connect(RB_Teilweise, &QRadioButton::toggled, RG_Teilweise, &QWidget::setEnabled);
    CB_Backups = new QComboBox(box);
    CB_Backups->setObjectName(QStringLiteral("CB_Backups"));
    CB_Backups->setGeometry(10, 106, 488, 24);
    // Qt emits activated only for a choice by the user, not for setCurrentIndex. Filling the list
    // from code therefore does not count as a pending restore.
    connect(CB_Backups, &QComboBox::activated, this, [this] { FRestorePending = true; });
    BtnQuelle = NewButton(box, QStringLiteral("BtnQuelle"), bkCustom,
                          QStringLiteral("&Andere Sicherungs-Datei auswählen"), QRect(10, 146, 240, 28));
    BtnRestoreStart = NewButton(box, QStringLiteral("BtnRestoreStart"), bkCustom,
                                QStringLiteral("&Einlesen der gesicherten Daten"), QRect(258, 146, 240, 28));
    NewPageButtons(TSWiederherstellen, QStringLiteral("W"), nullptr);
    OnClick(BtnQuelle, this, [this] { BtnQuelleClick(); });
    OnClick(BtnRestoreStart, this, [this] { BtnRestoreStartClick(); });
    OnClick(ButtonOf(TSWiederherstellen, QStringLiteral("BtnClose_W")), this, [this] { BtnCloseWClick(); });
}

void TDlgDatensicherung::BuildMessages()
{
    // The single %s takes the full path of the target from BtnBackupStartClick.
    DlgErsetzen = NewMeldung(this, QStringLiteral("DlgErsetzen"), QStringLiteral("Warnung!"), mtWarning,
                             {QStringLiteral("Sie haben für die aktuelle Datensicherung"),
                              QStringLiteral("eine bereits bestehende Datensicherung-Datei"),
                              QStringLiteral("\"%s\""), QStringLiteral("ausgewählt."), QString(),
                              QStringLiteral("Der alte Inhalt dieser Datei wird dabei durch"),
                              QStringLiteral("die aktuellen Daten ersetzt. Die alten Daten"),
                              QStringLiteral("sind damit endgültig verloren."), QString(),
                              QStringLiteral("Soll die alte Datei trotzdem überschrieben werden?")});
    DlgErsetzen->SetBtnSystem(BtnSet({mbYes, mbNo}));
    DlgErsetzen->SetBtnDefault(2);
    MsgErfolg =
        NewMeldung(this, QStringLiteral("MsgErfolg"), QStringLiteral("Information"), mtInformation,
                   {QStringLiteral("Die %s der Datenbank "), QStringLiteral("wurde erfolgreich beendet!")});
    // The placeholders take what is restored, such as "Daten, Optionen", and then the date text of
    // the chosen entry.
    DlgRestore =
        NewQuestion(this, QStringLiteral("DlgRestore"), QStringLiteral("Wiederherstellen"),
                    {QStringLiteral("Sind Sie sicher, daß Sie die"), QStringLiteral("%s"),
                     QStringLiteral("mit dem Stand vom %s"), QStringLiteral("wiederherstellen möchten."),
                     QStringLiteral("Alle Änderungen, die nach der Erzeugung"),
                     QStringLiteral("der Sicherung erfolgten, werden damit verworfen!"), QString(),
                     QStringLiteral("Mit dem Wiederherstellen fortfahren?")});
    MsgRestoreError =
        NewMeldung(this, QStringLiteral("MsgRestoreError"), QStringLiteral("Fehler"), mtError,
                   {QStringLiteral("Bei der Wiederherstellung der Datenbank gab es einen Fehler!"),
                    QStringLiteral("Datei: %s "), QStringLiteral("Grund: %s"), QString(),
                    QStringLiteral("Die Wiederherstellung ist vermutlich nicht vollständig. "), QString()});
    MsgProgIdentError = NewMeldung(
        this, QStringLiteral("MsgProgIdentError"), QStringLiteral("Problem beim Wiederherstellen!"), mtError,
        {QStringLiteral("Die ausgewählte Sicherungs-Datei wurde von einem anderen"),
         QStringLiteral("Programm erstellt und kann nicht verwendet werden."), QString(),
         QStringLiteral("Bitte wählen Sie eine andere Sicherungs-Datei aus.")});
    MsgMajorError = NewMeldung(
        this, QStringLiteral("MsgMajorError"), QStringLiteral("Problem beim Wiederherstellen!"), mtError,
        VersionLines + QStringList{QStringLiteral("Diese Sicherungs-Datei kann nicht verarbeitet werden."),
                                   QString(),
                                   QStringLiteral("Bitte wählen Sie eine andere Sicherungs-Datei aus.")});
    DlgMinorError = NewQuestion(
        this, QStringLiteral("DlgMinorError"), QStringLiteral("Problem beim Wiederherstellen!"),
        VersionLines +
            QStringList{QStringLiteral("Diese Sicherungs-Datei kann von diesem Programm zwar"),
                        QStringLiteral("gelesen und verarbeit werden, allerdings ist die Verwendung"),
                        QStringLiteral("dieser Sicherungs-Datei nicht zu empfehlen."), QString(),
                        QStringLiteral("Die ausgewählte Sicherungs-Datei trotzdem verwenden?")});
    DlgNoBackup = NewQuestion(this, QStringLiteral("DlgNoBackup"), QStringLiteral("Bestätigung"),
                              {QStringLiteral("Sie haben eine Zieldatei für die Datensicherung ausgewählt"),
                               QStringLiteral("es wurde aber keine Datensicherung durchgeführt."), QString(),
                               QStringLiteral("Soll die Datensicherung nun durchgeführt werden?")});
    DlgNoRestore =
        NewQuestion(this, QStringLiteral("DlgNoRestore"), QStringLiteral("Bestätigung"),
                    {QStringLiteral("Sie haben eine Sicherung-Datei ausgewählt,"),
                     QStringLiteral("es wurde aber keine Wiederherstellung durchgeführt."), QString(),
                     QStringLiteral("Soll die Wiederherstellung nun durchgeführt werden?")});
    DlgSaveOptions = NewMeldung(this, QStringLiteral("DlgSaveOptions"),
                                QStringLiteral("Automatische Sicherung"), mtConfirmation,
                                {QStringLiteral("Sie haben Einstellungen bei der"),
                                 QStringLiteral("\"Automatischen Sicherung\" geändert!"),
                                 QStringLiteral("Sollen die Änderungen übernommen werden?")});
    DlgSaveOptions->BtnCaptions = {QStringLiteral("&Übernehmen"), QStringLiteral("&Verwerfen")};
    // Without system buttons the dialog offers just its two captions. Its result is then the
    // caption's position counted from 1, so 1 means "Übernehmen" in LeavePage.
    DlgSaveOptions->SetBtnSystem(0);
    // Has no text of its own; BackupReminder sets Info before running it. Result 1 is
    // "Datensicherung".
    DlgAutoSave = NewMeldung(this, QStringLiteral("DlgAutoSave"),
                             QStringLiteral("Automatische Datensicherung"), mtConfirmation, {});
    DlgAutoSave->BtnCaptions = {QStringLiteral("&Datensicherung"), QStringLiteral("&Verschieben")};
    DlgAutoSave->SetBtnSystem(0);
    // The first %s sits directly before "die" and has to bring its own trailing space: "NOCH
    // EINMAL " gives "Bitte legen Sie NOCH EINMAL die Diskette #2", and an empty text leaves the
    // sentence intact.
    DlgNeueDiskette = NewMeldung(
        this, QStringLiteral("DlgNeueDiskette"), QStringLiteral("Diskettenwechsel!"), mtInformation,
        {QStringLiteral("Bitte legen Sie %sdie Diskette #%d"), QStringLiteral("in das Laufwerk %s ein!")});
    DlgNeueDiskette->SetBtnSystem(BtnSet({mbOK, mbCancel}));
}

// --- Starting and switching pages ---

bool TDlgDatensicherung::Execute(QWidget* owner)
{
    TDlgDatensicherung dialog(owner);
    CenterFormOnMainForm(dialog);
    // button() returns null for an id without a button, so an unknown stored value simply leaves
    // nothing checked.
    if (QAbstractButton* item = dialog.FKompression->button(ReadCompressionChoice(OptionsFile()))) {
        item->setChecked(true);
    }
    dialog.FormActivate();
    const int result = RunModal(dialog);
    // The choice is stored however the dialog was closed. OptionsFile() is fetched anew, since a
    // restore during the run may have replaced the object; the choice made here then also
    // overrides the restored one.
    WriteCompressionChoice(OptionsFile(), dialog.FKompression->checkedId());
    return result == mrOk;
}

bool TDlgDatensicherung::ExecuteFromMenu(QWidget* owner)
{
    TDatensicherung& d = Datensicherung();
    // From the menu the data go back below the program's root path, with one folder level of the
    // stored names kept.
    d.gRestoreDataFolder = Optionen().gRootPath;
    d.gRestorePathLevels = 1;
    return Execute(owner);
}

// Execute calls this while the constructor's page, TSSicherung, is current, so there it just fills
// the list of backups.
void TDlgDatensicherung::FormActivate()
{
    FillBackupList();
    if (Register->currentWidget() == TSAutosicherung) {
        ShowAutoSettings();
    }
}

void TDlgDatensicherung::RegisterChange(int index)
{
    QWidget* left = FPage;
    // FPage is moved on before the questions of the left page, so it already matches the tab shown
    // even if LeavePage throws.
    FPage = Register->widget(index);
    // May start a backup or a restore, or store settings. The new page is filled afterwards and so
    // shows the resulting state.
    LeavePage(left);
    if (FPage == TSAutosicherung) {
        ShowAutoSettings();
        if (Verzeichnis->isEnabled()) {
            Verzeichnis->setFocus();
        }
    }
    // The dialog itself takes over the help topic of the page now shown.
    SetHelpContext(*this, HelpContextOf(*FPage));
}

// Asks about whatever was left undone on the page. Switching tabs cannot be refused here: the new
// page is already visible, and the answer only decides what happens to the old page's input.
void TDlgDatensicherung::LeavePage(QWidget* page)
{
    if (page == TSSicherung) {
        AskPendingBackup();
    } else if (page == TSWiederherstellen) {
        AskPendingRestore();
    } else if (page == TSAutosicherung && AutoSettingsChanged()) {
        if (DlgSaveOptions->Execute() == 1) {
            TakeOverAutoSettings();
            // The folder of the automatic backup may have changed, and the list of backups is
            // built from it.
            FillBackupList();
        } else {
            // Discarding means showing the stored settings again, so that the rejected input is
            // not asked about a second time.
            ShowAutoSettings();
        }
    }
}

// --- The automatic backup page ---

void TDlgDatensicherung::ShowAutoSettings()
{
    const TDatensicherung& d = Datensicherung();
    // An empty tree means the folders have not been read yet; later visits keep the tree as it is.
    if (Verzeichnis->topLevelItemCount() == 0) {
        Verzeichnis->Reload();
    }
    FFolder = d.gAutoBackupFolder;
    Verzeichnis->SetDirectory(FFolder);
    TxtDBPath->SetCaption(FFolder);
    NUDGenerationen->setValue(d.gAutoBackupGenerations);
    NUDIntervall->setValue(d.gAutoBackupInterval);
    FZeitpunkt->button(d.gAutoBackupWhen)->setChecked(true);
    // Needed although the buttons are connected: if the right button was already checked,
    // setChecked emits nothing.
    UpdateAutoEnabled();
}

// Compares the page with the stored settings. The folder is compared without regard to case, so a
// different spelling in upper or lower case alone is no change.
bool TDlgDatensicherung::AutoSettingsChanged() const
{
    const TDatensicherung& d = Datensicherung();
    return FZeitpunkt->checkedId() != d.gAutoBackupWhen ||
           NUDGenerationen->value() != d.gAutoBackupGenerations ||
           NUDIntervall->value() != d.gAutoBackupInterval || !SameText(FFolder, d.gAutoBackupFolder);
}

void TDlgDatensicherung::TakeOverAutoSettings()
{
    // checkedId() is -1 while no button is checked, that is until ShowAutoSettings has run.
    // Storing then would overwrite the real settings with the controls' starting values.
    if (FZeitpunkt->checkedId() < 0) {
        return;  // the page was never shown
    }
    TDatensicherung& d = Datensicherung();
    d.gAutoBackupWhen = FZeitpunkt->checkedId();
    d.gAutoBackupGenerations = NUDGenerationen->value();
    d.gAutoBackupInterval = NUDIntervall->value();
    d.gAutoBackupFolder = AddBackslash(FFolder);
    WriteAutoBackupSettings(OptionsFile());
}

void TDlgDatensicherung::UpdateAutoEnabled()
{
    // Ids 1 and 2 are program start and program end. With 0, or with -1 before the page is filled,
    // the settings for the automatic run are greyed out.
    const bool enabled = FZeitpunkt->checkedId() == 1 || FZeitpunkt->checkedId() == 2;
    for (QWidget* control : {static_cast<QWidget*>(NUDGenerationen), static_cast<QWidget*>(NUDIntervall),
                             static_cast<QWidget*>(Verzeichnis), static_cast<QWidget*>(TxtDBPath),
                             static_cast<QWidget*>(LbVerzeichnis)}) {
        control->setEnabled(enabled);
    }
    // The captions of the two spin boxes are not kept as members, so they are found by the prefix
    // "Lb" of their object names. The labels for the last backup carry no such name and stay
    // enabled; a new caption that should follow needs the prefix.
    for (QLabel* label : TSAutosicherung->findChildren<QLabel*>()) {
        if (label->objectName().startsWith(QStringLiteral("Lb"))) {
            label->setEnabled(enabled);
        }
    }
}

void TDlgDatensicherung::VerzeichnisClick()
{
    // A click that yields no folder keeps the previous choice, so FFolder is not emptied by it.
    if (!Verzeichnis->Directory().isEmpty()) {
        FFolder = Verzeichnis->Directory();
        TxtDBPath->SetCaption(FFolder);
    }
}

void TDlgDatensicherung::ShowLastBackup()
{
    const TDateTime date = Datensicherung().gAutoBackupDate;
    // A date of 0 stands for no automatic backup so far and is shown as an empty text.
    TxtLetzteSicherung->setText(date == 0 ? QString() : DateTimeToStr(date));
}

void TDlgDatensicherung::BtnAutoBackupClick()
{
    // AutoBackup reads the stored settings, not the controls, so the page has to be taken over
    // first for the run to use what the user sees.
    TakeOverAutoSettings();
    AutoBackup();
    ShowLastBackup();
}

// --- The manual backup page ---

void TDlgDatensicherung::BtnZielClick()
{
    const std::vector<TManualTarget> targets = ReadManualTargets(OptionsFile());
    QFileDialog dialog(this, QStringLiteral("Zieldatei der Datensicherung festlegen"));
    dialog.setObjectName(QStringLiteral("SDZiel"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(Suffix());
    dialog.setNameFilter(Suffix() + QStringLiteral("-Backup-Datei (*.") + Suffix() + QLatin1Char(')'));
    // Proposes the first of the remembered manual targets, if there is one.
    if (!targets.empty() && !targets.front().Datei.isEmpty()) {
        dialog.selectFile(targets.front().Datei);
    }
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    FTarget = dialog.selectedFiles().first();
    LbZiel->SetCaption(FTarget);
    BtnBackupStart->setEnabled(true);
    // From now on leaving the page or pressing "Abbruch" asks whether the backup should run. A new
    // choice sets the flag again, even after an earlier run.
    FBackupPending = true;
}

void TDlgDatensicherung::BtnBackupStartClick()
{
    // Asks only if the target exists. Any answer but Yes ends here with FBackupPending still set,
    // so the chosen target is not forgotten.
    if (QFileInfo::exists(FTarget) && DlgErsetzen->ExecuteFmt({FTarget}) != mrYes) {
        return;
    }
    if (!DoBackup(FTarget, FTarget, FKompression->checkedId())) {
        return;
    }
    // Cleared only after success; after a refused, aborted or failed run the question on leaving
    // comes again.
    FBackupPending = false;
    AddManualTarget(OptionsFile(), FTarget, Now());
    // The list for restoring includes the manual targets, so it has to be rebuilt once the new one
    // is remembered.
    FillBackupList();
    MsgErfolg->ExecuteFmt({QStringLiteral("Sicherung")});
    done(mrOk);
}

// True when a pending backup was started on the user's word.
bool TDlgDatensicherung::AskPendingBackup()
{
    // A No leaves FBackupPending set, so the question returns the next time the page is left.
    if (!FBackupPending || DlgNoBackup->Execute() != mrYes) {
        return false;
    }
    BtnBackupStartClick();
    return true;
}

void TDlgDatensicherung::BtnCloseSClick()
{
    // When a backup was started, nothing more is done here: a successful run has already closed
    // the dialog with mrOk, and after an unsuccessful one the dialog stays open.
    if (!AskPendingBackup()) {
        done(mrCancel);
    }
}

// --- The restore page ---

void TDlgDatensicherung::FillBackupList()
{
    const QStringList entries =
        BackupListEntries(ReadManualTargets(OptionsFile()), Datensicherung().gAutoBackupFolder, Suffix());
    CB_Backups->clear();
    for (const QString& entry : entries) {
        CB_Backups->addItem(BackupEntryCaption(entry), entry);
    }
    // Index -1 means no selection; currentData() is then empty, which BtnRestoreStartClick checks
    // for.
    CB_Backups->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    BtnRestoreStart->setEnabled(!entries.isEmpty());
}

// Adds an entry to those in the list and selects it. The raw entries are read back from the item
// data, sorted together with the new one and shown afresh, since its position is known only after
// sorting.
void TDlgDatensicherung::SelectEntry(const QString& entry)
{
    QStringList entries;
    for (int i = 0; i < CB_Backups->count(); ++i) {
        entries.append(CB_Backups->itemData(i).toString());
    }
    entries.append(entry);
    SortBackupList(entries);
    CB_Backups->clear();
    for (const QString& e : entries) {
        CB_Backups->addItem(BackupEntryCaption(e), e);
    }
    CB_Backups->setCurrentIndex(static_cast<int>(entries.indexOf(entry)));
    BtnRestoreStart->setEnabled(true);
}

void TDlgDatensicherung::BtnQuelleClick()
{
    const QString current = BackupEntryPath(CB_Backups->currentData().toString());
    QFileDialog dialog(this, QStringLiteral("Sicherungsdatei auswählen"), QFileInfo(current).absolutePath());
    dialog.setObjectName(QStringLiteral("ODQuelle"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(Suffix() + QStringLiteral("-Backup-Datei (*.") + Suffix() + QLatin1Char(')'));
    if (!current.isEmpty()) {
        dialog.selectFile(current);
    }
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QFileInfo chosen(dialog.selectedFiles().first());
    // A file chosen by hand has no remembered backup time, so its last modification stands in for
    // it, in the entry's caption as well as in the question before the restore.
    SelectEntry(BackupListEntry(QDateTimeToDateTime(chosen.lastModified()), chosen.absoluteFilePath()));
    FRestorePending = true;
}

void TDlgDatensicherung::BtnRestoreStartClick()
{
    const QString entry = CB_Backups->currentData().toString();
    if (entry.isEmpty()) {
        return;
    }
    // "Komplett" gives data and options; "Teilweise" gives data for id 0 and options for id 1.
    const bool partly = RB_Teilweise->isChecked();
    const bool data = !partly || FTeilweise->checkedId() == 0;
    const bool options = !partly || FTeilweise->checkedId() == 1;
    const QString what = data && options ? QStringLiteral("Daten, Optionen")
                         : data          ? QStringLiteral("Daten")
                                         : QStringLiteral("Optionen");
    if (DlgRestore->ExecuteFmt({what, BackupEntryDateText(entry)}) != mrYes) {
        return;
    }
    // Cleared as soon as the user agrees, before the run, so a failed restore is not offered again
    // on leaving. A No above keeps it set.
    FRestorePending = false;
    const QString archive = BackupEntryPath(entry);
    bool completed = false;
    {
        // The block ends before the success message, so the progress window is gone by then; the
        // guard also hides it when DoRestore throws.
        const auto hide = qScopeGuard([this] { FrmBackupCopy->hide(); });
        FrmBackupCopy->ShowRestore(archive);
        FrmBackupCopy->StartAnimation();
        completed = DoRestore(archive, data, options);
    }
    if (completed) {
        MsgErfolg->ExecuteFmt({QStringLiteral("Wiederherstellung")});
        done(mrOk);
    }
}

bool TDlgDatensicherung::AskPendingRestore()
{
    if (!FRestorePending || DlgNoRestore->Execute() != mrYes) {
        return false;
    }
    BtnRestoreStartClick();
    return true;
}

void TDlgDatensicherung::BtnCloseWClick()
{
    // As in BtnCloseSClick, a restore that was started decides itself whether the dialog closes.
    if (!AskPendingRestore()) {
        done(mrCancel);
    }
}

// --- The runs ---

void TDlgDatensicherung::PrepareArchive(TQomvCompress& archive)
{
    archive.FileSuffix = Suffix();
    archive.OnStatus = [this](TQomvCompress&, const TlzhFileStats& stats) { ShowBackupStatus(stats); };
    archive.OnNewDisk = [this](TQomvCompress& sender, int disk, QString& path, bool again) {
        AskNewDisk(sender, disk, path, again);
    };
}

void TDlgDatensicherung::ShowBackupStatus(const TlzhFileStats& stats)
{
    FrmBackupCopy->ShowStatus(stats.FileName, stats.Percent);
}

// The next volume goes into a folder the user chooses (a removable medium);
// "Abbrechen" stops the run.
void TDlgDatensicherung::AskNewDisk(TQomvCompress& sender, int diskNumber, QString& path, bool again)
{
    // The animation rests while the user is asked; the guard starts it again on every way out,
    // after an abort as well.
    FrmBackupCopy->StopAnimation();
    const auto restart = qScopeGuard([this] { FrmBackupCopy->StartAnimation(); });
    if (DlgNeueDiskette->ExecuteFmt({again ? QStringLiteral("NOCH EINMAL ") : QString(), diskNumber, path}) !=
        mrOk) {
        // Abort is how the answer gets back: the callback returns nothing, and DoBackup and
        // DoRestore read the flag after each step.
        sender.Abort = true;
        return;
    }
    // Disk 1 keeps the path it came with. Disk 2 goes on to the folder choice, and so does disk 1
    // when it is asked for again.
    if (diskNumber == 1 && !again) {
        return;  // the first volume goes to the target's folder
    }
    QFileDialog dialog(this, QStringLiteral("Diskettenwechsel!"), path);
    dialog.setObjectName(QStringLiteral("ODNeueDiskette"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        sender.Abort = true;
        return;
    }
    // path is passed by reference, and the chosen folder goes back through it, without a trailing
    // backslash.
    path = RemoveBackslash(dialog.selectedFiles().first());
}

bool TDlgDatensicherung::AutoBackup()
{
    const TDatensicherung& d = Datensicherung();
    const QString folder = d.gAutoBackupFolder;
    // The archive is written under generation 0, so the existing generations stay untouched until
    // it is complete. The progress window names generation 1, the place it has after the rotation.
    if (!DoBackup(BackupGenerationName(folder, 0, Suffix()), BackupGenerationName(folder, 1, Suffix()),
                  colDefault)) {
        return false;
    }
    // Runs only after a successful backup; an aborted one must not push older generations along.
    RotateBackupGenerations(folder, d.gAutoBackupGenerations, Suffix());
    FillBackupList();
    MsgErfolg->ExecuteFmt({QStringLiteral("Automatische Sicherung")});
    // The date moves on only after success, so an aborted backup remains due the next time
    // BackupReminder checks.
    Datensicherung().gAutoBackupDate = Now();
    WriteAutoBackupDate(OptionsFile());
    return true;
}

// Packs identity, options and data files into target and returns false if the user stopped it or
// the result is not whole; file errors throw. shown is just the name displayed, which differs from
// target for automatic backups.
bool TDlgDatensicherung::DoBackup(const QString& target, const QString& shown, int level)
{
    FAborted = false;
    // Also hides the progress window when one of the steps below throws.
    const auto hide = qScopeGuard([this] { FrmBackupCopy->hide(); });
    FrmBackupCopy->ShowBackup(shown);
    FrmBackupCopy->StartAnimation();

    // The options as the program holds them now go into the backup.
    WriteOptions();
    // The archive is filled from files on disk, so the options held in memory must be written out
    // first; otherwise the backup would contain an older state.
    OptionsFile().UpdateFile();
    const TWorkFolder work;
    const QString identity = work.FilePath(BackupIdentityName());
    QFile file(identity);
    if (!file.open(QIODevice::WriteOnly) || file.write(BackupIdentityText()) < 0 || !file.flush()) {
        throw EInOutError(
            Format(QStringLiteral("Die Datei \"%s\" kann nicht geschrieben werden."), {identity}));
    }
    // Closed before the archive reads it from the work folder.
    file.close();
    // The identity has to come first, because DoRestore looks for it only at entry 0.
    QStringList files{identity, MediaContext().Produkt.gOptionsFile};
    AddBackupFiles(files);

    const QFileInfo targetInfo(target);
    // The folder must exist before the drive check and before a temporary file can be created in
    // it.
    QDir().mkpath(targetInfo.absolutePath());
    const bool removable = IsRemovableDrive(targetInfo.absolutePath());
    // For a removable medium the archive is built in the work folder and then copied on in
    // volumes. For other drives it is built beside the target, so that the final step is a rename.
    const QString archiveName = removable ? work.FilePath(QStringLiteral("~bkup.~zjx"))
                                          : TempNameBeside(targetInfo.absoluteFilePath());
    bool whole = false;
    // Deletes the unfinished archive after an abort, a size mismatch or an exception. With a
    // removable target whole stays false even on success, since the work copy is no longer needed
    // once copied. The guard is declared before archive, so it acts after that object is gone.
    const auto cleanup = qScopeGuard([&] {
        if (!whole) {
            QFile::remove(archiveName);
        }
    });
    TQomvCompress archive;
    PrepareArchive(archive);
    // The level comes from a button id, from colDefault or from an empty selection; clamping keeps
    // it within 0 to 3, so -1 for nothing checked becomes 0, no compression.
    archive.CompressionLevel = static_cast<TCompressionLevel>(std::clamp(level, 0, 3));
    archive.SetCompressedFile(archiveName);
    archive.SetFilesToProcess(files);
    archive.Compress(false);
    FAborted = archive.Abort;
    if (FAborted) {
        return false;
    }
    if (removable) {
        archive.CopyToVolumes(targetInfo.absolutePath(), targetInfo.fileName());
        FAborted = archive.Abort;
        // The target has been written by CopyToVolumes at this point, so there is nothing to
        // rename.
        return !FAborted;
    }
    // Compares the size on disk with what the archive object counted; on a mismatch the old target
    // is kept.
    if (QFileInfo(archiveName).size() != archive.ArchiveSize()) {
        return false;
    }
    ReplaceFile(archiveName, targetInfo.absoluteFilePath());
    // Set only after the rename, so that a rename that throws still has the temporary archive
    // removed.
    whole = true;
    return true;
}

// Reads the archive in one pass to sort out identity and options, then restores the parts asked
// for. Returns false when the user or a check stopped it, which keeps the dialog open and
// suppresses the success message.
bool TDlgDatensicherung::DoRestore(const QString& archiveName, bool restoreData, bool restoreOptions)
{
    FAborted = false;
    const TWorkFolder work;
    TQomvCompress archive;
    PrepareArchive(archive);
    // The user has already agreed to the overwriting in DlgRestore.
    archive.Overwrite = owAlways;
    archive.SetCompressedFile(archiveName);
    const int count = archive.FileCount();
    const QString optionsName = QFileInfo(MediaContext().Produkt.gOptionsFile).fileName();
    // -1 means no options entry was found, and the options step below is then passed over.
    int options = -1;
    QStringList skipped;  // the stored names that are no data files
    for (int i = 0; i < count; ++i) {
        const QString stored = archive.GetFileStats(i).FileName;
        const QString name = FileNamePart(stored);
        // A refused identity ends the restore here, before a file outside the work folder has been
        // changed.
        if (i == 0 && SameText(name, BackupIdentityName())) {
            if (!CheckIdentity(archive, work.Path())) {
                return false;
            }
            // Names collected in skipped are passed over by RestoreData, so identity and options
            // do not end up among the data.
            skipped.append(stored);
        } else if (options < 0 && SameText(name, optionsName)) {
            options = i;
            skipped.append(stored);
        }
    }
    if (restoreOptions && options >= 0 && !RestoreOptions(archive, options, work.Path())) {
        return false;
    }
    return !restoreData || RestoreData(archive, skipped);
}

// The identity file of the archive's first entry: another program's backup
// is refused, a newer version's asks or is refused.
bool TDlgDatensicherung::CheckIdentity(TQomvCompress& archive, const QString& workFolder)
{
    archive.ExtractDirectory = workFolder;
    // With 0 path levels the file lands directly in the work folder, where the code below looks
    // for it.
    archive.PathLevels = 0;
    archive.Extract(0, 1);
    if (archive.Abort) {
        FAborted = true;
        return false;
    }
    const QString fileName = QDir(workFolder).filePath(BackupIdentityName());
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        MsgRestoreError->ExecuteFmt({fileName, file.errorString()});
        FAborted = true;
        return false;
    }
    std::map<QString, QString> values;
    // Each line is read as key=value: "Major=3" is stored under "major" with the value "3".
    // trimmed() removes a carriage return, and lines without a key before the equals sign are
    // ignored.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromLatin1(line).trimmed();
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        if (equals > 0) {
            values[text.left(equals).toLower()] = text.mid(equals + 1);
        }
    }
    file.close();
    QFile::remove(fileName);
    const TProduktKonstanten& produkt = MediaContext().Produkt;
    // Only the low byte of the number counts, so 259 is compared as 259 - 256 = 3. A missing key
    // yields an empty text and with it the default 0.
    const int program = StrToIntDef(values[QStringLiteral("programm")], 0) % 256;
    const int major = StrToIntDef(values[QStringLiteral("major")], 0);
    const int minor = StrToIntDef(values[QStringLiteral("minor")], 0);
    // Without a program number there is nothing to compare, and the backup is accepted; the same
    // goes for a missing major number below.
    if (program == 0) {
        return true;
    }
    if (program != produkt.gProduktNr) {
        FrmBackupCopy->hide();
        MsgProgIdentError->Execute();
        FAborted = true;
        return false;
    }
    if (major <= 0) {
        return true;
    }
    // Example for a program of version 4.2: a backup from 5.0 is refused, one from 4.3 asks first,
    // and one from 3.9 is accepted, since the minor number counts only when the major numbers are
    // equal.
    if (major > produkt.gVersionMajor) {
        MsgMajorError->ExecuteFmt({major, IntToStrZero(minor, 2)});
        FAborted = true;
        return false;
    }
    if (major == produkt.gVersionMajor && minor > produkt.gVersionMinor) {
        if (DlgMinorError->ExecuteFmt({major, IntToStrZero(minor, 2)}) != mrYes) {
            FAborted = true;
            return false;
        }
        FrmBackupCopy->show();
        FrmBackupCopy->StartAnimation();
    }
    return true;
}

// The options file of the backup takes the place of the one on disk and
// becomes the options the program runs with; the remembered targets, the
// automatic backup's date and folder and the data root stay as they were.
bool TDlgDatensicherung::RestoreOptions(TQomvCompress& archive, int index, const QString& workFolder)
{
    // Both are copied before the files are exchanged, because the settings are overwritten further
    // down and the old options file object is replaced.
    const std::vector<TManualTarget> targets = ReadManualTargets(OptionsFile());
    const TDatensicherung before = Datensicherung();
    archive.ExtractDirectory = workFolder;
    archive.PathLevels = 0;
    archive.Extract(index, 1);
    if (archive.Abort) {
        FAborted = true;
        return false;
    }
    const QString optionsFile = MediaContext().Produkt.gOptionsFile;
    // Installed only after the extraction was not aborted, so stopping leaves the current options
    // file as it is.
    InstallFile(QDir(workFolder).filePath(QFileInfo(optionsFile).fileName()), optionsFile);

    TOptionen& o = Optionen();
    // Built after InstallFile, so that it reads the restored content. References to the previous
    // object are invalid from here on.
    o.gIniFile = std::make_unique<TMyMemIniFile>(optionsFile);
    // What should survive has to be written into the new options file before ReadOptions, which
    // would otherwise load the values of the backup.
    WriteManualTargets(*o.gIniFile, targets);
    Datensicherung().gAutoBackupDate = before.gAutoBackupDate;
    Datensicherung().gAutoBackupFolder = before.gAutoBackupFolder;
    WriteAutoBackupDate(*o.gIniFile);
    o.gIniFile->WriteString(QStringLiteral("Datensicherung\\Automatisch"), QStringLiteral("Pfad"),
                            before.gAutoBackupFolder);
    WriteRootPath();
    // The view switches are the run's own; every start resets them anyway.
    const bool entwurf = DocState().gEntwurf;
    const bool markInnere = o.gMarkInnere;
    const bool markRuecken = o.gMarkRuecken;
    // Brings the restored options into the running program; the switches saved above are put back
    // straight after it.
    ReadOptions();
    ReadFormats();
    DocState().gEntwurf = entwurf;
    o.gMarkInnere = markInnere;
    o.gMarkRuecken = markRuecken;
    // RestoreData runs after this and takes its destination from these two fields, so they must
    // still hold what the caller of the dialog set.
    Datensicherung().gRestoreDataFolder = before.gRestoreDataFolder;
    Datensicherung().gRestorePathLevels = before.gRestorePathLevels;
    return true;
}

// Every entry that lies in one of the standard folders goes back below the
// restore folder; anything else in the archive is left out.
bool TDlgDatensicherung::RestoreData(TQomvCompress& archive, const QStringList& skipped)
{
    const TDatensicherung& d = Datensicherung();
    archive.ExtractDirectory = d.gRestoreDataFolder;
    // Says how many folder levels of a stored name are kept below the restore folder, so that
    // files return to their own subfolders.
    archive.PathLevels = d.gRestorePathLevels;
    const int count = archive.FileCount();
    for (int i = 0; i < count; ++i) {
        const QString stored = archive.GetFileStats(i).FileName;
        // The innermost folder of the stored path decides whether the entry belongs to the data.
        if (skipped.contains(stored) || !IsDataFolderLevel(LastFolderLevels(stored, 1))) {
            continue;
        }
        archive.Extract(i, 1);
        // Files already extracted stay in place after an abort; nothing is rolled back.
        if (archive.Abort) {
            FAborted = true;
            return false;
        }
    }
    return true;
}

// Offers the automatic backup when the chosen occasion matches and the interval has passed. The
// dialog is not shown itself; it serves as owner of the question, the messages and the progress
// window.
void BackupReminder(QWidget& main, TBackupOccasion occasion)
{
    const TDatensicherung& d = Datensicherung();
    // 1 and 2 are the ids of "beim Programmstart" and "beim Programmende" in FZeitpunkt; with 0 no
    // occasion matches.
    const bool now =
        (d.gAutoBackupWhen == 1 && occasion == boStart) || (d.gAutoBackupWhen == 2 && occasion == boEnd);
    if (!now || !AutoBackupDue(Now(), d.gAutoBackupDate, d.gAutoBackupInterval)) {
        return;
    }
    TDlgDatensicherung dialog(&main);
    CenterFormOnMainForm(dialog);
    // The text comes as one string with carriage returns between the lines, while Info takes a
    // list of lines.
    dialog.DlgAutoSave->Info = BackupReminderText(Now(), d.gAutoBackupDate).split(QLatin1Char('\r'));
    // Any other result, such as "Verschieben", leaves the date of the last backup unchanged, so
    // the question can come again on the next occasion.
    if (dialog.DlgAutoSave->Execute() == 1) {
        dialog.AutoBackup();
    }
}
