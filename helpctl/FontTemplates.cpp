/*
 * Manages character templates and the two-way tie between them and a shared pool of shortcut keys.
 * Template and shortcut point at each other, and SetShortcut updates both sides together. A stream
 * holds only the key's number, which ReadFromStream looks up in the pool again. The registry sorts
 * by number and by display text, which includes the shortcut, so a template should be complete
 * before it is added.
 */
#include "helpctl/FontTemplates.h"

namespace HtmlEditor {

namespace {

constexpr quint16 scShift = 0x2000;
constexpr quint16 scCtrl = 0x4000;
constexpr quint16 scAlt = 0x8000;
constexpr quint16 KeyMask = 0x00FF;

int CompareKeys(const TFontTemplShortcut* a, const TFontTemplShortcut* b)
{
    return int(a->Key) - int(b->Key);
}

int CompareNumbers(const TFontTempl* a, const TFontTempl* b)
{
    // Compared instead of subtracted, because numbers may be negative and a difference of two far
    // apart would overflow.
    return a->Number < b->Number ? -1 : (a->Number > b->Number ? 1 : 0);
}

int CompareDisplayTexts(const TFontTempl* a, const TFontTempl* b)
{
    return FontTemplDisplayText(*a).compare(FontTemplDisplayText(*b), Qt::CaseInsensitive);
}

}  // namespace

// For 0x4031 the Ctrl bit gives "Strg+" and the low byte 0x31 is the character "1".
QString ShortcutKeyText(quint16 key)
{
    QString text;
    if (key & scShift) {
        text += QStringLiteral("Umsch+");
    }
    if (key & scCtrl) {
        text += QStringLiteral("Strg+");
    }
    if (key & scAlt) {
        text += QStringLiteral("Alt+");
    }
    return text + QChar(key & KeyMask);
}

TFontTemplShortcuts::TFontTemplShortcuts() : FItems(CompareKeys, true)
{
    for (quint16 digit = '0'; digit <= '9'; ++digit) {
        FItems.Add(std::make_unique<TFontTemplShortcut>(scCtrl | digit));
    }
}

TFontTemplShortcut* TFontTemplShortcuts::Find(quint16 key) const
{
    // 0 is what WriteToStream stores for a template without a shortcut, so reading it back gives
    // none.
    if (key == 0) {
        return nullptr;
    }
    const TFontTemplShortcut probe(key);
    int index = 0;
    return FItems.FindIndex(&probe, index) ? FItems.Items(index) : nullptr;
}

TFontTempl::TFontTempl(const TFontTemplShortcuts& shortcuts) : FShortcuts(shortcuts)
{
    Styles.FirstColor = QStringLiteral("*");
    Styles.SecondColor = QStringLiteral("*");
}

TFontTempl::~TFontTempl()
{
    // The shortcut lives on in the pool and would otherwise keep pointing at the destroyed
    // template.
    SetShortcut(nullptr);
}

void TFontTempl::SetShortcut(TFontTemplShortcut* shortcut)
{
    // The old key is released first, then the new key is taken from its present holder, and only
    // then are both sides tied. Passing the shortcut already held works too: it is released and
    // tied again.
    if (FShortcut) {
        FShortcut->Templ = nullptr;
    }
    if (shortcut && shortcut->Templ) {
        shortcut->Templ->FShortcut = nullptr;
    }
    FShortcut = shortcut;
    if (FShortcut) {
        FShortcut->Templ = this;
    }
}

void TFontTempl::ReadFromStream(TReader& reader)
{
    // Everything is read into locals before a member changes, so a read that throws leaves the
    // template as it was.
    const int number = reader.ReadInteger();
    const QString name = reader.ReadString();
    const qint32 key = reader.ReadInteger();
    const THtmlFontStyles styles = ReadHtmlFontStyles(reader);
    Number = number;
    Name = name;
    // The range is checked before the cast, which would cut 0x14031 down to 0x4031 and bind Ctrl+1
    // by mistake.
    SetShortcut(key >= 0 && key <= 0xFFFF ? FShortcuts.Find(static_cast<quint16>(key)) : nullptr);
    Styles = styles;
}

void TFontTempl::WriteToStream(TWriter& writer) const
{
    writer.WriteInteger(Number);
    writer.WriteString(Name);
    writer.WriteInteger(FShortcut ? FShortcut->Key : 0);
    WriteHtmlFontStyles(writer, Styles);
}

QString FontTemplDisplayText(const TFontTempl& templ)
{
    QString text = templ.Name;
    if (templ.Shortcut()) {
        text += QStringLiteral(" (") + ShortcutKeyText(templ.Shortcut()->Key) + QLatin1Char(')');
    }
    // A template numbered -1, named "Titel" and tied to Ctrl+1 shows as "@Titel (Strg+1)".
    if (templ.Number < 0) {
        text.prepend(QLatin1Char('@'));
    }
    return text;
}

TFontTemplates::TFontTemplates(const TFontTemplShortcuts& shortcuts)
    : FByNumber(CompareNumbers, true), FByDisplayText(CompareDisplayTexts, false), FDefaultTempl(shortcuts)
{
}

void TFontTemplates::Add(std::unique_ptr<TFontTempl> templ)
{
    // The plain pointer must be taken before the move empties templ. The pool that only points is
    // declared after the owning one and so is destroyed before it.
    FByDisplayText.Add(templ.get());
    FByNumber.Add(std::move(templ));
}

}  // namespace HtmlEditor
