/*
 * Prints a view on one page. The print panel first sets up a full-page printer. The print info's
 * margins are then cut from the paper in device pixels, and the view is scaled evenly to fit what
 * is left, then placed at its top left or centred. Finally the view paints itself if it is
 * Printable, and otherwise it is rendered as a widget.
 */
#include "platform/PrintOperation.h"
#include "platform/PrintPanel.h"
#include "platform/Printable.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

PrintOperation::PrintOperation(QWidget *view, const PrintInfo &printInfo) : view(view), printInfo(printInfo) {}

bool PrintOperation::runOperationModalForWindow(QWidget *window)
{
    // A view with no width or height would divide by zero in the scale below.
    if (!view || view->width() <= 0 || view->height() <= 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // The margins are ours: the printer's page is the whole sheet.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    if (!PrintPanel::current().runPrintPanel(printer, window))
        return false;

    QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    // Margins are in points, 72 to the inch. At 1200 dpi one point is about 16.7 pixels, so a
    // 72-point margin is 1200 pixels.
    double pixelsPerPoint = printer.resolution() / 72.0;
    QRectF area(paper.left() + printInfo.leftMargin * pixelsPerPoint, paper.top() + printInfo.topMargin * pixelsPerPoint,
                paper.width() - (printInfo.leftMargin + printInfo.rightMargin) * pixelsPerPoint,
                paper.height() - (printInfo.topMargin + printInfo.bottomMargin) * pixelsPerPoint);
    if (area.width() <= 0 || area.height() <= 0)
        return false;
    // The smaller ratio keeps the view's shape. For a 9000 x 12000 pixel area and an 800 x 600
    // view it is min(11.25, 20) = 11.25. The width fills, and the view is 6750 high, so centring
    // it vertically adds (12000 - 6750) / 2 = 2625.
    double scale = std::min(area.width() / view->width(), area.height() / view->height());
    double x = area.left();
    double y = area.top();
    if (printInfo.horizontallyCentered)
        x += (area.width() - view->width() * scale) / 2;
    if (printInfo.verticallyCentered)
        y += (area.height() - view->height() * scale) / 2;

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The translation comes before the scale, so the offset stays in device pixels while the view
    // draws in its own units.
    painter.translate(x, y);
    painter.scale(scale, scale);
    // A view that paints itself gives vector shapes and text; any other view is printed
    // as a picture of the widget.
    if (auto *printable = dynamic_cast<Printable *>(view.data()))
        printable->drawPage(painter);
    else
        view->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return painter.end();
}
