#pragma once

// The popups of a help file: small windows drawn inside the page (a
// positioned DIV with an optional title bar, an HTML text and an optional
// soft shadow). Their styles and texts come from the scrambled popup file
// "html/Popups.txt" (PopupScrambler.h), a value stream of two lists: each
// entry a Boolean true and one record, a Boolean false after the last.
// The page builds the elements itself (PagePopup.js), with the sizes the
// page measures.

#include "helpctl/ObjPool.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

class QTimer;
class QWebEnginePage;
class TChmStorage;
class TReader;
class TWriter;

struct TFormPopupStyle {
    int Number = 0;  // style 0 is the default style
    int Value2 = 0;  // values 2, 3, 12, 13 and 16 are the authoring tool's own
    int Value3 = 0;
    int HideDelay = 0;   // ms; 0 or less: the popup stays
    int ShowDelay = 0;   // ms; less than 1: at once
    int TitleColor = 0;  // class library's colour layout
    bool Shadow = false;
    int ShadowColor = 0;
    int ShadowOpacity = 0;  // percent
    int ShadowWidth = 0;
    int ShadowHeight = 0;
    bool Value12 = false;
    QString Value13;
    QString PopupCss;
    QString TitleFontCss;
    QString Value16;
    int TitleWidthCut = 0;
    int ExtraWidth = 0;
    int ExtraHeight = 0;

    void Read(TReader& reader);
    void Write(TWriter& writer) const;
};

struct TFormPopupText {
    int Number = 0;
    bool CloseOnLeave = false;
    QString Text;
    int StyleNumber = 0;
    QString Title;                           // empty: no title bar
    const TFormPopupStyle* Style = nullptr;  // resolved when read

    void Read(TReader& reader);
    void Write(TWriter& writer) const;
};

// Where a popup is shown: the page, and the event that asked for it (its
// position in client pixels and the page's handle of its source element).
struct TPopupTrigger {
    QPointer<QWebEnginePage> Page;
    bool HasEvent = false;
    int X = 0;
    int Y = 0;
    int Source = -1;
};

class TFormPopupStyles {
public:
    TFormPopupStyles();
    void ReadStyles(TReader& reader);
    // The style of the number, else the default style (style 0), else null.
    const TFormPopupStyle* FindStyle(int number) const;
    const TObjPool<TFormPopupStyle>& Items() const { return FItems; }

private:
    TObjPool<TFormPopupStyle> FItems;
    const TFormPopupStyle* FDefault = nullptr;
};

class TFormPopupTexte {
public:
    TFormPopupTexte();
    void ReadTexts(TReader& reader, const TFormPopupStyles& styles);
    // The text numbered by the first number in a link or macro text.
    const TFormPopupText* FindText(const QString& command) const;
    // Finds the text and starts its popup; false when there is none, it has
    // no style or the popup cannot be started.
    bool ShowPopup(const TPopupTrigger& trigger, const QString& command) const;
    const TObjPool<TFormPopupText>& Items() const { return FItems; }

private:
    TObjPool<TFormPopupText> FItems;
};

// The popups of one help file, read from its storage when asked for.
class TFormPopups {
public:
    // A missing, short or damaged file gives what could be read (logged).
    void Load(const TChmStorage& storage);
    void Load(const QByteArray& scrambledFile);
    const TFormPopupStyles& Styles() const { return FStyles; }
    const TFormPopupTexte& Texts() const { return FTexts; }

private:
    TFormPopupStyles FStyles;
    TFormPopupTexte FTexts;
};

// The popup file's content (scrambled with Seed) of these styles and texts.
QByteArray WritePopupFile(const QList<TFormPopupStyle>& styles, const QList<TFormPopupText>& texts,
                          const QByteArray& seed);

// gPopupColor: the popup background set by the macro SetPopupColor.
extern QString gPopupColor;
// gPopupTimer: the one timer of showing and hiding.
QTimer& PopupTimer();
void StopPopupTimer();
// Starts the popup of Text in the trigger's page; true when it was shown or scheduled.
bool StartPopup(const TFormPopupText& text, const TPopupTrigger& trigger);
// Hides the popup of the page in which the last one was started.
void HidePopupNow();
// The page script that builds and hides popups (PagePopup.js).
QString PopupPageScript();
