#pragma once

// TPrinterCanvas: the canvas of the printer object. Outside a job it stands
// on the information context (measuring in the printer's resolution); during
// a job it draws on the page being printed, and a pending page break happens
// at its next drawing operation.

#include "platform/vcl/Canvas.h"

class TPrinter;
class TPrinterContext;

class TPrinterCanvas : public TCanvas {
public:
    explicit TPrinterCanvas(TPrinter& printer);

    TPrinter& Printer() const { return FPrinter; }

    // Binds the canvas to the printer's information context.
    void CreateHandle();
    // The font takes the printer's resolution and keeps its point size.
    void UpdateFont();

protected:
    void Changing() override;

private:
    friend class TPrinter;

    // Binds the canvas to Context (its page's painter while a page is open).
    void Attach(TPrinterContext* context);

    TPrinter& FPrinter;
};
