/*
 * Builds the window from the generated form and keeps its text field. setConnectionInfo turns an
 * adjacency list into a text report, logs it, and shows it in that field while the field exists.
 */
#include "app/PatchesConnectionsWindowController.h"
#include "platform/SystemLog.h"
#include "ui_PatchesConnectionsWindowController.h"

#include <string>

PatchesConnectionsWindowController::PatchesConnectionsWindowController() : WindowController(new Window)
{
    Ui::PatchesConnectionsWindowController ui;
    ui.setupUi(window());
    patchesConnectionInfo = ui.patchesConnectionInfo;
}

namespace
{
std::string connectionReport(const std::vector<std::set<int>> &adjacency)
{
    std::string report = "Check region connection result:\n";
    for (size_t i = 0; i < adjacency.size(); ++i) {
        report += SystemLog::format("i = %d : ", (int)i);
        for (int neighbor : adjacency[i])
            report += SystemLog::format("%d\t", neighbor);
        report += "\n";
    }
    return report;
}
} // namespace

void PatchesConnectionsWindowController::setConnectionInfo(const std::vector<std::set<int>> &adjacency)
{
    const std::string report = connectionReport(adjacency);
    SystemLog::log("%@", report);
    // A QPointer reads null once the widget is destroyed, and then the report goes only to the
    // log.
    if (patchesConnectionInfo)
        patchesConnectionInfo->setPlainText(QString::fromStdString(report));
}
