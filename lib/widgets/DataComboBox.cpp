/*
 * Combo boxes whose items carry an integer beside their text, kept as Qt item data. The base class
 * is editable and can hold text outside the list; the derived one is a fixed list read and set by
 * that integer.
 */
#include "lib/widgets/DataComboBox.h"

#include "lib/gui/SortList.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <QAbstractItemView>
#include <QLineEdit>

TMyComboBox::TMyComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
}

QString TMyComboBox::GetText() const
{
    if (currentIndex() >= 0) {
        return itemText(currentIndex());
    }
    return isEditable() ? lineEdit()->text() : QString();
}

void TMyComboBox::SetText(const QString& text)
{
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!isEditable() || index >= 0) {
        setCurrentIndex(index);
        return;
    }
    // Clearing the selection also empties the edit, so the text must be set afterwards.
    setCurrentIndex(-1);
    lineEdit()->setText(text);
}

int TMyComboBox::ItemObject(int index) const
{
    if (index < 0 || index >= count()) {
        throw EListError(Format(QString::fromUtf8(SortListMessages::ListIndexError), {index}));
    }
    return itemData(index).toInt();
}

void TMyComboBox::AddItem(const QString& text, int data)
{
    // Qt selects the first item added to an empty box; restoring the index prevents that.
    const int selected = currentIndex();
    addItem(text, data);
    setCurrentIndex(selected);
}

void TMyComboBox::showPopup()
{
    QComboBox::showPopup();
    QWidget* const popup = view()->window();
    if (FDropDownWidth > popup->width()) {
        popup->resize(FDropDownWidth, popup->height());
    }
}

TDataComboBox::TDataComboBox(QWidget* parent) : TMyComboBox(parent)
{
    setEditable(false);
}

int TDataComboBox::GetData() const
{
    // No selection gives 0, the same as an item holding 0.
    return currentIndex() >= 0 ? ItemObject(currentIndex()) : 0;
}

void TDataComboBox::SetData(int value)
{
    // An unknown value gives -1 and clears the selection.
    setCurrentIndex(findData(value));
}
