#pragma once
// The print panel, where the user picks the printer (or a PDF file) before a print
// operation paints. The program shows Qt's print dialog; a test installs a stand-in
// that prints to a PDF file of its own.
#include <QWidget>

class QPrinter;

class PrintPanel
{
public:
    virtual ~PrintPanel();

    // Sets up the printer; answers false when the user cancels.
    virtual bool runPrintPanel(QPrinter &printer, QWidget *window) = 0;

    static PrintPanel &current();
    // Installs a panel (not owned); null puts Qt's print dialog back.
    static void install(PrintPanel *panel);
};
