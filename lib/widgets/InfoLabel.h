#pragma once

// TInfoLabel: a read-only text field drawn like an edit box: white background,
// a small indent, vertically centred text, and an ellipsis when the text does
// not fit (in the middle of a file or folder path, at the end of other texts).

#include "platform/vcl/Controls.h"

#include <QWidget>

class TInfoLabel : public QWidget {
    Q_OBJECT
    // The caption as the text property, as labels have it.
    Q_PROPERTY(QString text READ Caption WRITE SetCaption)
public:
    explicit TInfoLabel(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    int Indent() const { return FIndent; }
    void SetIndent(int indent);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout layout);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);

    // The text as it is drawn in the current width (with its ellipsis).
    QString DisplayText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsPath() const;

    QString FCaption;
    int FIndent = 2;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlCenter;
    bool FTransparent = false;
    bool FAutoSize = false;
};
