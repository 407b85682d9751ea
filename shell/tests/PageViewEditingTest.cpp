// Editing the sheet with the mouse in the main window's page view, driven
// with QTest: placing fields, selecting, moving, resizing, the rubber band,
// the keys of the form, and what the window shows while doing it.

#include <QRadioButton>
#include "dialogs/DlgFeldBasis.h"
#include "dialogs/DlgFeldFlaeche.h"
#include "dialogs/DlgFeldGrafik.h"
#include "dialogs/DlgFeldObjekt.h"
#include "dialogs/DlgFeldSInhalte.h"
#include "dialogs/DlgFeldSammel.h"
#include "dialogs/DlgFeldText.h"
#include "dialogs/FeldDialoge.h"
#include "dialogs/FraDlgButtons.h"
#include "dialogs/FraFuellung.h"
#include "dialogs/FraRahmen.h"
#include "lib/gui/ScreenCursors.h"
#include "lib/widgets/GPHatchStyleBox.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/Preview.h"
#include "lib/widgets/PromptEditing.h"
#include "lib/widgets/ScrollBar95.h"
#include "lib/widgets/ZoomTrackBar.h"
#include "lib/widgets/ZorColorBox.h"
#include "model/EditCommands.h"
#include "model/FeldBasis.h"
#include "model/FeldFactory.h"
#include "model/FeldFlaeche.h"
#include "model/FeldGrafik.h"
#include "model/FeldInspektor.h"
#include "model/FeldObjekt.h"
#include "model/FeldRahmen.h"
#include "model/FeldSammel.h"
#include "model/FeldText.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "model/ZKX_FeldTabelle.h"
#include "platform/ole/OleEditSession.h"
#include "platform/rtl/Format.h"
#include "shell/PageViewEditor.h"

#include "shell/tests/MainWindowTestBase.h"
#include "tests/common/TestMetafiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <cmath>
#include <functional>

namespace {

// Page units a point may shift on its way through the page view's pixels.
constexpr int Tolerance = 4;

// Each edge is checked by itself, so a failure names the edge that is off and the other three are
// still reported. With a tolerance of 4 an expected left edge of 1500 passes from 1496 to 1504,
// that is 0.4 mm either way.
void ExpectRectNear(const TRect& actual, const TRect& expected)
{
    EXPECT_NEAR(actual.Left, expected.Left, Tolerance);
    EXPECT_NEAR(actual.Top, expected.Top, Tolerance);
    EXPECT_NEAR(actual.Right, expected.Right, Tolerance);
    EXPECT_NEAR(actual.Bottom, expected.Bottom, Tolerance);
}

// The tests speak in page units, tenths of a millimetre from the sheet's top-left corner, and the
// helpers turn them into pixels of the page view just before an event is sent. Field dialogs are
// answered in two ways: SetFeldDialog replaces the dialog of a kind by a function, while
// FRecorder.Then queues an answer for a real dialog that opens later.
class PageViewEditingTest : public TMainWindowTest {
protected:
    // The options are written before the window is started. The fixed window size keeps the scale
    // between page units and pixels the same from test to test. The wait for exposure comes before
    // the first Settle, since the handles of a field get their places by painting. If the wait
    // fails, Google Test skips the test body but still runs TearDown.
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        WriteQuietOptions();
        TFrmMain& main = Start();
        main.resize(1200, 820);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        Settle();
    }
    void TearDown() override
    {
        // The functions the tests register hold references to local variables of the test body,
        // which are gone by the time TearDown runs. These are the two kinds the tests replace with
        // SetFeldDialog; a test that replaces another kind needs it added here.
        for (int kind : {ftText, ftFlaeche}) {
            SetFeldDialog(kind, nullptr);
        }
        TMainWindowTest::TearDown();
    }

    // Dereferences FMain, so it may be used only after Start has run in SetUp.
    TFrmMain& Main() { return *FMain; }
    TPreview& View() { return *Control<TPreview>("Preview"); }
    TPageViewEditor& Editor() { return *Control<TPageViewEditor>("PageViewEditor"); }
    // The zoom slider moved to Percent.
    void SetZoom(int percent) { Control<TZoomTrackBar>("ZTBZoom")->SetPosition(percent); }
    // The list owns the fields. After an Undo the tests fetch a field from here again instead of
    // going on with a pointer they took before.
    TFelder& Felder() { return *DocState().gFelder; }
    // Null when no field is current, for example after a click on the empty sheet, so tests check
    // it before they read through it.
    TFeldBasis* Akt() { return DocState().gAktFeld; }

    // The page view paints (which also places the handles of the selected fields).
    void Settle()
    {
        // Queued events run first, so that their effects are in the picture. Then repaint paints
        // the whole view at once instead of waiting for the event loop. Tests that examine partial
        // painting must therefore not call this between their steps.
        QCoreApplication::processEvents();
        View().repaint();
    }
    QPoint Pixel(int x, int y)
    {
        // PagePointToPixels counts from the sheet's corner, so the sheet's place in the view is
        // added and the scroll offset taken off. With the sheet at 10, a scroll offset of 200 and
        // a point at pixel 500 of the sheet, the result is 310. Without the offset, clicks would
        // miss as soon as the view is zoomed and scrolled.
        const TPoint p = View().PagePointToPixels(Point(x, y));
        const TRect sheet = View().SheetRect();
        return QPoint(sheet.Left - View().ScrollX() + p.X, sheet.Top - View().ScrollY() + p.Y);
    }
    // The pointer moves with no button held.
    void Hover(int x, int y, Qt::KeyboardModifiers keys = {})
    {
        // The event is built by hand so that it carries no pressed button at all, which is what
        // sets it apart from MoveHeld. sendEvent delivers it before it returns, so the cursor and
        // the position labels can be checked right afterwards.
        const QPoint pos = Pixel(x, y);
        QMouseEvent event(QEvent::MouseMove, pos, View().mapToGlobal(pos), Qt::NoButton, Qt::NoButton, keys);
        QApplication::sendEvent(&View(), &event);
    }
    void Press(int x, int y, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&View(), button, keys, Pixel(x, y));
    }
    // The pointer moves with the pressed button held.
    void MoveHeld(int x, int y, Qt::KeyboardModifiers keys = {})
    {
        // A move has no button that caused it, hence NoButton here. QTest adds the button its last
        // press left down, so this needs a Press before it and no Release in between.
        QTest::mouseEvent(QTest::MouseMove, &View(), Qt::NoButton, keys, Pixel(x, y));
    }
    void Release(int x, int y, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(&View(), button, keys, Pixel(x, y));
        // Painting after the release puts the handles at the field's new place, so that
        // HandleRects can be read by the next step of a test.
        Settle();
    }
    void Click(int x, int y, Qt::KeyboardModifiers keys = {})
    {
        // The pointer arrives before the button goes down, as it does with a real mouse, and the
        // modifier keys are held throughout.
        Hover(x, y, keys);
        Press(x, y, keys);
        Release(x, y, keys);
    }
    void Undo()
    {
        // Goes through the window's action, so the command's wiring is tested along with the undo
        // stack. Field pointers taken before this call should be fetched again from Felder().
        Action("AcEditUndo")->trigger();
        Settle();
    }
    void DoubleClick(int x, int y)
    {
        // Qt reports a double click as press, release, double click, release, and the same order
        // is sent here. The first click makes the field current, and the double click then opens
        // its dialog. An answer for that dialog has to be queued before this call.
        Click(x, y);
        QTest::mouseDClick(&View(), Qt::LeftButton, {}, Pixel(x, y));
        Release(x, y);
    }
    // Hover, press, four steps to the end point, release; the view is
    // painted after each step, as on the screen.
    void Drag(int x0, int y0, int x1, int y1, Qt::KeyboardModifiers keys = {})
    {
        // The multiplication comes before the division, so the fourth step lands exactly on the
        // end point despite integer arithmetic. From 1500 to 2100 the steps are 1650, 1800, 1950
        // and 2100; for a distance of 90 they are 22, 45, 67 and 90. The first step matters where
        // the direction taken first decides the axis.
        Hover(x0, y0, keys);
        Press(x0, y0, keys);
        for (int step = 1; step <= 4; ++step) {
            MoveHeld(x0 + (x1 - x0) * step / 4, y0 + (y1 - y0) * step / 4, keys);
            Settle();
        }
        Release(x1, y1, keys);
    }

    // The layout saved as Name, a new one made, and the saved one opened again.
    void SaveNewAndOpen(const QString& name)
    {
        // The answer is queued before SaveLayout, because the file dialog runs inside that call.
        // The name is captured by value. The cast relies on the next dialog being the file dialog;
        // if another one came first it would be treated as one wrongly.
        FRecorder.Then([name](QDialog& form) {
            static_cast<QFileDialog&>(form).selectFile(LayoutPfad() + name + QStringLiteral(".kxl"));
            return int(QDialog::Accepted);
        });
        // A failed ASSERT leaves this helper only, and the calling test goes on. The callers
        // therefore check the field count again before they touch a field.
        ASSERT_TRUE(Main().SaveLayout(true));
        Action("AcDateiNeu")->trigger();
        // The new layout has to be empty, otherwise the fields found after opening might be those
        // from before and prove nothing about the file.
        EXPECT_EQ(Felder().Count(), 0);
        Main().OpenLayout(name);
        Settle();
    }

    // The sheet without fields, none of them left selected.
    void ClearFields()
    {
        // The selection and the current field point into the list, so both are let go before Clear
        // destroys the fields. The other order would leave dangling pointers for the next paint.
        DeselectAll();
        DocState().gAktFeld = nullptr;
        Felder().Clear();
        Settle();
    }

    // An area field of the layout at the page rectangle R, as if confirmed in its dialog.
    TFeldBasis* AddFlaeche(const TRect& r)
    {
        // The area is looked up from the field's top-left corner, and the position is passed as
        // top before left. The field bypasses the mouse and the dialog, so it leaves no undo step
        // and does not mark the document as modified; tests rely on both starting clean.
        std::unique_ptr<TFeldBasis> feld = CreateFeldOfKind(
            ftFlaeche, DocState().gLayoutCover->BereichAt(r.Left, r.Top), r.Top, r.Left, Felder().Preview);
        feld->SetWidth(r.Right - r.Left);
        feld->SetHeight(r.Bottom - r.Top);
        // The field counts as confirmed, so leaving its dialog with "Verwerfen" later does not
        // take it away again. RecalcRect then brings the display rectangle in line with the new
        // size.
        feld->IsNew = false;
        feld->RecalcRect();
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards.
        // From then on the list owns the field, and the pointer is valid for as long as the list
        // keeps it.
        TFeldBasis* added = feld.get();
        Felder().Add(std::move(feld));
        AddFeldToInspector(added);
        Settle();
        return added;
    }

    // Two fields side by side, the first clicked, the second Shift-clicked.
    std::pair<TFeldBasis*, TFeldBasis*> SelectTwoFields()
    {
        // The fields lie 100 units apart and both clicks hit their centres, so neither click can
        // touch the other field. The first stays the current one, as the Shift click just adds the
        // second to the selection.
        TFeldBasis* a = AddFlaeche(TRect{1500, 300, 1700, 500});
        TFeldBasis* b = AddFlaeche(TRect{1800, 300, 2000, 500});
        Click(1600, 400);
        Click(1900, 400, Qt::ShiftModifier);
        return {a, b};
    }

    // A field dialog left with "Übernehmen".
    static int Uebernehmen(QDialog& form)
    {
        // The form is shown first so that the button has its place when the click arrives. The
        // cast assumes a dialog derived from TDlgFeldBasis, so queue this only where a field
        // dialog is the next to open. The dialog's own result is handed back to the recorder.
        form.show();
        TCustomSpeedBtn* button = static_cast<TDlgFeldBasis&>(form).FraDlgButtons->BtnUebernehmen;
        EXPECT_TRUE(button->isEnabled());  // a new field may be taken as it is
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        return form.result();
    }

    Qt::CursorShape Cursor() { return View().cursor().shape(); }
    QStringList Selection()
    {
        // The indexes keep the order of gSelection, so comparing the list checks the order of
        // selecting as well as the fields themselves.
        QStringList indexes;
        for (const TFeldBasis* feld : DocState().gSelection) {
            indexes.append(QString::number(Felder().IndexOf(feld)));
        }
        return indexes;
    }
};

// The front side of the empty 256 x 198 mm sheet starts at 143 mm.
const TRect Feld1{1500, 300, 1900, 700};

// Follows the whole life of a placing command: it is armed, the mouse places one field, the dialog
// confirms it, and the arrow takes over again. Placing and dialog together have to make one undo
// step, which the three undos at the end prove by removing one field each.
TEST_F(PageViewEditingTest, PlacingAnAreaOrATextFieldIsOneUndoStepAndOpensItsDialog)
{
    int dialogs = 0;
    // This function takes the place of the real dialog. Returning true with IsNew cleared counts
    // as confirmed. The field is still marked new when the dialog opens, which is how a placing
    // differs from a later edit.
    SetFeldDialog(ftFlaeche, [&](TFeldBasis& feld, TPreview& preview, int page) {
        ++dialogs;
        EXPECT_TRUE(feld.IsNew);
        EXPECT_EQ(&preview, &View());
        EXPECT_EQ(page, -1);
        feld.IsNew = false;  // "Übernehmen"
        return true;
    });
    // The command is a mode: it is checked, the arrow is not, and the cursor changes at once,
    // before the pointer has moved over the sheet.
    Action("AcFelderFlaeche")->trigger();
    EXPECT_EQ(Editor().NewFieldKind(), ftFlaeche);
    EXPECT_TRUE(Action("AcFelderFlaeche")->isChecked());
    EXPECT_FALSE(Action("AcFelderPfeil")->isChecked());
    EXPECT_EQ(Cursor(), Qt::DragMoveCursor);

    // Dragging sizes the new field from its bottom-right corner.
    Drag(1500, 300, 2100, 800);
    // The count is asserted before the first item is read, so a failed placing ends the test here
    // instead of reading past the list.
    ASSERT_EQ(Felder().Count(), 1);
    TFeldBasis* feld = Felder().Items(0);
    ExpectRectNear(feld->DisplayRect, TRect{1500, 300, 2100, 800});
    // The field belongs to the front side because its left edge at 1500 lies beyond 1430, where
    // the front begins.
    EXPECT_EQ(feld->Bereich, DocState().gLayoutCover->GetVorderseite());
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(feld->IsNew);
    EXPECT_EQ(UndoStepCount(), 1);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Neue Fläche"));
    EXPECT_TRUE(DocState().gModified);
    // A command places one field and then gives way to the arrow, which is why it is triggered
    // anew before each further placing.
    EXPECT_EQ(Editor().NewFieldKind(), 0);
    EXPECT_TRUE(Action("AcFelderPfeil")->isChecked());
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);

    // A single click places a new field of 50 x 50 mm.
    Action("AcFelderFlaeche")->trigger();
    // The click point becomes the top-left corner: 300 + 500 gives 800 and 400 + 500 gives 900.
    // This spot lies on the back side, so the area is taken from where the click landed and not
    // from the field before.
    Click(300, 400);
    ASSERT_EQ(Felder().Count(), 2);
    ExpectRectNear(Felder().Items(1)->DisplayRect, TRect{300, 400, 800, 900});
    EXPECT_EQ(Felder().Items(1)->Bereich, DocState().gLayoutCover->GetRueckseite());
    EXPECT_EQ(UndoStepCount(), 2);

    // A text field the same way, with its own step.
    SetFeldDialog(ftText, [&](TFeldBasis& feld, TPreview&, int) {
        ++dialogs;
        feld.IsNew = false;
        return true;
    });
    Action("AcFelderText")->trigger();
    EXPECT_TRUE(Action("AcFelderText")->isChecked());
    EXPECT_FALSE(Action("AcFelderFlaeche")->isChecked());
    Drag(1500, 1000, 2300, 1300);
    ASSERT_EQ(Felder().Count(), 3);
    EXPECT_EQ(Felder().Items(2)->FeldTyp, ftText);
    ExpectRectNear(Felder().Items(2)->DisplayRect, TRect{1500, 1000, 2300, 1300});
    // Three placings, three dialogs: the counter is shared by both functions, so a dialog opened
    // twice or not at all would show here.
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(UndoStepCount(), 3);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Neues Text-Feld"));
    EXPECT_FALSE(Action("AcFelderText")->isChecked());

    // Undo takes each field away in one step.
    Undo();
    EXPECT_EQ(Felder().Count(), 2);
    Undo();
    EXPECT_EQ(Felder().Count(), 1);
    Undo();
    EXPECT_EQ(Felder().Count(), 0);
    EXPECT_EQ(UndoStepCount(), 0);
}

// A cancelled placing must remove its own undo step and nothing else. The step "Vorher" is put on
// the stack beforehand, so that taking away one step too many is noticed as well.
TEST_F(PageViewEditingTest, CancellingANewFieldLeavesTheUndoStackAsItWas)
{
    SetFeldDialog(ftFlaeche, [](TFeldBasis&, TPreview&, int) { return false; });
    AddFlaeche(Feld1);
    PushUndoStep(QStringLiteral("Vorher"));
    // Both ways of placing are tried, the dragged size and the single click with the default size.
    // The second round also shows that the first one left the stack and the commands ready for
    // another placing.
    for (const bool sized : {true, false}) {
        Action("AcFelderFlaeche")->trigger();
        if (sized) {
            Drag(300, 300, 900, 900);
        } else {
            Click(300, 300);
        }
        EXPECT_EQ(Felder().Count(), 1) << sized;
        EXPECT_EQ(UndoStepCount(), 1) << sized;
        EXPECT_EQ(LastUndoCaption(), QStringLiteral("Vorher"));
        // The new field was selected while it existed, so its removal has to clear the selection
        // and the current field too; otherwise they would point to a destroyed field. The document
        // is expected to count as modified even though the placing was taken back.
        EXPECT_TRUE(DocState().gSelection.empty());
        EXPECT_EQ(Akt(), nullptr);
        EXPECT_TRUE(DocState().gModified);
        EXPECT_EQ(Editor().NewFieldKind(), 0);
    }
}

// Goes from pointing through selecting to moving. Pointing and clicking must leave the document
// alone, and a real drag makes exactly one step that can be undone.
TEST_F(PageViewEditingTest, AClickSelectsAndADragMovesInOneUndoStep)
{
    TFeldBasis* feld = AddFlaeche(Feld1);
    Hover(1700, 500);
    // The expected label is worked out from the pixel that was really hit, because 1700 shifts a
    // little when it is rounded to a whole pixel. Dividing by 10 turns page units into
    // millimetres, so the text is about 170.
    const QPoint pixel = Pixel(1700, 500);
    EXPECT_EQ(Control<QLabel>("TxtPosX")->text(),
              Format(QStringLiteral("%.1f"), {View().ClientToPageX(pixel.x()) / 10.0}));
    EXPECT_EQ(Control<QLabel>("TxtPosY")->text(),
              Format(QStringLiteral("%.1f"), {View().ClientToPageY(pixel.y()) / 10.0}));
    EXPECT_TRUE(Control<QLabel>("TxtPosX")->text().startsWith(QStringLiteral("1")));
    // The pointer leaving the view is sent as an event of its own, since moving to another place
    // inside the view would only show another position.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&View(), &leave);
    EXPECT_TRUE(Control<QLabel>("TxtPosX")->text().isEmpty());
    Click(1700, 500);
    EXPECT_EQ(Akt(), feld);
    EXPECT_TRUE(feld->Selected);
    EXPECT_EQ(UndoStepCount(), 0);
    EXPECT_EQ(Cursor(), Qt::SizeAllCursor);
    EXPECT_EQ(Control<QLabel>("TxtFeldArt")->text(), QStringLiteral("Fläche"));
    EXPECT_EQ(Control<QLabel>("TxtFeldBereich")->text(), QStringLiteral("Vorderseite"));
    EXPECT_EQ(Control<QLabel>("LbFeldGroesse")->text(), QStringLiteral("Größe (mm):"));
    // The field is 400 units wide and high, shown as 40,0 mm. Its position is measured from the
    // sheet's edge and not from the front side, so a left edge of 1500 reads 150,0.
    EXPECT_EQ(Control<QLabel>("TxtFeldGroesse")->text(), QStringLiteral("40,0 × 40,0"));
    EXPECT_EQ(Control<QLabel>("TxtFeldPosition")->text(), QStringLiteral("150,0 / 30,0"));
    EXPECT_TRUE(Control<QLabel>("LbFeldArt")->isEnabled());

    // Half a millimetre or less is still a click: nothing moves, no step stays.
    Hover(1700, 500);
    // The three units moved here are 0.3 mm. The rectangle is compared exactly, since even a shift
    // within the usual tolerance would mean that the click had moved the field.
    Press(1700, 500);
    MoveHeld(1703, 503);
    Release(1703, 503);
    EXPECT_EQ(feld->DisplayRect, Feld1);
    EXPECT_EQ(UndoStepCount(), 0);
    EXPECT_FALSE(DocState().gModified);

    // The field follows the pointer by 200 and 150 units: 1500 becomes 1700 and 300 becomes 450,
    // with width and height unchanged.
    Drag(1700, 500, 1900, 650);
    ExpectRectNear(feld->DisplayRect, TRect{1700, 450, 2100, 850});
    EXPECT_EQ(UndoStepCount(), 1);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Fläche - Position verändert"));
    EXPECT_TRUE(DocState().gModified);
    // A finished drag closes its own step. Were it left open, a move made right afterwards could
    // end up in the same undo step.
    EXPECT_FALSE(UndoState().gMoveUndoOpen);
    EXPECT_EQ(Action("AcEditUndo")->toolTip(), QStringLiteral("Rückgängig: Fläche - Position verändert"));

    // The rectangle is compared exactly here, since undo restores the stored values and nothing is
    // rounded through pixels. The field is read from the list again and not through the earlier
    // pointer.
    Undo();
    EXPECT_EQ(Felder().Items(0)->DisplayRect, Feld1);
    EXPECT_FALSE(DocState().gModified);
}

// Pulls each of the eight handles by the same distance and undoes it, so that every round starts
// from the same rectangle and has the undo stack to itself.
TEST_F(PageViewEditingTest, EachHandleResizesItsEdgesWithItsCursor)
{
    // The handles count clockwise from the top-left corner: even numbers are corners, odd ones the
    // middles of the edges. Handles opposite each other, such as 0 and 4 or 3 and 7, share a
    // cursor because they move along the same line.
    const struct {
        int Handle;
        Qt::CursorShape Cursor;
        int Edges;
    } handles[] = {
        {0, Qt::SizeFDiagCursor, reLeft | reTop},     {1, Qt::SizeVerCursor, reTop},
        {2, Qt::SizeBDiagCursor, reRight | reTop},    {3, Qt::SizeHorCursor, reRight},
        {4, Qt::SizeFDiagCursor, reRight | reBottom}, {5, Qt::SizeVerCursor, reBottom},
        {6, Qt::SizeBDiagCursor, reLeft | reBottom},  {7, Qt::SizeHorCursor, reLeft},
    };
    AddFlaeche(Feld1);
    for (const auto& h : handles) {
        SCOPED_TRACE(h.Handle);
        Click(1700, 500);
        TFeldBasis* feld = Felder().Items(0);
        ASSERT_EQ(Akt(), feld);
        // The rectangle is copied, since the handles move along with the field during the drag. An
        // empty one would mean that the selected field has not been painted yet, and the click
        // would then hit an arbitrary point.
        const TRect handle = feld->HandleRects[h.Handle];
        ASSERT_GT(handle.Right, handle.Left);
        const int x = (handle.Left + handle.Right) / 2;
        const int y = (handle.Top + handle.Bottom) / 2;
        Hover(x, y);
        EXPECT_EQ(Cursor(), h.Cursor);
        Drag(x, y, x + 90, y + 60);
        // An edge moves only if the handle owns it. Handle 0 gives left 1590 and top 360 with the
        // rest unchanged; handle 3 gives right 1990, and the 60 units downwards have no effect.
        const TRect expected{Feld1.Left + (h.Edges & reLeft ? 90 : 0), Feld1.Top + (h.Edges & reTop ? 60 : 0),
                             Feld1.Right + (h.Edges & reRight ? 90 : 0),
                             Feld1.Bottom + (h.Edges & reBottom ? 60 : 0)};
        ExpectRectNear(feld->DisplayRect, expected);
        EXPECT_EQ(UndoStepCount(), 1);
        EXPECT_EQ(LastUndoCaption(), QStringLiteral("Änderung der Größe"));
        Undo();
        EXPECT_EQ(Felder().Items(0)->DisplayRect, Feld1);
    }
}

// Resizing by each handle, moving and placing work alike on the back side,
// the spine and the front, at 50, 100 and 200 % zoom.
TEST_F(PageViewEditingTest, EditingWorksAlikeInEveryAreaAtEveryZoom)
{
    // The dialog is replaced by an immediate confirmation, as this test also places a field in
    // each of its nine rounds.
    SetFeldDialog(ftFlaeche, [](TFeldBasis& feld, TPreview&, int) {
        feld.IsNew = false;
        return true;
    });
    TLayoutCover& cover = *DocState().gLayoutCover;
    const struct {
        const char* Name;
        TLayoutBereich* Bereich;
    } areas[] = {
        {"back side", cover.GetRueckseite()},
        {"spine", cover.GetSchmalseite()},
        {"front", cover.GetVorderseite()},
    };
    // The edges each handle moves, by handle number, clockwise from the top-left corner.
    const int handleEdges[] = {reLeft | reTop,     reTop,    reRight | reTop,   reRight,
                               reRight | reBottom, reBottom, reLeft | reBottom, reLeft};
    constexpr int DX = 40;
    constexpr int DY = 60;
    for (const auto& area : areas) {
        for (const int zoom : {50, 100, 200}) {
            SCOPED_TRACE(testing::Message() << area.Name << " at " << zoom << " %");
            // The field is 120 units wide around the middle of the area and 400 high, starting 300
            // below the margin. It is narrow because the same measures have to serve the spine as
            // well as the two large sides.
            const TRect m = area.Bereich->GetMarginRect();
            const int mid = (m.Left + m.Right) / 2;
            const TRect start{mid - 60, m.Top + 300, mid + 60, m.Top + 700};
            const int cx = mid;
            const int cy = m.Top + 500;
            // The field is selected at 100 %, where the sheet is shown without scroll bars and its
            // point can be clicked. Zooming in afterwards keeps the current field in view; the
            // other order could leave the field outside the visible part.
            SetZoom(100);
            AddFlaeche(start);
            Click(cx, cy);
            SetZoom(zoom);  // the view follows the current field
            Settle();
            // A point may shift by a pixel on its way through the view.
            const int tolerance = View().PixelToPageX(1) + 1;
            // The tolerance is worked out anew for each zoom, because one pixel covers more page
            // units at 50 % than at 200 %. The fixed tolerance of ExpectRectNear does not take the
            // zoom into account.
            const auto expectNear = [tolerance](const TRect& actual, const TRect& expected) {
                EXPECT_NEAR(actual.Left, expected.Left, tolerance);
                EXPECT_NEAR(actual.Top, expected.Top, tolerance);
                EXPECT_NEAR(actual.Right, expected.Right, tolerance);
                EXPECT_NEAR(actual.Bottom, expected.Bottom, tolerance);
            };
            for (int handle = 0; handle < 8; ++handle) {
                SCOPED_TRACE(testing::Message() << "handle " << handle);
                // The field is selected anew in each round, since the undo at the end of the round
                // before has put back an earlier state. The pointer is then fetched from the
                // document for the same reason.
                Click(cx, cy);
                TFeldBasis* feld = Akt();
                ASSERT_NE(feld, nullptr);
                const TRect h = feld->HandleRects[handle];
                const int x = (h.Left + h.Right) / 2;
                const int y = (h.Top + h.Bottom) / 2;
                Drag(x, y, x + DX, y + DY);
                const int edges = handleEdges[handle];
                // The expected rectangle starts from the original one each time. Pulling handle 6,
                // for example, moves the left edge by 40 and the bottom edge by 60, and leaves top
                // and right alone.
                expectNear(feld->DisplayRect,
                           TRect{start.Left + (edges & reLeft ? DX : 0), start.Top + (edges & reTop ? DY : 0),
                                 start.Right + (edges & reRight ? DX : 0),
                                 start.Bottom + (edges & reBottom ? DY : 0)});
                // Resizing must not hand the field over to a neighbouring area, which is a real
                // risk on the spine, where the sides are close.
                EXPECT_EQ(feld->Bereich, area.Bereich);
                Undo();
            }
            Click(cx, cy);
            // The drag starts in the middle of the field, away from the handles, so it moves the
            // field and all four edges shift by the same amounts.
            Drag(cx, cy, cx + DX, cy + DY);
            expectNear(Felder().Items(0)->DisplayRect,
                       TRect{start.Left + DX, start.Top + DY, start.Right + DX, start.Bottom + DY});
            Undo();

            Action("AcFelderFlaeche")->trigger();
            // The drag begins on top of the existing field. An armed placing command has to win
            // over selecting and moving, so a second field appears and the first one stays where
            // it is.
            Drag(start.Left + 20, start.Top + 50, start.Right - 20, start.Top + 250);
            ASSERT_EQ(Felder().Count(), 2);
            const TFeldBasis* placed = Felder().Items(1);
            expectNear(placed->DisplayRect,
                       TRect{start.Left + 20, start.Top + 50, start.Right - 20, start.Top + 250});
            EXPECT_EQ(placed->Bereich, area.Bereich);
            // Fields left over would lie under the clicks of the next round, and the count of two
            // would no longer hold.
            ClearFields();
        }
    }
}

// The drag goes 90 to the right and 30 down. Its first step is 22 by 7, so the horizontal movement
// leads and the vertical one is derived from it; the 30 units play no part in the result.
TEST_F(PageViewEditingTest, ASquareFieldFollowsTheAxisMovedMoreAtTheFirstStep)
{
    // Both corners turn the 400 by 400 field into one of 490 by 490. At the bottom right the
    // bottom edge goes down by 90; at the top right the top edge has to go up by 90, because
    // growing to the right means growing upwards there.
    const struct {
        int Handle;
        TRect Expected;
    } corners[] = {
        {4, TRect{Feld1.Left, Feld1.Top, Feld1.Right + 90, Feld1.Bottom + 90}},  // bottom-right: dy := dx
        {2, TRect{Feld1.Left, Feld1.Top - 90, Feld1.Right + 90, Feld1.Bottom}},  // top-right: dy := -dx
    };
    TFeldBasis* feld = AddFlaeche(Feld1);
    feld->KeepSquare = true;
    for (const auto& corner : corners) {
        SCOPED_TRACE(corner.Handle);
        Click(1700, 500);
        const TRect handle = feld->HandleRects[corner.Handle];
        const int x = (handle.Left + handle.Right) / 2;
        const int y = (handle.Top + handle.Bottom) / 2;
        Drag(x, y, x + 90, y + 30);
        ExpectRectNear(feld->DisplayRect, corner.Expected);
        Undo();
        feld = Felder().Items(0);
        // The mark is set again on the field fetched after the undo, so the second corner is
        // tested with a square field regardless of what the undo step has kept.
        feld->KeepSquare = true;
    }
}

// The band from 1450/250 to 1900/600 holds the first field completely. It cuts through the second,
// which reaches to 2200, and the third lies below it, so the result is index 0 alone.
TEST_F(PageViewEditingTest, TheRubberBandSelectsTheFieldsWhollyInsideIt)
{
    AddFlaeche(TRect{1500, 300, 1700, 500});
    AddFlaeche(TRect{1800, 300, 2200, 500});
    AddFlaeche(TRect{1500, 1200, 1700, 1400});
    PushUndoStep(QStringLiteral("Vorher"));
    // The press lands on empty sheet, 50 units away from the nearest field. Started on a field,
    // the same movement would drag that field instead of drawing a band.
    Hover(1450, 250);
    Press(1450, 250);
    MoveHeld(1800, 500);
    MoveHeld(1900, 600);
    // While it is drawn the band is on the screen: its bottom edge is dark in places.
    Settle();
    // The picture is taken while the button is still held, since the band is gone after the
    // release.
    const QImage view = View().grab().toImage();
    int dark = 0;
    // The bottom edge is sampled at 35 places, clear of the fields, which end at 500 here. Four
    // rows are read at each place because rounding may put the line a pixel higher or lower, and a
    // few dark hits are enough because the line need not be solid.
    for (int x = 1500; x < 1850; x += 10) {
        const QPoint p = Pixel(x, 600);
        for (int dy = -2; dy <= 1; ++dy) {
            dark += qGray(view.pixel(p.x(), p.y() + dy)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 3);
    Release(1900, 600);
    EXPECT_EQ(Selection(), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Akt(), Felder().Items(0));
    // The one step is "Vorher" from above. Selecting adds none and does not mark the document as
    // modified.
    EXPECT_EQ(UndoStepCount(), 1);
    EXPECT_FALSE(DocState().gModified);

    // Pressing on the empty sheet lets the selection go.
    Click(1450, 1800);
    EXPECT_TRUE(Selection().isEmpty());
    EXPECT_EQ(Akt(), nullptr);
}

// The point 1700/500 lies in both fields. The first click takes the topmost, index 1, the next one
// goes down to index 0, and the third starts again from the top.
TEST_F(PageViewEditingTest, RepeatedClicksCycleThroughStackedFields)
{
    AddFlaeche(TRect{1500, 300, 1900, 700});
    AddFlaeche(TRect{1600, 400, 2000, 800});  // on top
    QStringList current;
    for (int click = 0; click < 3; ++click) {
        Click(1700, 500);
        current.append(QString::number(Felder().IndexOf(Akt())));
    }
    EXPECT_EQ(current, (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(UndoStepCount(), 0);
}

TEST_F(PageViewEditingTest, ShiftClicksToggleFieldsInAndOut)
{
    // The helper leaves both fields selected with the first as the current one, which the next two
    // checks confirm before anything is toggled.
    const auto [a, b] = SelectTwoFields();
    EXPECT_EQ(Selection(), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(Akt(), a);
    // Taking the current field out of the selection passes the role on to the field that is left.
    // Once that one is toggled out too, there is no current field any more.
    Click(1600, 400, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Akt(), b);
    Click(1900, 400, Qt::ShiftModifier);
    EXPECT_TRUE(Selection().isEmpty());
    EXPECT_EQ(Akt(), nullptr);
    Click(1600, 400, Qt::ShiftModifier);  // with no current field it becomes the current one
    EXPECT_EQ(Akt(), a);
    EXPECT_EQ(UndoStepCount(), 0);
}

// Two fields are selected, yet a drag with Ctrl moves just the current one and keeps it on one
// axis. The axis is settled by the movement that first leaves the small area around the press.
TEST_F(PageViewEditingTest, CtrlMovesTheCurrentFieldAloneAlongTheFirstAxisLeft)
{
    const auto [a, b] = SelectTwoFields();
    Hover(1600, 400, Qt::ControlModifier);
    EXPECT_EQ(Cursor(), Qt::PointingHandCursor);
    Press(1600, 400, Qt::ControlModifier);
    // Six units each way is 0.6 mm and stays below the 1 mm threshold, so neither the field nor
    // the choice of axis is affected.
    MoveHeld(1606, 406, Qt::ControlModifier);  // within 1 mm of the press: nothing yet
    EXPECT_EQ(a->DisplayRect, (TRect{1500, 300, 1700, 500}));
    // At 40 across and 15 down the horizontal movement is the first to count. The later 80 units
    // down are ignored, and the field ends 100 units further right, from 1500 to 1600, at its old
    // height.
    MoveHeld(1640, 415, Qt::ControlModifier);  // left horizontally first
    MoveHeld(1700, 480, Qt::ControlModifier);
    Release(1700, 480, Qt::ControlModifier);
    ExpectRectNear(a->DisplayRect, TRect{1600, 300, 1800, 500});
    EXPECT_EQ(b->DisplayRect, (TRect{1800, 300, 2000, 500}));
    EXPECT_EQ(UndoStepCount(), 1);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Fläche - Position verändert"));
}

// A turned field keeps its upright rectangle in DisplayRect, while hit testing and the outline
// follow the turned shape. The test tells the two apart at points that belong to just one of them.
TEST_F(PageViewEditingTest, ATurnedFieldShowsItsOutlineAndMoves)
{
    TFeldBasis* feld = AddFlaeche(Feld1);
    // The angle counts in tenths of a degree, so 450 is 45 degrees. The 400 unit square then
    // reaches half its diagonal, about 283, from its centre at 1700, which puts the right corner
    // near 1983.
    feld->SetDrehung(450);
    feld->RecalcRect();
    Click(1700, 500);
    ASSERT_EQ(Akt(), feld);
    // Inside the turned square, outside the upright one (the right corner
    // points at 198.3 mm), the pointer shows the move cursor.
    Hover(1950, 500);
    EXPECT_EQ(Cursor(), Qt::SizeAllCursor);
    // Its corner handles turn, its middle handles do nothing: neither resizes it.
    for (int handle : {0, 1}) {
        // Handle 0 stands for the corners and handle 1 for the middles. On an upright field both
        // would resize; here they have to answer with turning and with nothing.
        const TRect h = feld->HandleRects[handle];
        EXPECT_EQ(feld->HitTest((h.Left + h.Right) / 2, (h.Top + h.Bottom) / 2),
                  handle == 0 ? HitRotate : HitNone);
    }
    // While it is dragged its turned outline is drawn over it: around its
    // right corner the view differs from the view after the release.
    Hover(1700, 500);
    Press(1700, 500);
    MoveHeld(1750, 550);
    MoveHeld(1800, 600);
    Settle();
    const QImage dragged = View().grab().toImage();
    Release(1800, 600);
    const QImage released = View().grab().toImage();
    // The centre has moved by 100 to 1800/600, so the right corner is now near 1800 + 283 = 2083
    // at the height of the centre.
    const QPoint corner = Pixel(2083, 600);
    // A patch of 7 by 7 pixels is compared, as the corner may be off by a pixel or so. Three
    // differing pixels are enough, because the outline crosses the patch as a thin line.
    int changed = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            changed += dragged.pixel(corner.x() + dx, corner.y() + dy) !=
                               released.pixel(corner.x() + dx, corner.y() + dy)
                           ? 1
                           : 0;
        }
    }
    EXPECT_GT(changed, 2);
    // The rectangle is the upright one, shifted by 100 in both directions. The angle is checked as
    // well, since a drag that began on a handle would have turned the field.
    ExpectRectNear(feld->DisplayRect, TRect{1600, 400, 2000, 800});
    EXPECT_EQ(feld->GetDrehung(), 450);
    EXPECT_EQ(UndoStepCount(), 1);
}

// The view as the window shows it: what the paints so far left in the
// window's backing store, without painting anything anew.
QImage ShownPixels(QWidget& view)
{
    // Pending paint events run first, so the last update has reached the window. The pixels are
    // then read from the window itself; grab() would render the widget anew and hide anything a
    // partial paint had missed.
    QCoreApplication::processEvents();
    const QPoint origin = view.mapTo(view.window(), QPoint(0, 0));
    // Converting to RGB32 gives both pictures of a comparison the same format, so that they are
    // compared by their colours.
    return view.screen()
        ->grabWindow(view.window()->winId(), origin.x(), origin.y(), view.width(), view.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Records the regions a widget is asked to paint.
class PaintRegions : public QObject {
public:
    // The filter is installed on construction, and Qt removes it when this object is destroyed.
    // The lifetime of the object is therefore the span that is recorded.
    explicit PaintRegions(QWidget& widget) { widget.installEventFilter(this); }
    std::vector<QRegion> Regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The region is read before the widget handles the event. Returning false lets the paint
        // go ahead, so recording does not change what is shown.
        if (event->type() == QEvent::Paint) {
            Regions.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }
};

TEST_F(PageViewEditingTest, EveryDragStepPaintsOnlyWhereTheSelectionWasAndIs)
{
    // Moving the field and sizing it at its bottom-right handle: no step
    // repaints the whole sheet.
    const struct {
        // The first grip is the field's centre and moves it. The second is its bottom-right
        // corner, where the handle lies, and resizes it.
        int X, Y;
    } grips[] = {{1600, 400}, {1700, 500}};
    for (const auto& grip : grips) {
        AddFlaeche(TRect{1500, 300, 1700, 500});
        Click(1600, 400);
        Hover(grip.X, grip.Y);
        Press(grip.X, grip.Y);
        // Recording starts after the press, because Click paints the whole view through Settle and
        // those paints would fail the check.
        PaintRegions paints(View());
        for (int step = 1; step <= 6; ++step) {
            MoveHeld(grip.X + 37 * step, grip.Y + 23 * step);
            // The event loop does the painting here. Settle would repaint the whole view and
            // defeat the purpose of the test.
            QCoreApplication::processEvents();
        }
        // Without a recorded paint the loop below would check nothing and pass. The checks also
        // have to stand before Release, which repaints the whole view.
        ASSERT_FALSE(paints.Regions.empty());
        for (size_t i = 0; i < paints.Regions.size(); ++i) {
            EXPECT_NE(paints.Regions[i].boundingRect(), View().rect())
                << "grip " << grip.X << ", paint " << i;
        }
        Release(grip.X + 37 * 6, grip.Y + 23 * 6);
        ClearFields();
    }
}

TEST_F(PageViewEditingTest, ADragPaintedInPartsShowsWhatAFullRepaintShows)
{
    // The dragged field passes over and under fields that overlap its way,
    // each step painted only where the event loop paints; at each zoom the
    // view held and released equals the view painted whole. The way stays
    // inside the view at both zooms.
    for (const int zoom : {100, 130}) {
        SetZoom(zoom);
        Settle();
        // The order of adding is the stacking order: the first field lies below the dragged one,
        // the two added after it lie above. The way thus passes both cases, uncovering a lower
        // field and sliding beneath upper ones.
        AddFlaeche(TRect{1550, 600, 1850, 800});
        TFeldBasis* dragged = AddFlaeche(TRect{1500, 300, 1700, 500});
        AddFlaeche(TRect{1900, 450, 2150, 650});
        AddFlaeche(TRect{1650, 900, 1800, 1150});
        Click(1600, 400);
        ASSERT_EQ(Akt(), dragged);
        Hover(1600, 400);
        Press(1600, 400);
        for (int step = 1; step <= 8; ++step) {
            // Each step is 60 by 70 units, so after eight steps the field has gone 480 across and
            // 560 down and ends at 1980/860.
            MoveHeld(1600 + 60 * step, 400 + 70 * step);
            QCoreApplication::processEvents();
        }
        // The first picture is what the partial paints have left behind. The update then repaints
        // the whole view, and a difference between the two would be a trace that a step failed to
        // clear or draw.
        const QImage held = ShownPixels(View());
        View().update();
        EXPECT_EQ(held, ShownPixels(View())) << "held, zoom " << zoom;

        // QTest is called directly because the Release helper repaints the whole view, which would
        // cover up leftovers before they could be compared. The point is where the last step
        // ended: 1600 + 480 and 400 + 560.
        QTest::mouseRelease(&View(), Qt::LeftButton, {}, Pixel(2080, 960));
        const QImage released = ShownPixels(View());
        View().update();
        EXPECT_EQ(released, ShownPixels(View())) << "released, zoom " << zoom;
        // Held and released views have to differ, which shows that the window was really painted
        // again and the same picture was not compared four times.
        EXPECT_NE(held, released);
        ExpectRectNear(dragged->DisplayRect, TRect{1980, 860, 2180, 1060});
        ClearFields();
    }
}

TEST_F(PageViewEditingTest, ADoubleClickOpensTheDialogOfTheField)
{
    // The function below reads this by reference, so one registration serves both outcomes: first
    // discarded, then confirmed.
    bool confirm = false;
    int dialogs = 0;
    SetFeldDialog(ftFlaeche, [&](TFeldBasis& feld, TPreview&, int) {
        ++dialogs;
        EXPECT_FALSE(feld.IsNew);
        // The undo step is already on the stack while the dialog is open, with the field as it was
        // before the change. It stays if the dialog is confirmed and is dropped otherwise.
        EXPECT_EQ(LastUndoCaption(), QStringLiteral("Änderung Fläche"));
        return confirm;
    });
    AddFlaeche(Feld1);
    DoubleClick(1600, 400);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(UndoStepCount(), 0);  // discarded: the step is dropped
    EXPECT_EQ(Felder().Count(), 1);
    confirm = true;
    DoubleClick(1600, 400);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(UndoStepCount(), 1);
    DoubleClick(1000, 1800);  // empty sheet
    EXPECT_EQ(dialogs, 2);
}

TEST_F(PageViewEditingTest, PropertiesAreOfferedOnlyForAFieldWithADialog)
{
    // The entry of the context menu is looked up separately, so that the test covers both places
    // that offer the properties.
    QAction* menuItem = Control<QMenu>("PMTxtFeld")->findChild<QAction*>(QStringLiteral("MIEigenschaften"));
    ASSERT_NE(menuItem, nullptr);
    SetFeldDialog(ftFlaeche, nullptr);  // a kind without a dialog
    AddFlaeche(Feld1);
    Click(1600, 400);
    ASSERT_EQ(Akt(), Felder().Items(0));
    EXPECT_FALSE(Action("AcFelderEigenschaft")->isEnabled()) << "no dialog for the kind";
    EXPECT_FALSE(menuItem->isEnabled());

    SetFeldDialog(ftFlaeche, [](TFeldBasis&, TPreview&, int) { return true; });
    // The field is let go and selected again after the dialog has been registered. In between, the
    // command is disabled for the other reason, that no field is selected.
    Click(1000, 1800);  // empty sheet: nothing selected
    EXPECT_FALSE(Action("AcFelderEigenschaft")->isEnabled());
    Click(1600, 400);
    EXPECT_TRUE(Action("AcFelderEigenschaft")->isEnabled());
    EXPECT_TRUE(menuItem->isEnabled());
}

// The form handles keys for the page view, among them Delete, which removes fields. A text box in
// the same window has to get its keys first, or editing a number would delete a field.
TEST_F(PageViewEditingTest, TheKeysOfTheFormLeaveATextBoxAlone)
{
    AddFlaeche(TRect{1500, 300, 1700, 500});
    AddFlaeche(TRect{1800, 300, 2000, 500});
    Main().activateWindow();
    // Setting the focus takes effect only in an active window, so the test waits for that before
    // it sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    Click(1600, 400);
    View().setFocus();

    QTest::keyClick(&Main(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Akt(), Felder().Items(1));
    // Qt reports Tab with Shift as Key_Backtab, so stepping backwards is tested with that key and
    // not with Key_Tab.
    QTest::keyClick(&Main(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Akt(), Felder().Items(0));

    // A text box of the window (the medium number) keeps Delete for itself.
    auto* edit = new QLineEdit(QStringLiteral("4711"), Control<QWidget>("PnTop"));
    edit->show();
    edit->setFocus();
    // With the cursor at the start, Delete removes the 4 and leaves 711. The field count
    // afterwards shows that the key did not reach the fields as well.
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("711"));
    EXPECT_EQ(Felder().Count(), 2);
    // Deleting the box by hand takes it out of its parent, so the window does not delete it a
    // second time, and later keys go to the view again.
    delete edit;

    // A key ends a burst of moves: the next one is an undo step of its own.
    View().setFocus();
    // The flag is set by hand to stand for a burst of moves in progress. The space bar has no
    // other visible task here, so the check shows that an ordinary key is enough to end the burst.
    UndoState().gMoveUndoOpen = true;
    QTest::keyClick(&View(), Qt::Key_Space);
    EXPECT_FALSE(UndoState().gMoveUndoOpen);

    QTest::keyClick(&View(), Qt::Key_Delete);
    EXPECT_EQ(Felder().Count(), 1);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Fläche löschen"));
    EXPECT_EQ(Akt(), nullptr);
}

TEST_F(PageViewEditingTest, ChangingTheZOrderIsAChangeOfTheDocument)
{
    AddFlaeche(TRect{1500, 300, 1900, 700});
    TFeldBasis* top = AddFlaeche(TRect{1600, 400, 2000, 800});
    // This point lies in the upper field alone, as the lower one ends at 1900/700. A point in the
    // overlap would depend on the cycling of repeated clicks.
    Click(1950, 750);
    ASSERT_EQ(Akt(), top);
    // Clears the modified mark, so that the checks below see just the effect of the two commands.
    SetDocumentSaved();
    Action("AcAnordnenVorne")->trigger();  // already in front: nothing changes
    EXPECT_FALSE(DocState().gModified);
    EXPECT_EQ(UndoStepCount(), 0);  // and leaves no undo step
    Action("ACAnordnenHinten")->trigger();
    // Index 0 is the bottom of the stack, since later fields in the list lie on top of earlier
    // ones.
    EXPECT_EQ(Felder().IndexOf(top), 0);
    EXPECT_TRUE(DocState().gModified);
    // A change of the z-order is undone as any other change.
    ASSERT_EQ(UndoStepCount(), 1);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Fläche - Reihenfolge verändert"));
    Undo();
    EXPECT_EQ(UndoStepCount(), 0);
    ASSERT_EQ(Felder().Count(), 2);
    // The fields are told apart by their left edges, because the pointer taken before the undo is
    // not used again.
    EXPECT_EQ(Felder().Items(1)->DisplayRect.Left, 1600);  // the top field is on top again
}

// Takes the view above full size and back. At 120 % the bars are there but the jump to the front
// side is still disabled; at 200 % the jump is available.
TEST_F(PageViewEditingTest, ZoomShowsTheScrollBarsAndTheViewMoves)
{
    AddFlaeche(Feld1);
    SetZoom(120);
    EXPECT_EQ(Control<QLabel>("TxtZoom")->text(), QStringLiteral("120%"));
    EXPECT_FALSE(Action("AcAnzeigeVSeite")->isEnabled());
    EXPECT_TRUE(Control<TScrollBar95>("SBHorz")->isVisible());
    SetZoom(200);
    EXPECT_TRUE(Action("AcAnzeigeRSeite")->isEnabled());
    EXPECT_FALSE(Action("AcAnzeigeFeld")->isEnabled());  // no current field
    Action("AcAnzeigeVSeite")->trigger();
    EXPECT_GT(View().ScrollX(), 0);
    Action("AcAnzeigeRSeite")->trigger();
    EXPECT_EQ(View().ScrollX(), 0);
    // The current field is found where the view shows it.
    Click(1700, 500);
    EXPECT_EQ(Akt(), Felder().Items(0));
    // Back at full size the bars and the jumps go away, and both offsets have to return to zero.
    // An offset left over would shift the sheet with no bar to move it back.
    SetZoom(100);
    EXPECT_FALSE(Control<TScrollBar95>("SBHorz")->isVisible());
    EXPECT_FALSE(Action("AcAnzeigeRSeite")->isEnabled());
    EXPECT_EQ(View().ScrollX(), 0);
    EXPECT_EQ(View().ScrollY(), 0);
}

// Where a click on a part of a scroll bar lands (an arrow, the trough).
QPoint ScrollBarPart(const TScrollBar95& bar, QStyle::SubControl part)
{
    // The option is filled by hand because QScrollBar's own initStyleOption is protected. The
    // range, page and position all have to be set, as the style works out the trough from them.
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    // The orientation is also given as a state flag, for styles that look at the flag and not at
    // the orientation field.
    if (bar.orientation() == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
    }
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar).center();
}

// Above full size each bar counts the pixels of the sheet at the zoom shown,
// its thumb is the part at full size, a line a tenth and a page half of it;
// its position is the view's offset, moved by arrows, the trough and the
// wheel (vertically, with Shift horizontally).
TEST_F(PageViewEditingTest, TheScrollBarsCountThePixelsOfTheZoomedSheet)
{
    for (const int zoom : {200, 400}) {
        SCOPED_TRACE(testing::Message() << zoom << " %");
        // Going back to full size resets the offsets of the round before, so each zoom starts from
        // the same position.
        SetZoom(100);
        SetZoom(zoom);
        Settle();
        // The sheet's extent in pixels is read after zooming, since it grows with the zoom and is
        // the basis of all the expected numbers below.
        const TRect sheet = View().PrintableRect();
        const struct {
            const char* Name;
            TScrollBar95* Bar;
            int Extent;
            std::function<int()> Offset;
        } bars[] = {
            {"horizontal", Control<TScrollBar95>("SBHorz"), sheet.Right - sheet.Left,
             [this] { return View().ScrollX(); }},
            {"vertical", Control<TScrollBar95>("SBVert"), sheet.Bottom - sheet.Top,
             [this] { return View().ScrollY(); }},
        };
        for (const auto& b : bars) {
            SCOPED_TRACE(b.Name);
            TScrollBar95& bar = *b.Bar;
            ASSERT_TRUE(bar.isVisible());
            EXPECT_EQ(bar.Max(), b.Extent);
            const int page = b.Extent * 100 / zoom;
            EXPECT_EQ(bar.PageSize(), page);
            EXPECT_EQ(bar.SmallChange(), page / 10);
            EXPECT_EQ(bar.LargeChange(), page / 2);
            EXPECT_EQ(bar.maximum(), b.Extent - page + 1);
            EXPECT_EQ(bar.value(), b.Offset());

            const int before = bar.Position();
            // A real click on the arrow tests the whole way from the bar to the view. The bar's
            // own position, Qt's value and the view's offset have to agree afterwards.
            QTest::mouseClick(&bar, Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarAddLine));
            QCoreApplication::processEvents();
            EXPECT_EQ(bar.Position(), before + page / 10);
            EXPECT_EQ(bar.value(), bar.Position());
            EXPECT_EQ(b.Offset(), bar.Position());
            QTest::mouseClick(&bar, Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage));
            QCoreApplication::processEvents();
            // The trough click comes on top of the arrow click: with a page of 1000 the position
            // is now 100 + 500 = 600 beyond the start.
            EXPECT_EQ(bar.Position(), before + page / 10 + page / 2);
            EXPECT_EQ(bar.value(), bar.Position());
            EXPECT_EQ(b.Offset(), bar.Position());
        }

        // To the front side: the thumb at the right end, the view at the sheet's right edge.
        Action("AcAnzeigeVSeite")->trigger();
        // The right end is the extent less one page, for instance 2000 - 1000 = 1000, which is one
        // below Qt's maximum of 1001.
        EXPECT_EQ(Control<TScrollBar95>("SBHorz")->Position(),
                  Control<TScrollBar95>("SBHorz")->Max() - Control<TScrollBar95>("SBHorz")->PageSize());
        EXPECT_EQ(Control<TScrollBar95>("SBHorz")->value(), View().ScrollX());
        Action("AcAnzeigeRSeite")->trigger();
        EXPECT_EQ(Control<TScrollBar95>("SBHorz")->value(), 0);
        EXPECT_EQ(View().ScrollX(), 0);

        // The wheel: a notch away from the user scrolls up by the system's wheel lines, Shift turns it
        // sideways.
        const auto wheel = [this](int delta, Qt::KeyboardModifiers keys) {
            // The event is sent to the middle of the view and carries just an angle delta, where
            // 120 is one notch. The lambda lets the event loop run afterwards, so that bars and
            // view are up to date for the checks.
            const QPointF at(View().width() / 2, View().height() / 2);
            QWheelEvent event(at, View().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(&View(), &event);
            QCoreApplication::processEvents();
        };
        // The number of lines per notch is a setting of the system, so it is read and not assumed.
        // With three lines of 100 pixels each a notch would move the view by 300.
        const int lines = QApplication::wheelScrollLines();
        const int x0 = Control<TScrollBar95>("SBHorz")->Position();
        const int y0 = Control<TScrollBar95>("SBVert")->Position();
        wheel(-120, {});
        EXPECT_EQ(Control<TScrollBar95>("SBVert")->Position(),
                  y0 + lines * Control<TScrollBar95>("SBVert")->SmallChange());
        EXPECT_EQ(View().ScrollY(), Control<TScrollBar95>("SBVert")->Position());
        EXPECT_EQ(Control<TScrollBar95>("SBVert")->value(), Control<TScrollBar95>("SBVert")->Position());
        EXPECT_EQ(Control<TScrollBar95>("SBHorz")->Position(), x0);
        // The delta is still vertical; Shift alone turns it sideways. The vertical position is
        // checked too, to show that the notch did not move both bars.
        wheel(-120, Qt::ShiftModifier);
        EXPECT_EQ(Control<TScrollBar95>("SBHorz")->Position(),
                  x0 + lines * Control<TScrollBar95>("SBHorz")->SmallChange());
        EXPECT_EQ(View().ScrollX(), Control<TScrollBar95>("SBHorz")->Position());
        EXPECT_EQ(Control<TScrollBar95>("SBHorz")->value(), Control<TScrollBar95>("SBHorz")->Position());
        EXPECT_EQ(Control<TScrollBar95>("SBVert")->Position(),
                  y0 + lines * Control<TScrollBar95>("SBVert")->SmallChange());
        // One notch back in each direction has to restore both starting positions exactly, so
        // scrolling up and down uses the same step.
        wheel(120, {});
        wheel(120, Qt::ShiftModifier);
        EXPECT_EQ(Control<TScrollBar95>("SBVert")->Position(), y0);
        EXPECT_EQ(Control<TScrollBar95>("SBHorz")->Position(), x0);
        EXPECT_EQ(View().ScrollX(), x0);
        EXPECT_EQ(View().ScrollY(), y0);
    }
}

// A larger window at 200 %: the bars count the pixels of the sheet as it is shown now.
TEST_F(PageViewEditingTest, TheScrollBarsFollowALargerWindow)
{
    // The zoom is set before the window grows, so the bars first hold the numbers of the smaller
    // sheet. The checks fail if the resize does not bring them up to date.
    SetZoom(200);
    Main().resize(1400, 950);
    QCoreApplication::processEvents();
    // Read after the events of the resize have run, because the sheet is fitted to the window
    // anew. At 200 % the page is half of the extent.
    const TRect sheet = View().PrintableRect();
    EXPECT_EQ(Control<TScrollBar95>("SBHorz")->Max(), sheet.Right - sheet.Left);
    EXPECT_EQ(Control<TScrollBar95>("SBHorz")->PageSize(), (sheet.Right - sheet.Left) * 100 / 200);
    EXPECT_EQ(Control<TScrollBar95>("SBVert")->Max(), sheet.Bottom - sheet.Top);
    EXPECT_EQ(Control<TScrollBar95>("SBVert")->PageSize(), (sheet.Bottom - sheet.Top) * 100 / 200);
}

TEST_F(PageViewEditingTest, TheHandlesAreDrawnOverTheSheet)
{
    TFeldBasis* feld = AddFlaeche(Feld1);
    // The point lies 2 mm to the right of and below the field's corner. The field itself does not
    // cover it, so a change of colour there comes from the handle.
    const auto handlePixel = [&] {
        const QImage view = View().grab().toImage();
        const QPoint p = Pixel(Feld1.Right + 20, Feld1.Bottom + 20);  // inside the bottom-right handle
        return view.pixelColor(p);
    };
    const QColor without = handlePixel();
    Click(1700, 500);
    ASSERT_TRUE(feld->Selected);
    EXPECT_NE(handlePixel(), without);
    // Letting the field go has to bring back the old colour, which shows that the handle belongs
    // to the selection and leaves no trace.
    Click(1000, 1800);
    EXPECT_EQ(handlePixel(), without);
}

// Checks two kinds of field with the same steps: the place of their commands, the placing, and the
// same defaults after a round through the file.
TEST_F(PageViewEditingTest, AShapeAndALinePlacedWithTheMouseKeepTheirDefaultsThroughSaveAndOpen)
{
    // On the "Felder" menu and the field tool bar after the area, the line right after the shape.
    const QList<QAction*> menu = Control<QMenu>("MIFelder")->actions();
    const QList<QAction*> bar = Control<QToolBar>("TBFelder")->actions();
    for (const QList<QAction*>& place : {menu, bar}) {
        // The position is looked up instead of being fixed, so the test states just the order of
        // the commands and tolerates other entries before them.
        const qsizetype form = place.indexOf(Action("AcFelderForm"));
        EXPECT_GT(form, place.indexOf(Action("AcFelderFlaeche")));
        EXPECT_EQ(place.indexOf(Action("AcFelderLinie")), form + 1);
    }
    EXPECT_EQ(Action("AcFelderForm")->text(), QStringLiteral("Neue F&orm"));
    EXPECT_EQ(Action("AcFelderForm")->toolTip(), QStringLiteral("Neue Form"));
    EXPECT_EQ(Action("AcFelderLinie")->text(), QStringLiteral("Neue &Linie"));
    EXPECT_EQ(Action("AcFelderLinie")->toolTip(), QStringLiteral("Neue Linie"));

    // Each field is taken as placed in the dialog that opens on it.
    FRecorder.Then(Uebernehmen);
    // Two answers are queued, one for the dialog of the shape and one for that of the line. They
    // are used up in the order the dialogs open.
    FRecorder.Then(Uebernehmen);
    Action("AcFelderForm")->trigger();
    EXPECT_TRUE(Action("AcFelderForm")->isChecked());
    EXPECT_EQ(Editor().NewFieldKind(), ftForm);
    Drag(1500, 300, 2100, 800);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Neue Form"));
    Action("AcFelderLinie")->trigger();
    EXPECT_TRUE(Action("AcFelderLinie")->isChecked());
    EXPECT_FALSE(Action("AcFelderForm")->isChecked());
    Drag(1500, 1000, 2300, 1100);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Neue Linie"));
    EXPECT_TRUE(Action("AcFelderPfeil")->isChecked());
    ASSERT_EQ(Felder().Count(), 2);

    // The same checks run before saving and after opening, and the fields are fetched inside,
    // because opening puts new objects into the list. An ASSERT that fails here leaves just this
    // lambda.
    const auto expectPlaced = [this] {
        TFeldBasis* form = Felder().Items(0);
        TFeldBasis* linie = Felder().Items(1);
        ASSERT_EQ(form->FeldTyp, ftForm);
        ASSERT_EQ(linie->FeldTyp, ftLinie);
        ExpectRectNear(form->DisplayRect, TRect{1500, 300, 2100, 800});
        ExpectRectNear(linie->DisplayRect, TRect{1500, 1000, 2300, 1100});
        EXPECT_FALSE(form->IsNew);
        // The names show which shape and which direction a field has by default, without the test
        // having to know the members that hold them.
        QString name;
        form->GetName(name);
        EXPECT_EQ(name, QStringLiteral("Rechteck"));
        linie->GetName(name);
        EXPECT_EQ(name, QStringLiteral("horiz. Linie"));
    };
    expectPlaced();

    SaveNewAndOpen(QStringLiteral("Formen"));
    ASSERT_EQ(Felder().Count(), 2);
    expectPlaced();
}

TEST_F(PageViewEditingTest, APictureFieldPlacedWithTheMouseShowsItsEmptyPicture)
{
    // On the "Felder" menu and the field tool bar right after the table field.
    for (const QList<QAction*>& place :
         {Control<QMenu>("MIFelder")->actions(), Control<QToolBar>("TBFelder")->actions()}) {
        EXPECT_EQ(place.indexOf(Action("AcFelderBild")), place.indexOf(Action("AcFelderTabelle")) + 1);
    }
    EXPECT_EQ(Action("AcFelderBild")->text(), QStringLiteral("Neues &Bild-Feld"));
    EXPECT_EQ(Action("AcFelderBild")->toolTip(), QStringLiteral("Neues Bild-Feld"));

    // Taken while the sheet is empty, as the picture to compare the placeholder with later.
    const QImage before = View().grab().toImage();
    Action("AcFelderBild")->trigger();
    EXPECT_TRUE(Action("AcFelderBild")->isChecked());
    EXPECT_EQ(Editor().NewFieldKind(), ftBild);
    // The new field opens the picture dialog first, left here without a
    // picture, then its own dialog, confirmed.
    QStringList dialogs;
    // Two dialogs open during the one drag, and the answers are used in this order. Their names
    // are collected, so that a swapped or missing dialog shows in the list even though both
    // answers would run.
    FRecorder.Then([&](QDialog& form) {
        dialogs << form.objectName();
        return TDialogRecorder::Click(form, QStringLiteral("BtnVerwerfen"));
    });
    FRecorder.Then([&](QDialog& form) {
        dialogs << form.objectName();
        QTest::mouseClick(static_cast<TDlgFeldBasis&>(form).FraDlgButtons->BtnUebernehmen, Qt::LeftButton, {},
                          QPoint(5, 5));
        return form.result();
    });
    Drag(1500, 300, 2100, 800);
    // The field stays although no picture was chosen: discarding the picture dialog does not
    // cancel the placing, which is decided by the field's own dialog.
    EXPECT_EQ(dialogs, (QStringList{QStringLiteral("DlgBilder"), QStringLiteral("DlgFeldBild")}));
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Neues Bild-Feld"));
    EXPECT_TRUE(Action("AcFelderPfeil")->isChecked());
    EXPECT_FALSE(Action("AcFelderBild")->isChecked());
    ASSERT_EQ(Felder().Count(), 1);
    const TFeldBasis* feld = Felder().Items(0);
    ASSERT_EQ(feld->FeldTyp, ftBild);
    ExpectRectNear(feld->DisplayRect, TRect{1500, 300, 2100, 800});
    EXPECT_FALSE(feld->IsNew);
    // The placeholder of the missing picture fills the middle of the field.
    const QImage after = View().grab().toImage();
    // The centre of the field, (1500 + 2100) / 2 and (300 + 800) / 2.
    const QPoint middle = Pixel(1800, 550);
    EXPECT_NE(after.pixelColor(middle), before.pixelColor(middle));
    EXPECT_TRUE(Main().findChild<QAction*>(QStringLiteral("AcEditUndo"))->isEnabled());
}

}  // namespace

namespace {

TEST_F(PageViewEditingTest, ATablePlacedWithTheMouseKeepsItsDefaultsThroughSaveAndOpen)
{
    // On the "Felder" menu and the field tool bar right after the collection field.
    for (const QList<QAction*>& place :
         {Control<QMenu>("MIFelder")->actions(), Control<QToolBar>("TBFelder")->actions()}) {
        EXPECT_EQ(place.indexOf(Action("AcFelderTabelle")), place.indexOf(Action("AcFelderSammel")) + 1);
    }
    EXPECT_EQ(Action("AcFelderTabelle")->text(), QStringLiteral("Neues T&abellen-Feld"));
    EXPECT_EQ(Action("AcFelderTabelle")->toolTip(), QStringLiteral("Neues Tabellen-Feld"));

    // The table is taken as placed in the dialog that opens on it.
    FRecorder.Then(Uebernehmen);
    Action("AcFelderTabelle")->trigger();
    EXPECT_TRUE(Action("AcFelderTabelle")->isChecked());
    EXPECT_EQ(Editor().NewFieldKind(), ftTabelle);
    Drag(1500, 300, 2300, 900);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Neues Tabellen-Feld"));
    EXPECT_TRUE(Action("AcFelderPfeil")->isChecked());
    EXPECT_FALSE(Action("AcFelderTabelle")->isChecked());
    ASSERT_EQ(Felder().Count(), 1);

    // Used before saving and again after opening, so every default listed here also has to survive
    // the file. The cast is checked, since a field read as another kind would otherwise be used
    // wrongly.
    const auto expectPlaced = [this] {
        auto* tabelle = dynamic_cast<TZKX_FeldTabelle*>(Felder().Items(0));
        ASSERT_NE(tabelle, nullptr);
        ExpectRectNear(tabelle->DisplayRect, TRect{1500, 300, 2300, 900});
        EXPECT_FALSE(tabelle->IsNew);
        QString name;
        tabelle->GetName(name);
        EXPECT_EQ(name, QStringLiteral("Tabellen-Feld"));
        // A new table starts with one column that has no data source, and the grid line is
        // compared as a whole, with its visibility, width, colour and dash style.
        ASSERT_EQ(tabelle->GetSpaltenCount(), 1);
        EXPECT_EQ(tabelle->GetSpalte(0)->DatenID, nullptr);
        EXPECT_FALSE(tabelle->FesterInhalt);
        EXPECT_EQ(tabelle->ZeilenAnz, 0);
        EXPECT_EQ(tabelle->LinieHT, (TGitterLinie{true, 1, 0xC0C0C0, DashStyleDash}));
    };
    expectPlaced();

    SaveNewAndOpen(QStringLiteral("Tabelle"));
    ASSERT_EQ(Felder().Count(), 1);
    expectPlaced();
}

}  // namespace

namespace {

// A collection field drawn with the mouse: its dialog opens at once, it shows
// the recordings' items, and double click and "Eigenschaften" open the dialog again.
TEST_F(PageViewEditingTest, ACollectionFieldIsDrawnEditedInItsDialogAndShown)
{
    // The dialogs are counted from here on, so those shown while the window started do not matter.
    const int shownBefore = FRecorder.Count();
    for (const QList<QAction*>& place :
         {Control<QMenu>("MIFelder")->actions(), Control<QToolBar>("TBFelder")->actions()}) {
        EXPECT_EQ(place.indexOf(Action("AcFelderSammel")), place.indexOf(Action("AcFelderText")) + 1);
    }
    EXPECT_EQ(Action("AcFelderSammel")->text(), QStringLiteral("Neues &Sammel-Feld"));
    EXPECT_EQ(Action("AcFelderSammel")->toolTip(), QStringLiteral("Neues Sammel-Feld"));
    EXPECT_FALSE(Action("AcFelderSammel")->icon().pixmap(16, 16).isNull()) << "its picture";
    TAktMedium& medium = MediaContext().Medium;
    // Two recordings with a title each are the data the field is to show. One entry in its
    // contents then has to yield two places, one for each recording.
    medium.gAufnCount = 2;
    medium.gAufnInfos[0].Titel = QStringLiteral("HHHHHH");
    medium.gAufnInfos[1].Titel = QStringLiteral("HHHHHH");

    // The dialog right after drawing: the items from its contents table, then "Übernehmen".
    FRecorder.Then([](QDialog& form) {
        auto& dlg = dynamic_cast<TDlgFeldSammel&>(form);
        EXPECT_TRUE(dlg.FraDlgButtons->BtnUebernehmen->isEnabled()) << "a new field";
        dlg.RBRahmen[1]->click();
        // This click opens the contents dialog inside the running one, and the answer queued next
        // handles it. It must therefore be queued before the drag starts, and click() returns only
        // once that dialog is closed.
        dlg.BtnInhalte->click();
        QTest::mouseClick(dlg.FraDlgButtons->BtnUebernehmen, Qt::LeftButton, {}, QPoint(5, 5));
        return form.result();
    });
    FRecorder.Then([](QDialog& form) {
        auto& table = dynamic_cast<TDlgFeldSInhalte&>(form);
        table.BtnInfoNeu->click();
        const int titel = table.CBDatenQuelle->findText(QStringLiteral("Aufnahme-Titel"));
        // The signal is emitted by hand, because Qt sends activated only for a choice made by the
        // user and not when a program changes the box.
        emit table.CBDatenQuelle->activated(titel);
        table.BtnUebernehmen->click();
        return form.result();
    });
    Action("AcFelderSammel")->trigger();
    EXPECT_TRUE(Action("AcFelderSammel")->isChecked());
    Drag(1500, 300, 2300, 900);
    ASSERT_EQ(Felder().Count(), 1);
    auto* feld = dynamic_cast<TFeldSammel*>(Felder().Items(0));
    ASSERT_NE(feld, nullptr);
    EXPECT_FALSE(feld->IsNew);
    EXPECT_EQ(feld->RahmenArt, saAufnahme);
    // One entry from the contents dialog has arrived in the field, and the whole procedure with
    // its two dialogs still makes a single undo step.
    ASSERT_EQ(feld->Infos.size(), 1u);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Neues Sammel-Feld"));
    EXPECT_EQ(UndoStepCount(), 1);
    ExpectRectNear(feld->DisplayRect, TRect{1500, 300, 2300, 900});

    // The page view draws both recordings' titles.
    Settle();
    // The places are there once the view has painted, hence the Settle before. One entry for two
    // recordings makes two, and the second holds the title of the second recording.
    ASSERT_EQ(feld->Plaetze.size(), 2u);
    EXPECT_EQ(feld->Plaetze[1].Wert, QStringLiteral("HHHHHH"));
    const QImage shown = View().grab().toImage();
    // The rectangle is 20 units smaller on each side, so that neither the field's edge nor its
    // handles are counted as text.
    const QRect inside = QRect(Pixel(1520, 320), Pixel(2280, 880));
    int dark = 0;
    for (int y = inside.top(); y < inside.bottom(); ++y) {
        for (int x = inside.left(); x < inside.right(); ++x) {
            dark += qGray(shown.pixel(x, y)) < 80 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20);

    // A double click and "Eigenschaften" open its dialog; "Verwerfen" drops their steps.
    for (int road = 0; road < 2; ++road) {
        // The dialog has to show the choice confirmed earlier, then changes it and discards. If
        // the change leaked into the field, RahmenArt would no longer be saAufnahme.
        FRecorder.Then([](QDialog& form) {
            auto& dlg = dynamic_cast<TDlgFeldSammel&>(form);
            EXPECT_TRUE(dlg.RBRahmen[1]->isChecked());
            dlg.RBRahmen[3]->click();
            QTest::mouseClick(dlg.FraDlgButtons->BtnVerwerfen, Qt::LeftButton, {}, QPoint(5, 5));
            return form.result();
        });
        if (road == 0) {
            DoubleClick(1900, 600);
        } else {
            Action("AcFelderEigenschaft")->trigger();
        }
        EXPECT_EQ(feld->RahmenArt, saAufnahme) << road;
        EXPECT_EQ(UndoStepCount(), 1) << road;
    }
    // Four dialogs in all: the field's own after drawing, its contents dialog, and one for each of
    // the two roads.
    EXPECT_EQ(FRecorder.Count(), shownBefore + 4);
}

}  // namespace

// The area field dialog as the page view opens it: a change kept with
// "Zuweisen" is one undo step, also when the dialog is then left with
// "Verwerfen"; for a new field that step is the one of its placing.
class AreaDialogRoadTest : public PageViewEditingTest {
protected:
    // The next dialog: a blend border of Mm, "Zuweisen", another border, "Verwerfen".
    void ThenAssignAndDiscard(double mm)
    {
        // The value is captured by copy, since the answer runs long after this function has
        // returned. The second border is twice the first, so a field that took over the discarded
        // value is easy to tell.
        FRecorder.Then([mm](QDialog& form) {
            auto& dlg = dynamic_cast<TDlgFeldFlaeche&>(form);
            const auto border = [&](double value) {
                dlg.FraRahmen->RBFarbe->click();
                dlg.FraRahmen->FIRahmen->SetValue(value);
                // The frame's change handler is called directly, so that the dialog learns of the
                // value that was set by code and not typed.
                dlg.FraRahmen->OnChange(dlg.FraRahmen);
            };
            border(mm);
            QTest::mouseClick(dlg.FraDlgButtons->BtnZuweisen, Qt::LeftButton, {}, QPoint(5, 5));
            border(mm * 2);
            QTest::mouseClick(dlg.FraDlgButtons->BtnVerwerfen, Qt::LeftButton, {}, QPoint(5, 5));
            return form.result();
        });
    }
};

TEST_F(AreaDialogRoadTest, ZuweisenThenVerwerfenOnAFieldKeepsTheChangeAsOneUndoStep)
{
    auto* feld = static_cast<TFeldFlaeche*>(AddFlaeche(Feld1));
    // The field starts without a border, so that both the change and its undoing can be seen in
    // the kind of border.
    feld->RahmenArt = fkKeine;
    DocState().gModified = false;
    ThenAssignAndDiscard(2.5);
    DoubleClick(1600, 400);
    EXPECT_EQ(feld->RahmenArt, fkBlend);
    // 2.5 mm are stored as 25 tenths. A value of 50 would mean that the border set after
    // "Zuweisen" had been kept.
    EXPECT_EQ(feld->RahmenBreite, 25);
    EXPECT_TRUE(DocState().gModified);
    // Discarding normally drops the step of the dialog. Here it has to stay, since it is the way
    // back from the change already assigned.
    ASSERT_EQ(UndoStepCount(), 1);

    Action("AcEditUndo")->trigger();
    ASSERT_EQ(Felder().Count(), 1);
    EXPECT_EQ(static_cast<TFeldFlaeche*>(Felder().Items(0))->RahmenArt, fkKeine);
}

TEST_F(AreaDialogRoadTest, ZuweisenThenVerwerfenOnANewFieldKeepsItAndItsPlacingStep)
{
    // Queued before the command, as the dialog opens while the drag is still running.
    ThenAssignAndDiscard(1.5);
    Action("AcFelderFlaeche")->trigger();
    Drag(1500, 300, 2100, 800);
    ASSERT_EQ(Felder().Count(), 1);
    const auto* feld = static_cast<const TFeldFlaeche*>(Felder().Items(0));
    // "Zuweisen" has turned the new field into a confirmed one, which is why the "Verwerfen" after
    // it does not take the field away. The next test shows the same button without it.
    EXPECT_FALSE(feld->IsNew);
    EXPECT_EQ(feld->RahmenBreite, 15);
    // The assigned change shares the step of the placing, so one undo removes the field and not
    // just its border.
    ASSERT_EQ(UndoStepCount(), 1);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Neue Fläche"));

    Action("AcEditUndo")->trigger();
    EXPECT_EQ(Felder().Count(), 0);
}

TEST_F(AreaDialogRoadTest, VerwerfenOnANewFieldTakesItAway)
{
    // Discarding straight away leaves the field new, so it is removed again along with the undo
    // step of its placing.
    FRecorder.Then([](QDialog& form) {
        auto& dlg = dynamic_cast<TDlgFeldFlaeche&>(form);
        QTest::mouseClick(dlg.FraDlgButtons->BtnVerwerfen, Qt::LeftButton, {}, QPoint(5, 5));
        return form.result();
    });
    Action("AcFelderFlaeche")->trigger();
    Drag(1500, 300, 2100, 800);
    EXPECT_EQ(Felder().Count(), 0);
    EXPECT_EQ(UndoStepCount(), 0);
}

namespace {

TEST_F(AreaDialogRoadTest, AHatchFillAndABorderConfirmedInTheDialogAreUndoneSavedAndOpened)
{
    auto* feld = static_cast<TFeldFlaeche*>(AddFlaeche(Feld1));
    feld->FuellungArt = fkBlend;
    feld->RahmenArt = fkKeine;
    feld->RahmenBreite = 5;
    // Copied by value, because the comparison comes after the change and the undo, when the
    // field's own hatch is no longer a witness.
    const THatchInfo before = feld->FuellungSchraffur;
    THatchInfo hatch;
    hatch.Style = 9;
    hatch.Colour1 = 0x0000C0;
    hatch.Alpha1 = 255;
    hatch.Colour2 = 0xE0FFFF;
    hatch.Alpha2 = 128;
    // The next dialog: a hatch fill, a hatch border of 3.4 mm, "Übernehmen".
    const auto thenHatchAndConfirm = [&] {
        // The dialog is worked control by control, with each callback called after its value is
        // set, because setting a value from code does not count as input by the user.
        FRecorder.Then([&](QDialog& form) {
            auto& dlg = dynamic_cast<TDlgFeldFlaeche&>(form);
            dlg.PageControl1->setCurrentIndex(0);
            TFraFuellung& fill = *dlg.FraFuellung;
            fill.RBSchraffur->click();
            fill.CBSchraffur->setCurrentIndex(hatch.Style);
            fill.CBSchraffur->activated(hatch.Style);
            fill.CBVGFarbe->SetInnerColor(hatch.Colour1);
            fill.CBVGFarbe->OnChanged(fill.CBVGFarbe);
            // Colour and opacity of the background are both set, but the opacity of the foreground
            // is not touched; the 255 expected for it is what the dialog gives without any input.
            fill.CBHGFarbe->SetInnerColor(hatch.Colour2);
            fill.CBHGFarbe->SetInnerAlpha(hatch.Alpha2);
            fill.CBHGFarbe->OnChanged(fill.CBHGFarbe);
            TFraRahmen& border = *dlg.FraRahmen;
            border.RBSchraffur->click();
            border.FIRahmen->SetValue(3.4);
            border.FIRahmen->OnChangeValue(border.FIRahmen);
            QTest::mouseClick(dlg.FraDlgButtons->BtnUebernehmen, Qt::LeftButton, {}, QPoint(5, 5));
            return form.result();
        });
    };
    // The whole hatch is compared at once, so a swap of foreground and background would be
    // noticed. The border of 3.4 mm is stored as 34.
    const auto expectChanged = [&](const TFeldFlaeche& f) {
        EXPECT_EQ(f.FuellungArt, fkSchraffur);
        EXPECT_EQ(f.FuellungSchraffur, hatch);
        EXPECT_EQ(f.RahmenArt, fkSchraffur);
        EXPECT_EQ(f.RahmenBreite, 34);
    };

    thenHatchAndConfirm();
    DoubleClick(1600, 400);
    expectChanged(*feld);
    EXPECT_TRUE(DocState().gModified);
    ASSERT_EQ(UndoStepCount(), 1);

    // One step covers everything done in the dialog, so fill and border have to go back together.
    Undo();
    ASSERT_EQ(Felder().Count(), 1);
    const auto* undone = static_cast<const TFeldFlaeche*>(Felder().Items(0));
    EXPECT_EQ(undone->FuellungArt, fkBlend);
    EXPECT_EQ(undone->FuellungSchraffur, before);
    EXPECT_EQ(undone->RahmenArt, fkKeine);
    EXPECT_EQ(undone->RahmenBreite, 5);

    // The change was undone, so it is made once more before saving. Each queued answer serves one
    // dialog, hence the second call.
    thenHatchAndConfirm();
    DoubleClick(1600, 400);
    SaveNewAndOpen(QStringLiteral("Schraffur"));
    ASSERT_EQ(Felder().Count(), 1);
    const auto* opened = dynamic_cast<const TFeldFlaeche*>(Felder().Items(0));
    ASSERT_NE(opened, nullptr);
    expectChanged(*opened);
}

// The text field dialog where the user reaches it: right after a text field
// is drawn, on a double click and on "Eigenschaften".
using TextDialogRoadTest = PageViewEditingTest;

TEST_F(TextDialogRoadTest, TheTextFieldDialogOpensOnDrawingDoubleClickAndProperties)
{
    const int shownBefore = FRecorder.Count();
    // Types Text on the page "Festgelegter Text" and confirms.
    const auto thenTypeAndConfirm = [&](const QString& text) {
        // The text is copied into the answer, because the parameter is gone by the time the dialog
        // opens.
        FRecorder.Then([text](QDialog& form) {
            auto& dlg = dynamic_cast<TDlgFeldText&>(form);
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Eigenschaften des Text-Feldes:"));
            EXPECT_EQ(dlg.TCDatenQuelle->currentIndex(), 0);
            // With the old text selected the typing replaces it; otherwise the second and third
            // round would add to the text of the one before.
            dlg.MmText->selectAll();
            QTest::keyClicks(dlg.MmText, text);
            QTest::mouseClick(dlg.FraDlgButtons->BtnUebernehmen, Qt::LeftButton, {}, QPoint(5, 5));
            return form.result();
        });
    };
    thenTypeAndConfirm(QStringLiteral("Neu"));
    Action("AcFelderText")->trigger();
    Drag(1500, 300, 2100, 800);
    ASSERT_EQ(Felder().Count(), 1);
    auto* feld = dynamic_cast<TFeldText*>(Felder().Items(0));
    ASSERT_NE(feld, nullptr);
    EXPECT_FALSE(feld->IsNew);
    EXPECT_EQ(feld->Text, QStringLiteral("Neu"));
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Neues Text-Feld"));

    thenTypeAndConfirm(QStringLiteral("Doppelt"));
    DoubleClick(1800, 500);
    // The same pointer is still good here: the dialog changes the field in place and does not
    // replace it in the list.
    EXPECT_EQ(feld->Text, QStringLiteral("Doppelt"));
    EXPECT_EQ(UndoStepCount(), 2);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Änderung Text-Feld"));

    thenTypeAndConfirm(QStringLiteral("Eigenschaften"));
    // The double click has left the field selected, so the command is available without another
    // click.
    ASSERT_TRUE(Action("AcFelderEigenschaft")->isEnabled());
    Action("AcFelderEigenschaft")->trigger();
    EXPECT_EQ(feld->Text, QStringLiteral("Eigenschaften"));
    EXPECT_EQ(UndoStepCount(), 3);
    EXPECT_EQ(FRecorder.Count(), shownBefore + 3);

    // One undo takes back the last dialog alone, and the text of the second one shows again.
    Undo();
    EXPECT_EQ(static_cast<TFeldText*>(Felder().Items(0))->Text, QStringLiteral("Doppelt"));
}

// The graphic field where the user reaches it: the command on menu and tool
// bar, its dialog right after the field is drawn, on a double click and on
// "Eigenschaften"; a metafile on the clipboard goes into the new field.
using GrafikDialogRoadTest = PageViewEditingTest;

TEST_F(GrafikDialogRoadTest, TheGraphicCommandTakesTheClipboardAndOpensItsDialog)
{
    const int shownBefore = FRecorder.Count();
    QAction* command = Action("AcFelderGrafik");
    EXPECT_EQ(command->text(), QStringLiteral("Neue &Grafik"));
    EXPECT_EQ(command->toolTip(), QStringLiteral("Neue Grafik"));
    EXPECT_FALSE(command->icon().isNull());
    const QList<QAction*> menu = Control<QMenu>("MIFelder")->actions();
    // On the menu the graphic sits between the picture and the area.
    EXPECT_EQ(menu.indexOf(command), menu.indexOf(Action("AcFelderBild")) + 1);
    EXPECT_EQ(menu.indexOf(Action("AcFelderFlaeche")), menu.indexOf(command) + 1);
    const QList<QAction*> bar = Control<QToolBar>("TBFelder")->actions();
    EXPECT_EQ(bar.indexOf(command), bar.indexOf(Action("AcFelderBild")) + 1);

    // A small metafile with one filled rectangle and no outline. Its bytes are kept for comparison
    // with what the field and the layout file hold later.
    TTestEmf emf(400, 200);
    emf.NullPen();
    emf.Brush(0x0000FF);
    emf.Rect(0, 0, 400, 200);
    const QByteArray rot = emf.Finish();
    // The clipboard takes over the object, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/x-emf"), rot);
    QGuiApplication::clipboard()->setMimeData(data);

    FRecorder.Then([&](QDialog& form) {
        auto& dlg = dynamic_cast<TDlgFeldGrafik&>(form);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Eigenschaften des Grafik-Feldes:"));
        EXPECT_TRUE(dlg.RBIntern->isChecked());
        EXPECT_TRUE(dlg.BtnZwischenablage->isEnabled());
        QTest::mouseClick(dlg.FraDlgButtons->BtnUebernehmen, Qt::LeftButton, {}, QPoint(5, 5));
        return form.result();
    });
    command->trigger();
    EXPECT_TRUE(command->isChecked());
    Drag(1500, 300, 2100, 800);
    // Had the clipboard been ignored, a file dialog would have opened first and the count would be
    // higher.
    ASSERT_EQ(FRecorder.Count(), shownBefore + 1)
        << "the dialog, and no file dialog: the clipboard held a graphic";
    ASSERT_EQ(Felder().Count(), 1);
    auto* feld = dynamic_cast<TFeldGrafik*>(Felder().Items(0));
    ASSERT_NE(feld, nullptr);
    EXPECT_FALSE(feld->IsNew);
    EXPECT_TRUE(feld->Eingebettet);
    // Compared byte for byte, so the metafile has to be stored as it was and not drawn or
    // converted on the way.
    EXPECT_EQ(feld->Metafile.Bytes(), rot);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Neue Grafik"));
    EXPECT_FALSE(command->isChecked());

    // Double click and "Eigenschaften" open it again.
    FRecorder.Then([](QDialog& form) {
        auto& dlg = dynamic_cast<TDlgFeldGrafik&>(form);
        dlg.RBStretch->click();
        QTest::mouseClick(dlg.FraDlgButtons->BtnUebernehmen, Qt::LeftButton, {}, QPoint(5, 5));
        return form.result();
    });
    DoubleClick(1800, 500);
    EXPECT_TRUE(feld->Strecken);
    EXPECT_EQ(UndoStepCount(), 2);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Änderung Grafik-Feld"));
    FRecorder.Then([](QDialog& form) {
        auto& dlg = dynamic_cast<TDlgFeldGrafik&>(form);
        // The other way of fitting is chosen and discarded. Strecken must still be set from the
        // confirmed dialog before, and the number of steps must not grow.
        dlg.RBScale->click();
        QTest::mouseClick(dlg.FraDlgButtons->BtnVerwerfen, Qt::LeftButton, {}, QPoint(5, 5));
        return form.result();
    });
    ASSERT_TRUE(Action("AcFelderEigenschaft")->isEnabled());
    Action("AcFelderEigenschaft")->trigger();
    EXPECT_EQ(FRecorder.Count(), shownBefore + 3);
    EXPECT_TRUE(feld->Strecken);
    EXPECT_EQ(UndoStepCount(), 2);

    // The embedded graphic travels in the layout file.
    SaveNewAndOpen(QStringLiteral("Grafik"));
    ASSERT_EQ(Felder().Count(), 1);
    const auto* opened = dynamic_cast<const TFeldGrafik*>(Felder().Items(0));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Metafile.Bytes(), rot);
    EXPECT_TRUE(opened->Strecken);
    // The clipboard is shared by the tests of the process, so the graphic is removed to keep it
    // out of the next one.
    QGuiApplication::clipboard()->clear();
}

TEST_F(GrafikDialogRoadTest, ANewGraphicWithoutClipboardAsksForAFileAtOnce)
{
    // Emptied first, since the content of the clipboard decides whether the file dialog appears.
    QGuiApplication::clipboard()->clear();
    // Counted beforehand, as the cancelled placing has to bring the stack back to this number.
    const int steps = UndoStepCount();
    const int shownBefore = FRecorder.Count();
    // The file dialog comes first and is cancelled, yet the field's own dialog still opens after
    // it. There the button for the clipboard is disabled, because nothing is there to paste.
    FRecorder.Then([](QDialog& form) {
        EXPECT_EQ(form.objectName(), QStringLiteral("OpenPictureDialog1"));
        return int(QDialog::Rejected);
    });
    FRecorder.Then([](QDialog& form) {
        auto& dlg = dynamic_cast<TDlgFeldGrafik&>(form);
        EXPECT_FALSE(dlg.BtnZwischenablage->isEnabled());
        QTest::mouseClick(dlg.FraDlgButtons->BtnVerwerfen, Qt::LeftButton, {}, QPoint(5, 5));
        return form.result();
    });
    Action("AcFelderGrafik")->trigger();
    Click(1500, 300);
    EXPECT_EQ(FRecorder.Count(), shownBefore + 2);
    EXPECT_EQ(Felder().Count(), 0) << "the new field went again";
    EXPECT_EQ(UndoStepCount(), steps);
    // No wait cursor may be left behind after the two cancelled dialogs; an override cursor would
    // stay over the whole application.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace

TEST_F(PageViewEditingTest, RichTextOfATextFieldShowsInThePageView)
{
    // Built directly and not with the mouse, so the test covers just the drawing. The position
    // goes in as top before left, as in AddFlaeche.
    auto feld = std::make_unique<TFeldText>(DocState().gLayoutCover->BereichAt(1500, 300), 300, 1500,
                                            Felder().Preview);
    feld->SetWidth(800);
    feld->SetHeight(300);
    // Tells the field to take its content from the rich text in Mengentext. In RTF the size counts
    // in half points, so fs48 is a font of 24 points.
    feld->QuellenArt = qaMengentext;
    feld->Mengentext = QStringLiteral(R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}}\f0\fs48 Die Reise\par})");
    feld->IsNew = false;
    feld->RecalcRect();
    Felder().Add(std::move(feld));
    Settle();
    // Read from the window after a complete paint, so this is what the user would see and not a
    // separate rendering.
    const QImage shown = ShownPixels(View());
    const TPoint topLeft = View().PagePointToPixels(Point(1500, 300));
    const TPoint bottomRight = View().PagePointToPixels(Point(2300, 600));
    const TRect sheet = View().SheetRect();
    int dark = 0;
    // Walks over the field's rectangle in pixels, adding the sheet's place and taking off the
    // scroll offset as Pixel does. Large letters give far more than a hundred dark pixels, while a
    // blank field gives none.
    for (int y = topLeft.Y; y < bottomRight.Y; ++y) {
        for (int x = topLeft.X; x < bottomRight.X; ++x) {
            dark +=
                qGray(shown.pixel(sheet.Left - View().ScrollX() + x, sheet.Top - View().ScrollY() + y)) < 100;
        }
    }
    EXPECT_GT(dark, 100);
}

namespace {

TEST_F(PageViewEditingTest, AFramePlacedWithTheMouseDrawsItsDefaultLines)
{
    // On the "Felder" menu and the field tool bar between the area and the shape, with its own icon.
    for (const QList<QAction*>& place :
         {Control<QMenu>("MIFelder")->actions(), Control<QToolBar>("TBFelder")->actions()}) {
        // The frame is looked up once, and its neighbours on both sides are then checked against
        // it.
        const qsizetype rahmen = place.indexOf(Action("AcFelderRahmen"));
        EXPECT_EQ(rahmen, place.indexOf(Action("AcFelderFlaeche")) + 1);
        EXPECT_EQ(place.indexOf(Action("AcFelderForm")), rahmen + 1);
    }
    EXPECT_EQ(Action("AcFelderRahmen")->text(), QStringLiteral("Neuer &Rahmen"));
    EXPECT_EQ(Action("AcFelderRahmen")->toolTip(), QStringLiteral("Neuer Rahmen"));
    EXPECT_FALSE(Action("AcFelderRahmen")->icon().pixmap(16, 16).isNull());

    const QImage before = View().grab().toImage();
    Action("AcFelderRahmen")->trigger();
    EXPECT_TRUE(Action("AcFelderRahmen")->isChecked());
    EXPECT_EQ(Editor().NewFieldKind(), ftRahmen);
    // The new frame opens its property dialog.
    QString shown;
    QString caption;
    // The name and title are noted before the dialog is confirmed, and are compared after the
    // drag, when the dialog is closed.
    FRecorder.Then([&](QDialog& form) {
        shown = form.objectName();
        caption = form.windowTitle();
        return Uebernehmen(form);
    });
    Drag(1500, 300, 2300, 900);
    EXPECT_EQ(shown, QStringLiteral("DlgFeldRahmen"));
    EXPECT_EQ(caption, QStringLiteral("Eigenschaften des Rahmen-Feldes:"));
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Neuer Rahmen"));
    EXPECT_TRUE(Action("AcFelderPfeil")->isChecked());
    EXPECT_FALSE(Action("AcFelderRahmen")->isChecked());
    ASSERT_EQ(Felder().Count(), 1);
    const auto* rahmen = dynamic_cast<const TFeldRahmen*>(Felder().Items(0));
    ASSERT_NE(rahmen, nullptr);
    ExpectRectNear(rahmen->DisplayRect, TRect{1500, 300, 2300, 900});
    EXPECT_EQ(rahmen->Linien.size(), 3u);
    QString name;
    rahmen->GetName(name);
    EXPECT_EQ(name, QStringLiteral("Linien-Rahmen"));
    // The outermost line along the left edge, the inside left as it was.
    const QImage after = View().grab().toImage();
    // One unit inside the left edge, halfway down, where the outermost line runs. The middle of
    // the field is compared as well, since a frame must leave what lies inside it visible.
    const QPoint edge = Pixel(1501, 600);
    EXPECT_NE(after.pixelColor(edge), before.pixelColor(edge));
    const QPoint middle = Pixel(1900, 600);
    EXPECT_EQ(after.pixelColor(middle), before.pixelColor(middle));

    // A double click on the frame opens its dialog again.
    shown.clear();
    FRecorder.Then([&](QDialog& form) {
        shown = form.objectName();
        QTest::mouseClick(static_cast<TDlgFeldBasis&>(form).FraDlgButtons->BtnVerwerfen, Qt::LeftButton, {},
                          QPoint(5, 5));
        return form.result();
    });
    // The double click goes to the middle, where nothing is drawn. The frame still has to react
    // over its whole rectangle.
    DoubleClick(1900, 600);
    EXPECT_EQ(shown, QStringLiteral("DlgFeldRahmen"));
    EXPECT_EQ(Felder().Count(), 1);
}

}  // namespace

namespace {

TEST_F(PageViewEditingTest, PlacingAShapeALineOrATableOpensItsPropertyDialog)
{
    struct TCase {
        const char* Action;
        int Kind;
        const char* Dialog;
        const char* Caption;
    };
    // Each row names the command, the kind it places, and the name and title of the dialog that
    // must open, both after placing and on a double click.
    const TCase cases[] = {
        {"AcFelderForm", ftForm, "DlgFeldForm", "Eigenschaften des Form-Feldes:"},
        {"AcFelderLinie", ftLinie, "DlgFeldLinie", "Eigenschaften des Linie-Feldes:"},
        {"AcFelderTabelle", ftTabelle, "DlgFeldTabelle", "Eigenschaften des Tabellen-Feldes:"},
    };
    int top = 300;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dialog);
        QString shown;
        QString caption;
        FRecorder.Then([&](QDialog& form) {
            shown = form.objectName();
            caption = form.windowTitle();
            return Uebernehmen(form);
        });
        Action(c.Action)->trigger();
        Drag(1500, top, 2100, top + 300);
        ASSERT_EQ(Felder().Count(), 1);
        TFeldBasis* feld = Felder().Items(0);
        EXPECT_EQ(feld->FeldTyp, c.Kind);
        EXPECT_EQ(shown, QString::fromLatin1(c.Dialog));
        // The titles are plain character strings in the table and are read as UTF-8 here.
        EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
        EXPECT_FALSE(feld->IsNew);

        // A double click on the field opens the same dialog again.
        shown.clear();
        // This time the dialog is discarded. The field was confirmed before, so it has to stay,
        // which the count after the double click shows.
        FRecorder.Then([&](QDialog& form) {
            shown = form.objectName();
            QTest::mouseClick(static_cast<TDlgFeldBasis&>(form).FraDlgButtons->BtnVerwerfen, Qt::LeftButton,
                              {}, QPoint(5, 5));
            return form.result();
        });
        DoubleClick(1800, top + 150);
        EXPECT_EQ(shown, QString::fromLatin1(c.Dialog));
        EXPECT_EQ(Felder().Count(), 1);
        // The sheet is emptied so that the next kind is again item 0 and is not placed on top of
        // this one.
        ClearFields();
    }
}

}  // namespace

namespace {

TEST_F(PageViewEditingTest, AnObjectPlacedWithTheMouseTakesAFileInItsDialog)
{
    // On the "Felder" menu and the field tool bar right after the line, with its own icon.
    for (const QList<QAction*>& place :
         {Control<QMenu>("MIFelder")->actions(), Control<QToolBar>("TBFelder")->actions()}) {
        EXPECT_EQ(place.indexOf(Action("AcFelderObjekt")), place.indexOf(Action("AcFelderLinie")) + 1);
    }
    EXPECT_EQ(Action("AcFelderObjekt")->text(), QStringLiteral("Neues &Objekt"));
    EXPECT_EQ(Action("AcFelderObjekt")->toolTip(), QStringLiteral("Neues Objekt"));
    EXPECT_FALSE(Action("AcFelderObjekt")->icon().pixmap(16, 16).isNull());

    // The folder and the picture in it are deleted at the end of the test, so the file exists for
    // as long as the object refers to it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Blau.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(picture.save(path));
    // Replaces the file selection of the dialog by a fixed answer, so no file dialog opens when
    // its button is clicked.
    TDlgFeldObjekt::SetDateiWahl([&](QWidget*) { return path; });
    int opened = 0;
    // Replaces the opening of a file in another program. Each call is counted and reported as
    // successful, since the count is above zero by then.
    TOleEditSession::SetOpener([&](const QUrl&) { return ++opened > 0; });

    QString shown;
    QString caption;
    FRecorder.Then([&](QDialog& form) {
        shown = form.objectName();
        caption = form.windowTitle();
        // The file is chosen before the dialog is confirmed, so that the object already has its
        // content when the field is taken.
        static_cast<TDlgFeldObjekt&>(form).BtnDatei->click();
        return Uebernehmen(form);
    });
    Action("AcFelderObjekt")->trigger();
    EXPECT_EQ(Editor().NewFieldKind(), ftObjekt);
    Drag(1500, 300, 2100, 900);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Neues Objekt"));
    EXPECT_EQ(shown, QStringLiteral("DlgFeldObjekt"));
    // The title was noted before the file was chosen, so it ends without a type. When the dialog
    // opens again further down, the type has been added.
    EXPECT_EQ(caption, QStringLiteral("Informationen zum Objekt: "));
    ASSERT_EQ(Felder().Count(), 1);
    const auto* objekt = dynamic_cast<const TFeldObjekt*>(Felder().Items(0));
    ASSERT_NE(objekt, nullptr);
    EXPECT_TRUE(objekt->Container.IsPackage());
    EXPECT_EQ(opened, 1);
    Settle();
    // The picture is plain blue and fills the middle of the field, so an exact colour can be
    // expected at its centre.
    EXPECT_EQ(View().grab().toImage().pixelColor(Pixel(1800, 600)), QColor(0, 0, 255));

    // "Eigenschaften" and a double click open it again.
    for (const bool doubleClick : {false, true}) {
        shown.clear();
        FRecorder.Then([&](QDialog& form) {
            shown = form.objectName();
            caption = form.windowTitle();
            QTest::mouseClick(static_cast<TDlgFeldBasis&>(form).FraDlgButtons->BtnVerwerfen, Qt::LeftButton,
                              {}, QPoint(5, 5));
            return form.result();
        });
        if (doubleClick) {
            DoubleClick(1800, 600);
        } else {
            // The command works on the current field, so the field is clicked first; a double
            // click brings its own selection.
            Click(1800, 600);
            Action("AcFelderEigenschaft")->trigger();
        }
        EXPECT_EQ(shown, QStringLiteral("DlgFeldObjekt")) << doubleClick;
        EXPECT_EQ(caption, QStringLiteral("Informationen zum Objekt: Package")) << doubleClick;
    }
    // Both functions are held statically and refer to local variables of this test, so they have
    // to be taken back before it ends.
    TDlgFeldObjekt::SetDateiWahl({});
    TOleEditSession::SetOpener({});
}

}  // namespace
