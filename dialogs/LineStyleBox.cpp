/*
 * Fills the combo box with one entry per dash style and paints each entry as a line sample.
 */
#include "dialogs/LineStyleBox.h"

#include "lib/gui/GdiPStuff.h"

TLineStyleBox::TLineStyleBox(QWidget* parent) : TOwnerDrawComboBox(parent)
{
    addItems({QStringLiteral("DashStyleSolid"), QStringLiteral("DashStyleDash"),
              QStringLiteral("DashStyleDot"), QStringLiteral("DashStyleDashDot"),
              QStringLiteral("DashStyleDashDotDot")});
}

void TLineStyleBox::DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState)
{
    // Works only while the items keep the order of the enum.
    DrawLineStyleSample(canvas, static_cast<DashStyle>(index), r, isEnabled());
}
