#pragma once

// Character templates of the HTML editor units: the templates with their
// optional shortcut keys, the pool of the ten shortcut keys Ctrl+0 to Ctrl+9
// and the registry of templates.

#include "helpctl/HtmlFontStyles.h"
#include "helpctl/ObjPool.h"

#include <QString>
#include <QtGlobal>

#include <memory>

namespace HtmlEditor {

class TFontTempl;

// A key and modifier value (Shift 0x2000, Ctrl 0x4000, Alt 0x8000 on the key
// code) and the template that uses it, if any.
class TFontTemplShortcut {
public:
    explicit TFontTemplShortcut(quint16 key) : Key(key) {}

    const quint16 Key;
    TFontTempl* Templ = nullptr;
};

// The key text of a shortcut value, as in "Strg+1".
QString ShortcutKeyText(quint16 key);

class TFontTemplShortcuts {
public:
    // The keys Ctrl+0 to Ctrl+9 (16432 to 16441).
    TFontTemplShortcuts();

    // The shortcut of Key; none for 0 and for keys not in the pool.
    TFontTemplShortcut* Find(quint16 key) const;
    const TObjPool<TFontTemplShortcut>& Items() const { return FItems; }

private:
    TObjPool<TFontTemplShortcut> FItems;
};

class TFontTempl : public TFontInfo {
public:
    // The colour texts start at "*" (no colour). Shortcuts read from a stream
    // are looked up in Shortcuts, which must outlive the template.
    explicit TFontTempl(const TFontTemplShortcuts& shortcuts);
    // Gives its shortcut free.
    ~TFontTempl() override;

    // Number, name and shortcut key (0 for none) in front of the record.
    // Reading binds the shortcut read to this template.
    void ReadFromStream(TReader& reader) override;
    void WriteToStream(TWriter& writer) const override;

    TFontTemplShortcut* Shortcut() const { return FShortcut; }
    // Frees the previous shortcut; a shortcut that another template used
    // leaves that template.
    void SetShortcut(TFontTemplShortcut* shortcut);

    // Negative numbers mark built-in templates.
    int Number = 0;
    QString Name;

private:
    const TFontTemplShortcuts& FShortcuts;
    TFontTemplShortcut* FShortcut = nullptr;
};

// The name, " (" key text ")" with a shortcut, "@" in front of a built-in one.
QString FontTemplDisplayText(const TFontTempl& templ);

class TFontTemplates {
public:
    explicit TFontTemplates(const TFontTemplShortcuts& shortcuts);

    // Takes Templ into both pools.
    void Add(std::unique_ptr<TFontTempl> templ);

    // Owning, sorted by number.
    const TObjPool<TFontTempl>& ByNumber() const { return FByNumber; }
    // Not owning, sorted by display text without regard to case.
    const TObjPool<TFontTempl>& ByDisplayText() const { return FByDisplayText; }
    const TFontTempl& DefaultTempl() const { return FDefaultTempl; }

    const QString FileName = QStringLiteral("FontTempls.zmkg");

private:
    TObjPool<TFontTempl> FByNumber;
    TObjPool<TFontTempl> FByDisplayText;
    TFontTempl FDefaultTempl;
};

}  // namespace HtmlEditor
