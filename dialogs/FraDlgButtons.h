#pragma once

// TFraDlgButtons: the button column at the right edge of every field
// dialog. Four small buttons move the dialog into a corner of the screen's
// work area; the six commands of the dialog protocol ("Vorschau",
// "Zuweisen", "Zurücksetzen", "Übernehmen", "Verwerfen", "Hilfe") fire
// OnButtonClick with their number 0 to 5. "Übernehmen" and "Verwerfen" set
// the dialog's modal result (6, 7) before they fire. The buttons never take
// the focus, so that the commands act on the dialog's focused input.

#include <QFrame>

#include <functional>

class TFraDlgButtons;
class TImgSpeedBtn;
class TZorPanel;

// The command numbers of OnButtonClick.
enum TDlgButton : int {
    dbVorschau = 0,
    dbZuweisen = 1,
    dbReset = 2,
    dbUebernehmen = 3,
    dbVerwerfen = 4,
    dbHilfe = 5,
};

using TDlgButtonClick = std::function<void(TFraDlgButtons* sender, int button)>;

class TFraDlgButtons : public QFrame {
    Q_OBJECT
public:
    explicit TFraDlgButtons(QWidget* parent);

    // "Vorschau" only without DlgAutoUpdate; "Zuweisen", "Zurücksetzen" and
    // "Übernehmen" follow Enabled; the others stay enabled.
    void EnableButtons(bool enabled);

    TDlgButtonClick OnButtonClick;

    TZorPanel* PnButtons;
    TImgSpeedBtn* BtnTopLeft;
    TImgSpeedBtn* BtnTopRight;
    TImgSpeedBtn* BtnButtomLeft;
    TImgSpeedBtn* BtnButtonRight;
    TImgSpeedBtn* BtnVorschau;
    TImgSpeedBtn* BtnZuweisen;
    TImgSpeedBtn* BtnReset;
    TImgSpeedBtn* BtnUebernehmen;
    TImgSpeedBtn* BtnVerwerfen;
    TImgSpeedBtn* BtnHilfe;

private:
    TImgSpeedBtn* NewCornerButton(const QString& name, const QString& glyph, int left, int top);
    TImgSpeedBtn* NewCommandButton(const QString& name, int image, const QString& hint, int top);
    void Fire(int button);
    // Puts the dialog's outer edges at the work area's edges: Right and
    // Bottom choose the right and bottom edges.
    void MoveToCorner(bool right, bool bottom);
};
