#pragma once
// Prints a view: the print panel picks the printer, then the view's whole frame is
// painted on one page (by the view itself when it is Printable), scaled to fit inside the margins and placed as the print info
// says (top left when not centred).
#include "platform/PrintInfo.h"

#include <QPointer>
#include <QWidget>

class PrintOperation
{
public:
    PrintOperation(QWidget *view, const PrintInfo &printInfo);

    // Answers whether a page was printed (false when cancelled or there is no view).
    bool runOperationModalForWindow(QWidget *window);

private:
    QPointer<QWidget> view;
    PrintInfo printInfo;
};
