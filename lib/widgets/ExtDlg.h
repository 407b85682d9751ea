#pragma once

// TExtDialog: the message dialog component. A form keeps one per message with
// its title, text lines (a Format pattern for ExecuteFmt), icon type and
// buttons; each call builds a fresh dialog form, lays it out from the text's
// measured size and the buttons' natural sizes, sounds, shows it modally
// (through RunModal) and frees it again.

#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ImageButtons.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Controls.h"

#include <QFont>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QDialog;
class QWidget;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The standard buttons, in the order they are made.
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll };
using TBtnSystemSet = unsigned;  // bit (1 << TMsgDlgBtn)
constexpr TBtnSystemSet BtnSet(std::initializer_list<TMsgDlgBtn> buttons)
{
    TBtnSystemSet set = 0;
    for (const TMsgDlgBtn b : buttons) {
        set |= 1u << b;
    }
    return set;
}

enum TBevelSize { bsNone, bsTextOnly, bsAll };
enum TBtnSize { bsNeededSize, bsDefaultSize, bsSameSize };

// One additional button of a message dialog.
struct TExtDlgButton {
    QString Caption;
    bool DefaultImages = true;
    int DisabledIndex = -1;
    int EnabledIndex = -1;
    TImgButtonKind Kind = bkCustom;
};

class TExtDialog : public QObject {
    Q_OBJECT
public:
    // Owner: the form the message belongs to; the fonts follow its font.
    explicit TExtDialog(QWidget* owner);

    QString Title;
    QStringList Info;
    TMsgDlgType DialogType = mtCustom;
    TAlignment Alignment = taLeftJustify;
    QStringList BtnCaptions;
    QList<TExtDlgButton> DlgButtons;
    TBevelSize Bevel = bsNone;
    TBevelShape BevelShape = bsBox;
    TBevelStyle BevelStyle = bsLowered;
    TBtnSize BtnSize = bsSameSize;
    QString CheckBoxCaption;
    bool CheckBoxChecked = false;
    QIcon Icon;
    bool ModulSound = true;
    bool Sound = true;
    TDlgPos Position = poScreenCenter;
    bool ShowAccelChar = true;
    int HelpContext = 0;
    QPointer<TImageList> EnabledImages;
    QPointer<TImageList> DisabledImages;

    TBtnSystemSet BtnSystem() const { return FBtnSystem; }
    // The empty set becomes [mbOK] when neither DlgButtons nor BtnCaptions
    // hold a button (set those first).
    void SetBtnSystem(TBtnSystemSet buttons);
    int BtnDefault() const { return FBtnDefault; }
    // 0 or less becomes 1; more than there are buttons becomes their number.
    void SetBtnDefault(int position);

    QFont Font() const;
    void SetFont(const QFont& font);  // ParentFont off
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value) { FParentFont = value; }
    QFont BtnFont() const;
    void SetBtnFont(const QFont& font);  // BtnParentFont off
    bool BtnParentFont() const { return FBtnParentFont; }
    void SetBtnParentFont(bool value) { FBtnParentFont = value; }

    // Shows the Info lines as they stand; returns the modal result of the
    // button pressed (a DlgButtons item without a result of its own: its
    // 1-based position; a BtnCaptions line: its 1-based line number). Escape
    // presses the button with the cancel role, if there is one; closing the
    // box otherwise counts as Cancel.
    int Execute();
    // The joined Info lines as a Format pattern filled with Args; a mismatch
    // raises EConvertError before anything is shown.
    int ExecuteFmt(std::initializer_list<TVarRec> args);

    // The number of buttons the dialog will show.
    int ButtonCount() const;

private:
    int Show(const QString& text);
    QWidget* Owner() const;

    TBtnSystemSet FBtnSystem = 1u << mbOK;
    int FBtnDefault = 1;
    QFont FFont;
    QFont FBtnFont;
    bool FParentFont = true;
    bool FBtnParentFont = true;
};

// A one-line text input box; true and Value replaced when the user confirms
// with OK, which is enabled only while the text is not blank.
bool ExtInputQuery(const QString& caption, const QString& prompt, QString& value, int maxLength);
