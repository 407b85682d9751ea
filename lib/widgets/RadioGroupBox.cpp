/*
 * Looks up the child radio buttons at each call, so buttons can be added, removed or retagged
 * without telling the box.
 */
#include "lib/widgets/RadioGroupBox.h"

#include "lib/widgets/ControlTag.h"

#include <QRadioButton>

QList<QRadioButton*> TRadioGroupBox::Buttons() const
{
    // Buttons inside a nested container do not count.
    return findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

int TRadioGroupBox::ItemIndex() const
{
    const QRadioButton* checked = CheckedButton();
    return checked ? ControlTag(checked) : -1;
}

void TRadioGroupBox::SetItemIndex(int value)
{
    // A tag of 0 can be read through ItemIndex but not selected here, as 0 unchecks. A positive
    // value without a matching button leaves the checked one alone.
    if (value > 0) {
        if (QRadioButton* button = ButtonByTag(value))
            button->setChecked(true);
        return;
    }
    if (QRadioButton* checked = CheckedButton()) {
        // An exclusive button cannot be unchecked as it stands.
        const bool exclusive = checked->autoExclusive();
        checked->setAutoExclusive(false);
        checked->setChecked(false);
        checked->setAutoExclusive(exclusive);
    }
}

QRadioButton* TRadioGroupBox::CheckedButton() const
{
    for (QRadioButton* button : Buttons()) {
        if (button->isChecked())
            return button;
    }
    return nullptr;
}

QRadioButton* TRadioGroupBox::ButtonByTag(int tag) const
{
    for (QRadioButton* button : Buttons()) {
        if (ControlTag(button) == tag)
            return button;
    }
    return nullptr;
}
