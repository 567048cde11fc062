// Opening a model: the open panel, a tab for the model, reading, cleaning and
// splitting it into its parts, and the offer to simplify a large model.
#include "ModelFileIO/FaceTriangulation.h"
#include "ModelFileIO/MeshModelData.h"
#include "ModelFileIO/ModelFileReader.h"
#include "ModelFileIO/SeparateModel.h"
#include "app/AppDelegate.h"
#include "app/BasicVTKView.h"
#include "app/CurrentTabViewContentView.h"
#include "app/ModelEdgeNeighbors.h"
#include "app/OriginalModelController.h"
#include "app/VTKActorGenerator.h"
#include "platform/Alert.h"
#include "platform/FilePanel.h"
#include "platform/SystemLog.h"
#include "platform/Window.h"
#include "ui_MainWindow.h"

#include <QFileInfo>
#include <QStackedWidget>
#include <vtkCellArray.h>

#include <future>
#include <iostream>

namespace
{
// Models of more cells than this are offered simplification before a pattern run.
const vtkIdType recommendedCellCount = 1000;

// Whether every face of the model is a triangle (no polygon of more points, no strip).
bool facesAreTriangles(vtkPolyData *model)
{
    if (model->GetNumberOfStrips() > 0)
        return false;
    vtkCellArray *polys = model->GetPolys();
    for (vtkIdType c = 0; polys && c < polys->GetNumberOfCells(); ++c)
        if (polys->GetCellSize(c) != 3)
            return false;
    return true;
}

// Whether cleaning leaves something of a model with cells: every cell that names a
// point keeps at least a vertex.
bool cleaningKeepsCells(vtkPolyData *model)
{
    for (vtkCellArray *cells : {model->GetVerts(), model->GetLines(), model->GetPolys(), model->GetStrips()})
        for (vtkIdType c = 0; cells && c < cells->GetNumberOfCells(); ++c)
            if (cells->GetCellSize(c) > 0)
                return true;
    return false;
}

// The model of a read file with cells: cleaned (duplicate points merged). Faces are
// unfolded as triangles: a mesh of quads, larger polygons or strips (the usual form of
// many exported models) is split into triangles here, so that the tab's model, its
// parts, the pattern and a saved file all speak of the same cells. Faces that cannot be
// split without gaps or overlaps (their outlines cross themselves, or their corners lie
// too close together to cut off) are counted in uncovered and said on standard error.
vtkSmartPointer<vtkPolyData> cleanedFaces(vtkPolyData *read, const std::string &path, size_t &uncovered)
{
    vtkSmartPointer<vtkPolyData> cleaned = AppDelegate::cleanedModel(read);
    if (facesAreTriangles(cleaned))
        return cleaned;
    const FaceTriangulation split(cleaned);
    vtkSmartPointer<vtkPolyData> triangulated = split.getTriangulatedModel();
    std::cerr << "The faces of " << path << " were split into triangles: " << cleaned->GetNumberOfCells()
              << " cells became " << triangulated->GetNumberOfCells() << "." << std::endl;
    uncovered = split.getUncoveredFaces().size();
    if (uncovered > 0)
        SystemLog::log("%llu of the faces of %@ could not be split into triangles without gaps or overlaps: an "
                       "outline that crosses itself has no such split, nor one whose corners lie too close "
                       "together to cut off.",
                       (unsigned long long)uncovered, path);
    return triangulated;
}

// A mesh cleaned and split into its edge-connected parts, from one analysis of it: the
// parts as sets and as ascending id lists, their sub-models, and the analysis'
// edge-neighbour table.
struct SplitMesh
{
    vtkSmartPointer<vtkPolyData> model;
    std::vector<std::set<long long>> parts;
    std::vector<std::vector<long long>> regionIds;
    std::vector<vtkSmartPointer<vtkPolyData>> partModels;
    std::shared_ptr<ModelEdgeNeighbors> edgeNeighbors;
    // Faces that could not be split into triangles without gaps or overlaps.
    size_t uncovered = 0;
};
} // namespace

void AppDelegate::openFileButtonPressed(QObject *sender)
{
    FilePanel::OpenOptions options;
    options.allowedFileTypes = {"vtk", "stl", "ply", "xyz", "txt", "obj"};
    options.canChooseFiles = true;
    options.canChooseDirectories = false;
    options.allowsMultipleSelection = false;
    const std::vector<std::string> chosen = FilePanel::current().runOpenPanel(options, window.get());
    if (chosen.empty())
        return;
    const std::string path = chosen.front();
    const std::string fileName = QFileInfo(QString::fromStdString(path)).fileName().toStdString();

    // A file that gave no model (not a model, unreadable, empty) gets no tab; the
    // reader has said why on standard error. A model without cells is a point cloud and
    // keeps its points as read: cleaning keeps only the points that cells use.
    vtkSmartPointer<vtkPolyData> model = ModelFileReader().getPolyDataFromFile(path);
    // A mesh is cleaned and split into its parts while its tab and 3D view are made:
    // that work only reads the model, which nothing else holds yet. Only a mesh that
    // cleaning could leave empty (no cell names a point) is cleaned first, as it then
    // gets no tab.
    std::future<SplitMesh> split;
    size_t uncovered = 0;
    if (model->GetNumberOfCells() > 0 && !cleaningKeepsCells(model))
        model = cleanedFaces(model, path, uncovered);
    if (model->GetNumberOfPoints() == 0 && model->GetNumberOfCells() == 0) {
        showConsoleMessage(SystemLog::format("File \"%@\" could not be read.", fileName));
        return;
    }
    if (model->GetNumberOfCells() > 0)
        split = std::async(std::launch::async, [read = model, path] {
            SplitMesh mesh;
            mesh.model = cleanedFaces(read, path, mesh.uncovered);
            // One analysis serves both the split into parts and, later, the piece
            // adjacency of a pattern run.
            auto analysed = vtkSmartPointer<MeshModelData>::New();
            analysed->setMeshModelWithPolyData(mesh.model);
            for (std::set<vtkIdType> &part : SeparateModel::edgeConnectedParts(analysed->edgeNeighborsRef()))
                mesh.parts.push_back(std::move(part));
            mesh.edgeNeighbors = std::make_shared<ModelEdgeNeighbors>(*analysed);
            analysed = nullptr;
            mesh.regionIds = ::transferSeperatedRegionIDsFromSetToVector(mesh.parts);
            mesh.partModels = seperateTheWholeModel(mesh.model, mesh.regionIds, *mesh.edgeNeighbors);
            return mesh;
        });
    CurrentTabViewContentView *tab = addTabForModel(fileName);
    VTKActorGenerator actors;
    if (!split.valid()) {
        // A point cloud stays whole, shown as points, and has no region ids.
        initialPolyData = model;
        tab->setWholePolyData(model);
        tab->setWholePolyDataSet({model});
        tab->addVTKActorToLeftView(actors.genereateActorFromPolydata(model));
    } else {
        SplitMesh mesh = split.get();
        model = mesh.model;
        uncovered = mesh.uncovered;
        initialPolyData = model;
        tab->setWholePolyData(model);
        tab->setSeperatedRegionIds(mesh.regionIds);
        tab->addVTKActorToLeftView(actors.genereateActorFromPolydataWithRegions(model, mesh.parts));
        tab->setWholePolyDataSet(mesh.partModels);
        // The region colours are the model's last change.
        mesh.edgeNeighbors->bindTo(model);
        tab->setModelEdgeNeighbors(mesh.edgeNeighbors);
    }
    // The view was set up (and drew once) before the model was in it: bring the model
    // into sight.
    resetCameraView(tab->getLeftView());

    ++currentTabIndex;
    if (uncovered == 0)
        showConsoleMessage(SystemLog::format("File \"%@\" is loaded.", fileName));
    else
        showConsoleMessage(SystemLog::format("File \"%@\" is loaded, but %llu of its faces could not be split into "
                                             "triangles without gaps or overlaps.",
                                             fileName, (unsigned long long)uncovered));

    const vtkIdType cells = model->GetNumberOfCells();
    if (cells <= recommendedCellCount)
        return;
    Alert alert;
    alert.setMessageText(SystemLog::format("There are too many cells in this model : %lld. Try to decimate it before "
                                           "generate the pattern. (Recomment size is below 1000)",
                                           (long long)cells));
    alert.setInformativeText("");
    alert.addButtonWithTitle("Decimate");
    alert.addButtonWithTitle("Choose another model");
    alert.addButtonWithTitle("Continue without decimation");
    const Alert::Response answer = alert.runModal(window.get());
    const size_t button = (size_t)(answer - Alert::FirstButton);
    if (button < alert.buttonTitles().size())
        SystemLog::log("%@", alert.buttonTitles()[button]);
    if (answer == Alert::FirstButton)
        decimationButtonPressed(sender);
    else if (answer == Alert::SecondButton)
        openFileButtonPressed(sender);
}

CurrentTabViewContentView *AppDelegate::addTabForModel(const std::string &label)
{
    QTabWidget *tabView = ui->currentTabView;
    // The area every page of the tab view is given, also when it holds no page.
    auto *pages = tabView->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    auto *tab = new CurrentTabViewContentView(QRect(0, 0, 300, 300));

    // The first model takes the placeholder tab's place; the start-up 3D view goes
    // with it.
    int placeholder = -1;
    for (int i = 0; currentTabIndex == 0 && i < tabView->count() && placeholder < 0; ++i)
        if (!contentViewOf(tabView->widget(i)))
            placeholder = i;
    int index;
    if (placeholder >= 0) {
        QWidget *placeholderPage = tabView->widget(placeholder);
        index = tabView->insertTab(placeholder, tab, QString::fromStdString(label));
        tabView->removeTab(index + 1);
        delete placeholderPage;
    } else {
        index = tabView->addTab(tab, QString::fromStdString(label));
    }
    if (originalModelView && originalModelView->window() == window.get())
        delete originalModelView.data();

    tabView->setCurrentIndex(index);
    if (pages && tab->size() != pages->size())
        tab->resize(pages->size());
    // The 3D view fills the tab.
    setSplitType(0);
    return tab;
}

std::vector<std::vector<long long>> AppDelegate::transferSeperatedRegionIDsFromSetToVector(
    const std::vector<std::set<long long>> &sets)
{
    return ::transferSeperatedRegionIDsFromSetToVector(sets);
}

std::vector<vtkSmartPointer<vtkPolyData>> AppDelegate::seperateTheWholeModel(vtkSmartPointer<vtkPolyData> model)
{
    if (!model || model->GetNumberOfCells() == 0)
        SystemLog::log("Something wrong because the input polydata is null.");
    OriginalModelController controller(model);
    controller.getSeperatedRegionIds();
    return reportedParts(controller.getSeperatedRegionPolys());
}

std::vector<vtkSmartPointer<vtkPolyData>> AppDelegate::seperateTheWholeModel(vtkSmartPointer<vtkPolyData> model,
                                                                            const std::vector<std::vector<long long>> &regionIds,
                                                                            const ModelEdgeNeighbors &analysis)
{
    // The parts were found by an analysis of this model a moment ago: the controller
    // takes them instead of splitting the model again, and the lines of that second
    // analysis are written all the same.
    analysis.reportAnalysis();
    OriginalModelController controller(model);
    controller.cutSeperatedRegions(regionIds);
    return reportedParts(controller.getSeperatedRegionPolys());
}

std::vector<vtkSmartPointer<vtkPolyData>> AppDelegate::reportedParts(std::vector<vtkSmartPointer<vtkPolyData>> parts)
{
    std::cout << "Size of the seperatedRegionPolys : " << std::endl;
    for (const vtkSmartPointer<vtkPolyData> &part : parts)
        std::cout << part->GetNumberOfCells() << "\t";
    std::cout << std::endl;
    return parts;
}
