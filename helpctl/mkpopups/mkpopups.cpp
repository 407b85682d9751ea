// mkpopups <source.json> <Popups.txt>: writes the scrambled popup file of a
// help file from a description of its styles and texts:
//   {"seed": "Zmk1",
//    "styles": [{"Number": 0, "HideDelay": 0, "TitleColor": "#RRGGBB", "Shadow": true, ...}],
//    "texts": [{"Number": 1, "Style": 0, "Title": "...", "Text": "<p>...</p>", "CloseOnLeave": false}]}
// Colours are written "#RRGGBB"; every value left out is 0, false or empty.

#include "helpctl/HtmlUtils.h"
#include "helpctl/Popups.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// A missing key, or a value that is not a string, is read as "#000000", so black is the default
// colour.
int colorOf(const QJsonObject& object, const char* key)
{
    return ParseColor(object.value(QLatin1String(key)).toString(QStringLiteral("#000000")));
}

// Qt's conversions do not fail: a missing key or a value of the wrong type gives 0, false or an
// empty string. A delay written as the string "200" therefore becomes 0, not 200.
TFormPopupStyle styleOf(const QJsonObject& o)
{
    TFormPopupStyle s;
    s.Number = o.value(QLatin1String("Number")).toInt();
    s.HideDelay = o.value(QLatin1String("HideDelay")).toInt();
    s.ShowDelay = o.value(QLatin1String("ShowDelay")).toInt();
    s.TitleColor = colorOf(o, "TitleColor");
    s.Shadow = o.value(QLatin1String("Shadow")).toBool();
    s.ShadowColor = colorOf(o, "ShadowColor");
    s.ShadowOpacity = o.value(QLatin1String("ShadowOpacity")).toInt();
    s.ShadowWidth = o.value(QLatin1String("ShadowWidth")).toInt();
    s.ShadowHeight = o.value(QLatin1String("ShadowHeight")).toInt();
    s.PopupCss = o.value(QLatin1String("PopupCss")).toString();
    s.TitleFontCss = o.value(QLatin1String("TitleFontCss")).toString();
    s.TitleWidthCut = o.value(QLatin1String("TitleWidthCut")).toInt();
    s.ExtraWidth = o.value(QLatin1String("ExtraWidth")).toInt();
    s.ExtraHeight = o.value(QLatin1String("ExtraHeight")).toInt();
    return s;
}

TFormPopupText textOf(const QJsonObject& o)
{
    TFormPopupText t;
    t.Number = o.value(QLatin1String("Number")).toInt();
    // The key in the source is "Style", not the field's name; it holds a style's Number, not its
    // position in the list.
    t.StyleNumber = o.value(QLatin1String("Style")).toInt();
    t.Title = o.value(QLatin1String("Title")).toString();
    t.Text = o.value(QLatin1String("Text")).toString();
    t.CloseOnLeave = o.value(QLatin1String("CloseOnLeave")).toBool();
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    // The program name counts as the first argument, so two file names make three. Wrong usage
    // ends with 2, a file or parse error with 1.
    if (args.size() != 3) {
        std::fputs("mkpopups <source.json> <Popups.txt>\n", stderr);
        return 2;
    }
    QFile source(args.at(1));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mkpopups: %s cannot be read\n", qPrintable(args.at(1)));
        return 1;
    }
    QJsonParseError error{};
    // A parse error yields an empty object, so the chain is harmless before the error is checked.
    // Valid JSON with an array at the top also gives an empty object, and then a file without
    // styles and texts is written.
    const QJsonObject root = QJsonDocument::fromJson(source.readAll(), &error).object();
    if (error.error != QJsonParseError::NoError) {
        std::fprintf(stderr, "mkpopups: %s: %s\n", qPrintable(args.at(1)), qPrintable(error.errorString()));
        return 1;
    }
    QList<TFormPopupStyle> styles;
    // Entries keep their order in the source, and equal numbers are passed on as they are. A
    // missing list is read as an empty one.
    for (const QJsonValue& value : root.value(QLatin1String("styles")).toArray()) {
        styles.append(styleOf(value.toObject()));
    }
    QList<TFormPopupText> texts;
    for (const QJsonValue& value : root.value(QLatin1String("texts")).toArray()) {
        texts.append(textOf(value.toObject()));
    }
    QFile target(args.at(2));
    // Opening for writing empties an existing target, so it happens only after the source has been
    // read and parsed; a faulty source leaves the old popup file untouched. The seed is converted
    // to Latin-1, which cannot hold characters beyond that set, so it should stay within it.
    if (!target.open(QIODevice::WriteOnly) ||
        target.write(WritePopupFile(styles, texts, root.value(QLatin1String("seed")).toString().toLatin1())) <
            0) {
        std::fprintf(stderr, "mkpopups: %s cannot be written\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
