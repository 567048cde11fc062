// The preprocessing actions through the main window: simplification with its sheet,
// meshing a point cloud, segmentation, the model type, the patch-connection report and
// the two actions that only log.
#include "PreprocessingWindow.h"
#include "Projection/FoldingLineGenerator.h"
#include "app/MouseInteractorStyle.h"
#include "app/PatchesConnectionsWindowController.h"
#include "app/PatternDrawingView.h"
#include "platform/SystemLog.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <vtkActorCollection.h>
#include <vtkFloatArray.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPolyDataReader.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <gtest/gtest.h>

#include <numeric>

namespace
{
using Poly = vtkSmartPointer<vtkPolyData>;

std::vector<vtkActor *> actorsIn(CurrentTabViewContentView *tab)
{
    std::vector<vtkActor *> actors;
    vtkActorCollection *collection = tab->getLeftView()->getRenderer()->GetActors();
    collection->InitTraversal();
    while (vtkActor *actor = collection->GetNextActor())
        actors.push_back(actor);
    return actors;
}

Poly translated(Poly model, double dx, double dy, double dz)
{
    auto transform = vtkSmartPointer<vtkTransform>::New();
    transform->Translate(dx, dy, dz);
    auto filter = vtkSmartPointer<vtkTransformPolyDataFilter>::New();
    filter->SetTransform(transform);
    filter->SetInputData(model);
    filter->Update();
    return filter->GetOutput();
}

// The point coordinates of a cell, in its order.
std::vector<std::array<double, 3>> cellPoints(vtkPolyData *model, vtkIdType cell)
{
    std::vector<std::array<double, 3>> points;
    vtkIdType count;
    const vtkIdType *ids;
    model->GetCellPoints(cell, count, ids);
    for (vtkIdType i = 0; i < count; ++i) {
        std::array<double, 3> p;
        model->GetPoint(ids[i], p.data());
        points.push_back(p);
    }
    return points;
}

// Every part's cell k is the model cell named by the part's k-th region id, and the
// region ids hold every model cell once.
void expectPartsMatchRegionIds(CurrentTabViewContentView *tab)
{
    Poly model = tab->getCurrentPolyData();
    const auto parts = tab->getWholePolyDataSet();
    const auto regionIds = tab->getSeperatedRegionIds();
    ASSERT_EQ(parts.size(), regionIds.size());
    std::vector<int> seen((size_t)model->GetNumberOfCells(), 0);
    for (size_t p = 0; p < parts.size(); ++p) {
        ASSERT_EQ(parts[p]->GetNumberOfCells(), (vtkIdType)regionIds[p].size()) << "part " << p;
        EXPECT_TRUE(std::is_sorted(regionIds[p].begin(), regionIds[p].end()));
        for (size_t k = 0; k < regionIds[p].size(); ++k) {
            ++seen[(size_t)regionIds[p][k]];
            EXPECT_EQ(cellPoints(parts[p], (vtkIdType)k), cellPoints(model, regionIds[p][k])) << "part " << p;
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), (long)seen.size());
}

using PreprocessingTest = apptest::PreprocessingWindow;
} // namespace

// "Decimate" in the too-many-cells alert of an open shows the sheet, over the top of the
// main window, with the model's size; 0.75 of a model of 2000 points asks for 500. The
// simplified model becomes the tab's model and the current model, split into its parts,
// each shown in its own actor without edges in the emptied view.
TEST_F(PreprocessingTest, SimplifyingThroughTheSheetReplacesTheTabsModelAndParts)
{
    // Away from the screen's corner, where a window nobody places opens.
    app->getWindow()->move(300, 200);
    alerts.answer(Alert::FirstButton);
    open(testpipeline::writeModelFile(testmesh::uvSphere(54, 38), "sphere.vtk"));
    CurrentTabViewContentView *tab = selected();
    ASSERT_EQ(tab->getCurrentPolyData()->GetNumberOfPoints(), 2000);
    vtkActor *openedActor = actorsIn(tab).at(0);

    SystemLog::Capture log;
    QWidget *sheet = shownSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->size(), QSize(369, 240));
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(guitest::liesOver(sheet, app->getWindow(), true));
    DecimaterSettingViewController *controller = app->decimaterSettingViewController();
    EXPECT_EQ(controller->getOriginalModelInformation()->text(), "Original model has 3996 triangles and 2000 points");

    saveSheetWith("0.75");
    EXPECT_EQ(shownSheet(), nullptr);
    EXPECT_TRUE(log.contains("Decimater parameter : 0.750000, 15, 0, 0"));

    Poly simplified = tab->getCurrentPolyData();
    EXPECT_EQ(simplified->GetNumberOfPoints(), 500);
    EXPECT_EQ(app->getInitialPolyData(), simplified);
    EXPECT_TRUE(log.contains("initialPolyData size changed " + std::to_string(simplified->GetNumberOfCells()) + "."));
    EXPECT_TRUE(log.contains("There are 1 unconnected parts in this model."));
    ASSERT_EQ(tab->getWholePolyDataSet().size(), 1u);
    expectPartsMatchRegionIds(tab);
    const std::vector<vtkActor *> actors = actorsIn(tab);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_NE(actors[0], openedActor);
    EXPECT_FALSE(actors[0]->GetProperty()->GetEdgeVisibility());
    actors[0]->GetMapper()->Update();
    EXPECT_EQ(actors[0]->GetMapper()->GetInput()->GetNumberOfCells(), simplified->GetNumberOfCells());
    // The replaced actor is forgotten: clearing a selection does not bring it back.
    tab->clearSelectionCells();
    EXPECT_EQ(actorsIn(tab), actors);
    EXPECT_EQ(console(), "File \"sphere.vtk\" is loaded.");
}

// Simplifying after a pattern run keeps the pattern on show until the next run, but its
// pieces named cells of the model before: the connection mode ends and is refused as
// before a pattern exists, a pick (as either view reports it) highlights nothing, and
// the next run puts everything back, its pieces naming cells of the simplified model.
TEST_F(PreprocessingTest, SimplifyingAfterAPatternRunKeepsThePatternButNotItsPieces)
{
    Poly spheres = testmesh::join({testmesh::icosphere(1), translated(testmesh::icosphere(1), 3, 0, 0),
                                   translated(testmesh::icosphere(1), 6, 0, 0)});
    CurrentTabViewContentView *tab = openModel(spheres, "spheres.vtk");
    ASSERT_TRUE(generate());
    auto *pattern = qobject_cast<PatternDrawingView *>(tab->getRightView()->widget());
    ASSERT_NE(pattern, nullptr);
    auto *link = app->getWindow()->findChild<QPushButton *>("ConnectionButton");
    press("ConnectionButton");
    ASSERT_TRUE(link->isChecked());
    vtkRenderWindowInteractor *interactor = tab->getLeftView()->getRendererInteractor();
    ASSERT_TRUE(MouseInteractorStyle::SafeDownCast(interactor->GetInteractorStyle()));
    auto painted = [&] {
        QImage image(pattern->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        pattern->render(&image);
        return image;
    };

    press("DecimationButton");
    saveSheetWith("0.5");
    const Poly simplified = tab->getCurrentPolyData();
    ASSERT_EQ(simplified->GetNumberOfPoints(), 63);
    EXPECT_TRUE(pattern->drawingIsFinished()) << "the pattern stays on show";
    EXPECT_TRUE(tab->getSeperatedCellIdsForEveryRegion().empty());
    EXPECT_FALSE(link->isChecked());
    EXPECT_FALSE(MouseInteractorStyle::SafeDownCast(interactor->GetInteractorStyle()));

    press("ConnectionButton");
    EXPECT_FALSE(link->isChecked());
    EXPECT_EQ(console(), "Fail to lock both view becase of the state : 0");
    const QImage shown = painted();
    const std::vector<vtkActor *> actors = actorsIn(tab);
    for (long long cell : {0LL, 100LL, 200LL}) {
        app->makeConnectionsBetweenModelViewAndPatternView(cell);
        EXPECT_EQ(painted(), shown) << cell;
        EXPECT_EQ(actorsIn(tab), actors) << cell;
        for (vtkActor *actor : actorsIn(tab))
            EXPECT_EQ(actor->GetProperty()->GetOpacity(), 1.0) << cell;
    }

    ASSERT_TRUE(generate());
    std::set<long long> cells;
    for (const std::set<int> &piece : tab->getSeperatedCellIdsForEveryRegion())
        cells.insert(piece.begin(), piece.end());
    EXPECT_EQ((vtkIdType)cells.size(), simplified->GetNumberOfCells());
    EXPECT_EQ(*cells.rbegin(), simplified->GetNumberOfCells() - 1);
    const QImage before = painted();
    const size_t actorsBefore = actorsIn(tab).size();
    app->makeConnectionsBetweenModelViewAndPatternView(0);
    EXPECT_NE(painted(), before) << "the piece is marked in the pattern";
    EXPECT_EQ(actorsIn(tab).size(), actorsBefore + 1) << "and shown in pink in the 3D view";
    press("ConnectionButton");
    EXPECT_TRUE(link->isChecked());
    EXPECT_EQ(console(), "OK to view connections by click on elements");
}

// Every part of a simplified model is kept, the eleventh too: twelve separate spheres
// give twelve parts, twelve actors in the lookup table's colours and twelve region-id
// lists that match the parts in order.
TEST_F(PreprocessingTest, SimplifyingKeepsEveryPart)
{
    std::vector<Poly> spheres;
    for (int i = 0; i < 12; ++i)
        spheres.push_back(translated(testmesh::icosphere(2), 3.0 * i, 0, 0));
    CurrentTabViewContentView *tab = openModel(testmesh::join(spheres), "spheres.vtk");
    ASSERT_EQ(tab->getWholePolyDataSet().size(), 12u);

    app->doDecimationUsingTargetReduction(0.5, 15, 0, 0);
    EXPECT_EQ(tab->getWholePolyDataSet().size(), 12u);
    EXPECT_EQ(tab->getSeperatedRegionIds().size(), 12u);
    expectPartsMatchRegionIds(tab);
    const std::vector<vtkActor *> actors = actorsIn(tab);
    ASSERT_EQ(actors.size(), 12u);
    std::set<std::array<double, 3>> colours;
    for (vtkActor *actor : actors) {
        std::array<double, 3> colour;
        actor->GetProperty()->GetColor(colour.data());
        colours.insert(colour);
    }
    EXPECT_EQ(colours.size(), 12u);
}

// A simplification that cannot be done (a target reduction of 1.5 or 1.0 asks for
// -1000 or 0 of 2000 points; a point cloud has no faces) leaves the tab as it was and
// says so in the console line.
TEST_F(PreprocessingTest, FailedSimplificationLeavesTheTabAsItWas)
{
    struct Case
    {
        Poly model;
        double reduction;
    };
    const Case cases[] = {
        {testmesh::uvSphere(54, 38), 1.5},
        {testmesh::uvSphere(54, 38), 1.0},
        {testmesh::cloud({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), 0.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reduction);
        CurrentTabViewContentView *tab = openModel(c.model, "model.vtk");
        const Poly model = tab->getCurrentPolyData();
        const auto parts = tab->getWholePolyDataSet();
        const std::vector<vtkActor *> actors = actorsIn(tab);
        app->showConsoleMessage("");
        app->doDecimationUsingTargetReduction(c.reduction, 15, 0, 0);
        EXPECT_EQ(tab->getCurrentPolyData(), model);
        EXPECT_EQ(tab->getWholePolyDataSet(), parts);
        EXPECT_EQ(actorsIn(tab), actors);
        EXPECT_EQ(app->getConsoleTextField()->text(), "The model could not be simplified; it is left as it was.");
    }
}

// With two tabs the sheet and the simplification work on the selected tab's model,
// not on the one opened last, and the other tab keeps its own.
TEST_F(PreprocessingTest, SimplificationWorksOnTheSelectedTab)
{
    CurrentTabViewContentView *first = openModel(testmesh::uvSphere(40, 26), "first.vtk");
    CurrentTabViewContentView *second = openModel(testmesh::icosphere(3), "second.vtk");
    const Poly secondModel = second->getCurrentPolyData();
    ASSERT_EQ(app->getInitialPolyData(), secondModel);
    app->getCurrentTabView()->setCurrentIndex(0);

    press("DecimationButton");
    saveSheetWith("0.5");
    EXPECT_EQ(app->decimaterSettingViewController()->getOriginalModelInformation()->text(),
              "Original model has 2000 triangles and 1002 points");
    EXPECT_EQ(first->getCurrentPolyData()->GetNumberOfPoints(), 501);
    EXPECT_EQ(app->getInitialPolyData(), first->getCurrentPolyData());
    EXPECT_EQ(second->getCurrentPolyData(), secondModel);
    EXPECT_EQ(second->getCurrentPolyData()->GetNumberOfPoints(), 642);

    // One sheet controller for the whole run; its field kept the last text.
    DecimaterSettingViewController *controller = app->decimaterSettingViewController();
    app->getCurrentTabView()->setCurrentIndex(1);
    press("DecimationButton");
    ASSERT_NE(shownSheet(), nullptr);
    EXPECT_EQ(app->decimaterSettingViewController(), controller);
    EXPECT_EQ(controller->getTargetReductionTextField()->text(), "0.5");
    EXPECT_EQ(controller->getOriginalModelInformation()->text(), "Original model has 1280 triangles and 642 points");
    QTest::mouseClick(controller->view()->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    EXPECT_EQ(shownSheet(), nullptr);
    EXPECT_EQ(second->getCurrentPolyData(), secondModel);

    // A sheet closed by its window's close button gives its view back too.
    press("DecimationButton");
    QPointer<QWidget> view = controller->view();
    ASSERT_NE(shownSheet(), nullptr);
    shownSheet()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shownSheet(), nullptr);
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(controller->getTargetReductionTextField()->text(), "0.5");
}

// Meshing a cloud of 100 points: the mesh becomes the tab's model, its only part
// (region ids 0 to cells - 1) and the current model, which Save writes; the view shows
// only the mesh; its fold lines are stored. The cloud's point scalars are carried over; a cloud without
// any gives a mesh without the elevation scalars.
TEST_F(PreprocessingTest, MeshingAPointCloudMakesTheMeshTheTabsModel)
{
    std::vector<std::array<double, 3>> points;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            points.push_back({(double)i, (double)j, 0.3 * std::sin(i) * std::cos(j)});

    for (bool withScalars : {false, true}) {
        SCOPED_TRACE(withScalars);
        Poly cloud = testmesh::cloud(points);
        if (withScalars) {
            auto scalars = vtkSmartPointer<vtkFloatArray>::New();
            scalars->SetName("height");
            for (size_t i = 0; i < points.size(); ++i)
                scalars->InsertNextValue((float)i);
            cloud->GetPointData()->SetScalars(scalars);
        }
        // A point list has no scalars; a legacy VTK file of points carries them.
        CurrentTabViewContentView *tab = withScalars ? openModel(cloud, "points.vtk") : openCloud(points);
        ASSERT_EQ(tab->getCurrentPolyData()->GetNumberOfCells(), 0);
        SystemLog::Capture log;
        press("GenerateMeshButton");

        Poly mesh = tab->getCurrentPolyData();
        ASSERT_GT(mesh->GetNumberOfCells(), 0);
        EXPECT_EQ(mesh->GetNumberOfPoints(), 100);
        EXPECT_EQ(app->getInitialPolyData(), mesh);
        ASSERT_EQ(tab->getWholePolyDataSet().size(), 1u);
        EXPECT_EQ(tab->getWholePolyDataSet()[0], mesh);
        std::vector<long long> all((size_t)mesh->GetNumberOfCells());
        std::iota(all.begin(), all.end(), 0LL);
        EXPECT_EQ(tab->getSeperatedRegionIds(), std::vector<std::vector<long long>>{all});
        EXPECT_TRUE(log.contains("There are " + std::to_string(mesh->GetNumberOfCells()) + " cells after delaunay2d."));

        tab->clearSelectionCells();
        const std::vector<vtkActor *> actors = actorsIn(tab);
        ASSERT_EQ(actors.size(), 1u);
        EXPECT_EQ(actors[0]->GetMapper()->GetInput(), mesh);

        FoldingLineGenerator generator(mesh);
        generator.generateFoldingLine();
        const auto expected = generator.getFoldingLineResult();
        ASSERT_EQ(tab->getFoldingLineVector().size(), 1u);
        ASSERT_EQ(tab->getFoldingLineVector()[0].size(), expected.size());
        EXPECT_FALSE(expected.empty());

        vtkDataArray *scalars = mesh->GetPointData()->GetScalars();
        if (withScalars) {
            ASSERT_NE(scalars, nullptr);
            EXPECT_STREQ(scalars->GetName(), "height");
            // Cloud point 10i + j lies at (i, j): each mesh point keeps its value.
            for (vtkIdType k = 0; k < 100; ++k) {
                const double *p = mesh->GetPoint(k);
                EXPECT_EQ(scalars->GetTuple1(k), 10 * p[0] + p[1]) << k;
            }
        } else {
            EXPECT_EQ(scalars, nullptr);
            EXPECT_EQ(mesh->GetPointData()->GetArray("Elevation"), nullptr);
        }

        // Save writes the mesh, not the cloud.
        QTemporaryDir folder;
        const std::string path = folder.filePath("saved.vtk").toStdString();
        panel.choose(path);
        press("SaveFileButton");
        auto reader = vtkSmartPointer<vtkPolyDataReader>::New();
        reader->SetFileName(path.c_str());
        reader->Update();
        vtkPolyData *saved = reader->GetOutput();
        ASSERT_EQ(saved->GetNumberOfCells(), mesh->GetNumberOfCells());
        ASSERT_EQ(saved->GetNumberOfPoints(), mesh->GetNumberOfPoints());
        for (vtkIdType k = 0; k < mesh->GetNumberOfPoints(); ++k)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(saved->GetPoint(k)[axis], mesh->GetPoint(k)[axis], 1e-5);
    }
}

// Meshing on a tab that is no single point cloud is refused and leaves the tab exactly
// as it was: its 3D view (the opened model and the fold lines of a pattern run), which
// a selection and its clearing show again, its model, parts, fold lines and pattern.
TEST_F(PreprocessingTest, MeshingAMeshLeavesTheTabAsItWas)
{
    CurrentTabViewContentView *tab = openModel(testmesh::cube(), "cube.vtk");
    for (bool afterARun : {false, true}) {
        SCOPED_TRACE(afterARun);
        if (afterARun) {
            ASSERT_TRUE(generate());
        }
        const std::vector<vtkActor *> actors = actorsIn(tab);
        const Poly model = tab->getCurrentPolyData();
        const auto parts = tab->getWholePolyDataSet();
        const auto regionIds = tab->getSeperatedRegionIds();
        const size_t foldLines = tab->getFoldingLineVector().size();
        const auto pieces = tab->getSeperatedCellIdsForEveryRegion();
        press("GenerateMeshButton");
        EXPECT_EQ(actorsIn(tab), actors);
        tab->updateSelectionsInLeftAndRightViewWithCellId(0);
        tab->clearSelectionCells();
        EXPECT_EQ(actorsIn(tab), actors);
        EXPECT_EQ(tab->getCurrentPolyData(), model);
        EXPECT_EQ(tab->getWholePolyDataSet(), parts);
        EXPECT_EQ(tab->getSeperatedRegionIds(), regionIds);
        EXPECT_EQ(tab->getFoldingLineVector().size(), foldLines);
        EXPECT_EQ(tab->getSeperatedCellIdsForEveryRegion(), pieces);
        EXPECT_EQ(tab->lockBothViewForClick(), afterARun ? 1 : 0);
    }
}

// Points that give no triangle (four on a line) leave the cloud the tab's model and the
// current model, its actor the only one in the view, and the console line says so.
TEST_F(PreprocessingTest, MeshingPointsThatGiveNoTrianglePutsTheCloudBack)
{
    CurrentTabViewContentView *tab = openCloud({{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}});
    const Poly cloud = tab->getCurrentPolyData();
    ASSERT_EQ(cloud->GetNumberOfPoints(), 4);
    ASSERT_EQ(cloud->GetNumberOfCells(), 0);
    const std::vector<vtkActor *> opened = actorsIn(tab);
    press("GenerateMeshButton");
    EXPECT_EQ(actorsIn(tab), opened) << "the view keeps the actor it had";
    EXPECT_EQ(console(), "The points could not be meshed; the point cloud is left as it was.");
    EXPECT_EQ(tab->getCurrentPolyData(), cloud);
    EXPECT_EQ(app->getInitialPolyData(), cloud);
    EXPECT_EQ(tab->getWholePolyDataSet(), std::vector<Poly>{cloud});
    EXPECT_TRUE(tab->getSeperatedRegionIds().empty());
    EXPECT_TRUE(tab->getFoldingLineVector().empty());
    // The cloud's four points, drawn as points.
    const std::vector<vtkActor *> actors = actorsIn(tab);
    ASSERT_EQ(actors.size(), 1u);
    actors[0]->GetMapper()->Update();
    vtkDataSet *shown = actors[0]->GetMapper()->GetInput();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetNumberOfPoints(), 4);
    EXPECT_EQ(shown->GetNumberOfCells(), 4);
    for (vtkIdType c = 0; c < shown->GetNumberOfCells(); ++c)
        EXPECT_EQ(shown->GetCellType(c), VTK_VERTEX) << c;
}

// Segmenting a cube gives its six sides as six regions, parts and region-id lists, and
// the region-coloured actor is drawn on top of the opened one. With two tabs the
// selected tab's own model is segmented, not the one opened last. A pattern run then
// unfolds six parts, and the patch-connection report lists each side with the four
// sides around it.
TEST_F(PreprocessingTest, SegmentingSplitsTheSelectedTabsModelAlongSharpEdges)
{
    CurrentTabViewContentView *cubeTab = openModel(testmesh::cube(), "cube.vtk");
    CurrentTabViewContentView *other = openModel(testmesh::icosphere(1), "ball.vtk");
    const auto otherParts = other->getWholePolyDataSet();
    app->getCurrentTabView()->setCurrentIndex(0);

    SystemLog::Capture log;
    testing::internal::CaptureStdout();
    press("SharpEdgeButton");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Size of the segmentation result : 6\n"), std::string::npos);
    EXPECT_TRUE(log.contains("12"));
    EXPECT_TRUE(log.contains("Sharp edge button pressed. 1"));
    EXPECT_TRUE(log.contains("Size of the original polydata : 12"));
    EXPECT_TRUE(log.contains("Size of the whole polydata vector : 6"));

    ASSERT_EQ(cubeTab->getWholePolyDataSet().size(), 6u);
    for (const Poly &side : cubeTab->getWholePolyDataSet())
        EXPECT_EQ(side->GetNumberOfCells(), 2);
    expectPartsMatchRegionIds(cubeTab);
    EXPECT_EQ(actorsIn(cubeTab).size(), 2u);
    EXPECT_EQ(other->getWholePolyDataSet(), otherParts);

    ASSERT_TRUE(generate());
    EXPECT_TRUE(log.contains("Size of the polydata vector : 6"));
    EXPECT_EQ(cubeTab->getFoldingLineVector().size(), 6u);
    std::vector<int> inPieces(12, 0);
    for (const std::set<int> &piece : cubeTab->getSeperatedCellIdsForEveryRegion())
        for (int cell : piece)
            ++inPieces.at((size_t)cell);
    EXPECT_EQ(inPieces, std::vector<int>(12, 1));

    SystemLog::Capture reportLog;
    press("PatchConnectionsButton");
    const std::vector<std::set<int>> adjacency = cubeTab->getNeighborRegionIndexesForAllRegions();
    ASSERT_EQ(adjacency.size(), 6u);
    std::string report = "Check region connection result:\n";
    for (size_t i = 0; i < adjacency.size(); ++i) {
        EXPECT_EQ(adjacency[i].size(), 4u) << "side " << i;
        report += "i = " + std::to_string(i) + " : ";
        for (int neighbour : adjacency[i])
            report += std::to_string(neighbour) + "\t";
        report += "\n";
    }
    EXPECT_EQ(reportLog.lines(), std::vector<std::string>{report});
}

// Segmentation of a point cloud, and of a tab whose model has no cells, goes no
// further than its log lines.
TEST_F(PreprocessingTest, SegmentingAPointCloudChangesNothing)
{
    CurrentTabViewContentView *tab = openCloud({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const auto parts = tab->getWholePolyDataSet();
    SystemLog::Capture log;
    press("SharpEdgeButton");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"0", "Sharp edge button pressed. 0"}));
    EXPECT_EQ(tab->getWholePolyDataSet(), parts);
    EXPECT_TRUE(tab->getSeperatedRegionIds().empty());
    EXPECT_EQ(actorsIn(tab).size(), 1u);
}

// The model-type alert asks "Select Model Type" with three buttons; each answer stores
// its type in the selected tab (which starts at -1) and logs the button's title.
TEST_F(PreprocessingTest, ModelTypeAlertStoresTheAnswerInTheSelectedTab)
{
    CurrentTabViewContentView *first = openModel(testmesh::cube(), "cube.vtk");
    CurrentTabViewContentView *second = openModel(testmesh::cube(), "cube2.vtk");
    EXPECT_EQ(second->getCurrentModelType(), -1);
    struct Case
    {
        Alert::Response answer;
        int type;
        const char *title;
    };
    const Case cases[] = {{Alert::ThirdButton, 2, "Not Decided"},
                          {Alert::SecondButton, 1, "Industrial Design"},
                          {Alert::FirstButton, 0, "Free Design"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        alerts.answer(c.answer);
        SystemLog::Capture log;
        press("ModelTypeButton");
        EXPECT_EQ(second->getCurrentModelType(), c.type);
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.title});
    }
    EXPECT_EQ(first->getCurrentModelType(), -1);
    ASSERT_EQ(alerts.shown().size(), 3u);
    EXPECT_EQ(alerts.shown()[0].messageText, "Select Model Type");
    EXPECT_EQ(alerts.shown()[0].informativeText, "");
    EXPECT_EQ(alerts.shown()[0].buttonTitles,
              (std::vector<std::string>{"Free Design", "Industrial Design", "Not Decided"}));
}

// The model type chosen for a tab steers its pattern run: each type gives the pattern
// the run without a user interface makes with that type's weights, and the types give
// different patterns of this model.
TEST_F(PreprocessingTest, ModelTypeReachesThePatternRun)
{
    const Poly model = testmesh::icosphere(2, 0.15, 11);
    const std::string path = testpipeline::writeModelFile(model, "ball.vtk");
    std::vector<std::vector<float>> boundaries;
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        open(path);
        alerts.answer(Alert::Response(Alert::FirstButton + type));
        press("ModelTypeButton");
        ASSERT_EQ(selected()->getCurrentModelType(), type);
        ASSERT_TRUE(generate());

        testing::internal::CaptureStdout();
        const testpipeline::PatternResult reference = testpipeline::runPatternFromFile(path, type);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(selected()->getSeperatedCellIdsForEveryRegion(), reference.pieces);
        const std::vector<float> boundary = selected()->getCoordBoundary();
        EXPECT_EQ(boundary, (std::vector<float>{reference.minX, reference.maxX, reference.minY, reference.maxY}));
        boundaries.push_back(boundary);
    }
    EXPECT_NE(boundaries[0], boundaries[1]);
    EXPECT_NE(boundaries[1], boundaries[2]);
}

// The report of a tab's piece adjacency opens in a new window over the main window on
// every press; a tab without a pattern run reports the heading alone.
TEST_F(PreprocessingTest, PatchConnectionReportOpensANewWindowEachTime)
{
    // Three faces in a row: the first and the last each share an edge with the middle.
    Poly strip = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}},
                                     {{0, 1, 2}, {1, 3, 2}, {1, 4, 3}});
    CurrentTabViewContentView *tab = openModel(strip, "strip.vtk");
    app->getWindow()->move(300, 200);
    auto reports = [] {
        std::vector<PatchesConnectionsWindowController *> shown;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "PatchesConnectionsWindowController" && widget->isVisible())
                shown.push_back(widget->findChild<PatchesConnectionsWindowController *>());
        return shown;
    };

    press("PatchConnectionsButton");
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0]->getPatchesConnectionInfo()->toPlainText(), "Check region connection result:\n");
    EXPECT_TRUE(guitest::liesOver(reports()[0]->window(), app->getWindow(), false));

    tab->setSeperatedCellIdsForEveryRegion({{0}, {1}, {2}});
    tab->findConnectionsBetweenCellRegions();
    SystemLog::Capture log;
    press("PatchConnectionsButton");
    const char *report = "Check region connection result:\ni = 0 : 1\t\ni = 1 : 0\t2\t\ni = 2 : 1\t\n";
    EXPECT_EQ(log.lines(), std::vector<std::string>{report});
    ASSERT_EQ(reports().size(), 2u);
    int withReport = 0;
    for (PatchesConnectionsWindowController *shown : reports())
        withReport += shown->getPatchesConnectionInfo()->toPlainText() == report;
    EXPECT_EQ(withReport, 1);
}

// The mean-shift and clear-segmentation actions only log; on the placeholder tab no
// preprocessing action does anything.
TEST_F(PreprocessingTest, LoggingActionsAndThePlaceholderTab)
{
    {
        SystemLog::Capture log;
        for (const char *button : {"DecimationButton", "GenerateMeshButton", "SharpEdgeButton", "ModelTypeButton",
                                   "PatchConnectionsButton"})
            press(button);
        app->doDecimationUsingTargetReduction(0.5, 15, 0, 0);
        app->setModelTypeID(1);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_EQ(shownSheet(), nullptr);
        EXPECT_TRUE(alerts.shown().empty());
        EXPECT_FALSE(app->checkModelAvailable());
    }

    CurrentTabViewContentView *tab = openModel(testmesh::cube(), "cube.vtk");
    const auto parts = tab->getWholePolyDataSet();
    SystemLog::Capture log;
    press("MeanShiftButton");
    press("ClearSegmentationButton");
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"12", "Mean shift button pressed. 1", "Clear segmentation result"}));
    EXPECT_EQ(tab->getWholePolyDataSet(), parts);
    EXPECT_EQ(actorsIn(tab).size(), 1u);
    EXPECT_EQ(console(), "File \"cube.vtk\" is loaded.");
}

// The elevation along z becomes the point scalars of a copy; the input is left alone.
TEST_F(PreprocessingTest, AssignColorToMeshGivesElevationScalars)
{
    Poly tetra = testmesh::tetrahedron();
    Poly colored = app->assignColorToMesh(tetra);
    ASSERT_NE(colored, tetra);
    EXPECT_EQ(tetra->GetPointData()->GetScalars(), nullptr);
    vtkDataArray *elevation = colored->GetPointData()->GetScalars();
    ASSERT_NE(elevation, nullptr);
    for (vtkIdType i = 0; i < colored->GetNumberOfPoints(); ++i)
        EXPECT_DOUBLE_EQ(elevation->GetTuple1(i), colored->GetPoint(i)[2]);
}
