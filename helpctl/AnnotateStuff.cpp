/*
 * Shows one shared dialog for editing a help annotation and hands the outcome to a callback.
 * Execute loads the text, sets the buttons and stores the callback; the dialog then either runs at
 * once through RunModal or opens without blocking. Both ways end in Finished, which passes on the
 * result and the text.
 */
#include "helpctl/AnnotateStuff.h"

#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>

namespace {

TImgButton* button(QWidget& parent, const QString& name, const QString& caption, int picture, int top)
{
    auto* b = new TImgButton(&parent);
    b->setObjectName(name);
    b->setText(caption);
    b->SetDefaultImages(true);
    b->SetEnabledIndex(picture);
    b->setGeometry(272, top, 105, 25);
    return b;
}

bool clipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

}  // namespace

// The dialog becomes a child of its owner in Execute and is deleted with it. QPointer then turns
// null, and the next call makes a new one.
TDlgAnnotate& TDlgAnnotate::Instance()
{
    // Kept until the library goes; a help window it was shown over may go first.
    static QPointer<TDlgAnnotate> dialog;
    if (!dialog) {
        dialog = new TDlgAnnotate;
    }
    return *dialog;
}

TDlgAnnotate::TDlgAnnotate()
{
    setObjectName(QStringLiteral("DlgAnnotate"));
    setWindowTitle(QStringLiteral("Anmerken ..."));
    setFixedSize(384, 207);
    auto* label = new QLabel(QStringLiteral("Aktuelle Anmerkung:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->move(8, 8);
    FMmText = new QPlainTextEdit(this);
    FMmText->setObjectName(QStringLiteral("MmText"));
    FMmText->setGeometry(8, 32, 257, 169);
    FMmText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FBtnSave = button(*this, QStringLiteral("BtnSave"), QStringLiteral("&Speichern"), 3, 32);
    FBtnSave->SetModalResult(1);
    FBtnCancel = button(*this, QStringLiteral("BtnCancel"), QStringLiteral("&Abbrechen"), 1, 64);
    FBtnCancel->SetModalResult(2);
    FBtnDelete = button(*this, QStringLiteral("BtnDelete"), QStringLiteral("&Löschen"), 13, 96);
    FBtnDelete->SetModalResult(7);
    FBtnCopy = button(*this, QStringLiteral("BtnCopy"), QStringLiteral("&Kopieren"), 40, 144);
    FBtnPaste = button(*this, QStringLiteral("BtnPaste"), QStringLiteral("Einfügen"), 41, 176);
    connect(FMmText, &QPlainTextEdit::textChanged, this, &TDlgAnnotate::UpdateButtons);
    connect(FBtnCopy, &TImgButton::OnClick, this, [this] {
        // copy() takes only the selection, so the whole text is selected first and stays selected.
        FMmText->selectAll();
        FMmText->copy();
    });
    connect(FBtnPaste, &TImgButton::OnClick, FMmText, &QPlainTextEdit::paste);
    // While shown, the paste button follows what the clipboard offers.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (isVisible()) {
            FBtnPaste->setEnabled(clipboardHasText());
        }
    });
    connect(this, &QDialog::finished, this, &TDlgAnnotate::Finished);
}

// A call while the dialog is visible is dropped, and its callback is never called.
void TDlgAnnotate::Execute(QWidget* owner, const QString& text, TDone done)
{
    if (isVisible()) {
        return;  // one note at a time
    }
    if (owner != parentWidget()) {
        // Passing the flags keeps it a window of its own; setParent with the owner alone would
        // embed it.
        setParent(owner, windowFlags() | Qt::Dialog);
    }
    // Set before the text, because textChanged runs UpdateButtons, which reads it.
    FHadText = !text.isEmpty();
    FMmText->setPlainText(text);
    FBtnPaste->setEnabled(clipboardHasText());
    UpdateButtons();
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        // On a free area of 1920 x 1080 at 0,0 this gives 959 - 191 = 768 and 539 - 103 = 436.
        move(screen->availableGeometry().center() - rect().center());
    }
    FDone = std::move(done);
    if (HasModalAnswerer()) {
        Finished(RunModal(*this));
        return;
    }
    setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    open();
}

void TDlgAnnotate::UpdateButtons()
{
    const bool any = !FMmText->toPlainText().trimmed().isEmpty();
    FBtnSave->setEnabled(any);
    FBtnCopy->setEnabled(any);
    // Depends on the text passed in, not on the edit: emptying the field disables Save but leaves
    // Delete usable.
    FBtnDelete->setEnabled(FHadText);
}

void TDlgAnnotate::Finished(int result)
{
    // Emptied before the call, so a second finish does nothing and a callback may start Execute
    // again.
    TDone done = std::move(FDone);
    FDone = nullptr;
    if (done) {
        // Any result but 1 (save) or 7 (delete), such as 0 from Escape, counts as 2 (cancel).
        done(result == 1 || result == 7 ? result : 2, FMmText->toPlainText().trimmed());
    }
}
