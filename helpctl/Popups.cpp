/*
 * Loads the popup styles and texts of a help file and shows them in its web page. Load descrambles
 * the file and reads the styles first, because each text is then tied to its style by pointer. A
 * link or macro text leads through ShowPopup to StartPopup, which builds the popup at once or
 * after the style's delay; the page script does the drawing from a JSON object. One timer serves
 * both the waiting and the hiding, so a new popup cancels whatever the previous one still had
 * pending. All of this shares the timer and the page used last.
 */
#include "helpctl/Popups.h"

#include "helpctl/ChmStorage.h"
#include "helpctl/PopupScrambler.h"
#include "helpctl/TextHelpers.h"
#include "platform/rtl/Exceptions.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

Q_LOGGING_CATEGORY(lcPopups, "zkx.help.popups")

QString gPopupColor;

namespace {

const QString kPopupFile = QStringLiteral("html/Popups.txt");

// The QPointer turns null when the page is destroyed, so hiding a popup later finds no page
// instead of a dangling one.
QPointer<QWebEnginePage>& lastPage()
{
    static QPointer<QWebEnginePage> page;
    return page;
}

int compareStyles(const TFormPopupStyle* a, const TFormPopupStyle* b)
{
    return a->Number - b->Number;
}

int compareTexts(const TFormPopupText* a, const TFormPopupText* b)
{
    return a->Number - b->Number;
}

// The popup script goes in front of each call, since a newly loaded page does not have it yet. It
// runs in the main world and so shares the window object with the page's own scripts.
void runInPage(QWebEnginePage& page, const QString& script)
{
    page.runJavaScript(PopupPageScript() + script, QWebEngineScript::MainWorld);
}

void buildPopup(const TFormPopupText& text, const TFormPopupStyle& style, const TPopupTrigger& trigger)
{
    // After a show delay the page may already be gone.
    if (!trigger.Page) {
        return;
    }
    QJsonObject p;
    // Without an event the popup sits at 4, 4 and has no source element, which -1 tells the page.
    p.insert(QStringLiteral("x"), trigger.HasEvent ? trigger.X : 4);
    p.insert(QStringLiteral("y"), trigger.HasEvent ? trigger.Y : 4);
    p.insert(QStringLiteral("source"), trigger.HasEvent ? trigger.Source : -1);
    p.insert(QStringLiteral("title"), text.Title);
    p.insert(QStringLiteral("text"), text.Text);
    p.insert(QStringLiteral("closeOnLeave"), text.CloseOnLeave);
    p.insert(QStringLiteral("color"), gPopupColor);
    p.insert(QStringLiteral("popupCss"), style.PopupCss);
    p.insert(QStringLiteral("titleFontCss"), style.TitleFontCss);
    // Colours go to the page as RGB numbers.
    p.insert(QStringLiteral("titleColor"), ((style.TitleColor & 0xFF) << 16) | (style.TitleColor & 0xFF00) |
                                               ((style.TitleColor >> 16) & 0xFF));
    p.insert(QStringLiteral("shadow"), style.Shadow);
    p.insert(QStringLiteral("shadowColor"), ((style.ShadowColor & 0xFF) << 16) |
                                                (style.ShadowColor & 0xFF00) |
                                                ((style.ShadowColor >> 16) & 0xFF));
    p.insert(QStringLiteral("shadowOpacity"), style.ShadowOpacity);
    p.insert(QStringLiteral("shadowWidth"), style.ShadowWidth);
    p.insert(QStringLiteral("shadowHeight"), style.ShadowHeight);
    p.insert(QStringLiteral("titleWidthCut"), style.TitleWidthCut);
    p.insert(QStringLiteral("extraWidth"), style.ExtraWidth);
    p.insert(QStringLiteral("extraHeight"), style.ExtraHeight);
    runInPage(*trigger.Page, QStringLiteral("window.zkxPopup.build(%1);")
                                 .arg(QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact))));
    if (style.HideDelay > 0) {
        QTimer& timer = PopupTimer();
        // Removes the show handler, which would otherwise run again at the hide time and build the
        // popup a second time.
        timer.disconnect();
        QObject::connect(&timer, &QTimer::timeout, &HidePopupNow);
        timer.setInterval(style.HideDelay);
        timer.start();
    }
}

}  // namespace

// The stream holds values without names, so the order here is the file format and must match Write
// exactly.
void TFormPopupStyle::Read(TReader& reader)
{
    Number = reader.ReadInteger();
    Value2 = reader.ReadInteger();
    Value3 = reader.ReadInteger();
    HideDelay = reader.ReadInteger();
    ShowDelay = reader.ReadInteger();
    TitleColor = reader.ReadInteger();
    Shadow = reader.ReadBoolean();
    ShadowColor = reader.ReadInteger();
    ShadowOpacity = reader.ReadInteger();
    ShadowWidth = reader.ReadInteger();
    ShadowHeight = reader.ReadInteger();
    Value12 = reader.ReadBoolean();
    Value13 = reader.ReadString();
    PopupCss = reader.ReadString();
    TitleFontCss = reader.ReadString();
    Value16 = reader.ReadString();
    TitleWidthCut = reader.ReadInteger();
    ExtraWidth = reader.ReadInteger();
    ExtraHeight = reader.ReadInteger();
}

void TFormPopupStyle::Write(TWriter& writer) const
{
    for (const int value : {Number, Value2, Value3, HideDelay, ShowDelay, TitleColor}) {
        writer.WriteInteger(value);
    }
    writer.WriteBoolean(Shadow);
    for (const int value : {ShadowColor, ShadowOpacity, ShadowWidth, ShadowHeight}) {
        writer.WriteInteger(value);
    }
    writer.WriteBoolean(Value12);
    for (const QString& value : {Value13, PopupCss, TitleFontCss, Value16}) {
        writer.WriteString(value);
    }
    for (const int value : {TitleWidthCut, ExtraWidth, ExtraHeight}) {
        writer.WriteInteger(value);
    }
}

// Style is not in the stream; ReadTexts fills it in from StyleNumber.
void TFormPopupText::Read(TReader& reader)
{
    Number = reader.ReadInteger();
    CloseOnLeave = reader.ReadBoolean();
    Text = reader.ReadString();
    StyleNumber = reader.ReadInteger();
    Title = reader.ReadString();
}

void TFormPopupText::Write(TWriter& writer) const
{
    writer.WriteInteger(Number);
    writer.WriteBoolean(CloseOnLeave);
    writer.WriteString(Text);
    writer.WriteInteger(StyleNumber);
    writer.WriteString(Title);
}

TFormPopupStyles::TFormPopupStyles() : FItems(&compareStyles, true) {}

void TFormPopupStyles::ReadStyles(TReader& reader)
{
    // Sorting is off while entries are added and on again before the first search.
    FItems.SetSorted(false);
    while (reader.ReadBoolean()) {
        // The unique_ptr frees a record whose reading throws; after release the list owns it.
        auto style = std::make_unique<TFormPopupStyle>();
        style->Read(reader);
        FItems.Add(style.release());
    }
    FItems.SetSorted(true);
    // Cleared first because FindStyle falls back to FDefault: if the file has no style 0, the
    // search would otherwise return the old default.
    FDefault = nullptr;
    FDefault = FindStyle(0);
}

const TFormPopupStyle* TFormPopupStyles::FindStyle(int number) const
{
    // The compare function looks at nothing but Number, so a probe with just that field set is
    // enough for the search.
    TFormPopupStyle probe;
    probe.Number = number;
    const TFormPopupStyle* style = FItems.Find(&probe);
    return style ? style : FDefault;
}

TFormPopupTexte::TFormPopupTexte() : FItems(&compareTexts, true) {}

// The texts keep pointers to objects owned by the styles, so the styles must be read before them
// and must live as long as they are used. A text asking for a missing style 7 gets style 0, or
// null if that is missing too.
void TFormPopupTexte::ReadTexts(TReader& reader, const TFormPopupStyles& styles)
{
    FItems.SetSorted(false);
    while (reader.ReadBoolean()) {
        auto text = std::make_unique<TFormPopupText>();
        text->Read(reader);
        text->Style = styles.FindStyle(text->StyleNumber);
        FItems.Add(text.release());
    }
    FItems.SetSorted(true);
}

const TFormPopupText* TFormPopupTexte::FindText(const QString& command) const
{
    TFormPopupText probe;
    probe.Number = FirstNumber(command, 0);
    return FItems.Find(&probe);
}

bool TFormPopupTexte::ShowPopup(const TPopupTrigger& trigger, const QString& command) const
{
    const TFormPopupText* text = FindText(command);
    // Style is null when neither the wanted nor the default style exists; nothing is shown then.
    return text && text->Style && StartPopup(*text, trigger);
}

// A file that cannot be read is passed on as empty bytes, which the other Load ignores, leaving
// the lists as they are.
void TFormPopups::Load(const TChmStorage& storage)
{
    std::unique_ptr<TMemoryStream> stream;
    // The file is read as it stands: its characters are the scrambled bytes.
    Load(storage.ReadStream(kPopupFile, stream) ? stream->Bytes() : QByteArray());
}

void TFormPopups::Load(const QByteArray& scrambledFile)
{
    const std::unique_ptr<TMemoryStream> stream = DescrambleToStream(scrambledFile);
    if (!stream) {
        return;
    }
    TReader reader(*stream);
    try {
        // The two lists follow each other in one stream: reading the styles up to their closing
        // false puts the reader at the first text.
        FStyles.ReadStyles(reader);
        FTexts.ReadTexts(reader, FStyles);
    } catch (const Exception& error) {
        qCWarning(lcPopups) << "Die Popup-Datei ist beschädigt:" << error.Message();
    }
}

// Mirrors the reading side. One style and no texts give true, the style's values, false for the
// end of the styles and false for the end of the texts, all of it then scrambled.
QByteArray WritePopupFile(const QList<TFormPopupStyle>& styles, const QList<TFormPopupText>& texts,
                          const QByteArray& seed)
{
    TMemoryStream stream;
    TWriter writer(stream);
    for (const TFormPopupStyle& style : styles) {
        writer.WriteBoolean(true);
        style.Write(writer);
    }
    writer.WriteBoolean(false);
    for (const TFormPopupText& text : texts) {
        writer.WriteBoolean(true);
        text.Write(writer);
    }
    writer.WriteBoolean(false);
    return ScrambleData(stream.Bytes(), seed);
}

QTimer& PopupTimer()
{
    static QTimer* timer = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        // The timer repeats until stopped, so each handler has to stop it itself.
        t->setSingleShot(false);
        return t;
    }();
    return *timer;
}

void StopPopupTimer()
{
    PopupTimer().stop();
}

// With a show delay of 300 and a hide delay of 5000, the timer first runs 300 ms, builds the
// popup, is set to 5000 ms and then hides it.
bool StartPopup(const TFormPopupText& text, const TPopupTrigger& trigger)
{
    if (!trigger.Page || !text.Style) {
        return false;
    }
    QTimer& timer = PopupTimer();
    // Ends a wait or a pending hide of the previous popup, even if the new one is built at once
    // and has no hide delay.
    timer.stop();
    lastPage() = trigger.Page;
    if (text.Style->ShowDelay < 1) {
        buildPopup(text, *text.Style, trigger);
        return true;
    }
    // The wait keeps its own copies: the help file's popups may go meanwhile.
    timer.disconnect();
    // The copied text still points to the style in the help file's list, so the style is copied as
    // well and that copy is used.
    QObject::connect(&timer, &QTimer::timeout, [text, style = *text.Style, trigger] {
        // Must come before buildPopup, which may start the same timer for hiding; stopping
        // afterwards would cancel the hide.
        StopPopupTimer();
        buildPopup(text, style, trigger);
    });
    timer.setInterval(text.Style->ShowDelay);
    timer.start();
    return true;
}

void HidePopupNow()
{
    // This also cancels a popup that is still waiting to be shown.
    StopPopupTimer();
    if (QWebEnginePage* page = lastPage()) {
        runInPage(*page, QStringLiteral("window.zkxPopup.hide();"));
    }
}

QString PopupPageScript()
{
    static const QString script = [] {
        QFile file(QStringLiteral(":/helpctl/page/PagePopup.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return script;
}
