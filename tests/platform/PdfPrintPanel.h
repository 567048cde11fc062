#pragma once
// Stands in for the print dialog while it lives: print operations write a PDF file
// at the given path (or are cancelled), with no printer and no dialog.
#include "platform/PrintPanel.h"

#include <string>

class PdfPrintPanel : public PrintPanel
{
public:
    // An empty path cancels every print.
    explicit PdfPrintPanel(std::string pdfPath);
    ~PdfPrintPanel() override;

    int timesShown() const { return shown; }

    bool runPrintPanel(QPrinter &printer, QWidget *window) override;

private:
    std::string pdfPath;
    int shown = 0;
};
