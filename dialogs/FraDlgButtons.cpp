/*
 * Lays out a narrow column of buttons for a dialog and passes clicks on to its owner. Command
 * buttons go through Fire, which calls OnButtonClick and, for "Übernehmen" and "Verwerfen", then
 * closes the dialog with the modal result. The corner buttons move the window themselves.
 */
#include "dialogs/FraDlgButtons.h"

#include "dialogs/FeldDialoge.h"
#include "lib/gui/SymbolFonts.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/ZorPanel.h"

#include <QDialog>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Leaves 4 pixels on both sides of a command button: 4 + 25 + 4 = 33.
constexpr int ColumnWidth = 33;
constexpr int CommandSize = 25;
constexpr int CornerSize = 12;
constexpr int CommandLeft = 4;

const QString& CornerHint()
{
    static const QString hint = QStringLiteral("Verschiebt das Fenster\nin die entsprechende Ecke");
    return hint;
}

}  // namespace

TFraDlgButtons::TFraDlgButtons(QWidget* parent) : QFrame(parent), PnButtons(new TZorPanel(this))
{
    setObjectName(QStringLiteral("FraDlgButtons"));
    setFixedWidth(ColumnWidth);
    PnButtons->setObjectName(QStringLiteral("PnButtons"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PnButtons);
    // The corner buttons form a square of two by two: 4 + 12 = 16, so the second column and row at
    // 17 leave a gap of one pixel.
    BtnTopLeft = NewCornerButton(QStringLiteral("BtnTopLeft"), QStringLiteral("ë"), 4, 4);
    BtnTopRight = NewCornerButton(QStringLiteral("BtnTopRight"), QStringLiteral("ì"), 17, 4);
    BtnButtomLeft = NewCornerButton(QStringLiteral("BtnButtomLeft"), QStringLiteral("í"), 4, 17);
    BtnButtonRight = NewCornerButton(QStringLiteral("BtnButtonRight"), QStringLiteral("î"), 17, 17);
    BtnTopLeft->OnClick = [this](QObject*) { MoveToCorner(false, false); };
    BtnTopRight->OnClick = [this](QObject*) { MoveToCorner(true, false); };
    BtnButtomLeft->OnClick = [this](QObject*) { MoveToCorner(false, true); };
    BtnButtonRight->OnClick = [this](QObject*) { MoveToCorner(true, true); };
    BtnVorschau = NewCommandButton(QStringLiteral("BtnVorschau"), 8, QStringLiteral("Vorschau"), 48);
    BtnZuweisen = NewCommandButton(QStringLiteral("BtnZuweisen"), 3, QStringLiteral("Zuweisen"), 80);
    BtnReset = NewCommandButton(QStringLiteral("BtnReset"), 38, QStringLiteral("Zurücksetzen"), 112);
    BtnUebernehmen = NewCommandButton(QStringLiteral("BtnUebernehmen"), 9,
                                      QStringLiteral("Übernehmen und\nFenster schließen"), 168);
    BtnVerwerfen = NewCommandButton(QStringLiteral("BtnVerwerfen"), 4,
                                    QStringLiteral("Verwerfen und\nFenster schließen"), 200);
    BtnHilfe = NewCommandButton(QStringLiteral("BtnHilfe"), 2, QStringLiteral("Hilfe"), 244);
    BtnVorschau->OnClick = [this](QObject*) { Fire(dbVorschau); };
    BtnZuweisen->OnClick = [this](QObject*) { Fire(dbZuweisen); };
    BtnReset->OnClick = [this](QObject*) { Fire(dbReset); };
    BtnUebernehmen->OnClick = [this](QObject*) {
        // Set before Fire, so that the handler finds the result in place and can still change it.
        SetFormModalResult(*window(), mrYes);
        Fire(dbUebernehmen);
    };
    BtnVerwerfen->OnClick = [this](QObject*) {
        SetFormModalResult(*window(), mrNo);
        Fire(dbVerwerfen);
    };
    BtnHilfe->OnClick = [this](QObject*) { Fire(dbHilfe); };
    // Ends 4 pixels below the last button: 244 + 25 + 4 = 273.
    setMinimumHeight(244 + CommandSize + 4);
}

TImgSpeedBtn* TFraDlgButtons::NewCornerButton(const QString& name, const QString& glyph, int left, int top)
{
    auto* button = new TImgSpeedBtn(PnButtons);
    button->setObjectName(name);
    // Both face and text come from the mapping and must be used together, since the glyph stands
    // for its arrow just in the font it was mapped to.
    const TSymbolText symbol = MapSymbolFont(QStringLiteral("Wingdings"), glyph);
    QFont font(symbol.Face);
    font.setPixelSize(8);
    button->setFont(font);
    button->SetCaption(symbol.Text);
    button->setToolTip(CornerHint());
    button->setGeometry(left, top, CornerSize, CornerSize);
    return button;
}

TImgSpeedBtn* TFraDlgButtons::NewCommandButton(const QString& name, int image, const QString& hint, int top)
{
    auto* button = new TImgSpeedBtn(PnButtons);
    button->setObjectName(name);
    button->SetDefaultImages(true);
    button->SetEnabledIndex(image);
    // The same image serves both states.
    button->SetDisabledIndex(image);
    button->setToolTip(hint);
    button->setGeometry(CommandLeft, top, CommandSize, CommandSize);
    return button;
}

// "Verwerfen" and "Hilfe" are left alone, so switching the others off does not block the way out.
// The preview button has a use only while changes are not shown automatically; the option is read
// here, so a change of it shows at the next call.
void TFraDlgButtons::EnableButtons(bool enabled)
{
    BtnVorschau->setEnabled(enabled && !DlgAutoUpdate());
    BtnZuweisen->setEnabled(enabled);
    BtnReset->setEnabled(enabled);
    BtnUebernehmen->setEnabled(enabled);
}

// The owner's handler runs first, while the dialog is still open. The frame is used again
// afterwards, so the handler must not delete it.
void TFraDlgButtons::Fire(int button)
{
    if (OnButtonClick) {
        OnButtonClick(this, button);
    }
    if (button == dbUebernehmen || button == dbVerwerfen) {
        if (auto* dialog = qobject_cast<QDialog*>(window())) {
            // Read after the handler, whose change to the result thus counts. It is reset before
            // done, because a dialog can override done and stay open, and no old result should
            // then remain.
            const int result = FormModalResult(*dialog);
            SetFormModalResult(*dialog, mrNone);
            dialog->done(result);
        }
    }
}

void TFraDlgButtons::MoveToCorner(bool right, bool bottom)
{
    QWidget* form = window();
    const QScreen* screen = form->screen();
    if (!screen) {
        return;
    }
    // The available area leaves out space the desktop reserves, such as a task bar.
    const QRect area = screen->availableGeometry();
    // The frame geometry includes title bar and borders, which also have to fit on the screen.
    const QRect outer = form->frameGeometry();
    // Computed from x and width because QRect::right() lies one pixel short of the edge. An area
    // from 0 with width 1920 and a window 400 wide give 1520.
    const int left = right ? area.x() + area.width() - outer.width() : area.x();
    const int top = bottom ? area.y() + area.height() - outer.height() : area.y();
    form->move(left, top);
}
