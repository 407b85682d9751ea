#pragma once

// TFrmFeldInspektor: the field inspector, a tool window with the tree of all
// fields by kind (TVFelder, kept by the model through gInspectorTree). It is
// docked into the main window's panel PnFeldInspektor and can be dragged out
// to float and back; closing it while it floats docks it back, it never
// closes. A click on a field's node makes the field current (Shift adds it to
// the selection), a double click opens its property dialog.

#include <QDockWidget>

#include <functional>
#include <memory>

class QMainWindow;
class QMouseEvent;
class QTreeWidget;
class QTreeWidgetItem;
class TFeldBasis;
class TInspectorTree;

class TFrmFeldInspektor : public QDockWidget {
    Q_OBJECT
public:
    // Dock: the panel the inspector fills while it is docked.
    explicit TFrmFeldInspektor(QWidget& dock);
    ~TFrmFeldInspektor() override;

    // A click on Feld's node: the field becomes current; DeselectOthers
    // unless Shift was held.
    std::function<void(TFeldBasis* feld, bool deselectOthers)> OnFeldClick;
    // A double click: the field alone current, then its property dialog.
    std::function<void(TFeldBasis* feld)> OnFeldDblClick;

    QTreeWidget* Tree() const { return TVFelder; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormEndDock();
    void TVFelderMouseUp(const QMouseEvent& event);
    void TVFelderDblClick();
    // The field of a field's node; null for a category node or none.
    TFeldBasis* FeldOf(const QTreeWidgetItem* item) const;

    QMainWindow* FDockHost = nullptr;  // the dock area inside the panel
    QTreeWidget* TVFelder = nullptr;
    std::unique_ptr<TInspectorTree> FTree;
    bool FWasFloating = false;
    bool FDoublePress = false;  // the press of a double click; its release does nothing
    Qt::KeyboardModifiers FPressModifiers;
};
