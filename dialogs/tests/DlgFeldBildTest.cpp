// The picture field dialog and the roads into the picture dialog: a new
// picture field, "Bild-Infos" of the field dialog and of the fill frame
// (with the frame and stripe groups by where the picture is), and the
// sheet and area dialogs taking a picture change back when discarded.

#include "dialogs/DlgBereichLayout.h"
#include "dialogs/DlgBilder.h"
#include "dialogs/DlgCoverLayout.h"
#include "dialogs/DlgFeldBild.h"
#include "dialogs/FeldDialoge.h"
#include "dialogs/FraFuellung.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/FeldBild.h"
#include "model/LayoutBereich.h"
#include "model/tests/TestPictures.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <map>

namespace {

// Tests how a picture gets into a layout through nested dialogs, and when it goes out again. Steps
// maps form names to callbacks, and a modal form that opens, also one opened from inside another's
// callback, is given to its own step and noted in Opened. SetUp supplies one existing picture
// field and a picture 30 pixels wide on the clipboard, so a bitmap width of 30 means the picture
// was taken and 0 that there is none. A test must call Steps before it starts a dialog or clicks a
// button that opens one.
class DlgFeldBildTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        auto feld = std::make_unique<TFeldBild>(Front(), Front()->GetRect().Top + 100,
                                                Front()->GetRect().Left + 100, nullptr);
        feld->Width = 400;
        feld->Height = 300;
        // Marks the field as already placed, so its dialog opens directly; the tests for a new
        // field set IsNew back to true themselves.
        feld->IsNew = false;
        // Taken before the move: afterwards the list owns the field and Feld merely points to it,
        // so it is usable only as long as the field stays in the list.
        Feld = feld.get();
        Felder().Add(std::move(feld));
        QGuiApplication::clipboard()->setImage(SolidBitmap(30, 20, Qt::green)->ToQImage());
    }
    void TearDown() override
    {
        // The clipboard belongs to the whole application, so the test picture must not be left for
        // whichever test comes next.
        QGuiApplication::clipboard()->clear();
        DialogFixture::TearDown();
    }

    // Each form goes to the step for its name, in the order they open.
    void Steps(std::map<QString, std::function<void(QDialog&)>> steps)
    {
        // Kept in a member because the answerer runs later, during Execute, when the argument of
        // this method is gone.
        FSteps = std::move(steps);
        Opened.clear();
        Answer([this](QDialog& form) {
            Opened << form.objectName();
            // at throws for a form without a step, so an unexpected dialog is not passed over in
            // silence. Its name is already in Opened by then.
            FSteps.at(form.objectName())(form);
        });
    }
    // The picture dialog takes the clipboard's picture; Confirm or not.
    static std::function<void(QDialog&)> Paste(bool confirm)
    {
        // Builds a step rather than running it; confirm is copied in, as the step outlives this
        // call.
        return [confirm](QDialog& form) {
            auto& dlg = static_cast<TDlgBilder&>(form);
            dlg.BtnBQZwAblage->click();
            (confirm ? dlg.BtnUebernehmen : dlg.BtnVerwerfen)->click();
        };
    }
    static std::function<void(QDialog&)> Leave(int result)
    {
        return [result](QDialog& form) { form.done(result); };
    }

    TFeldBild* Feld = nullptr;
    QStringList Opened;

private:
    std::map<QString, std::function<void(QDialog&)>> FSteps;
};

TEST_F(DlgFeldBildTest, IsTheRegisteredDialogOfPictureFields)
{
    RegisterFeldDialoge(nullptr);
    // Stops here if nothing is registered, since calling an empty entry below would fail.
    ASSERT_TRUE(FeldDialog(ftBild));
    Steps({{QStringLiteral("DlgFeldBild"), Leave(mrNo)}});
    const TFeldDialogErgebnis ergebnis = FeldDialog(ftBild)(*Feld, *Preview, -1);
    EXPECT_FALSE(ergebnis.Uebernommen);
    EXPECT_EQ(Opened, QStringList{QStringLiteral("DlgFeldBild")});
}

// A new field gets its picture first; left without one, its own dialog still follows.
TEST_F(DlgFeldBildTest, ANewFieldOpensThePictureDialogFirst)
{
    for (const bool withPicture : {false, true}) {
        // Both passes work on the same field, so IsNew, which the first pass has cleared, must be
        // set again to get the picture dialog.
        Feld->IsNew = true;
        Feld->Bild->Clear();
        Steps({{QStringLiteral("DlgBilder"), withPicture ? Paste(true) : Leave(mrNo)},
               {QStringLiteral("DlgFeldBild"), [](QDialog& form) {
                    Click(static_cast<TDlgFeldBild&>(form).FraDlgButtons->BtnUebernehmen);
                }}});
        EXPECT_TRUE(TDlgFeldBild::Execute(*Feld, *Preview, -1));
        EXPECT_EQ(Opened, (QStringList{QStringLiteral("DlgBilder"), QStringLiteral("DlgFeldBild")}));
        EXPECT_EQ(Feld->Bild->Bitmap.Width(), withPicture ? 30 : 0);
        EXPECT_FALSE(Feld->IsNew);
    }
}

// The private copy of a new field is kept before its picture is chosen:
// "Zurücksetzen" and "Verwerfen" go back to the field as it was placed,
// unless "Zuweisen" moved the point of return after the choice.
TEST_F(DlgFeldBildTest, ResetAndDiscardOfANewFieldGoBackBeforeThePicture)
{
    for (const bool zuweisen : {false, true}) {
        for (const bool reset : {false, true}) {
            SCOPED_TRACE(testing::Message() << "Zuweisen " << zuweisen << ", Zurücksetzen " << reset);
            Feld->IsNew = true;
            Feld->Bild->Clear();
            Feld->Vignette = false;
            // Expected picture width after going back: BtnZuweisen moves the point of return
            // behind the paste, so 30 stays; otherwise the field goes back to 0.
            const int kept = zuweisen ? 30 : 0;
            Steps({{QStringLiteral("DlgBilder"), Paste(true)},
                   {QStringLiteral("DlgFeldBild"), [this, zuweisen, reset, kept](QDialog& form) {
                        auto& dlg = static_cast<TDlgFeldBild&>(form);
                        EXPECT_EQ(Feld->Bild->Bitmap.Width(), 30) << "the chosen picture is in the field";
                        if (zuweisen) {
                            Click(dlg.FraDlgButtons->BtnZuweisen);
                        }
                        // A change made after BtnZuweisen, so that there is something to take back
                        // in all four runs.
                        dlg.CBVignette->click();
                        ASSERT_TRUE(Feld->Vignette);
                        if (reset) {
                            Click(dlg.FraDlgButtons->BtnReset);
                            EXPECT_EQ(Feld->Bild->Bitmap.Width(), kept);
                            EXPECT_FALSE(Feld->Vignette);
                            EXPECT_FALSE(dlg.CBVignette->isChecked());
                            // The field equals the point of return again, so there is nothing left
                            // to reset.
                            EXPECT_FALSE(dlg.FraDlgButtons->BtnReset->isEnabled());
                        }
                        Click(dlg.FraDlgButtons->BtnVerwerfen);
                    }}});
            // Execute reports false even if BtnZuweisen was clicked, so the result alone does not
            // tell whether the field has changed.
            EXPECT_FALSE(TDlgFeldBild::Execute(*Feld, *Preview, -1));
            EXPECT_EQ(Opened, (QStringList{QStringLiteral("DlgBilder"), QStringLiteral("DlgFeldBild")}));
            EXPECT_EQ(Feld->Bild->Bitmap.Width(), kept);
            EXPECT_EQ(Feld->Bild->Datei, zuweisen ? QStringLiteral("(über Zwischenablage)") : QString());
            EXPECT_FALSE(Feld->Vignette);
            // BtnZuweisen ends the new state; a field discarded without it is still new, as it was
            // placed.
            EXPECT_EQ(Feld->IsNew, !zuweisen);
        }
    }
}

TEST_F(DlgFeldBildTest, VignetteControlsEditTheField)
{
    Steps({{QStringLiteral("DlgFeldBild"), [](QDialog& form) {
                auto& dlg = static_cast<TDlgFeldBild&>(form);
                EXPECT_EQ(dlg.CBVerlauf->count(), 23);
                EXPECT_EQ(dlg.CBVerlauf->itemText(0), QStringLiteral("vertikal"));
                EXPECT_EQ(dlg.CBVerlauf->itemText(22), QStringLiteral("diag. von untenrechts"));
                EXPECT_FALSE(dlg.PnVignette->Enabled());
                dlg.CBVignette->click();
                EXPECT_TRUE(dlg.PnVignette->Enabled());
                // The colour box only while "Farbe:" is chosen.
                for (QRadioButton* art :
                     {dlg.RBSchwarz, dlg.RBFarbe, dlg.RBHintergrund, dlg.RBWeiss, dlg.RBFarbe}) {
                    // RBFarbe comes twice: once in the middle and once last, so the field ends
                    // with vaFarbe as checked below.
                    art->click();
                    EXPECT_EQ(dlg.CBFarbe->Enabled(), art == dlg.RBFarbe) << art->text().toStdString();
                }
                dlg.IITransparenz->SetValue(0);
                // Called by hand, so the value reaches the field whether or not SetValue reports
                // it.
                dlg.IITransparenz->OnAfterChanging(dlg.IITransparenz);
                dlg.IIDeckung->SetValue(100);
                dlg.IIDeckung->OnAfterChanging(dlg.IIDeckung);
                dlg.CBVerlauf->setCurrentIndex(14);
                // setCurrentIndex does not send activated, which Qt keeps for choices by the user,
                // so the test sends it itself.
                emit dlg.CBVerlauf->activated(14);
                // Off, the panel keeps its values.
                dlg.CBVignette->click();
                EXPECT_FALSE(dlg.PnVignette->Enabled());
                EXPECT_FALSE(dlg.CBFarbe->Enabled());
                EXPECT_TRUE(dlg.RBFarbe->isChecked());
                EXPECT_EQ(dlg.IITransparenz->GetValue(), 0);
                dlg.CBVignette->click();
                EXPECT_TRUE(dlg.CBFarbe->Enabled());
                Click(dlg.FraDlgButtons->BtnUebernehmen);
            }}});
    ASSERT_TRUE(TDlgFeldBild::Execute(*Feld, *Preview, 0));
    EXPECT_TRUE(Feld->Vignette);
    EXPECT_EQ(Feld->VignetteArt, vaFarbe);
    EXPECT_EQ(Feld->Transparenz, 0);
    EXPECT_EQ(Feld->Deckung, 100);
    // The grey is 0 both for transparency 0 and for coverage 100, so the two scales run against
    // each other.
    EXPECT_EQ(Feld->TransparenzGrau, 0u);  // opaque everywhere
    EXPECT_EQ(Feld->DeckungGrau, 0u);
    // The form number is not the list row: row 14 is stored as 16. A change to the order of the
    // list must keep this mapping.
    EXPECT_EQ(Feld->VignetteForm, 16);  // "Kreis"
}

// The closed form box shows the chosen form as the list draws it: a grey
// blend at the height of a list item; "Bild-Infos" carries its picture.
TEST_F(DlgFeldBildTest, ClosedFormBoxShowsThePreviewOfTheChosenForm)
{
    Steps({{QStringLiteral("DlgFeldBild"), [](QDialog& form) {
                auto& dlg = static_cast<TDlgFeldBild&>(form);
                TVerlaufBox* box = dlg.CBVerlauf;
                EXPECT_GE(box->height(), 70);
                const auto shown = [box](int index) {
                    box->setCurrentIndex(index);
                    return box->grab().toImage();
                };
                const auto greys = [](const QImage& image) {
                    int count = 0;
                    for (int y = 0; y < image.height(); ++y) {
                        for (int x = 0; x < image.width(); ++x) {
                            const QColor c = image.pixelColor(x, y);
                            // Adds 1 for a pixel with three equal channels from 0x80 to 0xCF:
                            // (0x90, 0x90, 0x90) counts, white and pure colours do not.
                            count += c.red() == c.green() && c.green() == c.blue() && c.red() >= 0x80 &&
                                     c.red() < 0xD0;
                        }
                    }
                    return count;
                };
                const QImage vertikal = shown(0);
                const QImage kreis = shown(14);
                // Width times 10 is the area of ten full rows: a box 200 pixels wide needs more
                // than 2000 grey pixels.
                EXPECT_GT(greys(vertikal), vertikal.width() * 10) << "the blend fills the closed box";
                EXPECT_GT(greys(kreis), kreis.width() * 10);
                // Guards against a box that draws the same blend whatever form is chosen.
                EXPECT_NE(vertikal, kreis);

                ASSERT_NE(dlg.BtnBild->EnabledImages(), nullptr);
                // The picture is fetched by the index the button itself uses, and pixel (10, 10)
                // must not be transparent, as it would be in an empty glyph.
                const QImage glyph = dlg.BtnBild->EnabledImages()->Image(dlg.BtnBild->EnabledIndex());
                ASSERT_FALSE(glyph.isNull());
                EXPECT_NE(glyph.pixelColor(10, 10).alpha(), 0);
                Click(dlg.FraDlgButtons->BtnVerwerfen);
            }}});
    TDlgFeldBild::Execute(*Feld, *Preview, 0);
}

// "Bild-Infos" opens the picture dialog with the frame group; the field
// dialog's "Verwerfen" takes the new picture back.
TEST_F(DlgFeldBildTest, BildInfosAndDiscarding)
{
    for (const bool confirm : {false, true}) {
        Feld->Bild->Clear();
        Steps({{QStringLiteral("DlgBilder"),
                [](QDialog& form) {
                    auto& dlg = static_cast<TDlgBilder&>(form);
                    EXPECT_TRUE(dlg.GBRahmen->Enabled());
                    // isVisibleTo does not depend on the dialog itself being shown, so it tells
                    // whether the group was hidden within it.
                    EXPECT_FALSE(dlg.GBStreifen->isVisibleTo(&dlg));
                    Paste(true)(form);
                }},
               {QStringLiteral("DlgFeldBild"), [confirm](QDialog& form) {
                    auto& dlg = static_cast<TDlgFeldBild&>(form);
                    // The picture dialog opens and is confirmed within this click. The loop thus
                    // varies just the outer decision, which must win over the confirmed picture.
                    dlg.BtnBild->click();
                    Click(confirm ? dlg.FraDlgButtons->BtnUebernehmen : dlg.FraDlgButtons->BtnVerwerfen);
                }}});
        EXPECT_EQ(TDlgFeldBild::Execute(*Feld, *Preview, 0), confirm);
        EXPECT_EQ(Feld->Bild->Bitmap.Width(), confirm ? 30 : 0);
        EXPECT_EQ(Feld->Bild->Datei, confirm ? QStringLiteral("(über Zwischenablage)") : QString());
    }
}

// The fill frame: "Bild-Infos" with the frame group for a picture field's
// fill and the stripe group for the spine; the button only with "Bild:".
TEST_F(DlgFeldBildTest, FillFrameOpensThePictureDialog)
{
    struct Case {
        bool PictureField;
        quint8 Bereich;
        bool Rahmen, Streifen;
    };
    for (const Case c : {Case{true, bkVorderseite, true, false}, Case{false, bkSchmalseite, false, true}}) {
        TFraFuellung fra(nullptr);
        TBild bild;
        // The frame takes a pointer, so bild has to exist as long as the frame is used; the pasted
        // picture is read back from it below.
        fra.Bild = &bild;
        fra.Feld = c.PictureField ? static_cast<TFeldBasis*>(Feld) : nullptr;
        fra.Bereich = Cover().Bereich(c.Bereich);
        // Starts with another fill kind, so that clicking RBBild is a real change and BtnBild
        // begins disabled.
        fra.SetFuellung(fkBlend, {}, true);
        EXPECT_FALSE(fra.BtnBild->isEnabled());
        int changes = 0;
        fra.OnChange = [&](QObject*) { ++changes; };
        Steps({{QStringLiteral("DlgBilder"), [c](QDialog& form) {
                    auto& dlg = static_cast<TDlgBilder&>(form);
                    EXPECT_EQ(dlg.GBRahmen->Enabled(), c.Rahmen);
                    EXPECT_EQ(dlg.GBStreifen->isVisibleTo(&dlg), c.Streifen);
                    Paste(true)(form);
                }}});
        fra.RBBild->click();  // an empty picture: the dialog opens at once
        EXPECT_EQ(Opened.size(), 1);
        EXPECT_TRUE(fra.RBBild->isChecked());
        EXPECT_TRUE(fra.BtnBild->isEnabled());
        // Switching to the picture and filling it are reported as one change, not two.
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(bild.Bitmap.Width(), 30);
    }
}

// A picture changed through "Bild-Infos" goes back when the sheet or area dialog is discarded.
TEST_F(DlgFeldBildTest, DiscardedSheetAndAreaDialogsTakeThePictureBack)
{
    // The discarding pass comes first: it leaves fkKeine in both areas, and the confirming one
    // then sets fkBild. The other way round, the check for fkKeine would fail.
    for (const bool confirm : {false, true}) {
        for (const quint8 kind : {bkBlatt, bkRueckseite}) {
            TLayoutBereich& bereich = *Cover().Bereich(kind);
            bereich.Bild->Clear();
            // A name without a bitmap: alt.jpg shows later that the old picture state came back,
            // and not merely an empty one.
            bereich.Bild->Datei = QStringLiteral("alt.jpg");
            const QString name =
                kind == bkBlatt ? QStringLiteral("DlgCoverLayout") : QStringLiteral("DlgBereichLayout");
            Steps({{QStringLiteral("DlgBilder"), Paste(true)},
                   {name, [confirm](QDialog& form) {
                        // Both dialogs are handled as plain QDialog, so the frame is found by its
                        // type and the button by its object name; renaming a button object breaks
                        // this step.
                        auto* fra = form.findChild<TFraFuellung*>();
                        fra->RBBild->click();
                        form.findChild<QPushButton*>(confirm ? QStringLiteral("BtnUebernehmen")
                                                             : QStringLiteral("BtnVerwerfen"))
                            ->click();
                    }}});
            const bool result = kind == bkBlatt
                                    ? TDlgCoverLayout::Execute(Cover())
                                    : TDlgBereichLayout::Execute(QStringLiteral("Rückseiten"), bereich);
            EXPECT_EQ(result, confirm);
            EXPECT_EQ(Opened, (QStringList{name, QStringLiteral("DlgBilder")}));
            EXPECT_EQ(bereich.Bild->Datei,
                      confirm ? QStringLiteral("(über Zwischenablage)") : QStringLiteral("alt.jpg"));
            EXPECT_EQ(bereich.Bild->Bitmap.Width(), confirm ? 30 : 0);
            EXPECT_EQ(bereich.FillKind, confirm ? fkBild : fkKeine);
        }
    }
}

}  // namespace
