#pragma once

// TPromptMemo: a multi-line edit that shows a grey, italic prompt while it is
// empty (and, unless PromptFocused, while it does not have the focus).

#include "platform/vcl/Controls.h"

#include <QPlainTextEdit>

class TPromptMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TPromptMemo(QWidget* parent = nullptr);

    QString Prompt() const { return FPrompt; }
    void SetPrompt(const QString& prompt);
    bool PromptFocused() const { return FPromptFocused; }
    void SetPromptFocused(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);

    bool PromptShown() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString FPrompt;
    bool FPromptFocused = false;
    TAlignment FAlignment = taLeftJustify;
};
