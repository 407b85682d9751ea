#pragma once

// TLineStyleBox: the list of the five GDI+ dash styles (solid, dash, dot,
// dash-dot, dash-dot-dot) shown as line samples, grey when disabled. The
// item index is the dash style.

#include "lib/widgets/OwnerDrawComboBox.h"

class TLineStyleBox : public TOwnerDrawComboBox {
    Q_OBJECT
public:
    explicit TLineStyleBox(QWidget* parent);

protected:
    void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state) override;
};
