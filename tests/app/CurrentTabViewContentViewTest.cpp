#include "AppTestSupport.h"
#include "GuiTest.h"
#include "app/BasicVTKView.h"
#include "app/CurrentTabViewContentView.h"
#include "app/ModelEdgeNeighbors.h"
#include "app/PatternDrawingView.h"
#include "app/VTKActorGenerator.h"
#include "platform/SystemLog.h"
#include "support/TestMeshes.h"

#include <QImage>
#include <QScrollArea>
#include <vtkActorCollection.h>
#include <vtkCamera.h>
#include <vtkCellData.h>
#include <vtkDataArray.h>
#include <vtkMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>

namespace
{
using Pieces = std::vector<std::set<int>>;

PatternDrawingView *onScreenView(CurrentTabViewContentView &tab)
{
    return qobject_cast<PatternDrawingView *>(tab.getRightView()->widget());
}

std::vector<vtkActor *> actorsIn(CurrentTabViewContentView &tab)
{
    std::vector<vtkActor *> actors;
    vtkActorCollection *collection = tab.getLeftView()->getRenderer()->GetActors();
    collection->InitTraversal();
    while (vtkActor *actor = collection->GetNextActor())
        actors.push_back(actor);
    return actors;
}

// The model cells an actor cut from the model shows.
std::set<long long> cellsShownBy(vtkActor *actor)
{
    std::set<long long> cells;
    vtkMapper *mapper = actor->GetMapper();
    mapper->Update();
    vtkDataArray *ids = mapper->GetInput()->GetCellData()->GetArray("vtkOriginalCellIds");
    for (vtkIdType k = 0; ids && k < ids->GetNumberOfTuples(); ++k)
        cells.insert((long long)ids->GetTuple1(k));
    return cells;
}

// One pattern triangle per cell, the cell's own colour, laid side by side: cell k
// covers x from 10k to 10k + 8 and y from 0 to 8 of the pattern.
std::vector<SurfacePolygon> triangleRow(int cells)
{
    std::vector<SurfacePolygon> row;
    for (int k = 0; k < cells; ++k) {
        const float x = 10.0f * k;
        SurfacePolygon face(k, {{x, 0, 0}, {x + 8, 0, 0}, {x, 8, 0}}, {200, 20 * k, 0, 1}, 0);
        face.setOriginalIndex(k);
        row.push_back(face);
    }
    return row;
}

// A pattern view painted into an image, read bottom-up: pixel (x, y) has its lower left
// corner at (x, y) of the view.
struct Painted
{
    QImage image;
    explicit Painted(QWidget &view) : image(view.size(), QImage::Format_ARGB32)
    {
        image.fill(Qt::white);
        view.render(&image);
    }
    QColor at(int x, int y) const { return image.pixelColor(x, image.height() - 1 - y); }
    // The box {minX, minY, maxX, maxY} of the pixels of the colour; all -1 when none.
    std::array<int, 4> boxOf(QColor colour) const
    {
        std::array<int, 4> box = {-1, -1, -1, -1};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (at(x, y) == colour)
                    box = box[0] < 0 ? std::array<int, 4>{x, y, x, y}
                                     : std::array<int, 4>{std::min(box[0], x), std::min(box[1], y),
                                                          std::max(box[2], x), std::max(box[3], y)};
        return box;
    }
};

// The fill of a triangle of triangleRow drawn at (scale, offsetX, offsetY): the first
// pixel it covers wholly, at its lower left corner.
std::array<int, 2> cornerOf(int cell, std::array<float, 3> scaleAndOffset)
{
    const auto [s, ox, oy] = scaleAndOffset;
    return {(int)std::ceil(5 + ox + s * 10 * cell - 1e-3), (int)std::ceil(15 + oy - 1e-3)};
}
} // namespace

// A new tab: no model, no parts, type -1, split type 0; its pattern views and the print
// page; linking the views waits for parts and then for a drawing.
TEST(CurrentTabViewContentView, StartValuesAndTheLockForClicks)
{
    CurrentTabViewContentView tab(QRect(0, 0, 300, 300));
    EXPECT_EQ(tab.getCurrentModelType(), -1);
    EXPECT_EQ(tab.getViewSplitFlag(), 0);
    EXPECT_FALSE(tab.getSplitFlag());
    EXPECT_EQ(tab.getCurrentPolyData(), nullptr);
    EXPECT_TRUE(tab.getCoordBoundary().empty());
    EXPECT_TRUE(tab.getNeighborRegionIndexesForAllRegions().empty());
    EXPECT_EQ(tab.getLeftView()->parentWidget(), &tab);
    EXPECT_NE(tab.getLeftView()->getRenderer(), nullptr);
    EXPECT_EQ(tab.getRightView()->parentWidget(), &tab);
    EXPECT_FALSE(tab.getRightView()->widgetResizable());
    ASSERT_NE(onScreenView(tab), nullptr);
    EXPECT_EQ(tab.getHiddenView()->size(), QSize(1654, 2339));
    EXPECT_EQ(tab.getHiddenView()->parentWidget(), nullptr);
    EXPECT_FALSE(tab.getHiddenView()->isVisible());
    EXPECT_EQ(tab.lockBothViewForClick(), -1);
    // Nothing to select, fit or border on yet: each does nothing.
    tab.updateSelectionsInLeftAndRightViewWithCellId(0);
    tab.clearSelectionCells();
    tab.fitPatternView();
    tab.findConnectionsBetweenCellRegions();
    EXPECT_TRUE(actorsIn(tab).empty());

    testmesh::Poly model = testmesh::cube();
    tab.setWholePolyData(model);
    EXPECT_EQ(tab.getCurrentPolyData().GetPointer(), model.GetPointer()) << "the model is shared, not copied";
    tab.setWholePolyDataSet({model});
    EXPECT_EQ(tab.lockBothViewForClick(), 0);
    tab.addPatternRegionsToRightView({});
    EXPECT_EQ(tab.lockBothViewForClick(), 1) << "an empty list of polygons finishes the drawing too";
}

// Frames are given bottom-up: a view keeps its distance from the lower edge when the
// tab grows, and an empty frame hides the view. The pattern view takes the size of the
// right frame inside its scroll area.
TEST(CurrentTabViewContentView, BottomUpFrames)
{
    CurrentTabViewContentView tab(QRect(0, 0, 400, 300));
    tab.show();
    tab.setFrameOfLeftView(QRectF(2, 2, 198, 200));
    tab.setFrameOfRightView(QRectF(204, 10, 196, 250));
    EXPECT_EQ(tab.getLeftView()->geometry(), QRect(2, 98, 198, 200));
    EXPECT_EQ(tab.getRightView()->geometry(), QRect(204, 40, 196, 250));
    EXPECT_EQ(onScreenView(tab)->size(), QSize(196, 250));

    tab.resize(400, 500);
    EXPECT_EQ(tab.getLeftView()->geometry(), QRect(2, 298, 198, 200));
    EXPECT_EQ(tab.getRightView()->geometry(), QRect(204, 240, 196, 250));

    tab.setFrameOfRightView(QRectF(0, 0, 0, 0));
    EXPECT_TRUE(tab.getLeftView()->isVisible());
    EXPECT_FALSE(tab.getRightView()->isVisible());
}

// The "both" operations reach the on-screen view and the print view; the numbering
// size is read from the on-screen one.
TEST(CurrentTabViewContentView, PatternOperationsReachBothViews)
{
    CurrentTabViewContentView tab(QRect(0, 0, 400, 300));
    tab.setFrameOfRightView(QRectF(0, 0, 400, 300));
    tab.addPatternRegionsToRightView(triangleRow(2));
    tab.setScaleAndOffsetForRightView({3, 0, 0});
    tab.setScaleAndOffsetForHiddenView({3, 0, 0});
    const QColor red(200, 0, 0);
    const QColor grey(230, 230, 230);

    for (QWidget *view : std::vector<QWidget *>{onScreenView(tab), tab.getHiddenView()})
        EXPECT_EQ(Painted(*view).at(10, 20), grey) << "grey until painted in colour";
    tab.paintRightViewInColor(1);
    for (QWidget *view : std::vector<QWidget *>{onScreenView(tab), tab.getHiddenView()})
        EXPECT_EQ(Painted(*view).at(10, 20), red);

    tab.setCurrentNumberingFontSize(14);
    EXPECT_EQ(tab.getCurrentNumberingFontSize(), 14.0f);
    EXPECT_EQ(tab.getHiddenView()->getNumberingFontSize(), 14.0f);
}

// Fit gives each pattern view the triple last set to fit it, and the frame it was fitted
// to: the print view keeps the page's scale and the on-screen view its own, after
// zooming in or out and after a newer triple.
TEST(CurrentTabViewContentView, FitGivesEachViewItsOwnScaleBack)
{
    CurrentTabViewContentView tab(QRect(0, 0, 400, 300));
    tab.setFrameOfRightView(QRectF(0, 0, 400, 300));
    tab.addPatternRegionsToRightView(triangleRow(1));
    tab.paintRightViewInColor(1);
    const QColor red(200, 0, 0);
    auto cornerIn = [&](QWidget *view) {
        auto box = Painted(*view).boxOf(red);
        return std::array<int, 2>{box[0], box[1]};
    };

    // Nothing to give back yet: the view keeps its start scale 0, which draws the
    // pattern as a point.
    tab.fitPatternView();
    EXPECT_EQ(cornerIn(onScreenView(tab)), (std::array<int, 2>{-1, -1}));

    tab.setScaleAndOffsetForHiddenView({2, 10, 20});
    tab.setScaleAndOffsetForRightView({1, 5, 5});
    EXPECT_EQ(cornerIn(tab.getHiddenView()), cornerOf(0, {2, 10, 20}));
    EXPECT_EQ(cornerIn(onScreenView(tab)), cornerOf(0, {1, 5, 5}));

    tab.zoominPatternView();
    tab.zoominPatternView();
    EXPECT_EQ(onScreenView(tab)->size(), QSize(900, 675));
    EXPECT_EQ(cornerIn(onScreenView(tab)), cornerOf(0, {1.44f, 7.2f, 7.2f}));

    SystemLog::Capture log;
    tab.fitPatternView();
    EXPECT_TRUE(log.contains("fitPatternView"));
    EXPECT_EQ(cornerIn(tab.getHiddenView()), cornerOf(0, {2, 10, 20}));
    EXPECT_EQ(cornerIn(onScreenView(tab)), cornerOf(0, {1, 5, 5}));
    EXPECT_EQ(onScreenView(tab)->size(), QSize(400, 300)) << "the frame of the pattern half again";
    EXPECT_EQ(onScreenView(tab)->getScaleAndOffset(), (std::vector<float>{1, 5, 5}));

    // A window resize fits the on-screen view anew; Fit gives that one back.
    tab.setScaleAndOffsetForRightView({4, 30, 30});
    tab.zoomoutPatternView();
    EXPECT_EQ(onScreenView(tab)->size(), QSize(267, 200));
    tab.fitPatternView();
    EXPECT_EQ(cornerIn(onScreenView(tab)), cornerOf(0, {4, 30, 30}));
    EXPECT_EQ(cornerIn(tab.getHiddenView()), cornerOf(0, {2, 10, 20}));
    EXPECT_EQ(onScreenView(tab)->size(), QSize(400, 300));
    EXPECT_EQ(tab.getHiddenView()->size(), QSize(1654, 2339));
    // Zoomed again from there, the frame grows from the fitted one.
    tab.zoominPatternView();
    EXPECT_EQ(onScreenView(tab)->size(), QSize(600, 450));
}

// Selecting a cell of a cube segmented into its six sides: every actor dimmed, the
// side's two cells in a pink actor on top, and only these cells marked in the on-screen
// pattern; a cell of no piece dims without a highlight; clearing brings the actors back
// opaque without the highlight.
TEST(CurrentTabViewContentView, SelectionUpdateAndClearing)
{
    CurrentTabViewContentView tab(QRect(0, 0, 400, 300));
    testmesh::Poly cube = testmesh::cube();
    tab.setWholePolyData(cube);
    VTKActorGenerator actors;
    vtkSmartPointer<vtkActor> model = actors.genereateActorFromPolydata(cube);
    double white[3] = {1, 1, 1};
    vtkSmartPointer<vtkActor> outline = actors.genereateActorFromPolydataAndSet(cube, {0, 1}, white);
    tab.addVTKActorToLeftView(model);
    tab.addVTKActorToLeftView(outline);
    tab.setSeperatedCellIdsForEveryRegion({{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}});

    tab.setFrameOfRightView(QRectF(0, 0, 400, 300));
    tab.addPatternRegionsToRightView(triangleRow(12));
    tab.paintRightViewInColor(1);
    tab.setScaleAndOffsetForRightView({3, 0, 0});
    tab.setScaleAndOffsetForHiddenView({3, 0, 0});
    // Whether the fill of each cell's triangle is drawn at full colour.
    auto opaqueCells = [&](QWidget *view) {
        Painted painted(*view);
        std::set<int> opaque;
        for (int k = 0; k < 12; ++k) {
            auto [x, y] = cornerOf(k, {3, 0, 0});
            if (painted.at(x + 2, y + 2) == QColor(200, 20 * k, 0))
                opaque.insert(k);
        }
        return opaque;
    };
    const std::set<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

    tab.updateSelectionsInLeftAndRightViewWithCellId(5);
    std::vector<vtkActor *> shown = actorsIn(tab);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], model.GetPointer());
    EXPECT_EQ(shown[1], outline.GetPointer());
    EXPECT_DOUBLE_EQ(model->GetProperty()->GetOpacity(), 0.2);
    EXPECT_DOUBLE_EQ(outline->GetProperty()->GetOpacity(), 0.2);
    EXPECT_EQ(cellsShownBy(shown[2]), (std::set<long long>{4, 5}));
    double *pink = shown[2]->GetProperty()->GetColor();
    EXPECT_EQ(std::vector<double>(pink, pink + 3), (std::vector<double>{1.0, 0.2, 0.8}));
    EXPECT_EQ(opaqueCells(onScreenView(tab)), (std::set<int>{4, 5}));
    EXPECT_EQ(opaqueCells(tab.getHiddenView()), all) << "the print view never shows marks";

    // A cell of no piece: the actors dimmed, no highlight, the marks kept.
    tab.updateSelectionsInLeftAndRightViewWithCellId(40);
    EXPECT_EQ(actorsIn(tab).size(), 2u);
    EXPECT_EQ(opaqueCells(onScreenView(tab)), (std::set<int>{4, 5}));

    tab.updateSelectionsInLeftAndRightViewWithCellId(10);
    EXPECT_EQ(cellsShownBy(actorsIn(tab).back()), (std::set<long long>{10, 11}));
    tab.clearSelectionCells();
    shown = actorsIn(tab);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], model.GetPointer());
    EXPECT_DOUBLE_EQ(model->GetProperty()->GetOpacity(), 1.0);
    EXPECT_DOUBLE_EQ(outline->GetProperty()->GetOpacity(), 1.0);
    EXPECT_EQ(opaqueCells(onScreenView(tab)), all);
}

// Emptying the 3D view forgets its actors, fold-line actors included: a later
// selection and its clearing show only what was added since.
TEST(CurrentTabViewContentView, EmptiedViewKeepsReplacedActorsAway)
{
    CurrentTabViewContentView tab(QRect(0, 0, 300, 300));
    testmesh::Poly cube = testmesh::cube();
    tab.setWholePolyData(cube);
    VTKActorGenerator actors;
    tab.addVTKActorToLeftView(actors.genereateActorFromPolydata(testmesh::tetrahedron()));
    vtkSmartPointer<vtkActor> foldLines = actors.genereateActorFromPolydata(testmesh::tetrahedron());
    tab.addVTKActorToLeftView(foldLines);
    tab.setFoldingLineActors({foldLines});
    tab.removeAllActorsFromLeftView();
    EXPECT_TRUE(actorsIn(tab).empty());
    EXPECT_TRUE(tab.getFoldingLineActors().empty());
    vtkSmartPointer<vtkActor> replacement = actors.genereateActorFromPolydata(cube);
    tab.addVTKActorToLeftView(replacement);
    tab.setSeperatedCellIdsForEveryRegion({{0, 1, 2}});

    tab.updateSelectionsInLeftAndRightViewWithCellId(1);
    std::vector<vtkActor *> shown = actorsIn(tab);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], replacement.GetPointer());
    tab.clearSelectionCells();
    EXPECT_EQ(actorsIn(tab), std::vector<vtkActor *>{replacement.GetPointer()});
}

// Pieces {0, 1}, {2} and {3} of a strip of four triangles 0-1-2-3 border on {1},
// {0, 2} and {1}. A cell in two pieces belongs to the lower one, ids outside the model
// are skipped, and a second search appends its sets after the first one's.
TEST(CurrentTabViewContentView, PieceAdjacency)
{
    CurrentTabViewContentView tab(QRect(0, 0, 300, 300));
    tab.setWholePolyData(testmesh::fromLists({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}},
                                             {{0, 2, 1}, {1, 2, 3}, {2, 4, 3}, {3, 4, 5}}));
    tab.setSeperatedCellIdsForEveryRegion({{0, 1}, {2}, {3}});
    tab.findConnectionsBetweenCellRegions();
    EXPECT_EQ(tab.getNeighborRegionIndexesForAllRegions(), (Pieces{{1}, {0, 2}, {1}}));

    tab.setSeperatedCellIdsForEveryRegion({{0, -4, 99}, {1, 2}, {2, 3}});
    tab.findConnectionsBetweenCellRegions();
    EXPECT_EQ(tab.getNeighborRegionIndexesForAllRegions(), (Pieces{{1}, {0, 2}, {1}, {1}, {0, 2}, {1}}))
        << "cell 2 belongs to piece 1: piece 2 borders on piece 1 across it";

    // Shown in the pattern: the adjacency of the stored pieces, and the boxes of the
    // given ones labelled in both views.
    CurrentTabViewContentView shown(QRect(0, 0, 300, 300));
    shown.setWholePolyData(tab.getCurrentPolyData());
    shown.setFrameOfRightView(QRectF(0, 0, 300, 300));
    shown.addPatternRegionsToRightView(triangleRow(4));
    shown.setScaleAndOffsetForRightView({5, 0, 0});
    shown.setScaleAndOffsetForHiddenView({5, 0, 0});
    shown.showRegionConnectionNumbers(1);
    const QImage unlabelled = Painted(*onScreenView(shown)).image;
    const QImage unlabelledPage = Painted(*shown.getHiddenView()).image;
    shown.setSeperatedCellIdsForEveryRegion({{0, 1}, {2}, {3}});
    shown.showRegionConnections({{0, 1}, {2}, {3}});
    EXPECT_EQ(shown.getNeighborRegionIndexesForAllRegions(), (Pieces{{1}, {0, 2}, {1}}));
    EXPECT_NE(Painted(*onScreenView(shown)).image, unlabelled) << "no piece labels on screen";
    EXPECT_NE(Painted(*shown.getHiddenView()).image, unlabelledPage) << "no piece labels on the page";

    // Without a model no cell is in range: one empty set per piece.
    CurrentTabViewContentView empty(QRect(0, 0, 300, 300));
    empty.setSeperatedCellIdsForEveryRegion({{0}, {1}});
    empty.findConnectionsBetweenCellRegions();
    EXPECT_EQ(empty.getNeighborRegionIndexesForAllRegions(), (Pieces{{}, {}}));
}

// The adjacency is searched in the edge-neighbour table of the model's analysis made
// when it was opened, while the model is unchanged, with the analysis' lines written
// as a new analysis would; a changed model is analysed afresh. Here the table given is
// that of the strip with its cells 1 and 2 swapped, so that it shows which was taken.
TEST(CurrentTabViewContentView, PieceAdjacencyTakesTheModelsTableWhileItHolds)
{
    testmesh::Poly strip = testmesh::fromLists({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}},
                                               {{0, 2, 1}, {1, 2, 3}, {2, 4, 3}, {3, 4, 5}});
    testmesh::Poly swapped = testmesh::fromLists({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}},
                                                 {{0, 2, 1}, {2, 4, 3}, {1, 2, 3}, {3, 4, 5}});
    auto table = std::make_shared<ModelEdgeNeighbors>(*testmesh::analysedQuietly(swapped));
    table->bindTo(strip);
    CurrentTabViewContentView tab(QRect(0, 0, 300, 300));
    tab.setWholePolyData(strip);
    tab.setModelEdgeNeighbors(table);
    tab.setSeperatedCellIdsForEveryRegion({{0, 1}, {2}, {3}});
    const std::string analysisLines = "newPolydata size : 4\n0 Size of ghe edge neighbor of this model : 4\n";
    {
        apptest::StreamCapture out(std::cout);
        tab.findConnectionsBetweenCellRegions();
        EXPECT_EQ(out.text.str(), analysisLines);
    }
    EXPECT_EQ(tab.getNeighborRegionIndexesForAllRegions(), (Pieces{{1, 2}, {0}, {0}}));

    strip->Modified();
    {
        apptest::StreamCapture out(std::cout);
        tab.findConnectionsBetweenCellRegions();
        EXPECT_EQ(out.text.str(), analysisLines);
    }
    EXPECT_EQ(tab.getNeighborRegionIndexesForAllRegions(), (Pieces{{1, 2}, {0}, {0}, {1}, {0, 2}, {1}}));
}

// The adjacency as the plain search finds it: every edge neighbour of every cell looked
// up in every piece, the lowest piece holding it counting.
Pieces adjacencyByScanningEveryPiece(vtkPolyData *model, const Pieces &pieces)
{
    auto analysed = testmesh::analysedQuietly(model);
    const auto &edgeNeighbors = analysed->edgeNeighborsRef();
    Pieces result;
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::set<int> neighbors;
        for (int cell : pieces[i]) {
            if (cell < 0 || cell >= model->GetNumberOfCells())
                continue;
            for (vtkIdType neighbor : edgeNeighbors[(size_t)cell])
                for (size_t j = 0; j < pieces.size(); ++j)
                    if (pieces[j].count((int)neighbor)) {
                        if (j != i)
                            neighbors.insert((int)j);
                        break;
                    }
        }
        result.push_back(neighbors);
    }
    return result;
}

// On pieces drawn at random (overlapping, with ids outside the model, some empty) the
// adjacency agrees with the plain search.
TEST(CurrentTabViewContentView, PieceAdjacencyAgreesWithScanningEveryPiece)
{
    testmesh::Poly sphere = testmesh::icosphere(2);
    std::mt19937 random(7);
    for (int round = 0; round < 5; ++round) {
        Pieces pieces(1 + random() % 40);
        for (int k = 0; k < 400; ++k)
            pieces[random() % pieces.size()].insert((int)(random() % 340) - 10);
        CurrentTabViewContentView tab(QRect(0, 0, 300, 300));
        tab.setWholePolyData(sphere);
        tab.setSeperatedCellIdsForEveryRegion(pieces);
        apptest::StreamCapture quiet(std::cout);
        tab.findConnectionsBetweenCellRegions();
        EXPECT_EQ(tab.getNeighborRegionIndexesForAllRegions(), adjacencyByScanningEveryPiece(sphere, pieces))
            << "round " << round;
    }
}

// The camera looks along an axis at the scene: direction 4 from -z with y up; a
// direction outside 0 to 5 leaves it alone. The mesh modes set every actor's look.
TEST(CurrentTabViewContentView, CameraDirectionsAndMeshModes)
{
    CurrentTabViewContentView tab(QRect(0, 0, 300, 300));
    VTKActorGenerator actors;
    vtkSmartPointer<vtkActor> first = actors.genereateActorFromPolydata(testmesh::cube());
    vtkSmartPointer<vtkActor> second = actors.genereateActorFromPolydata(testmesh::tetrahedron());
    tab.addVTKActorToLeftView(first);
    tab.addVTKActorToLeftView(second);
    vtkCamera *camera = tab.getLeftView()->getRenderer()->GetActiveCamera();

    struct Case
    {
        long direction;
        std::array<double, 3> along; // the direction of projection
        std::array<double, 3> up;
    };
    for (const Case &c : std::vector<Case>{{0, {1, 0, 0}, {0, 0, 1}}, {1, {-1, 0, 0}, {0, 0, 1}},
                                           {2, {0, 1, 0}, {0, 0, 1}}, {3, {0, -1, 0}, {0, 0, 1}},
                                           {4, {0, 0, 1}, {0, 1, 0}}, {5, {0, 0, -1}, {0, 1, 0}}}) {
        tab.setModelViewDirection(c.direction);
        double *along = camera->GetDirectionOfProjection();
        double *up = camera->GetViewUp();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(along[k], c.along[k], 1e-9) << "direction " << c.direction;
            EXPECT_NEAR(up[k], c.up[k], 1e-9) << "direction " << c.direction;
        }
    }
    // ResetCamera fitted the scene: the focal point is its centre.
    double bounds[6];
    tab.getLeftView()->getRenderer()->ComputeVisiblePropBounds(bounds);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(camera->GetFocalPoint()[k], (bounds[2 * k] + bounds[2 * k + 1]) / 2, 1e-9);
    const std::array<double, 3> before = {camera->GetPosition()[0], camera->GetPosition()[1], camera->GetPosition()[2]};
    tab.setModelViewDirection(6);
    tab.setModelViewDirection(-1);
    EXPECT_EQ(before, (std::array<double, 3>{camera->GetPosition()[0], camera->GetPosition()[1],
                                             camera->GetPosition()[2]}));

    tab.setModelMeshVisible(1);
    for (vtkActor *actor : {first.GetPointer(), second.GetPointer()}) {
        EXPECT_EQ(actor->GetProperty()->GetRepresentation(), VTK_SURFACE);
        EXPECT_TRUE(actor->GetProperty()->GetEdgeVisibility());
    }
    tab.setModelMeshVisible(2);
    tab.setModelMeshVisible(-1);
    for (vtkActor *actor : {first.GetPointer(), second.GetPointer()}) {
        EXPECT_EQ(actor->GetProperty()->GetRepresentation(), VTK_POINTS);
        EXPECT_TRUE(actor->GetProperty()->GetEdgeVisibility()) << "points keep the edge flag";
    }
    tab.setModelMeshVisible(0);
    EXPECT_EQ(first->GetProperty()->GetRepresentation(), VTK_SURFACE);
    EXPECT_FALSE(first->GetProperty()->GetEdgeVisibility());
}
