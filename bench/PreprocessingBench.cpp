// The preprocessing actions of the application controller on a large model opened in a
// tab: simplifying a closed mesh of about 100,000 faces to 10% of its points, then
// segmenting the simplified model and the full one along their sharp edges. Run it
// under a display (xvfb-run): the controller shows its main window.
#include "BenchReport.h"
#include "BenchSilence.h"
#include "ScriptedAlerts.h"
#include "ScriptedFilePanel.h"
#include "app/AppDelegate.h"
#include "app/CurrentTabViewContentView.h"
#include "platform/Application.h"
#include "platform/SystemLog.h"
#include "support/PatternPipeline.h"
#include "support/TestMeshes.h"

#include <iostream>

namespace
{
// Opens the model from a legacy VTK file through the Open button's action, the panel
// stand-in choosing the file and the too-many-cells alert answered "Continue without
// decimation".
CurrentTabViewContentView *openModel(AppDelegate &app, vtkSmartPointer<vtkPolyData> model, const std::string &name)
{
    ScriptedFilePanel panel;
    ScriptedAlerts alerts;
    panel.choose(testpipeline::writeModelFile(model, name));
    alerts.answer(Alert::ThirdButton);
    BenchSilence quiet;
    app.openFileButtonPressed(nullptr);
    return app.selectedContentView();
}

void segment(AppDelegate &app, CurrentTabViewContentView *tab, const std::string &name)
{
    const long long cells = tab->getCurrentPolyData()->GetNumberOfCells();
    const double start = benchNow();
    {
        BenchSilence quiet;
        app.sharpEdgeButtonPressed(nullptr);
    }
    benchReport(name, cells, benchNow() - start);
    std::cerr << name << ": " << tab->getWholePolyDataSet().size() << " regions" << std::endl;
}
} // namespace

int main(int argc, char **argv)
{
    Application application(argc, argv);
    AppDelegate app;
    application.setDelegate(&app);
    app.applicationDidFinishLaunching();
    // The log lines of the actions are not part of the report.
    SystemLog::setSink({});

    vtkSmartPointer<vtkPolyData> full = testmesh::closedMeshOfAbout(100000);
    CurrentTabViewContentView *tab = openModel(app, full, "blob.vtk");
    const long long faces = full->GetNumberOfCells();
    double start = benchNow();
    {
        BenchSilence quiet;
        app.doDecimationUsingTargetReduction(0.9, 15, 0, 0);
    }
    benchReport("simplify_to_10_percent", faces, benchNow() - start);
    std::cerr << "simplify_to_10_percent: " << full->GetNumberOfPoints() << " -> "
              << tab->getCurrentPolyData()->GetNumberOfPoints() << " points, "
              << tab->getCurrentPolyData()->GetNumberOfCells() << " faces" << std::endl;
    segment(app, tab, "segment_simplified");

    segment(app, openModel(app, full, "blob.vtk"), "segment_100k");
    application.setDelegate(nullptr);
    return 0;
}
