// The preprocessing actions of the application controller on a large model in a tab:
// simplifying a closed mesh of about 100,000 faces to 10% of its points, then
// segmenting the simplified model and the full one along their sharp edges. Run it
// under a display (xvfb-run): the controller shows its main window.
#include "BenchReport.h"
#include "BenchSilence.h"
#include "app/AppDelegate.h"
#include "app/CurrentTabViewContentView.h"
#include "app/OriginalModelController.h"
#include "app/VTKActorGenerator.h"
#include "ModelFileIO/SeparateModel.h"
#include "platform/Application.h"
#include "platform/SystemLog.h"
#include "support/TestMeshes.h"

#include <QTabWidget>

#include <iostream>

namespace
{
// The model in a new selected tab, with its parts and their region ids, as an open
// leaves it.
CurrentTabViewContentView *modelTab(AppDelegate &app, vtkSmartPointer<vtkPolyData> model)
{
    auto *tab = new CurrentTabViewContentView(QRect(0, 0, 800, 600));
    app.getCurrentTabView()->addTab(tab, "model.vtk");
    app.getCurrentTabView()->setCurrentWidget(tab);
    OriginalModelController parts(model);
    tab->setWholePolyData(model);
    tab->setSeperatedRegionIds(parts.getSeperatedRegionIds());
    tab->setWholePolyDataSet(parts.getSeperatedRegionPolys());
    tab->addVTKActorToLeftView(
        VTKActorGenerator().genereateActorFromPolydataWithRegions(model, SeparateModel(model).doSeparate()));
    return tab;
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
    CurrentTabViewContentView *tab = modelTab(app, full);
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

    segment(app, modelTab(app, full), "segment_100k");
    application.setDelegate(nullptr);
    return 0;
}
