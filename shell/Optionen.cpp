/*
 * Keeps the program's settings in one shared TOptionen object and moves them between it, the media
 * and document state, the options file and the registry. OpenOptionsFile has to come before the
 * functions that read or write the file, because they reach it through Ini, which throws while no
 * file object exists. ReadStatusValues fills the variables from either store by way of a small
 * source type. The write functions change the file object in memory; UpdateFile, called by
 * DoneOptionen and ImportRegFile, is the step that saves it.
 */
#include "shell/Optionen.h"

#include "lib/gui/Basics.h"
#include "lib/gui/DataFolders.h"
#include "lib/gui/MyRegistry.h"
#include "media/MediaContext.h"
#include "media/ProduktRegKey.h"
#include "media/ZflImport.h"
#include "model/DocumentState.h"
#include "platform/rtl/SysUtils.h"
#include "platform/shell/ShellFolders.h"
#include "shell/Datensicherung.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString Status = QStringLiteral("Status");
const QString Main = QStringLiteral("Main");
const QString NewFunc = QStringLiteral("NewFunc");
const QString RootPath = QStringLiteral("RootPath");

// The numbers of this program's versions 1 and 2 among the makers' products.
constexpr int ProduktNrVersion1 = 7;
constexpr int ProduktNrVersion2 = 8;

// The one options object is a local static, so it is built at the first call and cannot be used
// before its construction, even from another unit's static initialisation.
TOptionen& TheOptionen()
{
    static TOptionen options;
    return options;
}

// The recent files as one value: the entries joined by "|", which no file
// name holds. A text of lines (as older versions kept it in the registry) is
// read as well.
QString HistoryText(const QStringList& history)
{
    return history.join(QLatin1Char('|'));
}

// Blank entries do not count towards HistoryMax, and entries past the limit are dropped from the
// end, where the oldest stand: "a|b| |c|d|e" gives a, b, c, d.
QStringList HistoryList(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[|\\r\\n]"));
    QStringList history;
    for (const QString& entry : text.split(separators, Qt::SkipEmptyParts)) {
        if (!entry.trimmed().isEmpty() && history.size() < HistoryMax) {
            history.append(entry.trimmed());
        }
    }
    return history;
}

// An empty text is returned as it is, so it still reads as "no folder stored" and does not become
// a path.
QString FolderPath(const QString& stored)
{
    return stored.isEmpty() ? stored : AddBackslash(ToLocalPath(stored));
}

// A null record gives -1, the same number ReadOptions takes when the key is missing.
int LfdNrOf(const TKassInfo* kass)
{
    return kass ? kass->LfdNr : -1;
}

// The remembered ZFL medium (by record number) while a ZFL database is connected.
void ApplyZflKassNr(int lfdNr)
{
    if (MediaContext().Verbindung.gZFLVorhanden) {
        // A record number that is no longer found falls back to the first medium. Without a
        // connected database the current medium is left as it is.
        TKassInfo* kass = ZflFindKass(lfdNr);
        MediaContext().Medium.gZFLKass = kass ? kass : ZflFirstKass();
    }
}

// Reads every value of the "Status" table through Read (the file or the registry).
template <typename TSource>
void ReadStatusValues(const TSource& source)
{
    // The defaults given here repeat the initial values in TOptionen; change both together, or a
    // missing key gives another setting than a fresh object. The source needs String, Bool and
    // Integer, each taking a name and a default. Two values go to DocState and MediaContext
    // instead of the options object.
    TOptionen& o = Optionen();
    o.gHistory = HistoryList(source.String(QStringLiteral("History"), QString()));
    o.gWarnKeinDrucker = source.Bool(QStringLiteral("WarnKeinDrucker"), true);
    o.gBackupFileOption = source.Bool(QStringLiteral("BackupFile"), true);
    DocState().gEntwurf = source.Bool(QStringLiteral("Entwurf"), false);
    o.gMarkInnere = source.Bool(QStringLiteral("Mark-Innere"), true);
    o.gLineal = source.Bool(QStringLiteral("Lineal"), true);
    o.gProgrammStart = source.Integer(QStringLiteral("Programm-Start"), 0);
    o.gDlgAutoUpdate = source.Bool(QStringLiteral("DlgAutoUpdate"), true);
    o.gTeildruck = source.Integer(QStringLiteral("Teildruck"), 2);
    o.gHuellenArt = source.Integer(QStringLiteral("Hüllen-Art"), 1);
    o.gMarkRuecken = source.Bool(QStringLiteral("Mark-Rücken"), true);
    o.gAltDataPath = source.Bool(QStringLiteral("AltDataPath"), false);
    o.gDatenQuelleOption = source.Integer(QStringLiteral("Daten-Quelle"), 0);
    MediaContext().Shell.gDatKassNr = source.String(QStringLiteral("Dat-Kass-Nr"), QString());
}

// Holds only a reference, so the file object must outlive it; ReadOptions passes it as a temporary
// for a single call.
struct TIniSource {
    const TMyMemIniFile& Ini;
    QString String(const QString& name, const QString& def) const
    {
        return Ini.ReadString(Status, name, def);
    }
    bool Bool(const QString& name, bool def) const { return Ini.ReadBoolean(Status, name, def); }
    int Integer(const QString& name, int def) const { return Ini.ReadInteger(Status, name, def); }
};

// Has no state of its own: the values come from whichever root and product key the registry
// helpers point at, so the caller sets the root key first.
struct TRegistrySource {
    QString String(const QString& name, const QString& def) const { return RegReadString(Status, name, def); }
    bool Bool(const QString& name, bool def) const { return RegReadBool(Status, name, def); }
    int Integer(const QString& name, int def) const { return RegReadInteger(Status, name, def); }
};

// The gate to the file object: a call made before OpenOptionsFile or after DoneOptionen ends in an
// exception instead of a null access.
TMyMemIniFile& Ini()
{
    if (!Optionen().gIniFile) {
        throw EInvalidOperation(QStringLiteral("Die Options-Datei ist nicht geöffnet."));
    }
    return *Optionen().gIniFile;
}

QString FormatSection(int n)
{
    return QStringLiteral("Format") + QString::number(n);
}

// The value of an exported registry line: "dword:" + hexadecimal digits, or a
// quoted string whose backslashes are doubled.
void WriteExportedValue(TMyMemIniFile& ini, const QString& section, const QString& name, QString value)
{
    value.remove(QLatin1Char('"'));
    value = value.trimmed();
    if (value.startsWith(QStringLiteral("dword:"))) {
        bool ok = false;
        // The digits are read as unsigned and then cast, so negative numbers survive:
        // "dword:0000000a" gives 10 and "dword:ffffffff" gives -1. Unreadable digits give 0.
        const uint number = value.mid(6).toUInt(&ok, 16);
        ini.WriteInteger(section, name, ok ? static_cast<int>(number) : 0);
    } else {
        ini.WriteString(section, name, value.replace(QStringLiteral("\\\\"), QStringLiteral("\\")));
    }
}

}  // namespace

TOptionen& Optionen()
{
    return TheOptionen();
}

// Assigns into the existing object, so references obtained from Optionen stay valid. A file object
// still held is freed without a call of UpdateFile.
void ResetOptionen()
{
    TheOptionen() = TOptionen();
}

// The product number in MediaContext must be set before this runs. The old versions' keys are
// looked for under HKEY_LOCAL_MACHINE, and that root stays selected afterwards, which is why
// ReadRegistryOptions chooses its own.
void InitOptionen()
{
    TOptionen& o = Optionen();
    gRegistry.SetRootKey(HKEY_LOCAL_MACHINE);
    o.gOldVersion1 = gRegistry.KeyExists(QLatin1Char('\\') + GetProductRegKey(ProduktNrVersion1));
    o.gOldVersion2 = gRegistry.KeyExists(QLatin1Char('\\') + GetProductRegKey(ProduktNrVersion2));
    SelectProductRegKey(MediaContext().Produkt.gProduktNr);
}

void DoneOptionen()
{
    TOptionen& o = Optionen();
    if (o.gIniFile) {
        // The file object leaves the options before it is written, so it is freed and gone from
        // them even if UpdateFile throws. A second call finds nothing to do.
        const std::unique_ptr<TMyMemIniFile> file = std::move(o.gIniFile);
        file->UpdateFile();
    }
}

// The file object is made even when the file does not exist, so that settings taken from the
// registry have a place to be written to. ReadOptions needs the object, hence the order.
bool OpenOptionsFile(const QString& fileName)
{
    TOptionen& o = Optionen();
    if (!o.gIniFile) {
        o.gIniFile = std::make_unique<TMyMemIniFile>(fileName);
    }
    const bool existed = QFileInfo::exists(fileName);
    if (existed) {
        ReadOptions();
    }
    return existed;
}

QString DefaultRootPath()
{
    gRegistry.SetRootKey(HKEY_LOCAL_MACHINE);
    const QString fallback = AddBackslash(SHGetFolderPath(CSIDL_PERSONAL)) +
                             MediaContext().Produkt.gProduktKuerzel + QStringLiteral("-Daten/");
    const QString stored = RegReadString(QString(), RootPath, QString(), true);
    // ReadRegistryOptions calls this function midway and then reads the formats and further
    // values, so the root has to be back on HKEY_CURRENT_USER before returning.
    gRegistry.SetRootKey(HKEY_CURRENT_USER);
    return stored.isEmpty() ? fallback : FolderPath(stored);
}

// Covers the options, the data root, the ZFL medium and the automatic backup settings. The case
// formats are separate and need ReadFormats. For the remembered medium to be chosen, the ZFL
// database must already be connected.
void ReadOptions()
{
    const TMyMemIniFile& ini = Ini();
    ReadStatusValues(TIniSource{ini});
    const QString stored = ini.ReadString(Main, RootPath, QString());
    Optionen().gRootPath = stored.isEmpty() ? DefaultRootPath() : FolderPath(stored);
    ApplyZflKassNr(ini.ReadInteger(Status, QStringLiteral("ZFL-Kass-Nr"), -1));
    LoadAutoBackupSettings(ini, ProgramParams());
}

// The data root, the case formats and the new-function level are not included; they have write
// functions of their own.
void WriteOptions()
{
    TMyMemIniFile& ini = Ini();
    const TOptionen& o = Optionen();
    const TMediaContext& media = MediaContext();
    ini.WriteString(Status, QStringLiteral("History"), HistoryText(o.gHistory));
    ini.WriteBoolean(Status, QStringLiteral("WarnKeinDrucker"), o.gWarnKeinDrucker);
    ini.WriteBoolean(Status, QStringLiteral("BackupFile"), o.gBackupFileOption);
    ini.WriteBoolean(Status, QStringLiteral("Entwurf"), DocState().gEntwurf);
    ini.WriteBoolean(Status, QStringLiteral("Mark-Innere"), o.gMarkInnere);
    ini.WriteBoolean(Status, QStringLiteral("Lineal"), o.gLineal);
    ini.WriteInteger(Status, QStringLiteral("Programm-Start"), o.gProgrammStart);
    ini.WriteBoolean(Status, QStringLiteral("AltDataPath"), o.gAltDataPath);
    ini.WriteInteger(Status, QStringLiteral("Teildruck"), o.gTeildruck);
    ini.WriteBoolean(Status, QStringLiteral("Mark-Rücken"), o.gMarkRuecken);
    ini.WriteInteger(Status, QStringLiteral("Hüllen-Art"), o.gHuellenArt);
    // Stores the data source held in the media data, not gDatenQuelleOption, which only receives
    // the value at reading. Changing that variable alone is therefore not saved.
    ini.WriteInteger(Status, QStringLiteral("Daten-Quelle"), media.Medium.gDatenQuelle);
    ini.WriteString(Status, QStringLiteral("Dat-Kass-Nr"), media.Shell.gDatKassNr);
    ini.WriteInteger(Status, QStringLiteral("ZFL-Kass-Nr"), LfdNrOf(media.Medium.gZFLKass));
    ini.WriteInteger(Status, QStringLiteral("ZMD-Kass-Nr"), LfdNrOf(media.Medium.gZMDKass));
    ini.WriteBoolean(Status, QStringLiteral("DlgAutoUpdate"), o.gDlgAutoUpdate);
}

// Formats are numbered from 1 in the arrays as in the section names, so index 0 is left alone.
// Each missing key falls back singly to the built-in format of the same number.
void ReadFormats()
{
    const TMyMemIniFile& ini = Ini();
    TShellVariablen& shell = MediaContext().Shell;
    for (int n = 1; n <= HuellenArtMax; ++n) {
        const THuellenArt& def = gHuellenArtDefaults[n];
        const QString section = FormatSection(n);
        shell.gHuellenArten[n] = {ini.ReadBoolean(section, QStringLiteral("Verwendet"), def.Verwendet),
                                  ini.ReadString(section, QStringLiteral("Name"), def.Name),
                                  ini.ReadInteger(section, QStringLiteral("Breite"), def.Breite),
                                  ini.ReadInteger(section, QStringLiteral("Höhe"), def.Hoehe),
                                  ini.ReadInteger(section, QStringLiteral("Rücken"), def.Ruecken)};
    }
    // The count is not stored but derived from the flags just read, so it has to follow the loop.
    shell.gHuellenArtCount = CountHuellenArten(shell.gHuellenArten);
}

// The fields and key names must match those in ReadFormats, and the sizes are written as held, in
// tenths of a millimetre.
void WriteFormats()
{
    TMyMemIniFile& ini = Ini();
    const TShellVariablen& shell = MediaContext().Shell;
    for (int n = 1; n <= HuellenArtMax; ++n) {
        const THuellenArt& art = shell.gHuellenArten[n];
        const QString section = FormatSection(n);
        ini.WriteBoolean(section, QStringLiteral("Verwendet"), art.Verwendet);
        ini.WriteString(section, QStringLiteral("Name"), art.Name);
        ini.WriteInteger(section, QStringLiteral("Breite"), art.Breite);
        ini.WriteInteger(section, QStringLiteral("Höhe"), art.Hoehe);
        ini.WriteInteger(section, QStringLiteral("Rücken"), art.Ruecken);
    }
}

// Needed after a change of the data root, since WriteOptions leaves it out and the next
// ReadOptions would bring back the former folder.
void WriteRootPath()
{
    Ini().WriteString(Main, RootPath, Optionen().gRootPath);
}

// A file without the key gives level 0.
int ReadNewFuncLevel()
{
    return Ini().ReadInteger(Main, NewFunc, 0);
}

void WriteNewFuncLevel(int level)
{
    Ini().WriteInteger(Main, NewFunc, level);
}

// Fills the same variables as ReadOptions and ReadFormats together, except for the ZFL medium.
// They reach the file object only with the later write calls.
void ReadRegistryOptions()
{
    gRegistry.SetRootKey(HKEY_CURRENT_USER);
    ReadStatusValues(TRegistrySource{});
    const QString stored = RegReadString(QString(), RootPath, QString());
    Optionen().gRootPath = stored.isEmpty() ? DefaultRootPath() : FolderPath(stored);
    TShellVariablen& shell = MediaContext().Shell;
    for (int n = 1; n <= HuellenArtMax; ++n) {
        const THuellenArt& def = gHuellenArtDefaults[n];
        const QString section = FormatSection(n);
        shell.gHuellenArten[n] = {RegReadBool(section, QStringLiteral("Verwendet"), def.Verwendet),
                                  RegReadString(section, QStringLiteral("Name"), def.Name),
                                  RegReadInteger(section, QStringLiteral("Breite"), def.Breite),
                                  RegReadInteger(section, QStringLiteral("Höhe"), def.Hoehe),
                                  RegReadInteger(section, QStringLiteral("Rücken"), def.Ruecken)};
    }
    shell.gHuellenArtCount = CountHuellenArten(shell.gHuellenArten);
    ReadRegistryAutoBackupSettings(ProgramParams());
    // Unlike the values above, the level has no variable and goes straight into the file object,
    // so the options file must be open by now.
    WriteNewFuncLevel(RegReadInteger(QString(), NewFunc, 0));
}

// Registry sections are mapped to sections of the options file, and values under the same name
// replace those already there.
void ImportRegFile(const QString& fileName)
{
    const TMyMemIniFile exported(fileName, TMyMemIniFile::Utf16);
    TMyMemIniFile& ini = Ini();
    const QString marker = QStringLiteral(".xx\\");
    for (const QString& section : exported.ReadSections()) {
        // The part after the marker names the target: "A.xx\Format1" has the marker at 1, and the
        // text from 1 + 4 on is "Format1". A section without the marker goes to "Main".
        const int at = section.indexOf(marker);
        const QString target = at < 0 ? Main : section.mid(at + marker.size());
        for (const QString& line : exported.ReadSectionValues(section)) {
            // Splitting at the first "=" keeps any further ones in the value.
            const int equals = line.indexOf(QLatin1Char('='));
            QString name = line.left(equals).remove(QLatin1Char('"')).trimmed();
            // The data root is left out of the import, so the folder set in this options file
            // stays in force.
            if (equals < 0 || SameText(name, RootPath)) {
                continue;
            }
            // Drops the seven characters of "Status\" from the name, leaving the bare key.
            if (name.startsWith(QStringLiteral("Status\\"))) {
                name = name.mid(7);
            }
            WriteExportedValue(ini, target, name, line.mid(equals + 1));
        }
    }
    ini.UpdateFile();
    ReadOptions();
}
