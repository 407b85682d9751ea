#pragma once

// TTextPool: the longer hint texts of the program's forms. A hint that
// begins with "#" is a key of the pool and is shown as the pool's text; a
// "~" in a hint is a line break. Keys are found whatever their case, as in
// a sorted string list. The pool is filled once, on first use.

#include <QMap>
#include <QString>

class QApplication;

class TTextPool {
public:
    void AddText(const QString& key, const QString& text);
    // The text of Key, or "<???>" when the pool does not hold it.
    void GetText(const QString& key, QString& text) const;
    // Nothing for an empty S; a key becomes its text; then every "~" a
    // carriage return (character 13).
    void ExpandHint(QString& s) const;

private:
    QMap<QString, QString> FTexts;  // by the key in lower case
};

// The program's one pool, filled with the hint texts of its forms.
const TTextPool& TextPool();
void FillTextPool(TTextPool& pool);

// The hints of App as the program shows them: expanded by the pool, on pale
// yellow, five times as long as a plain hint.
void InstallAppShowHint(QApplication& app);
