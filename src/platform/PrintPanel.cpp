/*
 * Supplies the print panel: the panel installed through the service slot, or else Qt's print
 * dialog on the window's top-level window.
 */
#include "platform/PrintPanel.h"
#include "platform/ServiceSlot.h"

#include <QPrintDialog>
#include <QPrinter>

namespace
{
class DialogPrintPanel : public PrintPanel
{
public:
    bool runPrintPanel(QPrinter &printer, QWidget *window) override
    {
        QPrintDialog dialog(&printer, window ? window->window() : nullptr);
        // Only an accepted dialog counts. Cancelling or closing it answers false.
        return dialog.exec() == QDialog::Accepted;
    }
};

DialogPrintPanel dialogPanel;
} // namespace

PrintPanel::~PrintPanel() = default;

PrintPanel &PrintPanel::current()
{
    return ServiceSlot<PrintPanel>::current(dialogPanel);
}

void PrintPanel::install(PrintPanel *panel)
{
    ServiceSlot<PrintPanel>::install(panel);
}
