#pragma once

// TMyComboBox: a combo box (free text at creation) whose drop-down list can
// be wider than the control, with the text rules of the class library's
// combo boxes; TDataComboBox: a drop-down list whose items each carry an
// integer data value, selected and read by that value.

#include <QComboBox>
#include <QString>

class TMyComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TMyComboBox(QWidget* parent = nullptr);

    // 0 (or less): the list is as wide as the control.
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int width) { FDropDownWidth = width; }

    // The selected item's text; without a selection empty for a drop-down
    // list, else the edit text.
    QString GetText() const;
    // Selects the first item equal to Text. A drop-down list without such
    // an item selects none; a free-text box clears the selection and takes
    // Text into its edit.
    void SetText(const QString& text);

    // The data of item Index; EListError "Listenindex überschreitet das
    // Maximum (%d)" outside 0..Count-1.
    int ItemObject(int index) const;
    // Appends an item; the selection stays (none stays none).
    void AddItem(const QString& text, int data);

    void showPopup() override;

private:
    int FDropDownWidth = 0;
};

class TDataComboBox : public TMyComboBox {
    Q_OBJECT
public:
    explicit TDataComboBox(QWidget* parent = nullptr);

    // The selected item's data; 0 without a selection.
    int GetData() const;
    // Selects the first item carrying Value; none when no item does.
    void SetData(int value);
};
