/*
 * Paints a prompt in place of an empty text. PromptShown works out the answer at each paint from
 * the document, the focus and PromptFocused, so the setters, the focus handlers and the text
 * signal only have to ask for a repaint.
 */
#include "lib/widgets/PromptEditing.h"

#include <QPainter>

TPromptMemo::TPromptMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    // The first typed or last deleted character switches the prompt, which can cover more of the
    // viewport than the changed line.
    connect(this, &QPlainTextEdit::textChanged, viewport(), qOverload<>(&QWidget::update));
}

void TPromptMemo::SetPrompt(const QString& prompt)
{
    if (prompt != FPrompt) {
        FPrompt = prompt;
        viewport()->update();
    }
}

void TPromptMemo::SetPromptFocused(bool value)
{
    if (value != FPromptFocused) {
        FPromptFocused = value;
        viewport()->update();
    }
}

void TPromptMemo::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    viewport()->update();
}

bool TPromptMemo::PromptShown() const
{
    return document()->isEmpty() && (!hasFocus() || FPromptFocused);
}

void TPromptMemo::paintEvent(QPaintEvent* event)
{
    if (!PromptShown()) {
        QPlainTextEdit::paintEvent(event);
        return;
    }
    if (FPrompt.isEmpty()) {
        return;
    }
    QPainter painter(viewport());
    // The prompt keeps the edit's font family and size but drops its bold, underline and
    // strikeout.
    QFont italic = font();
    italic.setItalic(true);
    italic.setBold(false);
    italic.setUnderline(false);
    italic.setStrikeOut(false);
    painter.setFont(italic);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    const int horizontal = FAlignment == taRightJustify ? Qt::AlignRight
                           : FAlignment == taCenter     ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    // The document's own margin insets the prompt, so it starts about where typed text would.
    const int margin = static_cast<int>(document()->documentMargin());
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     horizontal | Qt::AlignTop | Qt::TextWordWrap, FPrompt);
}

void TPromptMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    viewport()->update();
}

void TPromptMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    viewport()->update();
}
