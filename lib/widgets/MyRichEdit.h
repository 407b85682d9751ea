#pragma once

// The rich edit control on QTextEdit. TCustomRichEdit2 gives the character
// formats of the selection and the default format (TTextAttributes2), the
// paragraph format of the selection (TParaAttributes2) and the content as
// lines and streams (TRichEditStrings). TMyRichEdit adds the default edit
// menu, the whole content as RTF text, a transparent mode, a text width in
// millimetres, the soft hyphen on Ctrl+"-" and the link to the paragraph
// ruler above it. Lengths in the document are pixels at ScreenPPI.

#include "lib/widgets/ParaAttributes2.h"
#include "lib/widgets/RichEditStrings.h"
#include "lib/widgets/TextAttributes2.h"

#include <QPointer>
#include <QTextEdit>

#include <functional>

class QMenu;
class TRichParaFormat;

class TCustomRichEdit2 : public QTextEdit {
    Q_OBJECT
public:
    explicit TCustomRichEdit2(QWidget* parent = nullptr);
    ~TCustomRichEdit2() override;

    // Each refreshed before it is returned.
    TTextAttributes2& GetSelAttributes();
    TTextAttributes2& GetDefAttributes();
    TParaAttributes2& GetParagraph();
    TRichEditStrings& Lines() { return FLines; }

    int ScreenPPI() const { return FScreenPPI; }

    // The paragraph format of the selection's paragraphs: the first one's
    // values, with the mask bits of the fields that all share.
    TParaFormat2 GetParaFormat() const;
    // Sets the fields in Mask on every paragraph of the selection.
    void SetParaFormat(const TParaFormat2& format);

    // The character format of the selection (of the text typed next when
    // nothing is selected) and the attributes the whole selection shares.
    QTextCharFormat GetSelectionFormat(TConsistentAttributes2& consistent) const;
    // Changes the selection's format (or the one typed next), as one undo step.
    void ChangeSelectionFormat(const std::function<void(QTextCharFormat&)>& change);
    // The default format: the document's font and the edit's text colour.
    QTextCharFormat GetDefaultFormat() const;
    void ChangeDefaultFormat(const std::function<void(QTextCharFormat&)>& change);

    bool Modified() const;
    void SetModified(bool value);
    // Empties the edit and clears the modified flag.
    void Clear();

    int SelStart() const;
    void SetSelStart(int value);
    int SelLength() const;
    void SetSelLength(int value);
    QString SelText() const;

signals:
    void OnSelectionChange();
    void OnChange();

protected:
    virtual void SelectionChange();

private:
    const int FScreenPPI;
    TTextAttributes2 FSelAttributes;
    TTextAttributes2 FDefAttributes;
    TParaAttributes2 FParagraph;
    TRichEditStrings FLines;
    QTextCharFormat FDefaultFormat;
};

class TMyRichEdit : public TCustomRichEdit2 {
    Q_OBJECT
public:
    explicit TMyRichEdit(QWidget* parent = nullptr);
    ~TMyRichEdit() override;

    // The whole content as RTF; setting also clears the undo buffer and
    // raises EReadError (leaving the content) for a damaged RTF.
    QString GetRTFText() const;
    void SetRTFText(const QString& rtf);

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // Makes the client width ceil(Millimetres * ScreenPPI / 25.4) + 2 pixels
    // and hands the new client width to the ruler.
    void SetTextWidth(int millimetres);
    int ClientWidth() const;

    TRichParaFormat* Ruler() const;
    // Set by the ruler.
    void SetRuler(TRichParaFormat* ruler);

    // The assigned menu, else the default edit menu.
    QMenu* PopupMenu() const;
    void SetPopupMenu(QMenu* menu);
    QMenu* GetPopupMenu();

    // The ruler's guide line while it drags, at this client x; -1 none.
    void SetGuideLine(int x);
    int GuideLine() const { return FGuideLine; }

protected:
    void SelectionChange() override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QMenu* DefaultMenu();
    void UpdateMenuItems();

    QPointer<TRichParaFormat> FRuler;
    QPointer<QMenu> FPopupMenu;
    QMenu* FDefaultMenu = nullptr;
    bool FTransparent = false;
    int FGuideLine = -1;
};
