#pragma once

// TZorPrinterSetup: the printer-setup dialog on the printer object. It opens
// on the current printer with its settings; what the user confirms becomes the
// printer object's printer and device mode.

class QWidget;

class TZorPrinterSetup {
public:
    explicit TZorPrinterSetup(QWidget* owner = nullptr) : FOwner(owner) {}

    // True when the user confirmed the dialog.
    bool Execute();

private:
    QWidget* FOwner;
};
