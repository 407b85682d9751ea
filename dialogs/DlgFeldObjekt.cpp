/*
 * Builds the pages of the object field's property dialog and turns clicks into changes of the live
 * field. The object buttons change FContainer first; ContainerChanged then copies it into the
 * field, drops the cached bitmap, refreshes the buttons and reports the change. Fitting, border,
 * fill and margin go straight into the field instead. LoadControls has to fill FContainer before
 * the buttons have an object to work on. An external edit lives in FEditSession and feeds its data
 * back through ContainerChanged, so handlers that replace or remove the object also end the
 * session.
 */
#include "dialogs/DlgFeldObjekt.h"

#include "dialogs/FraFuellung.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/FraRahmen.h"
#include "lib/gui/DocumentServices.h"
#include "lib/gui/WaitCursor.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/ImgButton.h"
#include "model/FeldObjekt.h"
#include "platform/ole/OleEditSession.h"
#include "resources/help/HelpContexts.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Per run: where the dialog was closed last and its page.
TDlgMerker gMerker;

// Hands out a reference, so SetDateiWahl assigns to the very static that AskForFile reads. It is
// shared by all dialogs of the process and starts empty, which selects the ordinary file dialog.
TDlgFeldObjekt::TDateiWahl& DateiWahl()
{
    static TDlgFeldObjekt::TDateiWahl wahl;
    return wahl;
}

// Both ways give an empty string when the user cancels; DateiClick relies on that.
QString AskForFile(QWidget* parent)
{
    return DateiWahl() ? DateiWahl()(parent)
                       : QFileDialog::getOpenFileName(
                             parent, QStringLiteral("Neues Objekt erzeugen und einfügen ..."));
}

// The first local file the clipboard names, empty when it names none.
QString ClipboardFile(const QMimeData* data)
{
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            // Folders, vanished files and web addresses are passed over. With a copied folder
            // followed by a text file, the path of the text file is returned.
            if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) {
                return url.toLocalFile();
            }
        }
    }
    return QString();
}

// An object can be made of a file the clipboard names or of its picture.
bool CanPaste()
{
    // The clipboard may hand out null. ClipboardFile checks for that itself, and the second half
    // of the condition checks again before it asks for an image.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return !ClipboardFile(data).isEmpty() || (data && data->hasImage());
}

TImgButton* NewObjektButton(QWidget* parent, const QString& name, const QString& caption, int image)
{
    auto* button = new TImgButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->SetDefaultImages(true);
    button->SetEnabledIndex(image);
    return button;
}

}  // namespace

TDlgFeldObjekt::TDlgFeldObjekt()
    : TDlgFeldBasis(gMerker, std::make_unique<TFeldObjekt>(nullptr, 0, 0, nullptr), true)
{
    setObjectName(QStringLiteral("DlgFeldObjekt"));
    setWindowTitle(QStringLiteral("Eigenschaften des Objekt-Feldes:"));
    TSObjektInfos = AddPage(QStringLiteral("TSObjektInfos"), QStringLiteral("Eigenschaften des Objektes"),
                            HelpObjektFeld);
    TSRahmenFuellung =
        AddPage(QStringLiteral("TSRahmenFuellung"), QStringLiteral("Rahmen + Füllung"), HelpRahmenFuellung);
    TSLageGroesse =
        AddPage(QStringLiteral("TSLageGroesse"), QStringLiteral("Lage + Größe des Feldes"), HelpLageGroesse);
    SetLagePage(TSLageGroesse);
    // Both builders use the pages as parents of their controls, so the AddPage calls have to come
    // first.
    BuildObjektInfos();
    BuildRahmenFuellung();
    FraLageGroesse = new TFraLageGroesse(TSLageGroesse);
    auto* lage = new QVBoxLayout(TSLageGroesse);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->addWidget(FraLageGroesse);
    resize(444, 301);
    // The user may copy something in another program while the dialog is open; the paste button
    // then follows without a reload.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TDlgFeldObjekt::UpdatePasteButton);
}

// Defined here because destroying FEditSession needs the complete TOleEditSession, which the
// header only declares.
TDlgFeldObjekt::~TDlgFeldObjekt() = default;

void TDlgFeldObjekt::BuildObjektInfos()
{
    GBAnzeige = new QGroupBox(QStringLiteral("Anzeige des Objektes:"), TSObjektInfos);
    GBAnzeige->setObjectName(QStringLiteral("GBAnzeige"));
    RBScale = new QRadioButton(QStringLiteral("Seitenverhältnis beibehalten"), GBAnzeige);
    RBScale->setObjectName(QStringLiteral("RBScale"));
    RBStretch = new QRadioButton(QStringLiteral("Komplett ausfüllend (sofern möglich)"), GBAnzeige);
    RBStretch->setObjectName(QStringLiteral("RBStretch"));
    auto* anzeige = new QVBoxLayout(GBAnzeige);
    anzeige->addWidget(RBScale);
    anzeige->addWidget(RBStretch);
    BtnZwischenablage = NewObjektButton(TSObjektInfos, QStringLiteral("BtnZwischenablage"),
                                        QStringLiteral("Objekt aus Zwischenablage einfügen"), 41);
    BtnZwischenablage->setEnabled(false);
    BtnDatei = NewObjektButton(TSObjektInfos, QStringLiteral("BtnDatei"),
                               QStringLiteral("Neues Objekt erzeugen und einfügen ..."), 14);
    BtnBearbeiten = NewObjektButton(TSObjektInfos, QStringLiteral("BtnBearbeiten"),
                                    QStringLiteral("Objekt bearbeiten ..."), 15);
    BtnLoeschen =
        NewObjektButton(TSObjektInfos, QStringLiteral("BtnLoeschen"), QStringLiteral("Objekt entfernen"), 13);
    auto* page = new QVBoxLayout(TSObjektInfos);
    page->addWidget(GBAnzeige);
    for (TImgButton* button : {BtnZwischenablage, BtnDatei, BtnBearbeiten, BtnLoeschen}) {
        page->addWidget(button);
    }
    page->addStretch(1);

    for (QRadioButton* button : {RBScale, RBStretch}) {
        // Reacts to clicked, which setChecked does not emit, so LoadControls can set the buttons
        // without writing to the field. Both buttons share the handler: after a click on RBScale,
        // RBStretch is unchecked and Strecken becomes false.
        connect(button, &QRadioButton::clicked, this, [this] {
            Feld().Strecken = RBStretch->isChecked();
            Feld().FreeBitmapCache();
            Changed();
        });
    }
    connect(BtnZwischenablage, &TImgButton::OnClick, this, &TDlgFeldObjekt::PasteClick);
    connect(BtnDatei, &TImgButton::OnClick, this, &TDlgFeldObjekt::DateiClick);
    connect(BtnBearbeiten, &TImgButton::OnClick, this, &TDlgFeldObjekt::BearbeitenClick);
    connect(BtnLoeschen, &TImgButton::OnClick, this, &TDlgFeldObjekt::LoeschenClick);
}

void TDlgFeldObjekt::BuildRahmenFuellung()
{
    FraFuellung = new TFraFuellung(TSRahmenFuellung);
    FraRahmen = new TFraRahmen(TSRahmenFuellung);
    CBMitDrehen = new QCheckBox(QStringLiteral("Rahmen und Füllung mit dem Feld drehen"), TSRahmenFuellung);
    CBMitDrehen->setObjectName(QStringLiteral("CBMitDrehen"));
    auto* rahmenFuellung = new QVBoxLayout(TSRahmenFuellung);
    rahmenFuellung->addWidget(FraRahmen);
    rahmenFuellung->addWidget(FraFuellung);
    rahmenFuellung->addWidget(CBMitDrehen);
    rahmenFuellung->addStretch(1);
    FraRahmen->OnChange = [this](QObject*) { RahmenChanged(); };
    // Text changes only re-evaluate the buttons; the border reaches the field through OnChange.
    FraRahmen->OnChangeText = [this](QObject*) { EnableButtons(); };
    FraFuellung->OnChange = [this](QObject*) { FuellungChanged(); };
    connect(CBMitDrehen, &QCheckBox::clicked, this, [this](bool checked) {
        Feld().MitDrehen = checked;
        Changed();
    });
}

bool TDlgFeldObjekt::Execute(TFeldObjekt& feld, TPreview& preview, int page, bool* zugewiesen)
{
    TDlgFeldObjekt form;
    return form.Run(feld, preview, page, zugewiesen);
}

// Takes effect at the next file choice, also in a dialog that is already open.
void TDlgFeldObjekt::SetDateiWahl(TDateiWahl wahl)
{
    DateiWahl() = std::move(wahl);
}

TFeldObjekt& TDlgFeldObjekt::Feld() const
{
    // The cast is unchecked. It holds because the constructor and Execute both supply a
    // TFeldObjekt.
    return static_cast<TFeldObjekt&>(*FFeld);
}

void TDlgFeldObjekt::PrepareControls()
{
    // Looks up FFeld when called, so the margin goes to the field being edited at that moment.
    FraLageGroesse->OnAbstand = [this](int value) {
        FFeld->InnerMargin = value;
        Changed();
    };
    WireLageGroesse(*FraLageGroesse);
}

void TDlgFeldObjekt::LoadControls()
{
    TFeldObjekt& feld = Feld();
    FraRahmen->LoadFrom(feld);
    FraFuellung->LoadFrom(feld);
    CBMitDrehen->setChecked(feld.MitDrehen);
    (feld.Strecken ? RBStretch : RBScale)->setChecked(true);
    // A field without a Bereich leaves the position controls as they are.
    if (feld.Bereich) {
        FraLageGroesse->LoadFrom(feld);
    }
    // Loading is no change: the field keeps its object as it is.
    FEditSession.reset();
    // No session is left by now whose callback could overwrite the object taken over here.
    // ShowObjectState reads FContainer, so it has to follow.
    FContainer = feld.Container;
    ShowObjectState();
    UpdatePasteButton();
}

// Removing needs some object, editing needs a package: an object of another kind can be removed
// but not edited. Without an object both buttons are off and the title ends after the colon.
void TDlgFeldObjekt::ShowObjectState()
{
    setWindowTitle(QStringLiteral("Informationen zum Objekt: ") +
                   (FContainer.HasObject() ? FContainer.ProgId() : QString()));
    BtnBearbeiten->setEnabled(FContainer.IsPackage());
    BtnLoeschen->setEnabled(FContainer.HasObject());
}

void TDlgFeldObjekt::UpdatePasteButton()
{
    BtnZwischenablage->setEnabled(CanPaste());
}

// Paste, file choice, removal and the editing callback all end here. FContainer must be complete
// before the call, and Changed comes last so that it finds the new object and no old bitmap.
void TDlgFeldObjekt::ContainerChanged()
{
    Feld().Container = FContainer;
    Feld().FreeBitmapCache();
    ShowObjectState();
    Changed();
}

void TDlgFeldObjekt::PasteClick()
{
    if (!CanPaste()) {
        return;
    }
    const TWaitCursor wait;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString file = ClipboardFile(data);
    // A file takes precedence when the clipboard offers both a file and a picture.
    if (!file.isEmpty()) {
        FContainer.CreateFromFile(file);
    } else {
        // A bare picture has no file behind it, so it is encoded as PNG, without loss, and packed
        // under a file name of its own.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        qvariant_cast<QImage>(data->imageData()).save(&buffer, "PNG");
        FContainer.CreatePackage(QStringLiteral("Zwischenablage.png"), png);
    }
    // Ends the edit of the former object; its next report would otherwise replace the data just
    // pasted.
    FEditSession.reset();
    ContainerChanged();
}

void TDlgFeldObjekt::DateiClick()
{
    {
        const TWaitCursor wait;
        const QString file = AskForFile(this);
        // Cancelling leaves before anything is touched: the object stays and a running edit goes
        // on.
        if (file.isEmpty()) {
            return;
        }
        FContainer.CreateFromFile(file);
        FEditSession.reset();
        ContainerChanged();
    }
    // Opens the new object for editing at once. The block above has already released its wait
    // cursor, and BearbeitenClick sets its own.
    BearbeitenClick();
}

void TDlgFeldObjekt::BearbeitenClick()
{
    // Checked here as well as by the button state, since DateiClick calls this directly and
    // Package() is used below.
    if (!FContainer.IsPackage()) {
        return;
    }
    const TWaitCursor wait;
    const QString name = FContainer.Package()->FileName;
    // Replaces a session still running, so a second click starts again from the data now in
    // FContainer and only one callback stays connected.
    FEditSession = std::make_unique<TOleEditSession>(name, FContainer.Package()->Data);
    // Set before Start so that no report is missed. New data goes into the dialog's container
    // first and from there into the field.
    FEditSession->OnChange = [this](const QByteArray& data) {
        FContainer.ReplacePackageData(data);
        ContainerChanged();
    };
    // A failed start only logs a warning; container and field keep their object.
    if (!FEditSession->Start()) {
        qWarning("Das Objekt \"%s\" konnte nicht geöffnet werden", qUtf8Printable(name));
    }
}

void TDlgFeldObjekt::LoeschenClick()
{
    // The session ends before the object goes, so its callback cannot put data back into the
    // emptied container.
    FEditSession.reset();
    FContainer.DestroyObject();
    ContainerChanged();
}

// Border and fill bypass ContainerChanged: the object is not affected, so a running edit continues
// and the bitmap cache is kept.
void TDlgFeldObjekt::RahmenChanged()
{
    TFeldObjekt& feld = Feld();
    FraRahmen->ApplyTo(feld);
    Changed();
}

void TDlgFeldObjekt::FuellungChanged()
{
    TFeldObjekt& feld = Feld();
    FraFuellung->ApplyTo(feld);
    Changed();
}
