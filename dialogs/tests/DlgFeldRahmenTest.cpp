// The frame field dialog: each control loading and writing its value, the
// kind pages, the line and band lists, the sub-dialogs it opens, and that
// merely opening it leaves the field as it was.

#include "dialogs/DlgBilder.h"
#include "dialogs/DlgFarbenMuster.h"
#include "dialogs/DlgFeldRahmen.h"
#include "dialogs/DlgRahmenMuster.h"
#include "dialogs/DlgRahmenZeichen.h"
#include "dialogs/FraFuellung.h"
#include "dialogs/FraLageGroesse.h"
#include "lib/gui/MusterRegistry.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/OwnerDrawComboBox.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/Bild.h"
#include "model/FeldRahmen.h"
#include "model/tests/FeldRecord.h"
#include "resources/help/HelpContexts.h"
#include "tests/common/TestEnvironment.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtEndian>

namespace {

// A placeable metafile of one rectangle filled with Color.
QByteArray FilledWmf(quint32 color)
{
    QByteArray bytes;
    // Each value goes out low byte first and dword sends its low word first, so the bytes are
    // little-endian on any host, as the metafile format requires.
    const auto word = [&](quint16 v) { bytes.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto dword = [&](quint32 v) { word(quint16(v & 0xFFFF)), word(quint16(v >> 16)); };
    // The placeable header takes 22 bytes: a frame from 0,0 to 200,100 at 1440 units per inch. The
    // standard header that follows is 18 bytes long, and its size field is first written as 0
    // because the total is not known yet.
    dword(0x9AC6CDD7), word(0), word(0), word(0), word(200), word(100), word(1440), dword(0), word(0);
    word(1), word(9), word(0x300), dword(0), word(1), dword(7), word(0);
    // Each record starts with its own length in 16-bit words, the length field included. This one
    // has 2 + 1 + 4 = 7 words, which is also the largest record size announced in the header. The
    // colour has red in its low byte, so 0x0000FF gives a red rectangle and 0xFF0000 a blue one.
    dword(7), word(0x02FC), word(0), dword(color), word(0);          // CreateBrushIndirect
    dword(4), word(0x012D), word(0);                                 // SelectObject
    // The format stores the arguments in reverse order: bottom 100, right 200, top 0, left 0.
    dword(7), word(0x041B), word(100), word(200), word(0), word(0);  // Rectangle
    dword(3), word(0x0000);
    // The size field sits 6 bytes into the standard header, at offset 22 + 6 = 28. It counts words
    // without the placeable header: with 82 bytes in all, (82 - 22) / 2 = 30. A record added above
    // is counted as well, because this step runs last.
    qToLittleEndian<quint32>(quint32((bytes.size() - 22) / 2), bytes.data() + 28);
    return bytes;
}

// Gives each test one frame field on the front page and helpers that play the user. The dialog
// edits this very object while it is open, so the tests read Feld both inside the dialog steps and
// after the dialog has closed.
class DlgFeldRahmenTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        const TRect& area = Front()->GetRect();
        // The constructor takes top before left. Positions and sizes count tenths of a millimetre,
        // so the field starts 10 mm inside the area and measures 60 by 40 mm.
        auto feld = std::make_unique<TFeldRahmen>(Front(), area.Top + 100, area.Left + 100, nullptr);
        feld->Width = 600;
        feld->Height = 400;
        feld->IsNew = false;
        // Runs after width and height are set, since the rectangle is worked out anew from them.
        feld->RecalcRect();
        // The raw pointer is taken before the move, because feld is empty afterwards. From then on
        // the field list owns the object, and Feld stays valid only as long as the list keeps it.
        Feld = feld.get();
        Felder().Add(std::move(feld));
    }

    // Steps run in the frame dialog; Sub answers the dialogs it opens.
    bool Run(const std::function<void(TDlgFeldRahmen& dlg)>& steps,
             const std::function<void(QDialog& form)>& sub = nullptr)
    {
        // One handler serves the frame dialog and whatever it opens: a click inside steps can open
        // a second dialog, and the handler is then entered again for that form before the click
        // returns. It holds steps and sub by reference, so it is meant for dialogs opened before
        // Run returns.
        Answer([&](QDialog& form) {
            if (auto* dlg = qobject_cast<TDlgFeldRahmen*>(&form)) {
                steps(*dlg);
            } else if (!sub && form.objectName() == QStringLiteral("DlgBilder")) {
                form.done(mrNo);  // asked for a picture there is none of: left without one
            } else {
                // A dialog that a test did not expect fails here with its object name. The check
                // also keeps an empty sub from being called.
                ASSERT_TRUE(sub) << form.objectName().toStdString();
                sub(form);
            }
        });
        // The result tells how the dialog was left: true after "Übernehmen", false after
        // "Verwerfen". The tests check it around each Run.
        return TDlgFeldRahmen::Execute(*Feld, *Preview, 0);
    }
    // Plays a number typed by the user: the value is set first, then the change handler is called
    // with the input as sender, so the handler already finds the new number. The value is in the
    // unit shown, so 1.3 stands for 1.3 mm.
    static void Enter(TCustomInput* input, double value)
    {
        if (auto* i = qobject_cast<TIntInput*>(input)) {
            // An integer input takes the value with its fraction cut off, so whole numbers should
            // be passed for it.
            i->SetValue(static_cast<int>(value));
        } else {
            // Whatever is not a TIntInput is taken for a TFloatInput without a check, so only
            // these two kinds may be passed in.
            static_cast<TFloatInput*>(input)->SetValue(value);
        }
        input->OnChangeValue(input);
    }
    // A colour box whose button answers Color and Alpha.
    static void Pick(TZorColorBox* box, TColor color, quint8 alpha = 255)
    {
        // Replaces the handler the box had, so the click returns a fixed colour with no dialog to
        // answer. The answer goes back through the reference parameters, and changed has to be
        // true for it to count as a choice. The replacement stays in place for later clicks on the
        // same box.
        box->OnBtnClick = [color, alpha](QObject*, TColor& c, quint8& a, bool& changed) {
            c = color;
            a = alpha;
            changed = true;
        };
        box->ClickButton();
    }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand once the index is in place.
    static void Choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static void Uebernehmen(TDlgFeldRahmen& dlg) { Click(dlg.FraDlgButtons->BtnUebernehmen); }
    static void Verwerfen(TDlgFeldRahmen& dlg) { Click(dlg.FraDlgButtons->BtnVerwerfen); }

    TFeldRahmen* Feld = nullptr;
};

// Runs a table of edits, each in a dialog of its own, and reads the field twice: while the dialog
// is open, since edits go into the live field, and after it was left with "Übernehmen". To cover
// another control, add a row with its edit, a reader and the stored number.
TEST_F(DlgFeldRahmenTest, EachControlWritesItsValueIntoTheField)
{
    // Read returns an int for every kind of value, so the bool members are cast and compared as 0
    // or 1. Expected holds the stored form, not the one shown: 1.3 mm entered is 13 in the field,
    // and a reduction of 30 % is a SymbolProzent of 100 - 30 = 70.
    struct TCase {
        const char* Name;
        std::function<void(TDlgFeldRahmen&)> Edit;
        std::function<int(const TFeldRahmen&)> Read;
        int Expected;
    };
    const TCase cases[] = {
        {"Rahmen-Art", [](TDlgFeldRahmen& d) { d.PCRahmen->setCurrentIndex(raSymbol); },
         [](const TFeldRahmen& f) { return f.RahmenArt; }, raSymbol},
        {"Linien-Dicke", [](TDlgFeldRahmen& d) { Enter(d.FILiDicke, 1.3); },
         [](const TFeldRahmen& f) { return f.Linien[0].Dicke; }, 13},
        {"Linien-Abstand", [](TDlgFeldRahmen& d) { Enter(d.FILiAbstand, 7.5); },
         [](const TFeldRahmen& f) { return f.Linien[0].Abstand; }, 75},
        {"Eck-Größe", [](TDlgFeldRahmen& d) { Enter(d.FILiGroesse, 12.0); },
         [](const TFeldRahmen& f) { return f.Linien[0].EckGroesse; }, 120},
        // The fifth item of the corner list is style 8.
        {"Ecken", [](TDlgFeldRahmen& d) { Choose(d.CBLiEcken, 4); },
         [](const TFeldRahmen& f) { return f.Linien[0].Ecken; }, 8},
        {"Linien-Farbe", [](TDlgFeldRahmen& d) { Pick(d.CBLiFarbe, 0x123456, 128); },
         [](const TFeldRahmen& f) { return f.Linien[0].Color; }, 0x123456},
        {"Linien-Deckkraft", [](TDlgFeldRahmen& d) { Pick(d.CBLiFarbe, 0x123456, 128); },
         [](const TFeldRahmen& f) { return f.Linien[0].Alpha; }, 128},
        {"vertieft", [](TDlgFeldRahmen& d) { d.RBBRaVertieft->click(); },
         [](const TFeldRahmen& f) { return f.BilderRahmenEffekt; }, 2},
        {"flach", [](TDlgFeldRahmen& d) { d.RBBRaFlach->click(); },
         [](const TFeldRahmen& f) { return f.BilderRahmenEffekt; }, 0},
        {"Bilder-Rahmen-Breite", [](TDlgFeldRahmen& d) { Enter(d.FIBRaBreite, 12.5); },
         [](const TFeldRahmen& f) { return f.BilderRahmenBreite; }, 125},
        {"Bilder-Rahmen ohne Füllung", [](TDlgFeldRahmen& d) { d.RBBRaKeine->click(); },
         [](const TFeldRahmen& f) { return f.BilderRahmenFuellArt; }, 0},
        {"Bilder-Rahmen mit Muster", [](TDlgFeldRahmen& d) { d.RBBRaMuster->click(); },
         [](const TFeldRahmen& f) { return f.BilderRahmenFuellArt; }, 2},
        {"Bilder-Rahmen-Farbe", [](TDlgFeldRahmen& d) { Pick(d.CBBRaFarbe, clRed); },
         [](const TFeldRahmen& f) { return f.BilderRahmenFarbe; }, clRed},
        {"Symbol-Grafik", [](TDlgFeldRahmen& d) { d.RBSRGrafik->click(); },
         [](const TFeldRahmen& f) { return f.SymbolQuelle; }, 1},
        {"Symbole drehen", [](TDlgFeldRahmen& d) { d.CBSRSpiegeln->click(); },
         [](const TFeldRahmen& f) { return int(f.SymbolDrehen); }, 0},
        {"Symbol-Abstand", [](TDlgFeldRahmen& d) { Enter(d.FISRMinAbstand, 2.5); },
         [](const TFeldRahmen& f) { return f.SymbolAbstand; }, 25},
        {"fester Abstand", [](TDlgFeldRahmen& d) { d.RBFixAbstand->click(); },
         [](const TFeldRahmen& f) { return int(f.SymbolAbstandFest); }, 1},
        {"Symbol-Größe", [](TDlgFeldRahmen& d) { Choose(d.CBSRVarGroesse, rsvWGroesser); },
         [](const TFeldRahmen& f) { return f.SymbolVariation; }, rsvWGroesser},
        {"Verkleinerung", [](TDlgFeldRahmen& d) { Enter(d.IISRMinGroesse, 30); },
         [](const TFeldRahmen& f) { return f.SymbolProzent; }, 70},
        {"Band-Dicke", [](TDlgFeldRahmen& d) { Enter(d.FIMuDicke, 1.5); },
         [](const TFeldRahmen& f) { return f.Muster[0].Dicke; }, 15},
        {"Band-Abstand", [](TDlgFeldRahmen& d) { Enter(d.FIMuAbstand, 3.0); },
         [](const TFeldRahmen& f) { return f.Muster[0].Abstand; }, 30},
        {"Band-Farbe", [](TDlgFeldRahmen& d) { Pick(d.CBMuFarbe, clBlue); },
         [](const TFeldRahmen& f) { return f.Muster[0].Farbe; }, clBlue},
        {"Nur innen füllen", [](TDlgFeldRahmen& d) { d.CBFuellInnen->click(); },
         [](const TFeldRahmen& f) { return int(f.FuellungInnen); }, 1},
        {"Bild anzeigen", [](TDlgFeldRahmen& d) { d.CBBildZeigen->click(); },
         [](const TFeldRahmen& f) { return int(f.BildAnzeigen); }, 1},
        {"Rahmen an Bild",
         [](TDlgFeldRahmen& d) {
             // The picture is switched on before the frame is tied to it. As the field has no
             // picture, this first click opens the picture dialog, which Run leaves with mrNo.
             d.CBBildZeigen->click();
             d.CBRahmenAnBild->click();
         },
         [](const TFeldRahmen& f) { return int(f.RahmenAnBild); }, 1},
        {"horizontal", [](TDlgFeldRahmen& d) { Choose(d.CBBildHAusr, 2); },
         [](const TFeldRahmen& f) { return f.BildAusrichtungH; }, 2},
        {"vertikal", [](TDlgFeldRahmen& d) { Choose(d.CBBildVAusr, 0); },
         [](const TFeldRahmen& f) { return f.BildAusrichtungV; }, 0},
        {"Füllung", [](TDlgFeldRahmen& d) { d.FraFuellung->RBSchraffur->click(); },
         [](const TFeldRahmen& f) { return f.FuellungArt; }, fkSchraffur},
        {"Abstand zum Rand", [](TDlgFeldRahmen& d) { Enter(d.FraLageGroesse->FIAbstand, 4.0); },
         [](const TFeldRahmen& f) { return f.InnerMargin; }, 40},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from the values of a fresh field, so an edit from the row before cannot
        // make this one pass. InnerMargin is set separately, so the 40 expected in the last row
        // has to come from the edit.
        Feld->Assign(TFeldRahmen(nullptr, 0, 0, nullptr));
        Feld->InnerMargin = 0;
        EXPECT_TRUE(Run([&](TDlgFeldRahmen& dlg) {
            c.Edit(dlg);
            EXPECT_EQ(c.Read(*Feld), c.Expected);  // live
            Uebernehmen(dlg);
        }));
        // Reads the same member again after closing, which shows that "Übernehmen" keeps the live
        // value instead of putting the old one back.
        EXPECT_EQ(c.Read(*Feld), c.Expected);
    }
}

// The opposite direction: the field is filled first and the controls are read. Lengths are stored
// in tenths of a millimetre and shown in millimetres, so a BilderRahmenBreite of 123 has to appear
// as 12.3.
TEST_F(DlgFeldRahmenTest, EachControlShowsTheFieldsValue)
{
    Feld->RahmenArt = raMuster;
    // The members in order are colour, opacity, thickness, distance, corner style and corner size.
    // All six differ, so two controls that were mixed up would show.
    Feld->Linien = {TRLinienInfo{0x00FF00, 200, 14, 36, 9, 55}};
    Feld->BilderRahmenEffekt = 2;
    Feld->BilderRahmenBreite = 123;
    Feld->BilderRahmenFuellArt = 0;
    Feld->BilderRahmenFarbe = 0x0000FF;
    Feld->SymbolQuelle = 1;
    Feld->SymbolDrehen = false;
    Feld->SymbolAbstand = 35;
    Feld->SymbolAbstandFest = true;
    Feld->SymbolVariation = rsvIGroesser;
    Feld->SymbolProzent = 60;
    Feld->Muster[0].Dicke = 7;
    Feld->Muster[0].Abstand = 45;
    Feld->Muster[0].Farbe = 0x00FFFF;
    Feld->FuellungInnen = true;
    Feld->BildAnzeigen = true;
    Feld->RahmenAnBild = true;
    Feld->BildAusrichtungH = 0;
    Feld->BildAusrichtungV = 2;
    Feld->InnerMargin = 30;
    EXPECT_FALSE(Run([](TDlgFeldRahmen& d) {
        EXPECT_EQ(d.PCRahmen->currentIndex(), raMuster);
        EXPECT_EQ(d.DGLinien->rowCount(), 1);
        EXPECT_EQ(d.DGLinien->verticalHeaderItem(0)->text(), QStringLiteral("Linie 1"));
        EXPECT_EQ(d.CBLiFarbe->InnerColor(), 0x00FF00);
        EXPECT_EQ(d.CBLiFarbe->InnerAlpha(), 200);
        EXPECT_DOUBLE_EQ(d.FILiDicke->GetValue(), 1.4);
        EXPECT_DOUBLE_EQ(d.FILiAbstand->GetValue(), 3.6);
        EXPECT_DOUBLE_EQ(d.FILiGroesse->GetValue(), 5.5);
        // Compares the item's data, not its index, because the corner list does not number its
        // styles by position: its fifth item, for example, is style 8.
        EXPECT_EQ(d.CBLiEcken->currentData().toInt(), 9);
        EXPECT_TRUE(d.RBBRaVertieft->isChecked());
        EXPECT_DOUBLE_EQ(d.FIBRaBreite->GetValue(), 12.3);
        EXPECT_TRUE(d.RBBRaKeine->isChecked());
        // Without a filling the colour box is disabled but still has to show the stored colour, so
        // that it is there when a filling is chosen again.
        EXPECT_FALSE(d.CBBRaFarbe->Enabled());
        EXPECT_EQ(d.CBBRaFarbe->InnerColor(), 0x0000FF);
        EXPECT_TRUE(d.RBSRGrafik->isChecked());
        // The caption depends on the source of the symbols: graphics are mirrored, characters are
        // turned, and one check box serves both through SymbolDrehen.
        EXPECT_EQ(d.CBSRSpiegeln->text(), QStringLiteral("Symbole spiegeln"));
        EXPECT_FALSE(d.CBSRSpiegeln->isChecked());
        EXPECT_FALSE(d.PnSRZeichen->Enabled());
        EXPECT_DOUBLE_EQ(d.FISRMinAbstand->GetValue(), 3.5);
        EXPECT_TRUE(d.RBFixAbstand->isChecked());
        EXPECT_EQ(d.CBSRVarGroesse->currentIndex(), rsvIGroesser);
        // The control shows the reduction, the field stores what remains: 100 - 60 = 40.
        EXPECT_EQ(d.IISRMinGroesse->GetValue(), 40);
        // No symbol graphics: their sizes show 10 mm, the vertical button is off.
        EXPECT_DOUBLE_EQ(d.FISRBreiteH->GetValue(), 10.0);
        EXPECT_DOUBLE_EQ(d.FISRHoeheV->GetValue(), 10.0);
        EXPECT_FALSE(d.CBSRVertikal->isChecked());
        EXPECT_FALSE(d.BtnSRGrafikV->isEnabled());
        EXPECT_DOUBLE_EQ(d.FIMuDicke->GetValue(), 0.7);
        EXPECT_DOUBLE_EQ(d.FIMuAbstand->GetValue(), 4.5);
        EXPECT_EQ(d.CBMuFarbe->InnerColor(), 0x00FFFF);
        EXPECT_TRUE(d.CBFuellInnen->isChecked());
        EXPECT_TRUE(d.CBBildZeigen->isChecked());
        EXPECT_TRUE(d.CBRahmenAnBild->isChecked());
        EXPECT_TRUE(d.PnBildAusr->Enabled());
        EXPECT_EQ(d.CBBildHAusr->currentIndex(), 0);
        EXPECT_EQ(d.CBBildVAusr->currentIndex(), 2);
        EXPECT_EQ(d.FraLageGroesse->LbAbstand->text(), QStringLiteral("Abstand des Rahmens zum Rand:"));
        EXPECT_DOUBLE_EQ(d.FraLageGroesse->FIAbstand->GetValue(), 3.0);
        Verwerfen(d);
    }));
}

// A stored name can refer to a pattern that is not registered. The pattern picker then shows some
// other pattern, and this test makes sure that such a display value does not find its way into the
// field just because the dialog was opened.
TEST_F(DlgFeldRahmenTest, OpeningTheDialogLeavesTheFieldAsItWas)
{
    const QString folder = TestEnvironment::makeTempDir(QStringLiteral("muster")) + QStringLiteral("/");
    QImage muster(8, 8, QImage::Format_RGB32);
    muster.fill(Qt::red);
    ASSERT_TRUE(muster.save(folder + QStringLiteral("Ziegel.bmp")));
    // Registers a pattern of its own, so that the list has a first entry for the check of
    // gMusterList[0] below.
    RegisterMuster(folder + QStringLiteral("Ziegel.bmp"));
    Feld->RahmenArt = raBild;
    Feld->FuellungMuster = QStringLiteral("Gibt es nicht");
    for (const QString& name : {QString(), QStringLiteral("Unbekannt")}) {
        SCOPED_TRACE(name.toStdString());
        Feld->BilderRahmenMuster = name;
        // The record is taken after the name was set for this round, so any difference found later
        // comes from the dialog.
        const QByteArray before = FeldRecord(*Feld);
        EXPECT_FALSE(Run([&](TDlgFeldRahmen& d) {
            // The picker offers its first pattern; the live field keeps its
            // name, and nothing asks to be kept.
            EXPECT_EQ(d.MBBRaMuster->GetMusterName(), gMusterList[0]->Name);
            EXPECT_EQ(Feld->BilderRahmenMuster, name);
            EXPECT_EQ(FeldRecord(*Feld), before);
            EXPECT_FALSE(d.FraDlgButtons->BtnUebernehmen->isEnabled());
            Verwerfen(d);
        }));
        EXPECT_EQ(FeldRecord(*Feld), before);
    }
}

// Changes made on several pages go into the live field at once, and "Verwerfen" has to take all of
// them back together, including the kind of frame and the distance to the edge.
TEST_F(DlgFeldRahmenTest, KindPagesChangeTheKindAtOnceAndVerwerfenRestoresAll)
{
    Feld->InnerMargin = 30;
    // Starts with the inner filling off, so the checked box on the picture page can only come from
    // the kind of frame. Going on to the band page has to bring back the unchecked state, which
    // shows that the forced check mark was not taken for the user's choice.
    Feld->FuellungInnen = false;
    const QByteArray before = FeldRecord(*Feld);
    EXPECT_FALSE(Run([this](TDlgFeldRahmen& d) {
        d.PCRahmen->setCurrentIndex(raBild);
        EXPECT_EQ(Feld->RahmenArt, raBild);
        QString name;
        Feld->GetName(name);
        EXPECT_EQ(name, QStringLiteral("Bilder-Rahmen"));
        // The picture frame fills only its inside: checked and disabled.
        EXPECT_TRUE(d.CBFuellInnen->isChecked());
        EXPECT_FALSE(d.CBFuellInnen->isEnabled());
        EXPECT_EQ(HelpContextOf(d), HelpBilderRahmen);
        d.PCRahmen->setCurrentIndex(raMuster);
        EXPECT_FALSE(d.CBFuellInnen->isChecked());
        EXPECT_TRUE(d.CBFuellInnen->isEnabled());
        EXPECT_EQ(HelpContextOf(d), HelpMusterRahmen);
        Enter(d.FraLageGroesse->FIAbstand, 5.0);
        EXPECT_EQ(Feld->InnerMargin, 50);
        // This control belongs to the lines while the band page is in front, so the restore is
        // also tested for a value of a kind that is not selected.
        Enter(d.FILiDicke, 4.0);
        Verwerfen(d);
    }));
    EXPECT_EQ(FeldRecord(*Feld), before);
    // The distance is compared by itself as well, so this test does not depend on the record
    // covering it.
    EXPECT_EQ(Feld->InnerMargin, 30);
}

// Follows the line list through removing, adding and inserting. After each step the vector in the
// field, the rows of the table and the current row have to agree, since the edit controls act on
// the line of the current row.
TEST_F(DlgFeldRahmenTest, LinesAreAddedInsertedAndRemoved)
{
    Feld->Linien.resize(2);
    Feld->Linien[1].Dicke = 30;
    EXPECT_TRUE(Run([this](TDlgFeldRahmen& d) {
        EXPECT_TRUE(d.BtnLREntfernen->isEnabled());
        d.DGLinien->setCurrentCell(1, 1);
        EXPECT_DOUBLE_EQ(d.FILiDicke->GetValue(), 3.0);
        // Removing the last line makes the one before it current; one line cannot go.
        d.BtnLREntfernen->click();
        // The size is asserted before lines are read by index. ASSERT returns only from this
        // lambda and not from the test body.
        ASSERT_EQ(Feld->Linien.size(), 1u);
        EXPECT_EQ(d.DGLinien->rowCount(), 1);
        EXPECT_EQ(d.DGLinien->currentRow(), 0);
        EXPECT_FALSE(d.BtnLREntfernen->isEnabled());
        d.BtnLRHinzufuegen->click();
        ASSERT_EQ(Feld->Linien.size(), 2u);
        // A new line is black and opaque, 0.2 mm thick at a distance of 0.4 mm, with corner style
        // 0 and a corner size of 2 mm.
        EXPECT_EQ(Feld->Linien[1], (TRLinienInfo{clBlack, 255, 2, 4, 0, 20}));
        EXPECT_EQ(d.DGLinien->currentRow(), 1);
        // Marks the added line with a thickness of 5. After the insertion the 5 is found at index
        // 2 and the default of 2 at index 1, which tells the two lines apart.
        Enter(d.FILiDicke, 0.5);
        d.BtnLREinfuegen->click();
        ASSERT_EQ(Feld->Linien.size(), 3u);
        EXPECT_EQ(Feld->Linien[1].Dicke, 2);  // the new line before the current one
        EXPECT_EQ(Feld->Linien[2].Dicke, 5);
        EXPECT_EQ(d.DGLinien->rowCount(), 3);
        Uebernehmen(d);
    }));
}

// Dragging a row header has to reorder the data in the field, not just the display, because the
// order of the lines and bands is what the field keeps.
TEST_F(DlgFeldRahmenTest, MovingARowMovesItsLineOrBand)
{
    // The colours 1, 2 and 3 serve only as marks by which each line is recognised after the move.
    Feld->Linien = {TRLinienInfo{1, 255, 10, 0, 0, 20}, TRLinienInfo{2, 255, 20, 0, 0, 20},
                    TRLinienInfo{3, 255, 30, 0, 0, 20}};
    Feld->Muster.resize(2);
    Feld->Muster[1].Dicke = 9;
    EXPECT_TRUE(Run([this](TDlgFeldRahmen& d) {
        // Takes the first row to the end, so 1, 2, 3 becomes 2, 3, 1. The moved line stays the
        // current one, now in row 2.
        d.DGLinien->verticalHeader()->moveSection(0, 2);
        EXPECT_EQ(Feld->Linien[0].Color, 2);
        EXPECT_EQ(Feld->Linien[1].Color, 3);
        EXPECT_EQ(Feld->Linien[2].Color, 1);
        EXPECT_EQ(d.DGLinien->currentRow(), 2);
        d.DGMuster->verticalHeader()->moveSection(1, 0);
        EXPECT_EQ(Feld->Muster[0].Dicke, 9);
        Uebernehmen(d);
    }));
}

// A band has either one colour or a gradient, and the control used last decides. The gradient
// button opens a second dialog, which the second function passed to Run answers.
TEST_F(DlgFeldRahmenTest, BandsAndTheirColourGradient)
{
    EXPECT_TRUE(Run(
        [this](TDlgFeldRahmen& d) {
            d.BtnMRHinzufuegen->click();
            ASSERT_EQ(Feld->Muster.size(), 2u);
            EXPECT_EQ(Feld->Muster[1], TRMusterInfo{});
            EXPECT_TRUE(d.BtnMREntfernen->isEnabled());
            // Confirming the gradient dialog turns the gradient on; a single colour off.
            d.BtnMRFarbe->click();
            EXPECT_TRUE(Feld->Muster[1].Verlauf);
            EXPECT_EQ(Feld->Muster[1].FarbAbstand, 250);
            Pick(d.CBMuFarbe, clRed);
            EXPECT_FALSE(Feld->Muster[1].Verlauf);
            EXPECT_EQ(Feld->Muster[1].Farbe, clRed);
            d.BtnMREntfernen->click();
            EXPECT_EQ(Feld->Muster.size(), 1u);
            EXPECT_FALSE(d.BtnMREntfernen->isEnabled());
            Uebernehmen(d);
        },
        [](QDialog& form) {
            // The cast is unchecked and relies on the gradient dialog being the only one these
            // steps open. The 25.0 set here is the FarbAbstand of 250 expected above.
            auto& farben = static_cast<TDlgFarbenMuster&>(form);
            farben.FIAbstand->SetValue(25.0);
            QTest::mouseClick(farben.BtnUebernehmen, Qt::LeftButton);
        }));
}

// Has the list's delegate paint single cells into images and checks their pixels. No window needs
// to be visible for this, and the cell sizes are fixed by the test instead of the layout.
TEST_F(DlgFeldRahmenTest, BandListShowsEachBandsProfile)
{
    Feld->RahmenArt = raMuster;
    Feld->Muster[0].Farbe = clRed;
    Feld->Muster[0].Dicke = 8;
    // Copied after colour and thickness were set, so both bands share them and differ only in the
    // gradient given to the second one below.
    Feld->Muster.push_back(Feld->Muster[0]);
    Feld->Muster[1].Verlauf = true;
    Feld->Muster[1].Farben = {clRed, clBlue};
    Feld->Muster[1].Oszillierend = false;
    EXPECT_FALSE(Run([](TDlgFeldRahmen& d) {
        // A gradient band shows its colours as steps in the colour column:
        // two steps of 35 pixels in a cell of 70, red at the start, blue after.
        QImage farbe(70, 31, QImage::Format_RGB32);
        farbe.fill(Qt::black);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&farbe);
            QStyleOptionViewItem option;
            option.rect = farbe.rect();
            d.DGMuster->itemDelegate()->paint(&painter, option, d.DGMuster->model()->index(1, 2));
        }
        // Samples the second pixel of each step, x = 1 and x = 35 + 1 = 36. The limits of 200 and
        // 60 leave room for shading instead of asking for pure colours.
        EXPECT_GT(farbe.pixelColor(1, 15).red(), 200);
        EXPECT_LT(farbe.pixelColor(1, 15).blue(), 60);
        EXPECT_GT(farbe.pixelColor(36, 15).blue(), 200);
        EXPECT_LT(farbe.pixelColor(36, 15).red(), 60);

        QImage image(100, 31, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = image.rect();
            d.DGMuster->itemDelegate()->paint(&painter, option, d.DGMuster->model()->index(0, 4));
        }
        // Counts pixels instead of probing fixed spots, so the exact shape of the profile may
        // vary. Of the 100 x 31 = 3100 pixels more than 50 have to be clearly red and more than
        // 500 pure white.
        int rot = 0, weiss = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                rot += c.red() > 200 && c.green() < 80 && c.blue() < 80;
                weiss += c == QColor(Qt::white);
            }
        }
        EXPECT_GT(rot, 50);
        EXPECT_GT(weiss, 500);
        Verwerfen(d);
    }));
}

// Unchecking the vertical graphic frees it in the live field, but the dialog keeps the picture and
// the sizes. Checking the box again therefore has to bring back the same graphic without asking
// for a file.
TEST_F(DlgFeldRahmenTest, VerticalGraphicIsFreedAndMadeAgainFromTheWorkingPicture)
{
    Feld->RahmenArt = raSymbol;
    Feld->SymbolQuelle = 1;
    Feld->CreateSymbolGrafikH();
    Feld->SymbolGrafikH->Metafile.LoadFromBytes(FilledWmf(0x0000FF));
    Feld->CreateSymbolGrafikV();
    Feld->SymbolGrafikV->Metafile.LoadFromBytes(FilledWmf(0x00FF00));
    Feld->SymbolGrafikV->Breite = 80;
    Feld->SymbolGrafikV->Hoehe = 60;
    // A copy of the bytes is needed here, because the object that holds them is freed during the
    // steps.
    const QByteArray vertikal = Feld->SymbolGrafikV->Metafile.Bytes();
    EXPECT_TRUE(Run([&](TDlgFeldRahmen& d) {
        EXPECT_TRUE(d.CBSRVertikal->isChecked());
        EXPECT_TRUE(d.PnSRGrafikH->Enabled());
        EXPECT_TRUE(d.PnSRGrafikV->Enabled());
        EXPECT_TRUE(d.BtnSRGrafikV->isEnabled());
        EXPECT_DOUBLE_EQ(d.FISRBreiteV->GetValue(), 8.0);
        EXPECT_DOUBLE_EQ(d.FISRHoeheV->GetValue(), 6.0);
        d.CBSRVertikal->click();
        EXPECT_FALSE(Feld->SymbolGrafikV);
        EXPECT_FALSE(d.BtnSRGrafikV->isEnabled());
        // Entered while the field has no vertical graphic. The 12 mm have to wait in the dialog
        // and show up as 120 in the new graphic, while the untouched height stays at 60.
        Enter(d.FISRBreiteV, 12.0);
        d.CBSRVertikal->click();
        ASSERT_TRUE(Feld->SymbolGrafikV);
        EXPECT_EQ(Feld->SymbolGrafikV->Metafile.Bytes(), vertikal);
        EXPECT_EQ(Feld->SymbolGrafikV->Breite, 120);
        EXPECT_EQ(Feld->SymbolGrafikV->Hoehe, 60);
        EXPECT_TRUE(d.PnSRGrafikV->Enabled());
        // The character source switches the graphic panels off.
        d.RBSRZeichen->click();
        EXPECT_FALSE(d.PnSRGrafikH->Enabled());
        EXPECT_FALSE(d.BtnSRGrafikV->isEnabled());
        EXPECT_TRUE(d.PnSRZeichen->Enabled());
        EXPECT_EQ(d.CBSRSpiegeln->text(), QStringLiteral("Symbole drehen"));
        Uebernehmen(d);
    }));
}

// Runs the button through a real file dialog with a metafile written by the test. The first file
// dialog is accepted, the second one cancelled.
TEST_F(DlgFeldRahmenTest, AGraphicFileGivesTheFieldItsSymbolGraphic)
{
    const QString file =
        TestEnvironment::makeTempDir(QStringLiteral("symbole")) + QStringLiteral("/Stern.wmf");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(FilledWmf(0xFF0000));
    // Closing flushes the file, so that the dialog can read it completely later on.
    out.close();
    Feld->RahmenArt = raSymbol;
    Feld->SymbolQuelle = 1;
    QString title;
    EXPECT_TRUE(Run(
        [this](TDlgFeldRahmen& d) {
            EXPECT_FALSE(d.PnSRGrafikH->Enabled());
            d.BtnSRGrafikH->click();
            ASSERT_TRUE(Feld->SymbolGrafikH);
            EXPECT_FALSE(Feld->SymbolGrafikH->Metafile.Empty());
            // A loaded graphic starts with a width of 100, shown as 10.0 mm.
            EXPECT_EQ(Feld->SymbolGrafikH->Breite, 100);
            EXPECT_DOUBLE_EQ(d.FISRBreiteH->GetValue(), 10.0);
            EXPECT_TRUE(d.PnSRGrafikH->Enabled());
            Enter(d.FISRHoeheH, 4.5);
            EXPECT_EQ(Feld->SymbolGrafikH->Hoehe, 45);
            // A cancelled file dialog changes nothing.
            d.BtnSRGrafikV->click();
            EXPECT_FALSE(Feld->SymbolGrafikV);
            Uebernehmen(d);
        },
        [&](QDialog& form) {
            auto& dialog = static_cast<QFileDialog&>(form);
            // The title doubles as a flag: it is empty for the first dialog and filled from then
            // on, so the second dialog goes to the reject branch.
            if (title.isEmpty()) {
                title = dialog.windowTitle();
                dialog.selectFile(file);
                form.accept();
            } else {
                form.reject();
            }
        }));
    EXPECT_EQ(title, QStringLiteral("Grafik für Symbol-Rahmen auswählen ..."));
}

// Each of the two sub-dialogs is opened twice with the same choice made in it. The first time it
// is discarded and the field must not change, the second time it is kept.
TEST_F(DlgFeldRahmenTest, CharacterAndBandPatternDialogsWriteOnlyOnUebernehmen)
{
    Feld->RahmenArt = raSymbol;
    *Feld->SymbolFont = TRSymbolFont{QStringLiteral("Liberation Sans"), 20, 0, QLatin1Char('A')};
    int antwort = 0;
    EXPECT_TRUE(Run(
        [this](TDlgFeldRahmen& d) {
            d.BtnRSZeichen->click();  // left with "Verwerfen"
            EXPECT_EQ(Feld->SymbolFont->Zeichen, QLatin1Char('A'));
            d.BtnRSZeichen->click();  // "!" chosen
            EXPECT_EQ(Feld->SymbolFont->Zeichen, QLatin1Char('!'));
            EXPECT_EQ(d.TxtSRZeichen->text(), QStringLiteral("!"));
            d.BtnMRMuster->click();  // left with "Verwerfen"
            EXPECT_EQ(Feld->Muster[0].Typ, 0);
            d.BtnMRMuster->click();  // type 2
            EXPECT_EQ(Feld->Muster[0].Typ, 2);
            Uebernehmen(d);
        },
        [&](QDialog& form) {
            // The counter goes up before the test, so dialogs 1 and 3 are discarded and 2 and 4
            // kept. The order of the clicks in the steps above has to match this.
            const bool behalten = ++antwort % 2 == 0;
            if (auto* zeichen = qobject_cast<TDlgRahmenZeichen*>(&form)) {
                zeichen->SGZeichen->setCurrentCell(0, 0);
                // Setting the current cell does not emit cellClicked in Qt, so the click on the
                // first cell, the "!", is reported by hand.
                emit zeichen->SGZeichen->cellClicked(0, 0);
                QTest::mouseClick(behalten ? zeichen->BtnUebernehmen : zeichen->BtnVerwerfen, Qt::LeftButton);
            } else {
                auto& muster = static_cast<TDlgRahmenMuster&>(form);
                Choose(muster.DBType, 2);
                QTest::mouseClick(behalten ? muster.BtnUebernehmen : muster.BtnVerwerfen, Qt::LeftButton);
            }
        }));
    // Four answers mean that each of the four clicks opened exactly one dialog.
    EXPECT_EQ(antwort, 4);
}

// Switching the picture on needs a picture. The clipboard supplies it here, and the list of opened
// forms shows when the dialog asks for one and when it does not.
TEST_F(DlgFeldRahmenTest, ShowingAPictureThereIsNoneOfAsksForOne)
{
    QImage bild(30, 20, QImage::Format_RGB32);
    bild.fill(Qt::green);
    QGuiApplication::clipboard()->setImage(bild);
    QStringList opened;
    EXPECT_TRUE(Run(
        [&](TDlgFeldRahmen& d) {
            EXPECT_FALSE(d.PnBild->Enabled());
            d.CBBildZeigen->click();
            EXPECT_EQ(opened, QStringList{QStringLiteral("DlgBilder")});
            EXPECT_TRUE(Feld->BildAnzeigen);
            EXPECT_FALSE(Feld->Bild->IsEmpty());
            EXPECT_TRUE(d.BtnBild->isEnabled());
            // With a picture the box only shows it; "Bild-Infos" opens the dialog again.
            d.CBBildZeigen->click();
            d.CBBildZeigen->click();
            EXPECT_EQ(opened.size(), 1);
            d.BtnBild->click();
            EXPECT_EQ(opened.size(), 2);
            Uebernehmen(d);
        },
        [&](QDialog& form) {
            opened << form.objectName();
            auto& dlg = static_cast<TDlgBilder&>(form);
            dlg.BtnBQZwAblage->click();
            dlg.BtnUebernehmen->click();
        }));
    // The clipboard is shared by the whole process, so the test image is taken out again for the
    // tests that follow.
    QGuiApplication::clipboard()->clear();
}

// The ground behind a line's colour depends on that colour: white behind the red one, grey behind
// the light yellow one, so that both can be told from it.
TEST_F(DlgFeldRahmenTest, LineListShowsEachLinesColourOnAContrastingGround)
{
    Feld->Linien = {TRLinienInfo{clRed, 255, 10, 0, 0, 20}, TRLinienInfo{clYellow, 128, 10, 0, 0, 20}};
    EXPECT_FALSE(Run([](TDlgFeldRahmen& d) {
        // Paints the colour column of one row into an image of 70 x 21 pixels, so row 10 is the
        // middle of the stroke and rows 2 and 18 lie on the ground above and below it.
        const auto cell = [&d](int row) {
            QImage image(70, 21, QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = image.rect();
            d.DGLinien->itemDelegate()->paint(&painter, option, d.DGLinien->model()->index(row, 2));
            return image;
        };
        // Full opacity: the stroke alone, no percentage over its middle.
        const QImage rot = cell(0);
        EXPECT_EQ(rot.pixelColor(35, 2), QColor(Qt::white));
        EXPECT_EQ(rot.pixelColor(35, 10), QColor(Qt::red));
        EXPECT_EQ(rot.pixelColor(35, 18), QColor(Qt::white));
        // A light colour on grey, its opacity of 50 % written over it in black.
        const QImage gelb = cell(1);
        EXPECT_EQ(gelb.pixelColor(2, 2), QColor(128, 128, 128));
        // Taken left of the percentage. The stroke has the full yellow although the line's alpha
        // is 128: the opacity is given as text, 128 / 255 being about 50 %, and is not blended in.
        EXPECT_EQ(gelb.pixelColor(6, 10), QColor(Qt::yellow));
        int schwarz = 0;
        for (int y = 0; y < gelb.height(); ++y) {
            for (int x = 0; x < gelb.width(); ++x) {
                // Only the text can be this dark: the grey ground has a grey value of 128 and
                // yellow one of 215, both far above 60.
                schwarz += qGray(gelb.pixel(x, y)) < 60;
            }
        }
        EXPECT_GT(schwarz, 10);
        Verwerfen(d);
    }));
}

}  // namespace
