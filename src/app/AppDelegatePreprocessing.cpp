// Preparing the selected tab's model before a pattern run: simplification, meshing a
// point cloud, segmentation along sharp edges, the model type, and the report of the
// pieces that share an edge.
//
// Simplification and segmentation work on the selected tab's own model and put their
// result into that tab. Simplification also makes its result the current model.
#include "app/AppDelegate.h"
#include "Decimater/OpenMeshDecimater.h"
#include "ModelFileIO/Delaunay2D.h"
#include "ModelFileIO/MeshModelData.h"
#include "ModelFileIO/SeparateModel.h"
#include "Projection/FoldingLineGenerator.h"
#include "Segmentation/SharpEdgeBasedSegmentation.h"
#include "app/CurrentTabViewContentView.h"
#include "app/DecimaterSettingViewController.h"
#include "app/OriginalModelController.h"
#include "app/PatchesConnectionsWindowController.h"
#include "app/VTKActorGenerator.h"
#include "platform/Alert.h"
#include "platform/Sheet.h"
#include "platform/SystemLog.h"
#include "platform/Window.h"

#include <QVBoxLayout>
#include <vtkCleanPolyData.h>
#include <vtkDataArray.h>
#include <vtkLookupTable.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkProperty.h>
#include <vtkSimpleElevationFilter.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <numeric>

namespace
{
// The selected tab and its model; false on the placeholder tab and for a tab without
// a model.
bool selectedTabAndModel(const AppDelegate &app, CurrentTabViewContentView *&tab, vtkSmartPointer<vtkPolyData> &model)
{
    tab = app.selectedContentView();
    model = tab ? tab->getCurrentPolyData() : nullptr;
    return model != nullptr;
}

// Whether the model has cells; logs its cell count when there is a model.
bool modelHasCells(const vtkSmartPointer<vtkPolyData> &model)
{
    if (!model)
        return false;
    const long long cells = model->GetNumberOfCells();
    SystemLog::log("%lld", cells);
    return cells != 0;
}

// points x (1 - reduction), truncated, as the int the simplification takes; a target
// that is no number or out of the int range is passed on as 0 or the nearest end,
// which the simplification refuses.
int targetPointsFor(long long points, double targetReduction)
{
    const double target = std::trunc((double)points * (1.0 - targetReduction));
    if (!std::isfinite(target))
        return 0;
    if (target <= (double)std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (target >= (double)std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return (int)(long long)target;
}

// Shows the controller's view as a sheet on the window: a new window of 369 x 240
// each time. When the sheet window is closed the view goes back to its controller.
void runAsSheet(DecimaterSettingViewController *controller, QWidget *mainWindow)
{
    QWidget *view = controller->view();
    // A sheet still showing the view ends before the view moves to the new one.
    controller->endSheet();

    auto *sheetWindow = new Window;
    sheetWindow->setAttribute(Qt::WA_DeleteOnClose);
    sheetWindow->setObjectName("DecimaterSettingSheet");
    sheetWindow->setWindowTitle(view->windowTitle());
    auto *layout = new QVBoxLayout(sheetWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    view->show();
    sheetWindow->resize(369, 240);
    QObject::connect(sheetWindow, &Window::willClose, controller, [controller] { controller->endSheet(); });

    Sheet::beginSheet(sheetWindow, mainWindow);
    sheetWindow->makeKeyAndOrderFront();
}
} // namespace

vtkSmartPointer<vtkPolyData> AppDelegate::cleanedModel(vtkPolyData *model)
{
    auto clean = vtkSmartPointer<vtkCleanPolyData>::New();
    clean->SetInputData(model);
    clean->Update();
    return clean->GetOutput();
}

// ---- Simplification ----

DecimaterSettingViewController *AppDelegate::decimaterSettingViewController()
{
    if (!decimaterSettingViewControllerObject)
        decimaterSettingViewControllerObject = std::make_shared<DecimaterSettingViewController>();
    return decimaterSettingViewControllerObject.get();
}

void AppDelegate::setDecimaterSettingViewController(std::shared_ptr<DecimaterSettingViewController> controller)
{
    decimaterSettingViewControllerObject = std::move(controller);
}

void AppDelegate::decimationButtonPressed(QObject *sender)
{
    CurrentTabViewContentView *tab;
    vtkSmartPointer<vtkPolyData> model;
    if (!selectedTabAndModel(*this, tab, model))
        return;
    DecimaterSettingViewController *controller = decimaterSettingViewController();
    controller->setOriginalModelCellNumber(model->GetNumberOfCells(), model->GetNumberOfPoints());
    runAsSheet(controller, window.get());
}

void AppDelegate::doDecimationUsingTargetReduction(double targetReduction, int featureAngle,
                                                   unsigned long long preserveToplogy,
                                                   unsigned long long boundaryVertexDeletion)
{
    // The feature angle and the two flags are collected by the sheet but steer nothing.
    CurrentTabViewContentView *tab;
    vtkSmartPointer<vtkPolyData> model;
    if (!selectedTabAndModel(*this, tab, model))
        return;

    const int target = targetPointsFor(model->GetNumberOfPoints(), targetReduction);
    OpenMeshDecimater decimater(model);
    decimater.setTargetPointsNumber(target);
    // A failed simplification (said on standard error) leaves the tab as it was.
    if (!decimater.doDecimation() || !decimater.getDecimaterResult()) {
        showConsoleMessage("The model could not be simplified; it is left as it was.");
        return;
    }

    initialPolyData = cleanedModel(decimater.getDecimaterResult());
    SystemLog::log("initialPolyData size changed %lld.", (long long)initialPolyData->GetNumberOfCells());

    std::vector<std::set<vtkIdType>> parts = SeparateModel(initialPolyData).doSeparate();
    SystemLog::log("There are %lu unconnected parts in this model.", (unsigned long)parts.size());

    auto lookupTable = vtkSmartPointer<vtkLookupTable>::New();
    lookupTable->SetTableRange(0, (double)parts.size());
    lookupTable->Build();

    tab->removeAllActorsFromLeftView();
    VTKActorGenerator generator;
    std::vector<vtkSmartPointer<vtkPolyData>> partModels;
    partModels.reserve(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        double color[3];
        lookupTable->GetColor((double)i, color);
        vtkSmartPointer<vtkActor> actor = generator.genereateActorFromPolydataAndSet(initialPolyData, parts[i], color);
        actor->GetProperty()->EdgeVisibilityOff();
        tab->addVTKActorToLeftView(actor);
    }
    // Each part's cells cut from the model as a poly data of its own, in ascending
    // cell-id order: local cell k is the model cell of the part's k-th region id.
    const std::vector<std::vector<long long>> regionIds = transferSeperatedRegionIDsFromSetToVector(parts);
    for (const std::vector<long long> &ids : regionIds)
        partModels.push_back(generateSubPolydata(initialPolyData, ids));
    tab->setSeperatedRegionIds(regionIds);
    tab->setWholePolyData(initialPolyData);
    tab->setWholePolyDataSet(partModels);
    modelReplacedIn(tab);
}

// ---- Point-cloud meshing ----

void AppDelegate::generateMeshButtonPressed(QObject *sender)
{
    CurrentTabViewContentView *tab = selectedContentView();
    if (!tab)
        return;
    // Only a tab holding a single point cloud is meshed; any other is left exactly as it
    // was, its 3D view included.
    const std::vector<vtkSmartPointer<vtkPolyData>> parts = tab->getWholePolyDataSet();
    if (parts.size() != 1 || !parts[0] || parts[0]->GetNumberOfCells() != 0 || parts[0]->GetNumberOfPoints() < 1)
        return;
    vtkSmartPointer<vtkPolyData> cloud = parts[0];
    vtkSmartPointer<vtkDataArray> cloudScalars = cloud->GetPointData()->GetScalars();

    auto points = vtkSmartPointer<vtkPoints>::New();
    points->DeepCopy(cloud->GetPoints());
    vtkSmartPointer<vtkPolyData> mesh = assignColorToMesh(Delaunay2D(points).getMeshResult());

    // The cloud's own scalars replace the elevation; a cloud without any leaves none.
    vtkPointData *pointData = mesh->GetPointData();
    if (vtkDataArray *elevation = pointData->GetScalars())
        for (int i = 0; i < pointData->GetNumberOfArrays(); ++i)
            if (pointData->GetAbstractArray(i) == elevation) {
                pointData->RemoveArray(i);
                break;
            }
    if (cloudScalars && cloudScalars->GetNumberOfTuples() == mesh->GetNumberOfPoints())
        pointData->SetScalars(cloudScalars);

    mesh = cleanedModel(mesh);
    SystemLog::log("There are %lld cells after delaunay2d.", (long long)mesh->GetNumberOfCells());
    SystemLog::log("There are %lld points after delaunay2d.", (long long)mesh->GetNumberOfPoints());

    // Points that give no triangle leave the tab as it was.
    if (mesh->GetNumberOfCells() == 0) {
        showConsoleMessage("The points could not be meshed; the point cloud is left as it was.");
        return;
    }

    FoldingLineGenerator foldingLineGenerator(mesh);
    foldingLineGenerator.generateFoldingLine();
    foldingLines = foldingLineGenerator.getFoldingLineResult();
    foldingLineVector.push_back(foldingLines);

    std::vector<long long> cellIds((size_t)mesh->GetNumberOfCells());
    std::iota(cellIds.begin(), cellIds.end(), 0LL);
    // The mesh is the tab's model from now on: saving, simplifying, segmenting and
    // the piece adjacency all work on it, not on the cloud.
    initialPolyData = mesh;
    tab->setWholePolyData(mesh);
    tab->setWholePolyDataSet({mesh});
    tab->setSeperatedRegionIds({cellIds});
    tab->removeAllActorsFromLeftView();
    tab->addVTKActorToLeftView(VTKActorGenerator().genereateActorFromPolydata(mesh));
    tab->setFoldingLineVector(foldingLineVector);
    foldingLineVector.clear();
    modelReplacedIn(tab);
}

vtkSmartPointer<vtkPolyData> AppDelegate::assignColorToMesh(vtkSmartPointer<vtkPolyData> mesh)
{
    auto elevation = vtkSmartPointer<vtkSimpleElevationFilter>::New();
    elevation->SetInputData(mesh ? mesh : vtkSmartPointer<vtkPolyData>::New());
    elevation->SetVector(0, 0, 1);
    elevation->Update();
    auto colored = vtkSmartPointer<vtkPolyData>::New();
    colored->ShallowCopy(elevation->GetOutput());
    return colored;
}

// ---- Segmentation ----

void AppDelegate::sharpEdgeButtonPressed(QObject *sender)
{
    CurrentTabViewContentView *tab = selectedContentView();
    if (!tab)
        return;
    vtkSmartPointer<vtkPolyData> model = tab->getCurrentPolyData();
    const bool available = modelHasCells(model);
    SystemLog::log("Sharp edge button pressed. %d", available ? 1 : 0);
    if (!available)
        return;

    auto meshModel = vtkSmartPointer<MeshModelData>::New();
    meshModel->setMeshModelWithPolyData(model);
    auto segmentation = std::make_unique<SharpEdgeBasedSegmentation>();
    segmentation->initialTheModelData(meshModel);
    // The threshold is fixed; the "SharpEdgeThreshold" setting does not steer it.
    segmentation->segment(20.0);
    const std::vector<std::set<vtkIdType>> regions = segmentation->getSegmentationResult();
    std::cout << "Size of the segmentation result : " << regions.size() << std::endl;

    tab->setSeperatedRegionIds(transferSeperatedRegionIDsFromSetToVector(regions));
    std::vector<vtkSmartPointer<vtkPolyData>> regionModels = seperateWholePolydata(model, regions);
    SystemLog::log("Size of the whole polydata vector : %lu", (unsigned long)regionModels.size());
    // Drawn on top of what the view shows.
    tab->addVTKActorToLeftView(VTKActorGenerator().genereateActorFromPolydataWithRegions(model, regions));
    tab->setWholePolyDataSet(regionModels);
}

void AppDelegate::modelReplacedIn(CurrentTabViewContentView *tab)
{
    tab->forgetPiecesOfFormerModel();
    // Its pieces are gone, and the connection mode with them.
    endConnectionModeIn(tab);
}

bool AppDelegate::checkModelAvailable()
{
    return modelHasCells(initialPolyData);
}

std::vector<vtkSmartPointer<vtkPolyData>>
AppDelegate::seperateWholePolydata(vtkSmartPointer<vtkPolyData> model, const std::vector<std::set<long long>> &regions)
{
    OriginalModelController controller(model);
    SystemLog::log("Size of the original polydata : %lld", model ? (long long)model->GetNumberOfCells() : 0LL);
    return controller.getSeperatedRegionPolysForSegmentationResult(model, regions);
}

// ---- Model type ----

void AppDelegate::setModeltype(QObject *sender)
{
    if (!selectedContentView())
        return;
    Alert alert;
    alert.setMessageText("Select Model Type");
    alert.setInformativeText("");
    const char *const titles[] = {"Free Design", "Industrial Design", "Not Decided"};
    for (const char *title : titles)
        alert.addButtonWithTitle(title);
    const int type = (int)alert.runModal(window.get()) - (int)Alert::FirstButton;
    if (type < 0 || type > 2)
        return;
    SystemLog::log("%@", titles[type]);
    setModelTypeID(type);
}

void AppDelegate::setModelTypeID(int type)
{
    if (CurrentTabViewContentView *tab = selectedContentView())
        tab->setCurrentModelType(type);
}

// ---- Patch connections and the actions that only log ----

void AppDelegate::showConnectionsBetweenPatches(QObject *sender)
{
    CurrentTabViewContentView *tab = selectedContentView();
    if (!tab)
        return;
    // A new window on every press; it goes away with its controller when closed.
    auto *controller = new PatchesConnectionsWindowController();
    controller->showWindow(window.get());
    controller->setConnectionInfo(tab->getNeighborRegionIndexesForAllRegions());
}

void AppDelegate::meanShiftButtonPressed(QObject *sender)
{
    SystemLog::log("Mean shift button pressed. %d", checkModelAvailable() ? 1 : 0);
}

void AppDelegate::clearSegmentationResult(QObject *sender)
{
    SystemLog::log("Clear segmentation result");
}
