/*
 * Edits a graphic field through handlers that write straight into the dialog's own field, reached
 * through Grafik(), and the caller's field gets its storage choice only after Edit has returned
 * true. A metafile enters from the clipboard or through BtnDateiClick, which may go on to
 * CopyIntoGrafikPfad; it leaves for a file of its own through RBExternClick. Failed writes end in
 * KeepEmbedded, which brings field and radio buttons back in step. An empty Ordner beside a file
 * name stands for the graphics folder throughout.
 */
#include "dialogs/DlgFeldGrafik.h"

#include "dialogs/FraLageGroesse.h"
#include "lib/gui/WaitCursor.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/DialogFilter.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/ZorPanel.h"
#include "model/DocumentState.h"
#include "model/FeldGrafik.h"
#include "platform/metafile/MetafileClipboard.h"
#include "resources/help/HelpContexts.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Per run: where the dialog was closed last and its page.
TDlgMerker gMerker;

// Captions and patterns alternate, separated by bars, and patterns of one entry by semicolons;
// FilterToNameFilters turns the string into the list that Qt's file dialog takes.
const QString OpenFilter = QStringLiteral(
    "Alle (*.emf;*.wmf)|*.emf;*.wmf|Erweiterte Metadateien (*.emf)|*.emf|Metadateien (*.wmf)|*.wmf");
const QString SaveFilter =
    QStringLiteral("Alle (*.emf;*.wmf)|*.emf;*.wmf|Erweiterte Metadateien (*.emf)|*.emf");

// The folder of a file, with its trailing separator.
QString FolderOf(const QString& path)
{
    // The separator lets callers append a file name directly: "C:/Bilder/logo.emf" gives
    // "C:/Bilder/".
    return QDir::cleanPath(QFileInfo(path).absolutePath()) + QLatin1Char('/');
}

// Folders compare without letter case, as the graphics folder is written.
bool IsGrafikPfad(const QString& folder)
{
    // Both sides are cleaned and get their separator in the same way, so a graphics folder written
    // with or without a trailing one compares equal.
    const QString grafik = QDir::cleanPath(DocState().gGrafikPfad) + QLatin1Char('/');
    return QString::compare(QDir::cleanPath(folder) + QLatin1Char('/'), grafik, Qt::CaseInsensitive) == 0;
}

// Qt makes radio buttons with the same parent exclusive, so the parent passed here also decides
// which buttons form a choice.
QRadioButton* NewRadio(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

TImgButton* NewImgButton(QWidget* parent, const QString& name, const QString& caption, int image)
{
    auto* button = new TImgButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->SetDefaultImages(true);
    button->SetEnabledIndex(image);
    return button;
}

// The info lines may hold %s marks, which ExecuteFmt fills from its list, so the order of the
// marks in the text must match the order of the values at the call.
TExtDialog* NewMessage(QWidget* owner, const QString& name, TMsgDlgType type, const QString& title,
                       const QStringList& info)
{
    auto* msg = new TExtDialog(owner);
    msg->setObjectName(name);
    msg->DialogType = type;
    msg->Title = title;
    msg->Info = info;
    msg->Position = poActiveCenter;
    return msg;
}

}  // namespace

// The base receives a TFeldGrafik, which is what makes the cast in Grafik() valid. The page has to
// be built before the connections below, since they use its buttons.
TDlgFeldGrafik::TDlgFeldGrafik()
    : TDlgFeldFlaeche(gMerker, std::make_unique<TFeldGrafik>(nullptr, 0, 0, nullptr))
{
    setObjectName(QStringLiteral("DlgFeldGrafik"));
    setWindowTitle(QStringLiteral("Eigenschaften des Grafik-Feldes:"));
    SetHelpContext(*this, HelpGrafikFeld);
    BuildGrafikPage();
    FraLageGroesse->PnAbstand->show();

    DlgKopieren = NewMessage(
        this, QStringLiteral("DlgKopieren"), mtConfirmation, QStringLiteral("Bild kopieren?"),
        {QStringLiteral("Soll die ausgewählte Grafik \"%s\""), QStringLiteral("aus dem Ordner \"%s\" in den"),
         QStringLiteral("Grafik-Ordner dieses Programms kopiert werden?"), QString(),
         QStringLiteral("Bei \"Ja\" wird dann mit der Kopie weitergearbeitet,"),
         QStringLiteral("so dass ein eventuell späteres Löschen der original"),
         QStringLiteral("Grafik-Datei keine negativen Auswirkungen hat.")});
    DlgKopieren->SetBtnSystem(BtnSet({mbYes, mbNo}));
    MsgNeuerName =
        NewMessage(this, QStringLiteral("MsgNeuerName"), mtInformation, QStringLiteral("Anderer Name"),
                   {QStringLiteral("Die Grafik-Datei wurde in \"%s\" umbenannt,"),
                    QStringLiteral("da bereits eine Grafik-Datei mit dem"),
                    QStringLiteral("ursprünglichen Namen im Grafik-Ordner existiert.")});
    MsgWriteError = NewMessage(
        this, QStringLiteral("MsgWriteError"), mtInformation, QStringLiteral("Fehler beim Schreiben ..."),
        {QStringLiteral("Die Grafik-Datei \"%s\" konnte nicht"), QStringLiteral("in das Verzeichnis \"%s\" "),
         QStringLiteral("geschrieben werden."), QString(),
         QStringLiteral("Die Grafik-Datei wird weiterhin in der Layout-Datei gespeichert.")});

    // The signal clicked comes from the user only and not from setChecked, so LoadControls can set
    // both fitting buttons without writing back into the field.
    connect(RBScale, &QRadioButton::clicked, this, [this] {
        Grafik().Strecken = false;
        Changed();
    });
    connect(RBStretch, &QRadioButton::clicked, this, [this] {
        Grafik().Strecken = true;
        Changed();
    });
    // In contrast to clicked, toggled also fires when code sets the button, and once more when it
    // is switched off. The two conditions let only a switch to "extern" in the visible dialog open
    // the save dialog. RBIntern has no handler; Execute reads it at the end.
    connect(RBExtern, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && isVisible()) {
            RBExternClick();
        }
    });
    connect(BtnZwischenablage, &TImgButton::OnClick, this, &TDlgFeldGrafik::BtnZwischenablageClick);
    connect(BtnDatei, &TImgButton::OnClick, this, &TDlgFeldGrafik::BtnDateiClick);
    // The clipboard is watched for as long as the dialog lives.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { BtnZwischenablage->setEnabled(ClipboardHasMetafile()); });
}

void TDlgFeldGrafik::BuildGrafikPage()
{
    TSGrafikInfos = new QWidget(PageControl1);
    TSGrafikInfos->setObjectName(QStringLiteral("TSGrafikInfos"));
    SetHelpContext(*TSGrafikInfos, HelpGrafikFeld);
    PageControl1->insertTab(0, TSGrafikInfos, QStringLiteral("Eigenschaften der Grafik"));

    GBSpeicherort = new QGroupBox(QStringLiteral("Speicherort der Grafik:"), TSGrafikInfos);
    GBSpeicherort->setObjectName(QStringLiteral("GBSpeicherort"));
    RBIntern = NewRadio(GBSpeicherort, QStringLiteral("RBIntern"), QStringLiteral("In der Layout-Datei"));
    RBExtern =
        NewRadio(GBSpeicherort, QStringLiteral("RBExtern"), QStringLiteral("In einer externen Grafik-Datei"));
    auto* speicherort = new QVBoxLayout(GBSpeicherort);
    speicherort->addWidget(RBIntern);
    speicherort->addWidget(RBExtern);

    GBAnzeige = new QGroupBox(QStringLiteral("Anzeige der Grafik:"), TSGrafikInfos);
    GBAnzeige->setObjectName(QStringLiteral("GBAnzeige"));
    RBScale = NewRadio(GBAnzeige, QStringLiteral("RBScale"), QStringLiteral("Seitenverhältnis beibehalten"));
    RBStretch = NewRadio(GBAnzeige, QStringLiteral("RBStretch"), QStringLiteral("Komplett ausfüllend"));
    auto* anzeige = new QVBoxLayout(GBAnzeige);
    anzeige->addWidget(RBScale);
    anzeige->addWidget(RBStretch);

    BtnZwischenablage = NewImgButton(TSGrafikInfos, QStringLiteral("BtnZwischenablage"),
                                     QStringLiteral("Grafik aus Zwischenablage"), 41);
    // Stays off until Opened or a change of the clipboard finds a metafile there.
    BtnZwischenablage->setEnabled(false);
    BtnDatei = NewImgButton(TSGrafikInfos, QStringLiteral("BtnDatei"),
                            QStringLiteral("Grafik aus Datei laden ..."), 35);

    auto* grid = new QGridLayout(TSGrafikInfos);
    grid->addWidget(GBSpeicherort, 0, 0);
    grid->addWidget(GBAnzeige, 0, 1);
    grid->addWidget(BtnZwischenablage, 1, 0);
    grid->addWidget(BtnDatei, 1, 1);
    grid->setRowStretch(2, 1);
}

bool TDlgFeldGrafik::Execute(TFeldGrafik& feld, TPreview& preview, int page, bool* zugewiesen)
{
    TDlgFeldGrafik form;
    const bool uebernommen = form.Edit(feld, preview, page);
    if (uebernommen) {
        // Choosing "In der Layout-Datei" by hand changes only the radio button, so the flag is
        // taken from it here. After a rejected dialog the caller's flag is not touched.
        feld.Eingebettet = form.RBIntern->isChecked();
    }
    if (zugewiesen) {
        *zugewiesen = form.Zugewiesen();
    }
    return uebernommen;
}

TFeldGrafik& TDlgFeldGrafik::Grafik() const
{
    return static_cast<TFeldGrafik&>(*FFeld);
}

void TDlgFeldGrafik::PrepareControls()
{
    TDlgFeldFlaeche::PrepareControls();
    FraLageGroesse->OnAbstand = [this](int value) {
        FFeld->InnerMargin = value;
        Changed();
    };
}

void TDlgFeldGrafik::LoadControls()
{
    TDlgFeldFlaeche::LoadControls();
    const TFeldGrafik& feld = Grafik();
    // Loaded, not chosen: "In einer externen Grafik-Datei" asks for no file here.
    const QSignalBlocker quiet(RBExtern);
    (feld.Eingebettet ? RBIntern : RBExtern)->setChecked(true);
    (feld.Strecken ? RBStretch : RBScale)->setChecked(true);
}

void TDlgFeldGrafik::Opened()
{
    const bool offered = ClipboardHasMetafile();
    BtnZwischenablage->setEnabled(offered);
    const TFeldGrafik& feld = Grafik();
    // Asks for a file at once only if three things hold: the field is linked, it has no graphic,
    // and the clipboard offers none. An embedded field without a graphic opens quietly.
    if (!feld.Eingebettet && feld.Metafile.Empty() && !offered) {
        BtnDateiClick();  // a graphic still to be chosen: the file dialog at once
    }
}

void TDlgFeldGrafik::BtnZwischenablageClick()
{
    const TWaitCursor wait;
    // A failed read skips all that follows, so storage flag, load error and radio button keep
    // their state.
    if (MetafileFromClipboard(Grafik().Metafile)) {
        Grafik().Eingebettet = true;
        Grafik().LadeFehler.clear();
        // This also switches RBExtern off; its toggled handler ignores that because checked is
        // false.
        RBIntern->setChecked(true);
        Changed();
    }
}

void TDlgFeldGrafik::PrepareFileDialog(QFileDialog& dialog) const
{
    const TFeldGrafik& feld = Grafik();
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A file name without a folder lies in the graphics folder, so Datei "logo.emf" with an empty
    // Ordner preselects logo.emf there. Only when both are empty is no file preselected.
    if (!feld.Ordner.isEmpty() || !feld.Datei.isEmpty()) {
        const QString folder = feld.Ordner.isEmpty() ? DocState().gGrafikPfad : feld.Ordner;
        dialog.setDirectory(folder);
        // Folder and name are joined without a separator, so gGrafikPfad and Ordner have to end
        // with one; FolderOf provides it for Ordner.
        dialog.selectFile(folder + feld.Datei);
    } else {
        dialog.setDirectory(DocState().gGrafikPfad);
    }
}

// Links the field to the chosen file and loads it, then copies the file if the user agreed.
// Eingebettet is left alone here, so an embedded field takes in the new graphic and stays
// embedded.
void TDlgFeldGrafik::BtnDateiClick()
{
    QFileDialog open(this, QStringLiteral("Grafik aus Datei laden ..."));
    open.setObjectName(QStringLiteral("OpenPictureDialog1"));
    open.setFileMode(QFileDialog::ExistingFile);
    open.setNameFilters(FilterToNameFilters(OpenFilter));
    PrepareFileDialog(open);
    // Cancelling returns before the field is touched.
    if (RunModal(open) != QDialog::Accepted || open.selectedFiles().isEmpty()) {
        return;
    }
    const QString chosen = open.selectedFiles().first();
    TFeldGrafik& feld = Grafik();
    feld.Datei = QFileInfo(chosen).fileName();
    feld.Ordner = FolderOf(chosen);
    bool copy = false;
    if (IsGrafikPfad(feld.Ordner)) {
        // Files in the graphics folder are stored without a path, which keeps the link valid if
        // that folder is set to another place holding the same file.
        feld.Ordner.clear();
    } else {
        // Any answer but "Ja" leaves the field linked to the file where it lies.
        copy = DlgKopieren->ExecuteFmt({feld.Datei, feld.Ordner}) == mrYes;
    }
    {
        // The block ends the wait cursor before a message of the copy step can appear.
        const TWaitCursor wait;
        feld.LoadMetafile();
    }
    Changed();
    if (copy) {
        // Comes after loading, because a failed copy falls back on the metafile already held by
        // the field.
        CopyIntoGrafikPfad(chosen);
    }
}

void TDlgFeldGrafik::CopyIntoGrafikPfad(const QString& source)
{
    TFeldGrafik& feld = Grafik();
    const QFileInfo info(feld.Datei);
    const QString base = info.completeBaseName();
    const QString ext = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString grafikPfad = DocState().gGrafikPfad;
    QString name = feld.Datei;
    int n = 0;
    // Counts up until a name is free: with logo.emf and logo1.emf present, the copy becomes
    // logo2.emf. The number is always added to the original base name, so digits do not pile up.
    while (QFileInfo::exists(grafikPfad + name)) {
        ++n;
        name = base + QString::number(n) + ext;
    }
    bool copied = false;
    {
        const TWaitCursor wait;
        // QFile::copy does not overwrite. A file that turns up under this name after the loop
        // makes the copy fail and leads to the branch below.
        copied = QFile::copy(source, grafikPfad + name);
    }
    if (!copied) {
        // The chosen file is not in the graphics folder: the graphic stays in the layout.
        MsgWriteError->ExecuteFmt({name, grafikPfad});
        KeepEmbedded();
        return;
    }
    // The link moves to the copy only now that it exists; until here it named the source file.
    feld.Datei = name;
    feld.Ordner.clear();
    if (n > 0) {
        MsgNeuerName->ExecuteFmt({name});
    }
}

// Datei and Ordner are cleared so that the field names no file that was not written. The radio
// button must follow the flag, because Execute takes the final value from it.
void TDlgFeldGrafik::KeepEmbedded()
{
    TFeldGrafik& feld = Grafik();
    feld.Eingebettet = true;
    feld.Datei.clear();
    feld.Ordner.clear();
    const QSignalBlocker quiet(RBExtern);
    RBIntern->setChecked(true);
    Changed();
}

// Writes the graphic to a file the user names. Until the dialog is accepted the field is only
// read, so on cancelling the radio buttons can be set again from the unchanged Eingebettet.
void TDlgFeldGrafik::RBExternClick()
{
    QFileDialog save(this, QString());
    save.setObjectName(QStringLiteral("SavePictureDialog1"));
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.setNameFilters(FilterToNameFilters(SaveFilter));
    // A name typed without an ending gets this one: "logo" is saved as "logo.emf".
    save.setDefaultSuffix(QStringLiteral("emf"));
    PrepareFileDialog(save);
    TFeldGrafik& feld = Grafik();
    if (RunModal(save) != QDialog::Accepted || save.selectedFiles().isEmpty()) {
        // Nothing was written: an embedded graphic stays in the layout file.
        const QSignalBlocker quiet(RBExtern);
        (feld.Eingebettet ? RBIntern : RBExtern)->setChecked(true);
        return;
    }
    const QString chosen = save.selectedFiles().first();
    // SaveMetafile takes no arguments, so the target has to be in the field before the call.
    // KeepEmbedded undoes these entries if writing fails.
    feld.Datei = QFileInfo(chosen).fileName();
    feld.Ordner = IsGrafikPfad(FolderOf(chosen)) ? QString() : FolderOf(chosen);
    feld.Eingebettet = false;
    bool saved = false;
    {
        const TWaitCursor wait;
        saved = feld.SaveMetafile();
    }
    if (!saved) {
        // The folder is worked out from the chosen path, since Ordner is empty when the target is
        // the graphics folder.
        MsgWriteError->ExecuteFmt({feld.Datei, FolderOf(chosen)});
        KeepEmbedded();
        return;
    }
    Changed();
}
