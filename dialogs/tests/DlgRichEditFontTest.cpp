// The rich-text font dialog on the selection of a rich edit: what it shows
// for uniform and mixed selections, the type-ahead of the face box, the
// exclusive effects, the sample, and what "Übernehmen" writes.

#include "dialogs/DlgRichEditFont.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/MyRichEdit.h"
#include "lib/widgets/NumInput.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTextCursor>

namespace {

// Two of the faces share the beginning "Liberation S", so the type-ahead tests can type a text
// that fits one face alone and still is not its full name.
const QStringList kFaces = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                            QStringLiteral("Liberation Serif")};

// A test formats text in Edit, opens the dialog through Run and reads the result back with At.
// Edit is new for each test, while the dialog comes from TDlgRichEditFont::Instance(), so every
// Run has to load it from the current selection.
class DlgRichEditFontTest : public DialogFixture {
protected:
    // "Hallo Welt" in Liberation Sans 12, "Welt" (from 6) in Face; the
    // whole text selected.
    void Fill(const QString& face = QStringLiteral("Liberation Sans"))
    {
        // This cursor edits the document without moving the one of Edit, which is why Select has
        // to follow before a dialog can see a selection.
        QTextCursor cursor(Edit.document());
        QTextCharFormat format;
        format.setFontFamilies(QStringList{QStringLiteral("Liberation Sans")});
        format.setFontPointSize(12);
        cursor.insertText(QStringLiteral("Hallo "), format);
        // Only the family is replaced; the 12 points set above stay in format, so a mixed Fill
        // differs in the face and not in the size.
        format.setFontFamilies(QStringList{face});
        cursor.insertText(QStringLiteral("Welt"), format);
        // "Hallo " takes positions 0 to 5 and "Welt" 6 to 9, so 10 is the position behind the last
        // character.
        Select(0, 10);
    }
    void Select(int from, int to)
    {
        QTextCursor cursor(Edit.document());
        // The first call drops the old anchor, the second drags the selection from there. With
        // from equal to to, the result is a bare cursor without a selection.
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        Edit.setTextCursor(cursor);
    }
    void Change(int from, int to, const std::function<void(QTextCharFormat&)>& change)
    {
        // The selection stays on the changed part, so a test that wants the whole text in the
        // dialog has to select it again.
        Select(from, to);
        Edit.ChangeSelectionFormat(change);
    }
    // The character format at Position (the character after it).
    QTextCharFormat At(int position)
    {
        QTextCursor cursor(Edit.document());
        // QTextCursor::charFormat() describes the character before the cursor, hence the step to
        // the right: At(7) puts the cursor at 8 and reads the "e" of "Welt".
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    // Opens the dialog on the selection; Steps drive it and leave it. On
    // "Übernehmen" the style set is applied as the text field dialog does.
    bool Run(const std::function<void(TDlgRichEditFont& dlg)>& steps)
    {
        // The answer has to be in place before Execute, which returns only once the dialog has
        // been left. The cast is unchecked, so nothing but the font dialog may open during Run.
        Answer([&](QDialog& form) { steps(static_cast<TDlgRichEditFont&>(form)); });
        TDlgRichEditFont& dialog = TDlgRichEditFont::Instance();
        const bool uebernommen = dialog.Execute(Edit.GetSelAttributes(), Edit.SelText(), kFaces);
        if (uebernommen) {
            dialog.ApplyStyle(Edit);
        }
        return uebernommen;
    }

    // A real mouse event, which a disabled button ignores just as it does for the user; the tests
    // of a blocked "Übernehmen" rely on this.
    static void Push(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    static QStringList Items(const QListWidget* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) {
            items.append(list->item(i)->text());
        }
        return items;
    }
    static QString Current(const QListWidget* list)
    {
        // No current item gives an empty string, so a test can compare "nothing selected" like any
        // other text.
        return list->currentItem() ? list->currentItem()->text() : QString();
    }

    TMyRichEdit Edit;
};

TEST_F(DlgRichEditFontTest, MixedFacesOpenEmptyWithTheArialStylesAndConfirmingKeepsThem)
{
    // The face differs between the two words, but both have 12 points: the face box has to stay
    // empty while the size is shown.
    Fill(QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(Run([](TDlgRichEditFont& dlg) {
        EXPECT_EQ(dlg.EdtArt->text(), QString());
        EXPECT_EQ(dlg.LBArt->currentItem(), nullptr);
        EXPECT_EQ(Items(dlg.LBSchnitt), (QStringList{QStringLiteral("Standard"), QStringLiteral("Kursiv"),
                                                     QStringLiteral("Fett"), QStringLiteral("Fett Kursiv")}));
        EXPECT_EQ(dlg.IIGrad->Edit()->text(), QStringLiteral("12"));
        EXPECT_EQ(Current(dlg.LBGrad), QStringLiteral("12"));
        // An empty face box does not block the button, because empty stands for "leave the faces
        // as they are"; the checks after Run show that both words kept theirs.
        EXPECT_TRUE(dlg.BtnUebernehmen->isEnabled());
        Push(dlg.BtnUebernehmen);
    }));
    EXPECT_EQ(At(0).fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Sans")});
    EXPECT_EQ(At(7).fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Serif")});
}

TEST_F(DlgRichEditFontTest, TypeAheadSelectsOnlyAFaceSpeltInFull)
{
    struct TCase {
        QString Typed;
        QString Selected;  // empty: none
        bool Uebernehmen;
    };
    // "Liberation Se" fits Liberation Serif alone and still selects nothing, the lower case
    // spelling does select, and an empty box may be confirmed although no face is current.
    const TCase cases[] = {
        {QStringLiteral("Liberation Se"), QString(), false},  // a beginning only scrolls
        {QStringLiteral("Gibt es nicht"), QString(), false},
        {QStringLiteral("liberation serif"), QStringLiteral("Liberation Serif"), true},
        {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans"), true},
        {QString(), QString(), true},
    };
    Fill();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        Run([&](TDlgRichEditFont& dlg) {
            // Each pass ends with "Verwerfen", so the document never changes and the next pass
            // starts from Liberation Sans again.
            EXPECT_EQ(Current(dlg.LBArt), QStringLiteral("Liberation Sans"));
            // For the empty case keyClicks sends no key at all, so clear() alone must deselect the
            // face and leave the button enabled. It emits textChanged but not textEdited, so the
            // dialog cannot depend on the latter here.
            dlg.EdtArt->clear();
            QTest::keyClicks(dlg.EdtArt, c.Typed);
            EXPECT_EQ(Current(dlg.LBArt), c.Selected);
            EXPECT_EQ(dlg.BtnUebernehmen->isEnabled(), c.Uebernehmen);
            Push(dlg.BtnVerwerfen);
        });
    }
}

TEST_F(DlgRichEditFontTest, UebernehmenAfterTypeAheadWritesAFaceThatExists)
{
    Fill();
    // A beginning typed over a selected face cannot be confirmed.
    EXPECT_FALSE(Run([](TDlgRichEditFont& dlg) {
        // With everything selected, the first key replaces the old name, as when a user types over
        // it; the box is not emptied in a separate step.
        dlg.EdtArt->selectAll();
        QTest::keyClicks(dlg.EdtArt, QStringLiteral("Liberation Se"));
        // The click meets a disabled button and the dialog stays open, so a second click on
        // "Verwerfen" has to end it. Without that, Execute would not return.
        Push(dlg.BtnUebernehmen);
        EXPECT_TRUE(dlg.isVisible());
        Push(dlg.BtnVerwerfen);
    }));
    EXPECT_EQ(At(0).fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Sans")});
    // Completed in other case, the list's spelling is written.
    EXPECT_TRUE(Run([](TDlgRichEditFont& dlg) {
        dlg.EdtArt->selectAll();
        QTest::keyClicks(dlg.EdtArt, QStringLiteral("liberation serif"));
        Push(dlg.BtnUebernehmen);
    }));
    // One position in each of the two inserted words, to show that the whole selection was
    // written.
    for (const int position : {0, 7}) {
        EXPECT_EQ(At(position).fontFamilies().toStringList(),
                  QStringList{QStringLiteral("Liberation Serif")});
    }
}

TEST_F(DlgRichEditFontTest, PartlyUnderlinedSelectionShowsGreyAndKeepsEachPart)
{
    Fill();
    Change(0, 5, [](QTextCharFormat& f) { f.setUnderlineStyle(QTextCharFormat::SingleUnderline); });
    Change(6, 10, [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    // The last Change left just "Welt" selected, which would be uniform; the mixed state needs the
    // whole text.
    Select(0, 10);
    EXPECT_TRUE(Run([](TDlgRichEditFont& dlg) {
        EXPECT_EQ(dlg.CBUnderline->checkState(), Qt::PartiallyChecked);
        // No character is dotted, yet the box is grey: both boxes stand for values of the one
        // underline style, and that style differs within the selection.
        EXPECT_EQ(dlg.CBDotted->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(dlg.CBStrikeOut->checkState(), Qt::Unchecked);
        EXPECT_EQ(dlg.EdtSchnitt->text(), QString());  // bold differs
        // The strike-out is the one thing decided here. Grey boxes and the empty style box must
        // write nothing, so "Hallo" keeps its underline and normal weight and "Welt" its bold.
        dlg.CBStrikeOut->click();
        Push(dlg.BtnUebernehmen);
    }));
    EXPECT_EQ(At(0).underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_EQ(At(7).underlineStyle(), QTextCharFormat::NoUnderline);
    EXPECT_EQ(At(0).fontWeight(), QFont::Normal);
    EXPECT_EQ(At(7).fontWeight(), QFont::Bold);
    EXPECT_TRUE(At(0).fontStrikeOut());
    EXPECT_TRUE(At(7).fontStrikeOut());
}

TEST_F(DlgRichEditFontTest, ExclusiveEffectsUncheckTheirPartner)
{
    Fill();
    Run([](TDlgRichEditFont& dlg) {
        struct TCase {
            QCheckBox* Checked;
            QCheckBox* Partner;
        };
        // The order matters, since each pass starts from the boxes the last one left. Superscript
        // wins over subscript in the second pass and underline over dotted in the fourth, which
        // gives the sample format checked after the loop.
        const TCase cases[] = {{dlg.CBSubScript, dlg.CBSuperScript},
                               {dlg.CBSuperScript, dlg.CBSubScript},
                               {dlg.CBDotted, dlg.CBUnderline},
                               {dlg.CBUnderline, dlg.CBDotted}};
        for (const TCase& c : cases) {
            c.Partner->setChecked(true);
            // click() toggles, so it checks the box only if it was off before; in the second and
            // fourth pass that takes the exclusion of the pass before.
            c.Checked->click();
            EXPECT_TRUE(c.Checked->isChecked()) << c.Checked->objectName().toStdString();
            EXPECT_FALSE(c.Partner->isChecked()) << c.Partner->objectName().toStdString();
        }
        EXPECT_EQ(dlg.SampleFormat().underlineStyle(), QTextCharFormat::SingleUnderline);
        EXPECT_EQ(dlg.SampleFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
        Push(dlg.BtnVerwerfen);
    });
}

TEST_F(DlgRichEditFontTest, SampleShowsTheSelectionOrTheFaceWithTheSampleLine)
{
    Fill();
    Run([](TDlgRichEditFont& dlg) {
        EXPECT_EQ(dlg.SampleText(), QStringLiteral("Hallo Welt"));
        Push(dlg.BtnVerwerfen);
    });
    // A bare cursor inside "Hallo": there is no text to show, so the sample falls back to the name
    // of the face and a fixed line, with the format found at the cursor.
    Select(3, 3);
    Run([](TDlgRichEditFont& dlg) {
        EXPECT_EQ(dlg.EdtArt->text(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(dlg.SampleText(), QStringLiteral("Liberation Sans\nABCD abcd ÄÖÜ äöüß 01234567890"));
        EXPECT_EQ(dlg.SampleFormat().fontFamilies().toStringList(),
                  QStringList{QStringLiteral("Liberation Sans")});
        EXPECT_EQ(dlg.SampleFormat().fontPointSize(), 12);
        Push(dlg.BtnVerwerfen);
    });
}

TEST_F(DlgRichEditFontTest, UebernehmenWritesFaceStyleSizeAndEffectsIntoTheSelection)
{
    Fill();
    Select(6, 10);
    EXPECT_TRUE(Run([](TDlgRichEditFont& dlg) {
        // Taking element 0 needs a hit, which kFaces guarantees for this face. Changing the
        // current item must carry over to the text box, checked next.
        dlg.LBArt->setCurrentItem(
            dlg.LBArt->findItems(QStringLiteral("Liberation Serif"), Qt::MatchExactly)[0]);
        EXPECT_EQ(dlg.EdtArt->text(), QStringLiteral("Liberation Serif"));
        dlg.LBSchnitt->setCurrentItem(
            dlg.LBSchnitt->findItems(QStringLiteral("Fett Kursiv"), Qt::MatchExactly)[0]);
        EXPECT_EQ(dlg.EdtSchnitt->text(), QStringLiteral("Fett Kursiv"));
        dlg.LBGrad->setCurrentItem(dlg.LBGrad->findItems(QStringLiteral("20"), Qt::MatchExactly)[0]);
        EXPECT_EQ(dlg.IIGrad->Edit()->text(), QStringLiteral("20"));
        dlg.CBDotted->click();
        dlg.CBSuperScript->click();
        // Read while the dialog is still open, so the sample has to follow each choice and not
        // wait for the confirmation.
        EXPECT_EQ(dlg.SampleFormat().fontPointSize(), 20);
        EXPECT_EQ(dlg.SampleFormat().fontWeight(), QFont::Bold);
        Push(dlg.BtnUebernehmen);
    }));
    // The dialog object outlives Run, so its result can still be read. "Fett Kursiv" contributes
    // two flags, and the exact comparison also rules out a plain underline beside the dotted one.
    EXPECT_EQ(TDlgRichEditFont::Instance().StyleSet, tsBold | tsItalic | tsDottedUnderline | tsSuperscript);
    const QTextCharFormat welt = At(7);
    EXPECT_EQ(welt.fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Serif")});
    EXPECT_EQ(welt.fontPointSize(), 20);
    EXPECT_EQ(welt.fontWeight(), QFont::Bold);
    EXPECT_TRUE(welt.fontItalic());
    EXPECT_EQ(welt.underlineStyle(), QTextCharFormat::DotLine);
    EXPECT_EQ(welt.verticalAlignment(), QTextCharFormat::AlignSuperScript);
    const QTextCharFormat hallo = At(0);  // outside the selection
    EXPECT_EQ(hallo.fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Sans")});
    EXPECT_EQ(hallo.fontPointSize(), 12);
    EXPECT_NE(hallo.fontWeight(), QFont::Bold);
}

}  // namespace
