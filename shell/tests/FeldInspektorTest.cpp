// The field inspector beside the page view, the arrow keys that move and
// resize the selection, and the hints of the program's controls.

#include "dialogs/FeldDialoge.h"
#include "lib/widgets/Preview.h"
#include "model/EditCommands.h"
#include "model/FeldBasis.h"
#include "model/FeldFactory.h"
#include "model/FeldInspektor.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "shell/FrmFeldInspektor.h"
#include "shell/TextPool.h"

#include "shell/tests/MainWindowTestBase.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

namespace {

class FeldInspektorTest : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        WriteQuietOptions();
        TFrmMain& main = Start();
        main.resize(1200, 820);
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override
    {
        SetFeldDialog(ftFlaeche, nullptr);
        TMainWindowTest::TearDown();
    }

    TFelder& Felder() { return *DocState().gFelder; }
    TFrmFeldInspektor& Inspektor() { return *Control<TFrmFeldInspektor>("FrmFeldInspektor"); }
    QTreeWidget& Tree() { return *Control<QTreeWidget>("TVFelder"); }
    TPreview& View() { return *Control<TPreview>("Preview"); }

    TFeldBasis* AddFeld(int kind, const TRect& r)
    {
        std::unique_ptr<TFeldBasis> feld = CreateFeldOfKind(
            kind, DocState().gLayoutCover->BereichAt(r.Left, r.Top), r.Top, r.Left, Felder().Preview);
        feld->SetWidth(r.Right - r.Left);
        feld->SetHeight(r.Bottom - r.Top);
        feld->IsNew = false;
        feld->RecalcRect();
        TFeldBasis* added = feld.get();
        Felder().Add(std::move(feld));
        AddFeldToInspector(added);
        return added;
    }
    QStringList Categories()
    {
        QStringList captions;
        for (int i = 0; i < Tree().topLevelItemCount(); ++i) {
            captions.append(Tree().topLevelItem(i)->text(0));
        }
        return captions;
    }
    int FieldNodes()
    {
        int count = 0;
        for (int i = 0; i < Tree().topLevelItemCount(); ++i) {
            count += Tree().topLevelItem(i)->childCount();
        }
        return count;
    }
    QTreeWidgetItem* NodeOf(int category, int child) { return Tree().topLevelItem(category)->child(child); }
    void ClickNode(QTreeWidgetItem* item, Qt::KeyboardModifiers keys = {})
    {
        Tree().scrollToItem(item);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, keys, Tree().visualItemRect(item).center());
    }
    void ClickView(int x, int y, Qt::KeyboardModifiers keys = {})
    {
        const TPoint p = View().PagePointToPixels(Point(x, y));
        const TRect sheet = View().SheetRect();
        const QPoint pos(sheet.Left - View().ScrollX() + p.X, sheet.Top - View().ScrollY() + p.Y);
        QTest::mouseMove(&View(), pos);
        QTest::mouseClick(&View(), Qt::LeftButton, keys, pos);
    }
    // A key as the keyboard sends it: a press (repeated while held) to the focused control.
    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : FMain.get();
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(target, &event);
    }
    // Key held down for Repeats presses, then released.
    void HoldKey(int key, Qt::KeyboardModifiers modifiers, int repeats)
    {
        for (int i = 0; i < repeats; ++i) {
            Key(QEvent::KeyPress, key, modifiers, i > 0);
            if (i + 1 < repeats) {
                Key(QEvent::KeyRelease, key, modifiers, true);
            }
        }
        Key(QEvent::KeyRelease, key, modifiers);
    }
};

const TRect RectA{1500, 300, 1700, 500};
const TRect RectB{1800, 600, 2100, 700};

TEST_F(FeldInspektorTest, TheTreeHoldsTheFieldsByKindInTheOrderOfTheKinds)
{
    EXPECT_EQ(Inspektor().windowTitle(), QStringLiteral("Feldinspektor"));
    EXPECT_EQ(DocState().gInspectorTree != nullptr, true);
    AddFeld(ftLinie, TRect{1500, 900, 1900, 910});
    TFeldBasis* flaeche = AddFeld(ftFlaeche, RectA);
    AddFeld(ftText, RectB);
    AddFeld(ftTabelle, TRect{1500, 1200, 2000, 1500});
    AddFeld(ftFlaeche, TRect{1500, 1600, 1700, 1700});
    EXPECT_EQ(Categories(), (QStringList{QStringLiteral("Texte"), QStringLiteral("Tabellen"),
                                         QStringLiteral("Flächen"), QStringLiteral("Linien")}));
    EXPECT_EQ(Tree().topLevelItem(2)->childCount(), 2);
    // A field's node names its place in the area; its icon is the one of its area.
    EXPECT_EQ(NodeOf(2, 0)->text(0), QStringLiteral("Position: 7,0 / 30,0"));
    EXPECT_FALSE(NodeOf(2, 0)->icon(0).isNull());

    // The last field of a kind takes its category along.
    ClickView(1600, 400);
    ASSERT_EQ(DocState().gAktFeld, flaeche);
    Action("AcEditDelete")->trigger();
    EXPECT_EQ(Tree().topLevelItem(2)->childCount(), 1);
    Felder().Remove(Felder().Items(0));  // the line
    EXPECT_EQ(Categories(),
              (QStringList{QStringLiteral("Texte"), QStringLiteral("Tabellen"), QStringLiteral("Flächen")}));
    // Undo builds the tree again.
    Action("AcEditUndo")->trigger();
    EXPECT_EQ(FieldNodes(), Felder().Count());
}

TEST_F(FeldInspektorTest, SelectingWorksBothWaysBetweenTreeAndPageView)
{
    TFeldBasis* a = AddFeld(ftFlaeche, RectA);
    TFeldBasis* b = AddFeld(ftFlaeche, RectB);
    // In the page view: the tree shows the field's node.
    ClickView(1600, 400);
    ASSERT_EQ(DocState().gAktFeld, a);
    EXPECT_EQ(Tree().currentItem(), NodeOf(0, 0));
    ClickView(1950, 650);
    EXPECT_EQ(Tree().currentItem(), NodeOf(0, 1));

    // In the tree: the field becomes current and alone selected; Shift adds.
    ClickNode(NodeOf(0, 0));
    EXPECT_EQ(DocState().gAktFeld, a);
    EXPECT_EQ(DocState().gSelection, (std::vector<TFeldBasis*>{a}));
    EXPECT_EQ(Control<QLabel>("TxtFeldArt")->text(), QStringLiteral("Fläche"));
    ClickNode(NodeOf(0, 1), Qt::ShiftModifier);
    EXPECT_EQ(DocState().gAktFeld, b);
    EXPECT_EQ(DocState().gSelection, (std::vector<TFeldBasis*>{a, b}));
    EXPECT_TRUE(Action("AcGruppeHLeft")->isEnabled());
    // A category node is no field.
    ClickNode(Tree().topLevelItem(0));
    EXPECT_EQ(DocState().gSelection.size(), 2u);
}

TEST_F(FeldInspektorTest, ADoubleClickOnANodeOpensTheFieldsDialog)
{
    AddFeld(ftFlaeche, RectA);
    TFeldBasis* b = AddFeld(ftFlaeche, RectB);
    std::vector<TFeldBasis*> opened;
    SetFeldDialog(ftFlaeche, [&opened](TFeldBasis& feld, TPreview&, int) {
        opened.push_back(&feld);
        return TFeldDialogErgebnis(false);
    });
    QTreeWidgetItem* node = NodeOf(0, 1);
    ClickNode(node);
    QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(node).center());
    QTest::mouseRelease(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(node).center());
    EXPECT_EQ(opened, (std::vector<TFeldBasis*>{b}));
    EXPECT_EQ(DocState().gAktFeld, b);
    EXPECT_EQ(UndoStepCount(), 0);  // cancelled: no step
}

TEST_F(FeldInspektorTest, TheInspectorFloatsAndClosingDocksItBack)
{
    AddFeld(ftFlaeche, RectA);
    AddFeld(ftText, RectB);
    QWidget* panel = Control<QWidget>("PnFeldInspektor");
    EXPECT_TRUE(panel->isAncestorOf(&Inspektor()));
    EXPECT_FALSE(Inspektor().isFloating());
    EXPECT_TRUE(Inspektor().isVisible());

    Inspektor().setFloating(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Inspektor().isWindow());
    EXPECT_EQ(FieldNodes(), 2);  // built again in its own window
    EXPECT_EQ(Categories(), (QStringList{QStringLiteral("Texte"), QStringLiteral("Flächen")}));

    EXPECT_FALSE(Inspektor().close());  // it never closes ...
    QCoreApplication::processEvents();
    EXPECT_FALSE(Inspektor().isFloating());  // ... but docks back
    EXPECT_TRUE(Inspektor().isVisible());
    EXPECT_TRUE(panel->isAncestorOf(&Inspektor()));
    EXPECT_EQ(FieldNodes(), 2);

    // Docked, closing does nothing at all.
    EXPECT_FALSE(Inspektor().close());
    EXPECT_TRUE(Inspektor().isVisible());
}

TEST_F(FeldInspektorTest, CtrlWithAnArrowMovesOneMillimetreAPressInOneUndoStepAKeyBurst)
{
    TFeldBasis* a = AddFeld(ftFlaeche, RectA);
    ClickView(1600, 400);
    ASSERT_EQ(DocState().gAktFeld, a);
    View().setFocus();
    HoldKey(Qt::Key_Right, Qt::ControlModifier, 3);
    a->RecalcRect();
    EXPECT_EQ(a->FeldRect.Left, RectA.Left + 30);
    EXPECT_EQ(a->FeldRect.Top, RectA.Top);
    EXPECT_EQ(UndoStepCount(), 1);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Änderung der Position"));
    EXPECT_TRUE(DocState().gModified);
    EXPECT_EQ(Control<QLabel>("TxtFeldPosition")->text(), QStringLiteral("153,0 / 30,0"));

    // Released and pressed again: a second step.
    HoldKey(Qt::Key_Up, Qt::ControlModifier, 1);
    HoldKey(Qt::Key_Left, Qt::ControlModifier, 1);
    a->RecalcRect();
    EXPECT_EQ(a->FeldRect.Left, RectA.Left + 20);
    EXPECT_EQ(a->FeldRect.Top, RectA.Top - 10);
    EXPECT_EQ(UndoStepCount(), 3);

    // Shift changes the size, in steps of its own.
    HoldKey(Qt::Key_Down, Qt::ShiftModifier, 2);
    HoldKey(Qt::Key_Left, Qt::ShiftModifier, 1);
    EXPECT_EQ(a->Height, 220);
    EXPECT_EQ(a->Width, 190);
    EXPECT_EQ(UndoStepCount(), 5);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Änderung der Größe"));
    EXPECT_EQ(Control<QLabel>("TxtFeldGroesse")->text(), QStringLiteral("19,0 × 22,0"));
}

TEST_F(FeldInspektorTest, ArrowKeysWithoutCtrlOrShiftOrWithoutSelectionReachTheControl)
{
    TFeldBasis* a = AddFeld(ftFlaeche, RectA);
    auto* edit = new QLineEdit(QStringLiteral("4711"), Control<QWidget>("PnTop"));
    edit->show();
    edit->setFocus();
    edit->setCursorPosition(4);

    // Nothing selected: Ctrl+Left moves the text cursor, not a field.
    HoldKey(Qt::Key_Left, Qt::ControlModifier, 1);
    EXPECT_EQ(edit->cursorPosition(), 0);
    // A selection, but no Ctrl or Shift: the key is the control's.
    ClickView(1600, 400);
    edit->setFocus();
    edit->setCursorPosition(4);
    HoldKey(Qt::Key_Left, {}, 2);
    EXPECT_EQ(edit->cursorPosition(), 2);
    a->RecalcRect();
    EXPECT_EQ(a->FeldRect.Left, RectA.Left);
    EXPECT_EQ(UndoStepCount(), 0);
    delete edit;
}

TEST(TextPoolTest, HintsAreExpandedFromThePool)
{
    const struct {
        const char* Hint;
        const char* Shown;
    } hints[] = {
        {"#NavKasPraeLast", "Zeigt das Medium mit der höchsten Nummer\rinnerhalb des angezeigten Präfix an."},
        {"#Ende", "Programm beenden!"},
        {"#KassLoechen", "Löscht die Datei der aktuellen Medium-Informationen"},
        {"#GibtEsNicht", "<???>"},
        {"Neue Datei~anlegen", "Neue Datei\ranlegen"},
        {"Speichern", "Speichern"},
        {"", ""},
    };
    for (const auto& hint : hints) {
        QString s = QString::fromUtf8(hint.Hint);
        TextPool().ExpandHint(s);
        EXPECT_EQ(s, QString::fromUtf8(hint.Shown)) << hint.Hint;
    }
    QString text;
    TextPool().GetText(QStringLiteral("#Zurück"), text);
    EXPECT_EQ(text, QStringLiteral("Aktuelles Fenster verlassen~Zurück zum vorherigen Fenster"));
}

TEST_F(FeldInspektorTest, AControlsHintShowsThePoolsTextOnPaleYellow)
{
    auto* button = new QToolButton(Control<QWidget>("PnTop"));
    button->setToolTip(QStringLiteral("#Zurück"));
    button->show();
    const QPoint at = button->rect().center();
    QHelpEvent event(QEvent::ToolTip, at, button->mapToGlobal(at));
    QApplication::sendEvent(button, &event);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Aktuelles Fenster verlassen\nZurück zum vorherigen Fenster"));
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0xFF, 0xFF, 0xE0));
    QToolTip::hideText();
    delete button;
}

}  // namespace
