/*
 * Runs a modal folder choice around one shared value, the text of TxtVerz. Moving through the tree
 * or creating a folder updates that text, and the OK check and Execute read the choice from it.
 * ForceFolder notes the folders it is given in FCreated, and Execute goes through that list once
 * the dialog has closed, whatever the answer was.
 */
#include "shell/DatenVerzeichnisDlg.h"

#include "lib/gui/Basics.h"
#include "lib/gui/FileStuff.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "platform/rtl/SysUtils.h"
#include "shell/Meldung.h"
#include "shell/SelectDirDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QLabel* NewText(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

TDlgDatenVerzeichnis::TDlgDatenVerzeichnis(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      TxtVerz(new QLabel(this)),
      FModel(new QFileSystemModel(this)),
      DirTreeView1(new QTreeView(this)),
      BtnOK(new TImgButton(this)),
      BtnNewDir(new TImgButton(this)),
      DlgProgDir(NewMeldung(
          this, QStringLiteral("DlgProgDir"), QStringLiteral("Warnung!"), mtWarning,
          {QStringLiteral("Das Datei-Verzeichnis soll in einem nur für Programme vorgesehenen"),
           QStringLiteral("Dateiverzeichnis-Abschnitt erzeugt werden."), QString(),
           QStringLiteral("Es wäre sinnvoller das Datei-Verzeichnis nicht in einem Unterverzeichnis"),
           QStringLiteral("von \"..\\Programme\\..\" zu erzeugen."), QString(),
           QStringLiteral("Soll das Datei-Verzeichnis dennoch in "), QStringLiteral("\"%s\""),
           QStringLiteral("erzeugt werden?")})),
      MsgDirNotEmpty(NewMeldung(this, QStringLiteral("MsgDirNotEmpty"),
                                QStringLiteral("Verzeichnis nicht leer!"), mtWarning,
                                {QStringLiteral("Das von Ihnen ausgewählte Datei-Verzeichnis"),
                                 QStringLiteral("\"%s\""), QStringLiteral("ist nicht leer!"), QString(),
                                 QStringLiteral("Bitte wählen Sie ein anderes Datei-Verzeichnis aus.")}))
{
    setObjectName(QStringLiteral("DlgDatenVerzeichnis"));
    setWindowTitle(QStringLiteral("Verzeichnis auswählen"));
    DlgProgDir->SetBtnSystem(BtnSet({mbYes, mbNo}));
    DlgProgDir->SetBtnDefault(2);
    TxtVerz->setObjectName(QStringLiteral("TxtVerz"));
    ShowFoldersIn(*DirTreeView1, *FModel);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->SetKind(bkOK);
    BtnNewDir->setObjectName(QStringLiteral("BtnNewDir"));
    BtnNewDir->setText(QStringLiteral("&Neues Verzeichnis anlegen ..."));
    connect(BtnOK, &TImgButton::OnClick, this, [this] { BtnOKClick(); });
    connect(BtnNewDir, &TImgButton::OnClick, this, [this] { BtnNewDirClick(); });
    // A view gets its selection model together with its data model, so this connection has to come
    // after ShowFoldersIn. Made earlier, it would have nothing to listen to.
    connect(DirTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { TxtVerz->setText(Folder()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        NewText(this, QStringLiteral("Das Programm verwaltet eine Reihe von Informationen (z.B. Daten, "
                                     "Bilder, Layout-Infos) in einem separaten Datei-Verzeichnis. ")));
    layout->addWidget(
        NewText(this, QStringLiteral("Dieses Datei-Verzeichnis konnte nicht gefunden werden!")));
    layout->addWidget(NewText(
        this, QStringLiteral("Wurde ggf. das Datei-Verzeichnis nur an eine andere Stelle verschoben,\n"
                             "so können Sie das alte Datei-Verzeichnis (an der neuen Stelle) auswählen.\n"
                             "Die vorhandenen Informationen werden dann automatisch übernommen.")));
    layout->addWidget(NewText(
        this, QStringLiteral("Ist das Programm zum 1. Mal gestartet oder das Datei-Verzeichnis gelöscht "
                             "worden, so geben Sie nun bitte ein (neues) Datei-Verzeichnis an, in dem die "
                             "Informationen verwaltet werden können.")));
    auto* verz = new QHBoxLayout;
    verz->addWidget(new QLabel(QStringLiteral("Datei-Verzeichnis:"), this));
    verz->addWidget(TxtVerz, 1);
    layout->addLayout(verz);
    layout->addWidget(DirTreeView1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnNewDir);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    layout->addLayout(buttons);
    resize(480, 520);
}

bool TDlgDatenVerzeichnis::Execute(QWidget* owner, QString& folder)
{
    TDlgDatenVerzeichnis form(owner);
    CenterFormOnMainForm(form);
    if (!DirExists(folder)) {
        form.ForceFolder(folder);
    }
    // Has to follow the creation above, because the tree can only select a folder that exists.
    form.SetFolder(folder);
    const bool ok = RunModal(form) == mrOk;
    if (ok) {
        // The text has passed Accepted by now, as OK does not close the dialog otherwise. Without
        // OK the variable is left alone, so the loop below compares against the proposal.
        folder = AddBackslash(form.TxtVerz->text());
    }
    // One ForceFolder call lists the deepest folder first, and rmdir needs that order: for D:/x/y,
    // y must go before x can be empty. Parents of the chosen folder are tried too, but stay
    // because they contain it.
    for (const QString& created : form.FCreated) {
        if (CompareText(AddBackslash(created), folder) != 0) {
            QDir().rmdir(RemoveBackslash(created));  // only an empty folder goes
        }
    }
    return ok;
}

// Works by recursion from the wanted folder up to the first parent that exists, then creates the
// missing levels on the way back down.
void TDlgDatenVerzeichnis::ForceFolder(const QString& folder)
{
    if (folder.isEmpty()) {
        return;
    }
    FCreated.append(folder);
    const QString name = RemoveBackslash(folder);
    // A name of at most two characters, such as "C:", is a drive or root and cannot be created, so
    // it ends the recursion. So does the "." that QFileInfo gives as the path of a bare name.
    if (name.length() <= 2 || DirExists(name)) {
        return;
    }
    const QString parent = QFileInfo(name).path();
    // Guards against endless recursion where a path is its own parent.
    if (parent != name) {
        ForceFolder(parent);
    }
    // QDir::mkdir makes a single level and fails if the parent is missing, which is why the
    // parents were handled first.
    QDir().mkdir(name);
}

QString TDlgDatenVerzeichnis::Folder() const
{
    const QModelIndex current = DirTreeView1->currentIndex();
    // Without a current entry the result is empty, and Accepted refuses an empty folder, so OK
    // cannot deliver one.
    return current.isValid() ? FModel->filePath(current) : QString();
}

void TDlgDatenVerzeichnis::SetFolder(const QString& folder)
{
    const QModelIndex index = FModel->index(RemoveBackslash(folder));
    DirTreeView1->setCurrentIndex(index);
    DirTreeView1->scrollTo(index);
    // Selecting the entry that is already current sends no currentChanged signal, so the text is
    // also set here. It is read back from the tree and thus shows what was really selected, not
    // what was asked for.
    TxtVerz->setText(Folder());
}

// The dialog closes only for a folder it accepts: below "Programme" only when
// the user insists, not empty only when it is a data root (has "Layouts").
void TDlgDatenVerzeichnis::BtnOKClick()
{
    if (!Accepted(TxtVerz->text())) {
        // Takes back the closing result of the OK button, so the dialog stays open for another
        // choice.
        SetFormModalResult(*this, mrNone);
    }
}

bool TDlgDatenVerzeichnis::Accepted(const QString& folder)
{
    if (folder.isEmpty()) {
        return false;
    }
    // A plain substring test that ignores case, so "C:/programme (x86)/Daten" asks as well. The
    // slash is a forward one because QFileSystemModel returns its paths that way. The question
    // appears only on a match, and anything but Yes refuses the folder.
    if (folder.contains(QStringLiteral("/Programme"), Qt::CaseInsensitive) &&
        DlgProgDir->ExecuteFmt({folder}) != mrYes) {
        return false;
    }
    // Hidden and system entries count as content, so a folder that merely looks empty is not taken
    // for an empty one. The entries "." and ".." are left out, as they would make every folder
    // seem filled.
    const bool empty =
        QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (!empty && !DirExists(AddBackslash(folder) + QStringLiteral("Layouts"))) {
        MsgDirNotEmpty->ExecuteFmt({folder});
        return false;
    }
    return true;
}

void TDlgDatenVerzeichnis::BtnNewDirClick()
{
    QString folder = TxtVerz->text();
    // The box starts with the current choice and edits it in a local copy, so cancelling changes
    // neither the tree nor the disk.
    if (!ExtInputQuery(QStringLiteral("Neues Dateiverzeichnis"),
                       QStringLiteral("Bitte geben Sie ein neues Dateiverzeichnis an:"), folder, 0)) {
        return;
    }
    // Create first, select second: SetFolder finds no entry for a folder that is not there yet.
    ForceFolder(folder);
    SetFolder(folder);
    DirTreeView1->setFocus();
}
