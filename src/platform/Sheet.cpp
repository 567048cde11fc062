/*
 * Shows a widget as a sheet that blocks only its window and does not wait, placed at the top
 * middle of that window. It is later hidden and made non-modal again.
 */
#include "platform/Sheet.h"
#include "platform/Window.h"

void Sheet::beginSheet(QWidget *sheet, QWidget *window)
{
    if (!sheet)
        return;
    if (window) {
        sheet->setParent(window->window(), Qt::Sheet | Qt::Dialog);
        Window::placeOver(sheet, window, Window::Over::Top);
    }
    // With no window to be modal for, the sheet blocks the whole application.
    sheet->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    sheet->show();
    sheet->raise();
    sheet->activateWindow();
}

void Sheet::endSheet(QWidget *sheet)
{
    if (!sheet)
        return;
    sheet->hide();
    sheet->setWindowModality(Qt::NonModal);
}
