/*
 * Asks how the program should start and turns the answer into a number. Execute builds the dialog
 * on the stack, writes the shortened name of the last layout into the first radio button,
 * preselects one of the three and runs the dialog modally. Only mrOk writes the answer back to the
 * caller. A double click on a radio button is caught by the event filter and passed on as a click
 * on BtnStarten, so both ways end the dialog alike.
 */
#include "shell/ProgStartDlg.h"

#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/MyButtonControls.h"
#include "shell/HelpContexts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>

namespace {

TMultilineRadioButton* NewMultiline(QWidget* parent, const QString& name, const QString& text, int top)
{
    auto* button = new TMultilineRadioButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(16, top, 330, 34);
    return button;
}

TImgButton* NewButton(QWidget* parent, const QString& name, const QString& text, int result, int left)
{
    auto* button = new TImgButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->SetModalResult(result);
    button->setGeometry(left, 158, 96, 25);
    return button;
}

}  // namespace

// A name that fits, or one without a slash, comes back unchanged, the latter even when it is too
// wide. Otherwise "/a/b/c.txt" is tried as "/.../b/c.txt", "/.../c.txt" and ".../c.txt", and the
// first that fits wins. The bare "c.txt" is the last resort and is not measured, so the result can
// still exceed the width.
QString MinimizeName(const QString& fileName, const QFontMetrics& metrics, int width)
{
    const bool fits = metrics.horizontalAdvance(fileName) <= width;
    const int cut = static_cast<int>(fileName.lastIndexOf(QLatin1Char('/')));
    if (fits || cut < 0) {
        return fileName;
    }
    const QString name = fileName.mid(cut + 1);
    QStringList folders = fileName.left(cut).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    while (!folders.isEmpty()) {
        folders.removeFirst();
        const QString candidate = QStringLiteral("/.../") + folders.join(QLatin1Char('/')) +
                                  (folders.isEmpty() ? QString() : QStringLiteral("/")) + name;
        if (metrics.horizontalAdvance(candidate) <= width) {
            return candidate;
        }
    }
    const QString dotsAndName = QStringLiteral(".../") + name;
    return metrics.horizontalAdvance(dotsAndName) <= width ? dotsAndName : name;
}

// GBStart has to be declared before the radio buttons, because the initializers pass it to them as
// parent. That shared parent also makes Qt treat the three as one exclusive group.
TDlgProgStart::TDlgProgStart(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      GBStart(new QGroupBox(QStringLiteral("Möchten Sie das Programm mit ..."), this)),
      RBLastLayout(NewMultiline(GBStart, QStringLiteral("RBLastLayout"), QString(), 22)),
      RBOldLayout(NewMultiline(GBStart, QStringLiteral("RBOldLayout"),
                               QStringLiteral("... eine andere, vorhandene Layout-Datei\n"
                                              "    auswählen und damit starten?"),
                               62)),
      RBNewLayout(new QRadioButton(QStringLiteral("... mit einem neuen (leeren) Layout starten?"), GBStart)),
      BtnStarten(NewButton(this, QStringLiteral("BtnStarten"), QStringLiteral("&Starten"), mrOk, 88)),
      BtnBeenden(NewButton(this, QStringLiteral("BtnBeenden"), QStringLiteral("&Beenden"), mrCancel, 192))
{
    setObjectName(QStringLiteral("DlgProgStart"));
    SetHelpContext(*this, HelpProgStart);
    GBStart->setObjectName(QStringLiteral("GBStart"));
    GBStart->setGeometry(8, 8, 360, 138);
    RBNewLayout->setObjectName(QStringLiteral("RBNewLayout"));
    RBNewLayout->setGeometry(16, 102, 330, 22);
    BtnStarten->setDefault(true);
    BtnBeenden->SetCancel(true);
    for (QRadioButton* button :
         {static_cast<QRadioButton*>(RBLastLayout), static_cast<QRadioButton*>(RBOldLayout), RBNewLayout}) {
        // Only the radio buttons are watched, so a double click elsewhere in the dialog starts
        // nothing.
        button->installEventFilter(this);
    }
    // The two buttons, 96 wide with 8 between them, are centred: 88 + 96 + 8 + 96 + 88 = 376.
    setFixedSize(376, 191);
}

bool TDlgProgStart::Execute(QWidget* owner, const QString& caption, const QString& lastFile, int& choice)
{
    TDlgProgStart form(owner);
    form.setWindowTitle(caption);
    // The name shares its line with the quotes and "starten?", so it gets 200 of the button's 330
    // pixels.
    form.RBLastLayout->setText(QStringLiteral("... mit der zuletzt gespeicherten Layout-Datei\n\"") +
                               MinimizeName(lastFile, form.fontMetrics(), 200) +
                               QStringLiteral("\" starten?"));
    // Any value other than 0 and 1 preselects the new layout.
    switch (choice) {
        case 0:
            form.RBLastLayout->setChecked(true);
            break;
        case 1:
            form.RBOldLayout->setChecked(true);
            break;
        default:
            form.RBNewLayout->setChecked(true);
            break;
    }
    if (RunModal(form) != mrOk) {
        return false;
    }
    // With one button of the group checked, neither of the first two means the new layout. After a
    // cancel this line is not reached and choice keeps its value.
    choice = form.RBLastLayout->isChecked() ? 0 : form.RBOldLayout->isChecked() ? 1 : 2;
    return true;
}

bool TDlgProgStart::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        RBLastLayoutDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDlgProgStart::RBLastLayoutDblClick()
{
    BtnStarten->click();
}
