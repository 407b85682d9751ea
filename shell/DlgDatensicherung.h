#pragma once

// TDlgDatensicherung: the backup dialog "Datensicherung" with its pages for
// the automatic backup, the manual backup into a file of the user's choice
// and the restore, and the runs behind them: a backup packs the identity
// file, the options file and the data files into one archive (written under
// a temporary name beside its target and put in its place when whole; onto
// a removable medium it is copied into volumes), the automatic backup keeps
// numbered generations, a restore checks the archive's identity and puts
// the options and the data files of the standard folders back.
//
// One dialog exists at a time: the menu opens it, the reminder and a backup
// without the dialog make one for the time of the call.

#include "shell/Datensicherung.h"

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TDirTreeView;
class TExtDialog;
class TFrmBackupCopy;
class TImgButton;
class TInfoLabel;
class TQomvCompress;
struct TlzhFileStats;

class TDlgDatensicherung : public QDialog {
    Q_OBJECT
public:
    explicit TDlgDatensicherung(QWidget* owner);
    ~TDlgDatensicherung() override;

    // Shows the dialog with the compression choice of the options file and
    // keeps the choice; true when it closed with OK.
    static bool Execute(QWidget* owner);
    // The menu's entry: restored data files go back below the data root, one
    // folder level of their stored paths kept; then Execute.
    static bool ExecuteFromMenu(QWidget* owner);

    // A backup into the automatic backup folder as generation 1; the older
    // generations move up. True on success.
    bool AutoBackup();
    // Level: the compression choice 0 to 3. True when the archive stands
    // whole under Target.
    bool DoBackup(const QString& target, const QString& shown, int level);
    // True when the restore ran to its end (not refused, not aborted).
    bool DoRestore(const QString& archive, bool restoreData, bool restoreOptions);

private:
    void BuildAutosicherung();
    void BuildSicherung();
    void BuildWiederherstellen();
    void BuildMessages();
    void FormActivate();
    void RegisterChange(int index);
    void LeavePage(QWidget* page);

    void ShowAutoSettings();
    bool AutoSettingsChanged() const;
    void TakeOverAutoSettings();
    void UpdateAutoEnabled();
    void VerzeichnisClick();
    void ShowLastBackup();
    void BtnAutoBackupClick();

    void BtnZielClick();
    void BtnBackupStartClick();
    void BtnCloseSClick();
    bool AskPendingBackup();

    void FillBackupList();
    void SelectEntry(const QString& entry);
    void BtnQuelleClick();
    void BtnRestoreStartClick();
    void BtnCloseWClick();
    bool AskPendingRestore();

    void PrepareArchive(TQomvCompress& archive);
    void ShowBackupStatus(const TlzhFileStats& stats);
    void AskNewDisk(TQomvCompress& sender, int diskNumber, QString& path, bool again);
    bool CheckIdentity(TQomvCompress& archive, const QString& workFolder);
    bool RestoreOptions(TQomvCompress& archive, int index, const QString& workFolder);
    bool RestoreData(TQomvCompress& archive, const QStringList& skipped);

    QTabWidget* Register;
    QWidget* TSAutosicherung;
    QWidget* TSSicherung;
    QWidget* TSWiederherstellen;

    QGroupBox* RGZeitpunkt;
    QButtonGroup* FZeitpunkt;
    TImgButton* BtnAutoBackup;
    QSpinBox* NUDGenerationen;
    QSpinBox* NUDIntervall;
    QLabel* TxtLetzteSicherung;
    QLabel* LbVerzeichnis;
    TInfoLabel* TxtDBPath;
    TDirTreeView* Verzeichnis;  // loaded on first use
    QString FFolder;            // the folder chosen in the tree

    TInfoLabel* LbZiel;
    QGroupBox* RGKompression;
    QButtonGroup* FKompression;
    TImgButton* BtnZiel;
    TImgButton* BtnBackupStart;
    QString FTarget;

    QRadioButton* RB_Komplett;
    QRadioButton* RB_Teilweise;
    QGroupBox* RG_Teilweise;
    QButtonGroup* FTeilweise;
    QComboBox* CB_Backups;
    TImgButton* BtnQuelle;
    TImgButton* BtnRestoreStart;

    TExtDialog* DlgErsetzen;
    TExtDialog* MsgErfolg;
    TExtDialog* DlgRestore;
    TExtDialog* MsgRestoreError;
    TExtDialog* MsgProgIdentError;
    TExtDialog* MsgMajorError;
    TExtDialog* DlgMinorError;
    TExtDialog* DlgNoBackup;
    TExtDialog* DlgNoRestore;
    TExtDialog* DlgSaveOptions;
    TExtDialog* DlgAutoSave;
    TExtDialog* DlgNeueDiskette;
    TFrmBackupCopy* FrmBackupCopy;

    QWidget* FPage = nullptr;  // the page shown, to know which one is left
    bool FAborted = false;
    bool FBackupPending = false;
    bool FRestorePending = false;
    bool FRestoring = false;

    friend void BackupReminder(QWidget& main, TBackupOccasion occasion);
};

// At the start (occasion boStart) or the end of a run: when the automatic
// backup is due for this occasion, asks whether to make it now.
void BackupReminder(QWidget& main, TBackupOccasion occasion);
