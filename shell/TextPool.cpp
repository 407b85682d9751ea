#include "shell/TextPool.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

namespace {

// How long a hint stays: the class library's hide pause (2.5 s) times five.
constexpr int HintHidePause = 5 * 2500;

// Shows every widget's hint through the pool.
class TAppShowHint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        QString hint = widget->toolTip();
        if (hint.isEmpty()) {
            return false;
        }
        TextPool().ExpandHint(hint);
        hint.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hint, widget, {}, HintHidePause);
        return true;
    }
};

}  // namespace

void TTextPool::AddText(const QString& key, const QString& text)
{
    FTexts.insert(key.toLower(), text);
}

void TTextPool::GetText(const QString& key, QString& text) const
{
    text = FTexts.value(key.toLower(), QStringLiteral("<???>"));
}

void TTextPool::ExpandHint(QString& s) const
{
    if (s.isEmpty()) {
        return;
    }
    if (s.startsWith(QLatin1Char('#'))) {
        GetText(s, s);
    }
    s.replace(QLatin1Char('~'), QLatin1Char('\r'));
}

const TTextPool& TextPool()
{
    static const TTextPool pool = [] {
        TTextPool filled;
        FillTextPool(filled);
        return filled;
    }();
    return pool;
}

void FillTextPool(TTextPool& pool)
{
    const struct {
        const char* Key;
        const char* Text;
    } texte[] = {
        {"#Ende", "Programm beenden!"},
        {"#Zurück", "Aktuelles Fenster verlassen~Zurück zum vorherigen Fenster"},
        {"#Hilfe", "Zeigt Hilfe an"},
        {"#BtnOK", "Übernimmt die Änderungen/Eingaben"},
        {"#BtnNein", "Verwirft die Änderungen/Eingaben"},
        {"#KassNeu", "Es wird eine neue Datei mit Medium-Informationen angelegt"},
        {"#KassOeffnen", "Öffnen einer vorhandenen Datei mit Medium-Informationen"},
        {"#KassEdit", "Ändern der aktuellen Medium-Informationen"},
        {"#KassLoechen", "Löscht die Datei der aktuellen Medium-Informationen"},
        {"#NavKasNrFirst", "Zeigt das Medium mit der kleinsten Nummer an."},
        {"#NavKasNrPrior", "Zeigt das Medium mit der nächst niedrigen Nummer an."},
        {"#NavKasNrNext", "Zeigt das Medium mit der nächst höheren Nummer an."},
        {"#NavKasNrLast", "Zeigt das Medium mit der höchsten Nummer an."},
        {"#NavKasPraeFirst",
         "Zeigt das Medium mit der kleinsten Nummer~innerhalb des angezeigten Präfix an."},
        {"#NavKasPraeLast", "Zeigt das Medium mit der höchsten Nummer~innerhalb des angezeigten Präfix an."},
    };
    for (const auto& text : texte) {
        pool.AddText(QString::fromUtf8(text.Key), QString::fromUtf8(text.Text));
    }
}

void InstallAppShowHint(QApplication& app)
{
    const QString name = QStringLiteral("AppShowHint");
    if (app.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) {
        return;
    }
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE0));  // the hint colour $E0FFFF
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
    auto* hints = new TAppShowHint(&app);
    hints->setObjectName(name);
    app.installEventFilter(hints);
}
