// The fill, border and position frames on their own: what they show for a
// loaded value and what they hand back, the picture kind without a picture,
// the tenths of the thickness and of the offsets, the anchor conversion that
// keeps a field in place, the automatic size and the rotation.

#include "dialogs/FraFuellung.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/FraRahmen.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/GPHatchStyleBox.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/Fuellung.h"
#include "model/LayoutBereich.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QComboBox>
#include <QRadioButton>

namespace {

using FramesTest = DialogFixture;

// Serves as both input and expected value. The colours and the alphas differ from each other, so
// mixing up foreground and background would show in a comparison.
THatchInfo SomeHatch()
{
    THatchInfo hatch;
    hatch.Style = 7;
    hatch.Colour1 = 0x0000FF;
    hatch.Alpha1 = 120;
    hatch.Colour2 = 0x00FF00;
    hatch.Alpha2 = 200;
    return hatch;
}

TEST_F(FramesTest, FillKindsRoundTripAndPicturesOnlyWhereAllowed)
{
    // Kind is what gets loaded, Shown what the frame hands back; they differ just where a picture
    // is loaded but not allowed.
    struct TCase {
        quint8 Kind;
        bool AllowPicture;
        quint8 Shown;
    };
    // Without pictures, a loaded picture kind turns into none, while the hatch, loaded under the
    // same condition, is kept.
    const TCase cases[] = {
        {fkKeine, true, fkKeine},          {fkBlend, true, fkBlend},
        {fkMuster, true, fkMuster},        {fkBild, true, fkBild},
        {fkSchraffur, true, fkSchraffur},  {fkBild, false, fkKeine},
        {fkSchraffur, false, fkSchraffur},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.Kind) << " pictures " << c.AllowPicture);
        // A new frame for each case, so no choice or enabled control carries over from the last
        // one.
        TFraFuellung fra(nullptr);
        // Loading mutes OnChange, which a later test checks; it has to be switched off again, or
        // the user's own choices would go unreported.
        fra.Loading = true;
        fra.SetFuellung(c.Kind, SomeHatch(), c.AllowPicture);
        fra.Loading = false;
        THatchInfo hatch;
        // The kind is the return value and the hatch comes back through the parameter. The hatch
        // is expected for every kind, so its settings are not lost while another fill is chosen.
        EXPECT_EQ(fra.GetFuellung(hatch), c.Shown);
        EXPECT_EQ(hatch, SomeHatch());
        // The frame is never shown here, so isVisible() would be false in any case; isVisibleTo()
        // asks whether the button would appear along with the frame.
        EXPECT_EQ(fra.RBBild->isVisibleTo(&fra), c.AllowPicture);
        // Just the control that belongs to the shown kind is enabled. With the picture refused,
        // the kind is none and all three are off.
        EXPECT_EQ(fra.CBFarbe->Enabled(), c.Shown == fkBlend);
        EXPECT_EQ(fra.MBMuster->Enabled(), c.Shown == fkMuster);
        EXPECT_EQ(fra.PnSchraffur->Enabled(), c.Shown == fkSchraffur);
    }
}

TEST_F(FramesTest, FillKindIsTestedBlendPatternHatchPictureThenNone)
{
    // With every radio button free of the others, the order of testing decides.
    TFraFuellung fra(nullptr);
    QRadioButton* const order[] = {fra.RBFarbe, fra.RBMuster, fra.RBSchraffur, fra.RBBild, fra.RBKeine};
    for (QRadioButton* rb : order) {
        // Radio buttons in one parent switch each other off; without that, all five can be checked
        // at once and the frame has to pick one by its order.
        rb->setAutoExclusive(false);
        rb->setChecked(true);
    }
    const quint8 expected[] = {fkBlend, fkMuster, fkSchraffur, fkBild, fkKeine};
    THatchInfo hatch;
    // All five start checked and the winner is removed after each check: first blend wins over
    // four others, then pattern over three, until "none" stands alone.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fra.GetFuellung(hatch), expected[i]) << i;
        order[i]->setChecked(false);
    }
}

// With a picture object, the picture dialog opens at once; left without a
// picture, the choice goes back.
TEST_F(FramesTest, ChoosingAPictureFillWithoutAPictureFallsBackToNoneAndNotifies)
{
    // Declared outside the loop because the frame is given a plain pointer to it. The passes cover
    // no picture object at all and an object that holds no picture.
    TBild leer;
    for (TBildBasis* bild : {static_cast<TBildBasis*>(nullptr), static_cast<TBildBasis*>(&leer)}) {
        TFraFuellung fra(nullptr);
        fra.Bild = bild;
        // OnChange is assigned after this call, so the counter sees the click alone and not the
        // loading.
        fra.SetFuellung(fkBlend, {}, true);
        int changes = 0;
        fra.OnChange = [&](QObject*) { ++changes; };
        QStringList opened;
        Answer([&](QDialog& form) {
            opened << form.objectName();
            // Leaves the picture dialog without choosing anything, which keeps leer empty.
            form.done(mrNo);
        });
        fra.RBBild->click();
        EXPECT_EQ(opened, bild ? QStringList{QStringLiteral("DlgBilder")} : QStringList{});
        THatchInfo hatch;
        EXPECT_EQ(fra.GetFuellung(hatch), fkKeine);
        EXPECT_TRUE(fra.RBKeine->isChecked());
        // The choice goes to the picture and back to none, yet the host is told once, by when the
        // final kind is in place.
        EXPECT_EQ(changes, 1);
        EXPECT_FALSE(fra.BtnBild->isEnabled());
        EXPECT_FALSE(fra.CBFarbe->Enabled());
    }
}

TEST_F(FramesTest, FillFrameNotifiesOnlyOutsideLoadingAndGreysOutWhenDisabled)
{
    TFraFuellung fra(nullptr);
    int changes = 0;
    fra.OnChange = [&](QObject*) { ++changes; };
    fra.Loading = true;
    // The choice does move to the pattern, but under Loading nothing is reported; the counter then
    // reaches 1 with the hatch and not 2.
    fra.RBMuster->click();
    fra.Loading = false;
    EXPECT_EQ(changes, 0);
    fra.RBSchraffur->click();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(fra.PnSchraffur->Enabled());
    fra.GBFuellung->SetEnabled(false);
    // The hatch panel is the one that was enabled, so it shows the effect of the group. Enabling
    // the group again has to bring back the panel of the chosen kind.
    EXPECT_FALSE(fra.PnSchraffur->Enabled());
    EXPECT_FALSE(fra.CBFarbe->Enabled());
    EXPECT_FALSE(fra.MBMuster->Enabled());
    EXPECT_FALSE(fra.BtnBild->isEnabled());
    fra.GBFuellung->SetEnabled(true);
    EXPECT_TRUE(fra.PnSchraffur->Enabled());
}

TEST_F(FramesTest, HatchColourBoxesColourTheStylePreview)
{
    TFraFuellung fra(nullptr);
    fra.SetFuellung(fkSchraffur, {}, true);
    fra.CBHGFarbe->SetInnerColor(0x112233);
    fra.CBHGFarbe->SetInnerAlpha(90);
    // The setters are followed by a call of the handler by hand, in place of the one the box makes
    // when a user picks a colour.
    fra.CBHGFarbe->OnChanged(fra.CBHGFarbe);
    // CBHGFarbe feeds the background of the preview and CBVGFarbe the foreground; each must leave
    // the other side alone, hence the checks of the opposite colour.
    EXPECT_EQ(fra.CBSchraffur->BackColor(), TColor(0x112233));
    EXPECT_EQ(fra.CBSchraffur->BackAlpha(), 90);
    EXPECT_NE(fra.CBSchraffur->ForeColor(), TColor(0x112233));
    fra.CBVGFarbe->SetInnerColor(0x445566);
    fra.CBVGFarbe->OnChanged(fra.CBVGFarbe);
    EXPECT_EQ(fra.CBSchraffur->ForeColor(), TColor(0x445566));
    EXPECT_EQ(fra.CBSchraffur->BackColor(), TColor(0x112233));
}

TEST_F(FramesTest, BorderThicknessInTenthsAndKindsThatLeaveTheChoice)
{
    TFraRahmen fra(nullptr);
    // The frame takes and returns tenths of a millimetre but shows millimetres: 25 is shown as
    // 2.5.
    fra.SetBreite(25);
    EXPECT_DOUBLE_EQ(fra.FIRahmen->GetValue(), 2.5);
    // 3.4 and 9.9 have no exact binary form, so the way back has to land on whole tenths, 34 and
    // 99, and not one below. 0.1 and 20.0 are the ends of the range.
    for (const auto& [mm, tenths] : {std::pair{3.4, 34}, {0.1, 1}, {20.0, 200}, {9.9, 99}}) {
        fra.FIRahmen->SetValue(mm);
        EXPECT_EQ(fra.GetBreite(), tenths) << mm;
    }
    EXPECT_DOUBLE_EQ(fra.FIRahmen->Min(), 0.1);
    EXPECT_DOUBLE_EQ(fra.FIRahmen->Max(), 20.0);

    fra.SetRahmen(fkMuster, SomeHatch());
    // Unlike the fill frame, which turns a refused picture into none, the border frame ignores the
    // kind and stays with the pattern.
    fra.SetRahmen(fkBild, {});  // no picture border: the choice stays
    THatchInfo hatch;
    EXPECT_EQ(fra.GetRahmen(hatch), fkMuster);
    EXPECT_TRUE(fra.MBMuster->Enabled());
    fra.SetRahmen(fkKeine, SomeHatch());
    // Without a border its thickness has no meaning, so the panel goes off; the hatch loaded next
    // has to switch it on again.
    EXPECT_FALSE(fra.PnDicke->Enabled());
    fra.SetRahmen(fkSchraffur, SomeHatch());
    EXPECT_EQ(fra.GetRahmen(hatch), fkSchraffur);
    EXPECT_EQ(hatch, SomeHatch());
    EXPECT_TRUE(fra.PnDicke->Enabled());
    EXPECT_TRUE(fra.PnSchraffur->Enabled());
}

// Each test sets up Feld, loads it into Fra, acts on the controls and reads either the controls
// or, after ApplyPositionTo or ApplySizeTo, the field itself. The counters record what the frame
// reports to its host.
class LageGroesseTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        Bereich = Front();
        // Position 50, 40 and size 200 by 150 in tenths of a millimetre, so the height shows as
        // 15.0 in the frame.
        Feld = Add(50, 40, 200, 150, Bereich);
        Fra = std::make_unique<TFraLageGroesse>(nullptr);
        // The lists have to be filled before LoadFrom, which selects the entry for the anchor of
        // the field.
        Fra->SetAnchorLists();
        Fra->show();
        Fra->OnLage = [this](QObject*) { ++Lage; };
        Fra->OnGroesse = [this](QObject*) { ++Groesse; };
        Fra->OnDrehung = [this](int value) { Drehung.push_back(value); };
    }
    void TearDown() override
    {
        // The frame goes before the base class tears down, so it does not outlive what the fixture
        // provides, and its callbacks, which hold this, go with it.
        Fra.reset();
        DialogFixture::TearDown();
    }
    static QStringList Items(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) {
            // Text and code in one string, so a single comparison covers the wording, the codes
            // and the order.
            items << QStringLiteral("%1=%2").arg(combo->itemText(i)).arg(combo->itemData(i).toInt());
        }
        return items;
    }

    TLayoutBereich* Bereich = nullptr;
    TFeldFlaeche* Feld = nullptr;
    std::unique_ptr<TFraLageGroesse> Fra;
    int Lage = 0;
    int Groesse = 0;
    std::vector<int> Drehung;
};

TEST_F(LageGroesseTest, AnchorListsCarryTheTextsAndCodes)
{
    // The index is not the code: index 2 carries code 3, and the absolute position with code 0
    // comes last. Code that reads the choice has to use the item data.
    EXPECT_EQ(Items(Fra->CBRelHPos), (QStringList{QStringLiteral("von der linken Rand-Markierung=1"),
                                                  QStringLiteral("von der Mitte der Rand-Markierungen=2"),
                                                  QStringLiteral("von der rechten Rand-Markierung=3"),
                                                  QStringLiteral("Absolute Position im Bereich=0")}));
    EXPECT_EQ(Items(Fra->CBRelVPos), (QStringList{QStringLiteral("von der oberen Rand-Markierung=1"),
                                                  QStringLiteral("von der Mitte der Rand-Markierungen=2"),
                                                  QStringLiteral("von der unteren Rand-Markierung=3"),
                                                  QStringLiteral("Absolute Position im Bereich=0")}));
}

TEST_F(LageGroesseTest, SwitchingTheAnchorKeepsTheFieldInPlaceAndFixesTheSize)
{
    // Margin marks at 100 and 1100 across, 100 and 900 down (0.1 mm).
    Bereich->UsableRect = TRect{0, 0, 1200, 1000};
    Bereich->MarginLeft = Bereich->MarginRight = Bereich->MarginTop = Bereich->MarginBottom = 100;
    // The anchors are set before the offsets, so 50 and 30 count from the left and upper marks
    // whatever the setters do to older offsets.
    Feld->SetRelHPos(1);
    Feld->SetRelVPos(1);
    Feld->PosX = 50;
    Feld->PosY = 30;
    Feld->Width = 200;
    Feld->Height = 100;
    Feld->IsFullWidth = Feld->IsFullHeight = true;
    Fra->LoadFrom(*Feld);
    EXPECT_TRUE(Fra->RBAutoBreite->isChecked());

    Fra->CBRelHPos->setCurrentIndex(2);  // "von der rechten Rand-Markierung"
    // setCurrentIndex does not emit activated, which Qt keeps for choices by the user, so the
    // signal is raised by hand.
    Fra->CBRelHPos->activated(2);
    // An offset of 50 from the left mark puts the left edge at 150 and the right edge at 350. From
    // the right mark the offset counts inwards from the right edge: 1100 - 350 = 750, shown as
    // 75.0.
    EXPECT_DOUBLE_EQ(Fra->FIPosX->GetValue(), 75.0);  // 1100 - 200 - 150
    // A field of automatic width follows the margin marks and could not hold a place of its own,
    // so the change of anchor makes the width fixed.
    EXPECT_TRUE(Fra->RBFesteBreite->isChecked());
    EXPECT_TRUE(Fra->PnWidth->Enabled());
    EXPECT_EQ(Lage, 1);

    Fra->CBRelVPos->setCurrentIndex(2);  // "von der unteren Rand-Markierung"
    Fra->CBRelVPos->activated(2);
    EXPECT_DOUBLE_EQ(Fra->FIPosY->GetValue(), 67.0);  // 900 - 100 - 130
    EXPECT_TRUE(Fra->RBFesteHoehe->isChecked());

    Fra->ApplyPositionTo(*Feld);
    // Index 2 of the list arrives in the field as code 3, and the millimetres shown arrive as
    // tenths, 75.0 as 750.
    EXPECT_EQ(Feld->RelHPos, 3);
    EXPECT_EQ(Feld->PosX, 750);
    EXPECT_EQ(Feld->RelVPos, 3);
    EXPECT_EQ(Feld->PosY, 670);
}

TEST_F(LageGroesseTest, AutomaticSizeCentresBetweenTheMarginMarks)
{
    Bereich->UsableRect = TRect{0, 0, 1200, 1000};
    Bereich->MarginLeft = Bereich->MarginRight = 100;
    Bereich->MarginTop = Bereich->MarginBottom = 200;
    Feld->SetRelHPos(1);
    Feld->PosX = 30;
    Feld->IsFullWidth = Feld->IsFullHeight = false;
    struct TCase {
        bool HeightRow;
        double Width, Height;
        bool AutoHeight;
    };
    // Between the marks lie 1000 across (100 to 1100) and 600 down (200 to 800). With the height
    // row on, the width becomes 100.0 and the height stays 15.0; with the row off, both become
    // 60.0, the smaller of the two spans, and the height turns automatic as well.
    const TCase cases[] = {{true, 100.0, 15.0, false}, {false, 60.0, 60.0, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.HeightRow);
        Fra->PnHoehe->SetEnabled(c.HeightRow);
        Fra->LoadFrom(*Feld);
        Fra->RBAutoBreite->click();
        // The automatic width moves the anchor from the left mark to the centre, code 2, and drops
        // the offset of 30.
        EXPECT_EQ(Fra->CBRelHPos->currentData().toInt(), 2);
        EXPECT_DOUBLE_EQ(Fra->FIPosX->GetValue(), 0.0);
        EXPECT_DOUBLE_EQ(Fra->FIWidth->GetValue(), c.Width);
        EXPECT_DOUBLE_EQ(Fra->FIHeight->GetValue(), c.Height);
        EXPECT_EQ(Fra->RBAutoHoehe->isChecked(), c.AutoHeight);
        EXPECT_FALSE(Fra->PnWidth->Enabled());
        Fra->ApplySizeTo(*Feld);
        EXPECT_TRUE(Feld->IsFullWidth);
        EXPECT_EQ(Feld->IsFullHeight, c.AutoHeight);
        // ApplySizeTo changed the field, so the next case gets its fixed size back. The anchor and
        // PosX need no reset, because ApplyPositionTo is not called here.
        Feld->IsFullWidth = Feld->IsFullHeight = false;
        Feld->Height = 150;
    }
}

TEST_F(LageGroesseTest, TypedOffsetOtherThanZeroFixesTheAutomaticWidth)
{
    Feld->IsFullWidth = Feld->IsFullHeight = true;
    Fra->LoadFrom(*Feld);
    // Zero is the offset of an automatic size, so typing it changes nothing; any other value
    // contradicts the centring.
    Fra->FIPosX->SetValue(0);
    Fra->FIPosX->OnChangeValue(Fra->FIPosX);
    EXPECT_TRUE(Fra->RBAutoBreite->isChecked());
    Fra->FIPosX->SetValue(4.0);
    Fra->FIPosX->OnChangeValue(Fra->FIPosX);
    EXPECT_TRUE(Fra->RBFesteBreite->isChecked());
    // The two directions are independent: an offset across fixes the width and leaves the height
    // automatic until an offset down is typed.
    EXPECT_TRUE(Fra->RBAutoHoehe->isChecked());
    Fra->FIPosY->SetValue(2.0);
    Fra->FIPosY->OnChangeValue(Fra->FIPosY);
    EXPECT_TRUE(Fra->RBFesteHoehe->isChecked());
    // All three inputs are reported, also the zero that left the size as it was.
    EXPECT_EQ(Lage, 3);
}

TEST_F(LageGroesseTest, RotationButtonsRangeAndLoadedAngles)
{
    // The rotation panel depends on the selection as well as on the loaded field, so the selection
    // has to be set before LoadFrom.
    DocState().gSelection = {Feld};
    Fra->LoadFrom(*Feld);
    EXPECT_TRUE(Fra->PnDrehung->Enabled());
    EXPECT_DOUBLE_EQ(Fra->FIDrehung->Min(), -180.0);
    EXPECT_DOUBLE_EQ(Fra->FIDrehung->Max(), 180.0);
    // Angles in tenths of a degree within -180 to 180: the button for 270 gives 270 - 360 = -90,
    // the one for 315 gives -45.
    const std::pair<TImgSpeedBtn*, int> buttons[] = {{Fra->BtnGrad000, 0},    {Fra->BtnGrad045, 450},
                                                     {Fra->BtnGrad090, 900},  {Fra->BtnGrad180, 1800},
                                                     {Fra->BtnGrad270, -900}, {Fra->BtnGrad315, -450}};
    const QString captions[] = {QStringLiteral("0°"),   QStringLiteral("45°"),  QStringLiteral("90°"),
                                QStringLiteral("180°"), QStringLiteral("-90°"), QStringLiteral("-45°")};
    std::vector<int> expected;
    for (int i = 0; i < 6; ++i) {
        const auto& [button, tenths] = buttons[i];
        EXPECT_EQ(button->Caption(), captions[i]);
        Click(button);
        EXPECT_DOUBLE_EQ(Fra->FIDrehung->GetValue(), tenths / 10.0);
        expected.push_back(tenths);
    }
    // Comparing the whole list shows that each click reported its angle exactly once and in order,
    // the 0 included.
    EXPECT_EQ(Drehung, expected);

    // Angles beyond a half turn are shown as negative ones, 2700 as 270 - 360 = -90, while exactly
    // 1800 stays at 180.
    for (const auto& [set, shown] : {std::pair{1800, 180.0}, {-900, -90.0}, {2700, -90.0}, {450, 45.0}}) {
        Feld->SetDrehung(set);
        Fra->LoadFrom(*Feld);
        EXPECT_DOUBLE_EQ(Fra->FIDrehung->GetValue(), shown) << set;
    }

    auto* other = Add(10, 10, 50, 50);
    // With two fields selected the rotation is off, even though just one of them is loaded.
    DocState().gSelection = {Feld, other};
    Fra->LoadFrom(*Feld);
    EXPECT_FALSE(Fra->PnDrehung->Enabled());
    // DocState() is reached from outside the fixture's own members, so the pointers to the fields
    // of this test are taken out again.
    DocState().gSelection.clear();
}

}  // namespace
