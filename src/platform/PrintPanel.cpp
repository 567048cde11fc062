#include "platform/PrintPanel.h"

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
        return dialog.exec() == QDialog::Accepted;
    }
};

DialogPrintPanel dialogPanel;
PrintPanel *installedPanel = nullptr;
} // namespace

PrintPanel::~PrintPanel() = default;

PrintPanel &PrintPanel::current()
{
    return installedPanel ? *installedPanel : dialogPanel;
}

void PrintPanel::install(PrintPanel *panel)
{
    installedPanel = panel;
}
