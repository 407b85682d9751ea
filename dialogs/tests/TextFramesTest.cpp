// The text effect and text layout frames on their own: what they show for a
// loaded record, which controls a choice enables, and what each choice writes
// back into the record, with the host told after every change but not while
// loading.

#include "dialogs/FontControls.h"
#include "dialogs/FraFuellung.h"
#include "dialogs/FraSchriftEffekte.h"
#include "dialogs/FraTextInfos.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/Fuellung.h"
#include "model/SchriftInfo.h"
#include "model/TextInfo.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {

using TextFramesTest = DialogFixture;

// As the user types a value and leaves the input.
void Type(TFloatInput* input, const QString& text)
{
    input->Edit()->setFocus();
    // Selecting first makes the typed text replace the old value instead of adding to it. Return
    // then commits it, so a text of several characters counts as one change.
    input->Edit()->selectAll();
    QTest::keyClicks(input->Edit(), text);
    QTest::keyClick(input->Edit(), Qt::Key_Return);
}

// The kind is used as an index without a check, so the buttons have to stand in the order of the
// se constants and kind has to be one of those five.
QRadioButton* EffectButton(const TFraSchriftEffekte& fra, int kind)
{
    QRadioButton* const buttons[] = {fra.RBKeine, fra.RBSchattiert, fra.RBRelief, fra.RBGravur, fra.RBUmriss};
    return buttons[kind];
}

TEST_F(TextFramesTest, EffectKindsLoadEnableTheirControlsAndWriteBack)
{
    struct TCase {
        quint8 Kind;
        const char* Caption;
        bool Staerke;
        bool Umriss;
    };
    // The strength belongs to shadow, relief and engraving, the outline colour and the fill to the
    // outline; "none" needs neither.
    const TCase cases[] = {
        {seKeine, "Keine", false, false},   {seSchattiert, "Schattiert", true, false},
        {seRelief, "Relief", true, false},  {seGravur, "Gravur", true, false},
        {seUmriss, "Umriss:", false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        // Load takes a pointer and the frame writes straight into this record, so it is declared
        // before the frame and outlives it.
        TSchriftInfo info;
        info.Effekt = c.Kind;
        info.Staerke = 15;
        // The flag is set for all kinds, which shows that the colour box takes both the flag and
        // the outline kind to be enabled.
        info.UmrissLinie = true;
        info.UmrissFarbe = 0x0000FF;
        TFraSchriftEffekte fra(nullptr);
        int changes = 0;
        fra.OnChange = [&](QObject*) { ++changes; };
        fra.Load(&info);
        EXPECT_EQ(changes, 0);
        // Showing 15 as 1.5 must not write the value back, and no report may be sent while
        // loading.
        EXPECT_EQ(info.Staerke, 15);
        EXPECT_TRUE(EffectButton(fra, c.Kind)->isChecked());
        EXPECT_EQ(EffectButton(fra, c.Kind)->text(), QString::fromUtf8(c.Caption));
        EXPECT_DOUBLE_EQ(fra.FIStaerke->GetValue(), 1.5);
        EXPECT_TRUE(fra.CBFarbe->isChecked());
        EXPECT_EQ(fra.CBUmriss->InnerColor(), TColor(0x0000FF));
        EXPECT_EQ(fra.PnStaerke->Enabled(), c.Staerke);
        EXPECT_EQ(fra.PnUmriss->Enabled(), c.Umriss);
        EXPECT_EQ(fra.CBUmriss->Enabled(), c.Umriss);
        EXPECT_EQ(fra.FraFuellung->GBFuellung->Enabled(), c.Umriss);

        // Every other kind, picked, is written and reported.
        for (const TCase& other : cases) {
            EffectButton(fra, other.Kind)->click();
            EXPECT_EQ(info.Effekt, other.Kind);
            EXPECT_EQ(fra.PnStaerke->Enabled(), other.Staerke);
            EXPECT_EQ(fra.FraFuellung->GBFuellung->Enabled(), other.Umriss);
        }
        // One report for each click. In the "Keine" pass the first click hits a button that is
        // already checked, so the report follows the click and not the change of state.
        EXPECT_EQ(changes, 5);
    }
}

TEST_F(TextFramesTest, EffectStrengthOutlineColourFlagAndFillWriteTheRecord)
{
    TSchriftInfo info;
    info.Effekt = seUmriss;
    // With the flag off, the colour box stays disabled even though the outline kind is loaded; the
    // click on CBFarbe below enables it.
    info.UmrissLinie = false;
    info.FuellArt = fkBlend;
    TFraSchriftEffekte fra(nullptr);
    int changes = 0;
    fra.OnChange = [&](QObject*) { ++changes; };
    fra.Load(&info);
    EXPECT_FALSE(fra.CBUmriss->Enabled());  // no own outline colour
    EXPECT_TRUE(fra.FraFuellung->RBFarbe->isChecked());

    fra.CBFarbe->click();
    EXPECT_TRUE(info.UmrissLinie);
    EXPECT_TRUE(fra.CBUmriss->Enabled());
    // The fill frame sits inside the effect frame, and its choice has to reach both the record and
    // the outer OnChange. The click comes before the change to relief, which would disable the
    // fill group.
    fra.FraFuellung->RBKeine->click();
    EXPECT_EQ(info.FuellArt, fkKeine);
    // The strength input is disabled for an outline, so a kind that uses it has to be chosen
    // before typing.
    fra.RBRelief->click();
    Type(fra.FIStaerke, QStringLiteral("2,7"));
    EXPECT_EQ(info.Staerke, 27);
    // Flag, fill, kind and strength make four reports; the three characters of "2,7" count once.
    EXPECT_EQ(changes, 4);

    // Loading the record again, as after "Zurücksetzen", shows its fill.
    info.FuellArt = fkSchraffur;
    fra.Load(&info);
    EXPECT_TRUE(fra.FraFuellung->RBSchraffur->isChecked());
    EXPECT_EQ(changes, 4);
}

TEST_F(TextFramesTest, LayoutDirectionsLoadAsStoredWithoutChangingTheRecord)
{
    struct TCase {
        bool Senkrecht;
        bool Kreisfoermig;
        int Winkel;
        const char* Checked;
        double Shown;
    };
    // The flags win over the angle: vertical text with 900 shows neither the upward button nor 90.
    // Without flags, 0, 900 and 2700 have buttons of their own and other angles count as rotated.
    // Angles above 1800 show as negative, so 3150 gives 315 - 360 = -45 and 2250 gives -135.
    const TCase cases[] = {
        {false, false, 0, "RBRichtNormal", 0.0},
        {false, false, 900, "RBRichtNachOben", 90.0},
        {false, false, 2700, "RBRichtNachUnten", -90.0},
        {true, false, 900, "RBRichtSenkrecht", 0.0},
        {false, true, 450, "RBRichtKreisfoermig", 0.0},
        {false, false, 450, "RBRichtGedreht", 45.0},
        {false, false, 3150, "RBRichtGedreht", -45.0},
        // Beyond a quarter turn the angle itself shows, not the input's limit.
        {false, false, 1350, "RBRichtGedreht", 135.0},
        {false, false, 1800, "RBRichtGedreht", 180.0},
        {false, false, 2250, "RBRichtGedreht", -135.0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Checked << " " << c.Winkel);
        TTextInfo info;
        info.Senkrecht = c.Senkrecht;
        info.Kreisfoermig = c.Kreisfoermig;
        info.Winkel = c.Winkel;
        TFraTextInfos fra(nullptr);
        int changes = 0;
        fra.OnChange = [&](QObject*) { ++changes; };
        fra.Load(&info);
        const auto* checked = fra.findChild<QRadioButton*>(QString::fromLatin1(c.Checked));
        // Stops the test if the name finds no button, since the pointer is used right after.
        ASSERT_NE(checked, nullptr);
        EXPECT_TRUE(checked->isChecked());
        EXPECT_DOUBLE_EQ(fra.FIGedreht->GetValue(), c.Shown);
        EXPECT_EQ(fra.PnGedreht->Enabled(), checked == fra.RBRichtGedreht);
        // Circular text has no vertical alignment, so the box and its label go off together.
        EXPECT_EQ(fra.CBVertAusrichtung->isEnabled(), !c.Kreisfoermig);
        EXPECT_EQ(fra.LbVertAusrichtung->isEnabled(), !c.Kreisfoermig);
        // The circular button is checked for such a record but never offered to the user, so a
        // loaded circle can be left but not chosen.
        EXPECT_FALSE(fra.RBRichtKreisfoermig->isVisibleTo(&fra));
        // The conversion is for display: 2700 is shown as -90 and stays 2700 in the record.
        EXPECT_EQ(info.Winkel, c.Winkel);
        EXPECT_EQ(info.Senkrecht, c.Senkrecht);
        EXPECT_EQ(info.Kreisfoermig, c.Kreisfoermig);
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(TextFramesTest, LayoutDirectionsClearTheCircularFlagAndWriteTheAngle)
{
    struct TCase {
        const char* Button;
        bool Senkrecht;
        int Winkel;
        double Shown;
    };
    const TCase cases[] = {
        {"RBRichtNormal", false, 0, 0.0},      {"RBRichtNachUnten", false, 2700, -90.0},
        {"RBRichtNachOben", false, 900, 90.0}, {"RBRichtSenkrecht", true, 0, 0.0},
        {"RBRichtGedreht", false, 1350, 0.0},  // the angle stays
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Button);
        TTextInfo info;
        // The record starts out circular, with the opposite vertical flag and an angle that has no
        // button of its own, so each expected value has to be written by the click and cannot be
        // there by chance.
        info.Kreisfoermig = true;
        info.Senkrecht = !c.Senkrecht;
        info.Winkel = 1350;
        TFraTextInfos fra(nullptr);
        int changes = 0;
        fra.OnChange = [&](QObject*) { ++changes; };
        fra.Load(&info);
        auto* button = fra.findChild<QRadioButton*>(QString::fromLatin1(c.Button));
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_FALSE(info.Kreisfoermig);
        EXPECT_EQ(info.Senkrecht, c.Senkrecht);
        EXPECT_EQ(info.Winkel, c.Winkel);
        // A circular record loads with 0.0 in the input. "Gedreht" does not touch the angle, so
        // the record keeps its 1350 while the input still shows the 0.0.
        EXPECT_DOUBLE_EQ(fra.FIGedreht->GetValue(), c.Shown);
        EXPECT_TRUE(fra.CBVertAusrichtung->isEnabled());
        EXPECT_EQ(fra.PnGedreht->Enabled(), button == fra.RBRichtGedreht);
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(TextFramesTest, RotationAngleIsRewrittenOnlyWhenEdited)
{
    TTextInfo info;
    info.Winkel = 1350;
    TFraTextInfos fra(nullptr);
    int changes = 0;
    fra.OnChange = [&](QObject*) { ++changes; };
    fra.Load(&info);
    // 1350 is already loaded as rotated, so this click changes nothing in the record, but it is
    // reported.
    fra.RBRichtGedreht->click();
    EXPECT_EQ(info.Winkel, 1350);
    // The user types degrees with a comma, the record holds tenths from 0 upwards: -45 becomes
    // 3600 - 450 = 3150, and "30,5" becomes 305.
    for (const auto& [degrees, tenths] : {std::pair{"-45", 3150}, {"30,5", 305}, {"-90", 2700}, {"0", 0}}) {
        Type(fra.FIGedreht, QString::fromLatin1(degrees));
        EXPECT_EQ(info.Winkel, tenths) << degrees;
    }
    // The click on the button and the four typed angles.
    EXPECT_EQ(changes, 5);
}

TEST_F(TextFramesTest, AlignmentAndWrappingLoadAndWrite)
{
    TTextInfo info;
    // The stored code is not the place in the list: 1 means "Rechts", which is the third entry,
    // and 2 means "Mitte", the second. Mixing up index and code would swap the two.
    info.HorzAusrichtung = 1;
    info.VertAusrichtung = 2;
    info.Umbrechen = true;
    TFraTextInfos fra(nullptr);
    int changes = 0;
    fra.OnChange = [&](QObject*) { ++changes; };
    fra.Load(&info);
    const QStringList horz = {fra.CBHorzAusrichtung->itemText(0), fra.CBHorzAusrichtung->itemText(1),
                              fra.CBHorzAusrichtung->itemText(2)};
    EXPECT_EQ(horz,
              (QStringList{QStringLiteral("Links"), QStringLiteral("Mitte"), QStringLiteral("Rechts")}));
    EXPECT_EQ(fra.CBHorzAusrichtung->currentText(), QStringLiteral("Rechts"));
    EXPECT_EQ(fra.CBVertAusrichtung->currentText(), QStringLiteral("Unten"));
    EXPECT_TRUE(fra.RBUmbrechen->isChecked());

    fra.CBHorzAusrichtung->setCurrentIndex(1);
    // Qt emits activated for choices by the user and not for setCurrentIndex, so the test has to
    // send it for the frame to write the record.
    emit fra.CBHorzAusrichtung->activated(1);
    EXPECT_EQ(info.HorzAusrichtung, 2);  // "Mitte"
    fra.CBVertAusrichtung->setCurrentIndex(0);
    emit fra.CBVertAusrichtung->activated(0);
    EXPECT_EQ(info.VertAusrichtung, 0);  // "Oben"
    fra.RBAbschneiden->click();
    EXPECT_FALSE(info.Umbrechen);
    // Two activated signals and one click; setCurrentIndex on its own does not count.
    EXPECT_EQ(changes, 3);

    fra.Load(&info);  // the lists are made once
    EXPECT_EQ(fra.CBHorzAusrichtung->count(), 3);
    EXPECT_EQ(fra.CBHorzAusrichtung->currentText(), QStringLiteral("Mitte"));
}

}  // namespace

namespace {

// The font colour combo: the 16 named colours of the colour table, and any
// other colour as a 17th item that a further colour replaces.
TEST(FontColorCombo, NamedColoursAndAnyOtherAsTheSeventeenthItem)
{
    QComboBox combo;
    FillColorCombo(&combo);
    // The indexes below assume exactly 16 named colours, so a different count ends the test here.
    ASSERT_EQ(combo.count(), 16);
    // The cases build on each other in one combo: 0x654321 finds the 17th item that 0x123456
    // added, and the extra item stays when a named colour is chosen afterwards, so the count
    // remains 17.
    const struct {
        TColor Color;  // as the model stores it: blue, green, red
        int Count;
        int Index;
    } cases[] = {{0x000000, 16, 0},    // Schwarz, the first named colour
                 {0x0000FF, 16, 9},    // Rot
                 {0xFFFFFF, 16, 15},   // Weiß, the last
                 {0x123456, 17, 16},   // no named colour: added as the 17th
                 {0x654321, 17, 16},   // another one replaces it
                 {0x00FF00, 17, 10}};  // Grün: a named colour again
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Color);
        SelectColor(&combo, c.Color);
        EXPECT_EQ(combo.count(), c.Count);
        EXPECT_EQ(combo.currentIndex(), c.Index);
        // Reading the colour back shows that replacing the 17th item also replaces the colour
        // stored with it; count and index alone would be the same for both unnamed colours.
        EXPECT_EQ(ColorOf(&combo), c.Color);
    }
}

}  // namespace
