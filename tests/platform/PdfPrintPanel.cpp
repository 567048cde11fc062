/*
 * Installs itself as the print panel for its lifetime. It answers each print by pointing the
 * printer at an A4 PDF file, or by cancelling when the path is empty.
 */
#include "PdfPrintPanel.h"

#include <QPrinter>

PdfPrintPanel::PdfPrintPanel(std::string pdfPath) : pdfPath(std::move(pdfPath))
{
    PrintPanel::install(this);
}

PdfPrintPanel::~PdfPrintPanel()
{
    PrintPanel::install(nullptr);
}

bool PdfPrintPanel::runPrintPanel(QPrinter &printer, QWidget *window)
{
    // Counted before the empty-path check, so cancelled prints count as shown too.
    ++shown;
    if (pdfPath.empty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(QString::fromStdString(pdfPath));
    return true;
}
