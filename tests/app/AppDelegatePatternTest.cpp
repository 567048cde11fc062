// The pattern generation run through the main window: the pattern it hands to both
// pattern views checked against the pattern run without a user interface, the pieces
// named by model cells, a repeated run, a model without faces, the window while the
// run computes and the application closed under a run.
// Before Qt: VTK's threading headers use a name that Qt defines as a macro.
#include <vtkSMPTools.h>

#include "AppTestSupport.h"
#include "MainWindowRoad.h"
#include "app/BasicVTKView.h"
#include "app/PatternDrawingView.h"
#include "platform/SystemLog.h"
#include "platform/UserDefaults.h"
#include "support/PatternPipeline.h"
#include "support/TestMeshes.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QWindow>
#include <vtkCell.h>
#include <vtkActorCollection.h>
#include <vtkCellArray.h>
#include <vtkFieldData.h>
#include <vtkFloatArray.h>
#include <vtkMapper.h>
#include <vtkRenderer.h>
#include <vtkIdList.h>
#include <vtkPoints.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace
{
using apptest::BackgroundQueueHold;
using apptest::MainWindowRoad;
using testmesh::Poly;

Poly shifted(Poly model, double dx)
{
    for (vtkIdType i = 0; i < model->GetNumberOfPoints(); ++i) {
        double p[3];
        model->GetPoint(i, p);
        model->GetPoints()->SetPoint(i, p[0] + dx, p[1], p[2]);
    }
    return model;
}

// Two parts: a cube and, apart from it, a tetrahedron.
Poly twoParts()
{
    return testmesh::join({testmesh::cube(), shifted(testmesh::tetrahedron(), 5)});
}

PatternDrawingView *onScreenView(CurrentTabViewContentView *tab)
{
    return qobject_cast<PatternDrawingView *>(tab->getRightView()->widget());
}

// The view painted into an image, y up: pixel (x, y) is image row height - 1 - y.
QImage painted(QWidget *view)
{
    QImage image(view->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    view->render(&image);
    return image.mirrored(false, true);
}

// How many pixels of each colour inside the page frame (the corner marks and the
// title are outside), and the box {minX, minY, maxX, maxY} of all pixels of any of them.
struct ColourCount
{
    std::map<QRgb, int> count;
    std::array<int, 4> box = {-1, -1, -1, -1};
};
ColourCount countColours(const QImage &image, const std::vector<QColor> &colours)
{
    ColourCount result;
    for (const QColor &c : colours)
        result.count[c.rgb()] = 0;
    for (int y = 16; y < image.height() - 5; ++y)
        for (int x = 6; x < image.width() - 5; ++x) {
            auto found = result.count.find(image.pixel(x, y));
            if (found == result.count.end())
                continue;
            ++found->second;
            std::array<int, 4> &b = result.box;
            b = b[0] < 0 ? std::array<int, 4>{x, y, x, y}
                         : std::array<int, 4>{std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
        }
    return result;
}

QColor colourOf(const testpipeline::PlacedNet &net)
{
    return QColor(net.colour[0], net.colour[1], net.colour[2]);
}

// The first polygon of every model cell, in the order the nets were placed.
std::map<long long, std::vector<float>> firstPolygonOfEachCell(const testpipeline::PatternResult &reference)
{
    std::map<long long, std::vector<float>> first;
    for (const testpipeline::PlacedNet &net : reference.placed)
        for (const SurfacePolygon &polygon : net.polygons)
            if (polygon.polygonType == 0 && !first.count(polygon.originalIndex)) {
                std::vector<float> coords;
                for (size_t k = 0; k < 3; ++k)
                    coords.insert(coords.end(), {polygon.pointList[k].x, polygon.pointList[k].y, polygon.pointList[k].z});
                first[polygon.originalIndex] = coords;
            }
    return first;
}

QWidget *visibleSheet()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "progressSheet" && widget->isVisible())
            return widget;
    return nullptr;
}
} // namespace

// A run on two parts, end to end: the same records as the run without a user interface
// in both pattern views, the pieces named by model cells, the parts in the lookup
// table's colours, the pattern fitted into each view from (20, 20), the boundary, the
// fold lines in the 3D view, the settings applied and the success line.
TEST_F(MainWindowRoad, PatternRunOnTwoPartsEndToEnd)
{
    const std::string path = testpipeline::writeModelFile(twoParts(), "two.vtk");
    open(path);
    CurrentTabViewContentView *tab = selected();
    ASSERT_NE(tab, nullptr);
    const std::vector<std::vector<long long>> ids = tab->getSeperatedRegionIds();
    ASSERT_EQ(ids.size(), 2u);

    SystemLog::Capture log;
    {
        apptest::StreamCapture out(std::cout);
        ASSERT_TRUE(generate());
        EXPECT_TRUE(out.has("print the regionIDIndexes : \n0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t\n12\t13\t14\t15\t\n"))
            << out.text.str().substr(0, 400);
        EXPECT_TRUE(out.has("minX: 0  maxX : "));
    }
    EXPECT_EQ(console(), "Pattern generated successfully.");
    EXPECT_EQ(visibleSheet(), nullptr) << "the progress sheet is gone";
    for (const char *line : {"Size of the polydata vector : 2", "Size of the polydata part : 12",
                             "Size of the polydata part : 4", "Size of the region boundary coords is : 2"})
        EXPECT_TRUE(log.contains(line)) << line;
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string &l) { return l.rfind("calculateScaleAndOffset : Boundary", 0) == 0; }),
              2);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string &l) {
        return l.rfind("AppDelegate : ", 0) == 0;
    })) << "the settings were applied";

    // The run without a user interface on the same file, its parts cut on one thread
    // (on several, VTK's geometry filter hands the cells back in any order).
    testpipeline::PatternResult reference;
    {
        apptest::StreamCapture quiet(std::cout);
        vtkSMPTools::LocalScope(vtkSMPTools::Config{1, "Sequential", false},
                                [&] { reference = testpipeline::runPatternFromFile(path, -1); });
    }
    ASSERT_EQ(reference.placed.size(), 2u);

    // The tab: side by side, the pieces by model cell, their adjacency, the boundary,
    // the fold lines per part and one fold-line actor per part beside the model.
    EXPECT_EQ(tab->getViewSplitFlag(), 1);
    EXPECT_TRUE(tab->getRightView()->isVisible());
    EXPECT_EQ(tab->getSeperatedCellIdsForEveryRegion(), reference.pieces);
    EXPECT_EQ(tab->getNeighborRegionIndexesForAllRegions().size(), reference.pieces.size());
    EXPECT_EQ(tab->getCoordBoundary(), (std::vector<float>{reference.minX, reference.maxX, reference.minY, reference.maxY}));
    const auto foldLines = tab->getFoldingLineVector();
    ASSERT_EQ(foldLines.size(), 2u);
    EXPECT_EQ(foldLines[0].size(), reference.parts[0].foldLines.size());
    EXPECT_EQ(foldLines[1].size(), reference.parts[1].foldLines.size());
    EXPECT_EQ(actorsShown(tab), 3);
    EXPECT_EQ(tab->lockBothViewForClick(), 1);

    // Both views hold the records: each model cell's face where the reference put it.
    const auto first = firstPolygonOfEachCell(reference);
    EXPECT_EQ(first.size(), 16u);
    for (PatternDrawingView *view : {onScreenView(tab), tab->getHiddenView()})
        for (const auto &[cell, coords] : first)
            EXPECT_EQ(view->getPointsCoords((int)cell), coords) << "cell " << cell;

    // Part p in the lookup table's colour over (0, 2); the pattern's lower left corner
    // at (20, 20) and its extent scaled to fit each view.
    unsigned char red[3];
    testpipeline::partColour(0, 2, red);
    EXPECT_EQ(colourOf(reference.placed[reference.placed[0].part == 0 ? 0 : 1]), QColor(red[0], red[1], red[2]));
    const std::vector<QColor> colours = {colourOf(reference.placed[0]), colourOf(reference.placed[1]),
                                         QColor(200, 200, 200)};
    const double width = reference.maxX - reference.minX, height = reference.maxY - reference.minY;
    // The on-screen view is fitted to the size of its frame, the print view to the page
    // with room for the numbers and labels drawn beyond the pattern.
    EXPECT_EQ(onScreenView(tab)->size(), tab->getFrameOfRightView().size().toSize());
    EXPECT_EQ(onScreenView(tab)->getScaleAndOffset(),
              AppDelegate::calculateScaleAndOffset(tab->getFrameOfRightView().size(), tab->getCoordBoundary()));
    for (PatternDrawingView *view : {onScreenView(tab), tab->getHiddenView()}) {
        SCOPED_TRACE(view == tab->getHiddenView() ? "print view" : "on-screen view");
        const std::vector<float> triple = view->getScaleAndOffset();
        const ColourCount seen = countColours(painted(view), colours);
        for (const QColor &c : colours)
            EXPECT_GT(seen.count.at(c.rgb()), 0) << c.name().toStdString();
        // Edges are smoothed: the pixels of exactly these colours lie up to 3 inside.
        const double left = 5 + triple[1] + triple[0] * reference.minX;
        const double bottom = 15 + triple[2] + triple[0] * reference.minY;
        EXPECT_NEAR(seen.box[0], left, 3);
        EXPECT_NEAR(seen.box[1], bottom, 3);
        EXPECT_NEAR(seen.box[2], left + triple[0] * width, 3);
        EXPECT_NEAR(seen.box[3], bottom + triple[0] * height, 3);
        // Within the frame, 5 clear of its line at the right and top.
        EXPECT_LE(seen.box[2], view->width() - 10 + 1);
        EXPECT_LE(seen.box[3], view->height() - 10 + 1);
    }
}

namespace
{
// A jittered sphere whose first two edge-sharing triangles became one quad, put first so
// that every triangle after it has one cell less before it.
Poly sphereWithAQuadFirst()
{
    Poly sphere = testmesh::icosphere(1, 0.15, 7);
    std::vector<std::array<double, 3>> points;
    for (vtkIdType i = 0; i < sphere->GetNumberOfPoints(); ++i) {
        std::array<double, 3> p;
        sphere->GetPoint(i, p.data());
        points.push_back(p);
    }
    std::vector<std::vector<vtkIdType>> triangles;
    for (vtkIdType c = 0; c < sphere->GetNumberOfCells(); ++c) {
        vtkIdList *ids = sphere->GetCell(c)->GetPointIds();
        triangles.push_back({ids->GetId(0), ids->GetId(1), ids->GetId(2)});
    }
    std::vector<vtkIdType> quad;
    for (size_t b = 1; b < triangles.size() && quad.empty(); ++b)
        for (int k = 0; k < 3 && quad.empty(); ++k) {
            // Triangle 0's edge (a, c) shared with triangle b, whose third point d goes between.
            const vtkIdType a = triangles[0][k], c = triangles[0][(k + 1) % 3], e = triangles[0][(k + 2) % 3];
            const std::vector<vtkIdType> &t = triangles[b];
            if (std::count(t.begin(), t.end(), a) && std::count(t.begin(), t.end(), c)) {
                const vtkIdType d = t[0] != a && t[0] != c ? t[0] : (t[1] != a && t[1] != c ? t[1] : t[2]);
                quad = {a, d, c, e};
                triangles.erase(triangles.begin() + (long)b);
            }
        }
    EXPECT_EQ(quad.size(), 4u);
    triangles[0] = quad;
    return testmesh::fromLists(points, triangles);
}
} // namespace

// A model of quads and triangles opens as triangles: the quad is split in two, and the
// pattern holds every face of the model.
TEST_F(MainWindowRoad, OpenedFacesAreSplitIntoTrianglesAndAllUnfolded)
{
    Poly mixed = sphereWithAQuadFirst();
    open(testpipeline::writeModelFile(mixed, "mixed.vtk"));
    CurrentTabViewContentView *tab = selected();
    ASSERT_NE(tab, nullptr);
    vtkSmartPointer<vtkPolyData> model = tab->getCurrentPolyData();
    ASSERT_EQ(model->GetNumberOfCells(), mixed->GetNumberOfCells() + 1);
    for (vtkIdType c = 0; c < model->GetNumberOfCells(); ++c)
        EXPECT_EQ(model->GetCellType(c), VTK_TRIANGLE) << "cell " << c;
    ASSERT_TRUE(generate());
    EXPECT_EQ(console(), "Pattern generated successfully.");
    for (vtkIdType c = 0; c < model->GetNumberOfCells(); ++c)
        EXPECT_EQ(onScreenView(tab)->getPointsCoords((int)c).size(), 9u) << "cell " << c;
}

// Parts of triangles and quads (as a caller other than the open may leave them): the
// quads are not unfolded and are left out of the pattern, and every face the pattern
// holds is still named by its own model cell (its sides as long as that cell's) with
// the fold lines between the right faces.
TEST_F(MainWindowRoad, PatternOfTrianglesAndQuadsNamesEachFaceByItsCell)
{
    Poly mixed = sphereWithAQuadFirst();
    open(testpipeline::writeModelFile(mixed, "mixed.vtk"));
    CurrentTabViewContentView *tab = selected();
    ASSERT_NE(tab, nullptr);
    std::vector<long long> ids;
    for (vtkIdType c = 0; c < mixed->GetNumberOfCells(); ++c)
        ids.push_back(c);
    tab->setWholePolyData(mixed);
    tab->setWholePolyDataSet({mixed});
    tab->setSeperatedRegionIds({ids});
    ASSERT_TRUE(generate());
    EXPECT_EQ(console(), "Pattern generated successfully.");

    vtkSmartPointer<vtkPolyData> model = mixed;
    auto sides = [](std::vector<std::array<double, 3>> corners) {
        std::vector<double> lengths;
        for (size_t k = 0; k < 3; ++k) {
            const auto &p = corners[k], &q = corners[(k + 1) % 3];
            lengths.push_back(std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                                        (p[2] - q[2]) * (p[2] - q[2])));
        }
        std::sort(lengths.begin(), lengths.end());
        return lengths;
    };
    for (PatternDrawingView *view : {onScreenView(tab), tab->getHiddenView()}) {
        EXPECT_TRUE(view->getPointsCoords(0).empty()) << "the quad is not in the pattern";
        for (vtkIdType c = 1; c < model->GetNumberOfCells(); ++c) {
            const std::vector<float> flat = view->getPointsCoords((int)c);
            ASSERT_EQ(flat.size(), 9u) << "cell " << c;
            std::vector<std::array<double, 3>> corners3d, cornersFlat;
            for (vtkIdType k = 0; k < 3; ++k) {
                std::array<double, 3> p;
                model->GetPoint(model->GetCell(c)->GetPointId(k), p.data());
                corners3d.push_back(p);
                cornersFlat.push_back({flat[3 * k], flat[3 * k + 1], flat[3 * k + 2]});
            }
            const std::vector<double> expected = sides(corners3d), seen = sides(cornersFlat);
            for (size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(seen[k], expected[k], 1e-4) << "cell " << c;
        }
    }
}

namespace
{
// The VTK objects a poly data holds: points and their array, cell lists with cells and
// their arrays, and the arrays of its point, cell and field data.
std::set<const vtkObject *> heldObjects(vtkPolyData *model)
{
    std::set<const vtkObject *> held;
    if (!model)
        return held;
    held.insert({model->GetPoints(), model->GetPoints() ? model->GetPoints()->GetData() : nullptr});
    for (vtkCellArray *cells : {model->GetVerts(), model->GetLines(), model->GetPolys(), model->GetStrips()})
        if (cells->GetNumberOfCells() > 0)
            held.insert({cells, cells->GetOffsetsArray(), cells->GetConnectivityArray()});
    for (vtkFieldData *data : {(vtkFieldData *)model->GetPointData(), (vtkFieldData *)model->GetCellData(),
                               model->GetFieldData()})
        for (int a = 0; a < data->GetNumberOfArrays(); ++a)
            held.insert(data->GetAbstractArray(a));
    held.erase(nullptr);
    return held;
}

size_t sharedCount(const std::set<const vtkObject *> &a, const std::set<const vtkObject *> &b)
{
    return (size_t)std::count_if(a.begin(), a.end(), [&](const vtkObject *o) { return b.count(o) > 0; });
}

// Every point and cell of the two models alike.
void expectSameGeometry(vtkPolyData *seen, vtkPolyData *expected)
{
    ASSERT_EQ(seen->GetNumberOfPoints(), expected->GetNumberOfPoints());
    ASSERT_EQ(seen->GetNumberOfCells(), expected->GetNumberOfCells());
    for (vtkIdType i = 0; i < seen->GetNumberOfPoints(); ++i) {
        double p[3], q[3];
        seen->GetPoint(i, p);
        expected->GetPoint(i, q);
        EXPECT_EQ(std::vector<double>(p, p + 3), std::vector<double>(q, q + 3)) << "point " << i;
    }
    auto a = vtkSmartPointer<vtkIdList>::New(), b = vtkSmartPointer<vtkIdList>::New();
    for (vtkIdType c = 0; c < seen->GetNumberOfCells(); ++c) {
        seen->GetCellPoints(c, a);
        expected->GetCellPoints(c, b);
        EXPECT_EQ(std::vector<vtkIdType>(a->begin(), a->end()), std::vector<vtkIdType>(b->begin(), b->end()))
            << "cell " << c;
    }
}
} // namespace

// The 3D view may draw or pick the model while the run's threads read the parts: a part
// of a one-part model holds the model's points and cell lists, and parts of several
// carry the model's field data arrays. The run reads parts that share none of these with
// the model shown or what the 3D view draws, alike in every point and cell, their cells
// built and kept with 64-bit ids; and the pattern is the run without a user interface's.
TEST_F(MainWindowRoad, TheRunReadsPartsThatShareNothingWithTheShownModel)
{
    Poly several = twoParts();
    auto note = vtkSmartPointer<vtkFloatArray>::New();
    note->SetName("note");
    note->InsertNextValue(7);
    several->GetFieldData()->AddArray(note);
    const struct
    {
        const char *name;
        Poly model;
        size_t parts;
    } cases[] = {{"one part", testmesh::icosphere(2, 0.1, 3), 1}, {"several parts", several, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = testpipeline::writeModelFile(c.model, std::string(c.name) + ".vtk");
        open(path);
        CurrentTabViewContentView *tab = selected();
        ASSERT_NE(tab, nullptr);
        const std::vector<vtkSmartPointer<vtkPolyData>> parts = tab->getWholePolyDataSet();
        ASSERT_EQ(parts.size(), c.parts);

        std::set<const vtkObject *> shown = heldObjects(tab->getCurrentPolyData());
        vtkActorCollection *actors = tab->getLeftView()->getRenderer()->GetActors();
        ASSERT_GT(actors->GetNumberOfItems(), 0);
        actors->InitTraversal();
        while (vtkActor *actor = actors->GetNextActor()) {
            const std::set<const vtkObject *> drawn =
                heldObjects(vtkPolyData::SafeDownCast(actor->GetMapper()->GetInputDataObject(0, 0)));
            shown.insert(drawn.begin(), drawn.end());
        }
        size_t sharedByTheTabsParts = 0;
        for (const vtkSmartPointer<vtkPolyData> &part : parts)
            sharedByTheTabsParts += sharedCount(heldObjects(part), shown);
        EXPECT_GT(sharedByTheTabsParts, 0u) << "the tab's parts share objects with the shown model";

        const std::vector<vtkSmartPointer<vtkPolyData>> taken = AppDelegate::partsForRun(tab);
        ASSERT_EQ(taken.size(), parts.size());
        for (size_t p = 0; p < taken.size(); ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(sharedCount(heldObjects(taken[p]), shown), 0u);
            expectSameGeometry(taken[p], parts[p]);
            EXPECT_FALSE(taken[p]->NeedToBuildCells());
            EXPECT_TRUE(taken[p]->GetPolys()->IsStorage64Bit());
        }

        testpipeline::PatternResult reference;
        {
            apptest::StreamCapture quiet(std::cout);
            vtkSMPTools::LocalScope(vtkSMPTools::Config{1, "Sequential", false},
                                    [&] { reference = testpipeline::runPatternFromFile(path, -1); });
        }
        ASSERT_TRUE(generate());
        EXPECT_EQ(console(), "Pattern generated successfully.");
        EXPECT_EQ(tab->getSeperatedCellIdsForEveryRegion(), reference.pieces);
        EXPECT_EQ(tab->getCoordBoundary(), (std::vector<float>{reference.minX, reference.maxX, reference.minY, reference.maxY}));
        for (const auto &[cell, coords] : firstPolygonOfEachCell(reference))
            EXPECT_EQ(onScreenView(tab)->getPointsCoords((int)cell), coords) << "cell " << cell;
    }
}

// A part whose cells keep 32-bit ids is read through a copy that keeps them in 64 bits,
// so that the two threads reading it never share the list's look-up buffer; a part of
// 64-bit ids that the tab alone holds is read as it is.
TEST_F(MainWindowRoad, TheRunReadsCellsOfThirtyTwoBitIdsThroughACopy)
{
    open(testpipeline::writeModelFile(testmesh::cube(), "cube.vtk"));
    CurrentTabViewContentView *tab = selected();
    ASSERT_NE(tab, nullptr);
    Poly narrow = testmesh::tetrahedron(), wide = shifted(testmesh::tetrahedron(), 3);
    narrow->GetPolys()->ConvertTo32BitStorage();
    ASSERT_FALSE(narrow->GetPolys()->IsStorage64Bit());
    ASSERT_TRUE(wide->GetPolys()->IsStorage64Bit());
    tab->setWholePolyDataSet({narrow, wide});

    const std::vector<vtkSmartPointer<vtkPolyData>> taken = AppDelegate::partsForRun(tab);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_NE(taken[0], narrow);
    EXPECT_TRUE(taken[0]->GetPolys()->IsStorage64Bit());
    EXPECT_FALSE(narrow->GetPolys()->IsStorage64Bit()) << "the tab's part is left as it was";
    expectSameGeometry(taken[0], narrow);
    EXPECT_EQ(taken[1], wide);
    EXPECT_FALSE(taken[1]->NeedToBuildCells());
}

// A piece of part-local cells is named by the part's model cell ids.
TEST(AppDelegatePieces, PiecesAreMappedToModelCells)
{
    EXPECT_EQ(AppDelegate::modifyRegionIDOf({{0, 2}}, {4, 9, 17}), (std::vector<std::set<int>>{{4, 17}}));
    EXPECT_EQ(AppDelegate::modifyRegionIDOf({{1}, {0, 2}, {}}, {4, 9, 17}),
              (std::vector<std::set<int>>{{9}, {4, 17}, {}}));
    // A local id the part has no model cell for names none.
    EXPECT_EQ(AppDelegate::modifyRegionIDOf({{0, 3, -1}}, {4, 9, 17}), (std::vector<std::set<int>>{{4}}));
}

// A second run after the parts changed replaces the first run's pattern: its records
// in both views, its pieces and their labels and adjacency, and its fold-line actors.
TEST_F(MainWindowRoad, RepeatedRunReplacesThePattern)
{
    open(testpipeline::writeModelFile(twoParts(), "two.vtk"));
    CurrentTabViewContentView *tab = selected();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(generate());
    const std::vector<vtkSmartPointer<vtkActor>> firstActors = tab->getFoldingLineActors();
    ASSERT_EQ(firstActors.size(), 2u);
    ASSERT_FALSE(onScreenView(tab)->getPointsCoords(12).empty()) << "the tetrahedron is in the first pattern";

    // A piece of the first run is selected (in pink in the 3D view); the new run's
    // pieces are others, so the selection goes with the old pattern.
    tab->updateSelectionsInLeftAndRightViewWithCellId(12);
    ASSERT_EQ(actorsShown(tab), 4) << "the model, two fold-line actors and the highlight";

    // The tab's parts become the cube alone, as a preprocessing action would leave them.
    const auto parts = tab->getWholePolyDataSet();
    const auto ids = tab->getSeperatedRegionIds();
    tab->setWholePolyDataSet({parts[0]});
    tab->setSeperatedRegionIds({ids[0]});
    app->showConsoleMessage("");
    ASSERT_TRUE(generate());
    EXPECT_EQ(console(), "Pattern generated successfully.");

    EXPECT_EQ(actorsShown(tab), 2) << "the model and the cube's new fold lines, no highlight";
    ASSERT_EQ(tab->getFoldingLineActors().size(), 1u);
    EXPECT_NE(tab->getFoldingLineActors()[0], firstActors[0]);
    for (PatternDrawingView *view : {onScreenView(tab), tab->getHiddenView()}) {
        for (int cell = 12; cell < 16; ++cell)
            EXPECT_TRUE(view->getPointsCoords(cell).empty()) << "cell " << cell << " of the first run";
        EXPECT_FALSE(view->getPointsCoords(0).empty());
    }
    const std::vector<std::set<int>> pieces = tab->getSeperatedCellIdsForEveryRegion();
    ASSERT_FALSE(pieces.empty());
    for (const std::set<int> &piece : pieces)
        EXPECT_LT(*piece.rbegin(), 12);
    EXPECT_EQ(tab->getNeighborRegionIndexesForAllRegions().size(), pieces.size());

    // One part net now: the cube in red, and nothing in the tetrahedron's old colour.
    unsigned char red[3], old[3];
    testpipeline::partColour(0, 1, red);
    testpipeline::partColour(1, 2, old);
    for (QWidget *view : {(QWidget *)onScreenView(tab), (QWidget *)tab->getHiddenView()}) {
        const ColourCount seen = countColours(painted(view), {QColor(red[0], red[1], red[2]), QColor(old[0], old[1], old[2])});
        EXPECT_GT(seen.count.at(QColor(red[0], red[1], red[2]).rgb()), 0);
        EXPECT_EQ(seen.count.at(QColor(old[0], old[1], old[2]).rgb()), 0);
    }
}

// A model without faces gives no pattern and is refused at once, before any fold line
// is made or any part unfolded: a point cloud not meshed yet, a model of lines, and
// points kept as vertex cells of a mesh file (a legacy VTK file's VERTICES, an OBJ
// file's "p" lines), which open as one part per point. The console line says so and
// the tab is left as it was.
TEST_F(MainWindowRoad, ModelWithoutFacesGivesNoPattern)
{
    std::string points, objPoints;
    for (int i = 0; i < 10; ++i) {
        points += std::to_string(i) + " " + std::to_string(i % 3) + " 0\n";
        objPoints += "v " + std::to_string(i) + " " + std::to_string(i % 3) + " 0\n";
    }
    objPoints += "p 1 2 3 4 5\np 6 7 8 9 10\n";
    auto lines = vtkSmartPointer<vtkPolyData>::New();
    auto linePoints = vtkSmartPointer<vtkPoints>::New();
    auto lineCells = vtkSmartPointer<vtkCellArray>::New();
    for (int i = 0; i < 4; ++i)
        linePoints->InsertNextPoint(i, i * i, 0);
    for (vtkIdType i = 0; i < 3; ++i) {
        const vtkIdType ends[2] = {i, i + 1};
        lineCells->InsertNextCell(2, ends);
    }
    lines->SetPoints(linePoints);
    lines->SetLines(lineCells);
    auto vertices = vtkSmartPointer<vtkPolyData>::New();
    auto vertexCells = vtkSmartPointer<vtkCellArray>::New();
    for (vtkIdType i = 0; i < 4; ++i)
        vertexCells->InsertNextCell(1, &i);
    vertices->SetPoints(linePoints);
    vertices->SetVerts(vertexCells);

    for (const std::string &path :
         {testmesh::writeTempFile("cloud.xyz", points), testpipeline::writeModelFile(lines, "lines.vtk"),
          testpipeline::writeModelFile(vertices, "vertices.vtk"), testmesh::writeTempFile("points.obj", objPoints)}) {
        SCOPED_TRACE(path);
        open(path);
        CurrentTabViewContentView *tab = selected();
        ASSERT_NE(tab, nullptr);
        const int actors = actorsShown(tab);
        SystemLog::Capture log;
        QTest::mouseClick(app->getGeneratePatternButton(), Qt::LeftButton);
        EXPECT_EQ(console(), "No pattern: the model has no faces to unfold.");
        EXPECT_EQ(visibleSheet(), nullptr);
        EXPECT_FALSE(log.contains("Size of the polydata vector : ")) << "no run was started";
        EXPECT_EQ(tab->getViewSplitFlag(), 0);
        EXPECT_FALSE(tab->getRightView()->isVisible());
        EXPECT_EQ(actorsShown(tab), actors);
        EXPECT_TRUE(tab->getFoldingLineActors().empty());
        EXPECT_TRUE(tab->getFoldingLineVector().empty());
        EXPECT_TRUE(tab->getCoordBoundary().empty());
        EXPECT_FALSE(onScreenView(tab)->drawingIsFinished());
    }
}

// A run whose parts have faces but none it can lay flat (quads, as a caller other than
// the open may leave them) places no face: the tab gets back what it showed before the
// run. After the 3D view was emptied (as a simplification empties it) that is nothing:
// the fold lines of the model it showed before do not come back.
TEST_F(MainWindowRoad, RunThatPlacesNoFacePutsTheTabBack)
{
    open(testpipeline::writeModelFile(testmesh::cube(), "cube.vtk"));
    CurrentTabViewContentView *tab = selected();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(generate());
    ASSERT_EQ(tab->getFoldingLineActors().size(), 1u);
    tab->removeAllActorsFromLeftView();
    ASSERT_EQ(actorsShown(tab), 0);
    EXPECT_TRUE(tab->getFoldingLineActors().empty()) << "the emptied view shows no fold lines";

    Poly quads = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}},
                                     {{0, 1, 2, 3}, {0, 1, 5, 4}});
    tab->setWholePolyDataSet({quads});
    tab->setSeperatedRegionIds({{0, 1}});
    app->setSplitType(0);
    const std::vector<std::vector<FoldingLineData>> foldLines = tab->getFoldingLineVector();
    app->showConsoleMessage("");
    ASSERT_TRUE(generate());
    EXPECT_EQ(console(), "No pattern: the model has no faces to unfold.");
    EXPECT_EQ(actorsShown(tab), 0);
    EXPECT_TRUE(tab->getFoldingLineActors().empty());
    EXPECT_EQ(tab->getFoldingLineVector().size(), foldLines.size());
    EXPECT_EQ(tab->getViewSplitFlag(), 0);
    EXPECT_FALSE(tab->getRightView()->isVisible());
}

// While the run computes the window repaints and resizes, and the progress sheet keeps
// the user from changing the tab; when it is done the sheet goes.
TEST_F(MainWindowRoad, WindowStaysResponsiveWhileTheRunComputes)
{
    open(testpipeline::writeModelFile(testmesh::cube(), "cube.vtk"));
    open(testpipeline::writeModelFile(twoParts(), "two.vtk"));
    CurrentTabViewContentView *tab = selected();
    ASSERT_EQ(tabs()->currentIndex(), 1);
    Window *window = app->getWindow();

    BackgroundQueueHold hold;
    QTest::mouseClick(app->getGeneratePatternButton(), Qt::LeftButton);
    QWidget *sheet = visibleSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), sheet);
    EXPECT_EQ(sheet->size(), QSize(window->width() / 3, window->height() / 6));
    auto *indicator = sheet->findChild<QProgressBar *>();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->minimum(), 0);
    EXPECT_EQ(indicator->maximum(), 0) << "indeterminate";
    auto *text = sheet->findChild<QLabel *>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Processing Model...");
    EXPECT_EQ(tab->getViewSplitFlag(), 1) << "both views shown before the run computes";

    // A click on the other tab does not reach the tab bar.
    QTabBar *bar = tabs()->tabBar();
    const QPoint onFirstTab = bar->mapTo(window, bar->tabRect(0).center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, onFirstTab);
    guitest::settle();
    EXPECT_EQ(tabs()->currentIndex(), 1);

    // The window repaints and lays its tabs out again when resized.
    int paints = 0;
    struct PaintCounter : QObject
    {
        int *paints;
        explicit PaintCounter(int *p) : paints(p) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            *paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter(&paints);
    app->getConsoleTextField()->installEventFilter(&counter);
    const QSize before = tab->size();
    window->resize(window->width() + 120, window->height() + 60);
    app->getConsoleTextField()->update();
    EXPECT_TRUE(guitest::waitUntil([&] { return tab->size() != before && paints > 0; }))
        << "size " << tab->width() << " x " << tab->height() << ", " << paints << " paints";
    const double w = tab->width(), h = tab->height();
    EXPECT_EQ(tab->getRightView()->geometry(), QRectF(w / 2 + 4, 0, w / 2 - 4, h - 2).toRect());
    EXPECT_EQ(console(), "File \"two.vtk\" is loaded.") << "still computing";

    hold.release();
    ASSERT_TRUE(waitForRunEnd());
    EXPECT_EQ(console(), "Pattern generated successfully.");
    EXPECT_EQ(visibleSheet(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Fitted for the window's size when the results came: inside the pattern half, 5
    // clear of its page frame.
    unsigned char first[3], second[3];
    testpipeline::partColour(0, 2, first);
    testpipeline::partColour(1, 2, second);
    const ColourCount seen = countColours(painted(onScreenView(tab)), {QColor(first[0], first[1], first[2]),
                                                                       QColor(second[0], second[1], second[2]),
                                                                       QColor(200, 200, 200)});
    EXPECT_NEAR(seen.box[0], 20, 3);
    EXPECT_NEAR(seen.box[1], 20, 3);
    EXPECT_LE(seen.box[2], w / 2 - 4 - 10 + 1);
    EXPECT_LE(seen.box[3], h - 2 - 10 + 1);
    app->getConsoleTextField()->removeEventFilter(&counter);
}

// The progress sheet cannot be closed while the run computes, neither by the window
// manager nor by a close call: it stays, modal for the window. The results and the
// settings go to the run's tab even when another tab is selected by then.
TEST_F(MainWindowRoad, ProgressSheetStaysAndTheResultsGoToTheRunsTab)
{
    open(testpipeline::writeModelFile(testmesh::cube(), "cube.vtk"));
    open(testpipeline::writeModelFile(twoParts(), "two.vtk"));
    CurrentTabViewContentView *other = AppDelegate::contentViewOf(tabs()->widget(0));
    CurrentTabViewContentView *runTab = selected();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(runTab, nullptr);
    double otherBackground[3];
    other->getLeftView()->getRenderer()->GetBackground(otherBackground);
    UserDefaults::standardUserDefaults().setString("3DViewBackgroundColor", "1.000000 0.000000 0.000000 1.000000");

    BackgroundQueueHold hold;
    QTest::mouseClick(app->getGeneratePatternButton(), Qt::LeftButton);
    QWidget *sheet = visibleSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->windowHandle()->close();
    guitest::settle();
    EXPECT_FALSE(sheet->close());
    EXPECT_EQ(visibleSheet(), sheet);
    EXPECT_EQ(QApplication::activeModalWidget(), sheet);

    tabs()->setCurrentIndex(0);
    hold.release();
    ASSERT_TRUE(waitForRunEnd());
    EXPECT_EQ(console(), "Pattern generated successfully.");
    EXPECT_EQ(visibleSheet(), nullptr);
    EXPECT_EQ(selected(), other);

    // The run's tab has the pattern, its fold lines and the stored background.
    EXPECT_EQ(runTab->getViewSplitFlag(), 1);
    EXPECT_FALSE(runTab->getSeperatedCellIdsForEveryRegion().empty());
    EXPECT_EQ(runTab->getFoldingLineActors().size(), 2u);
    double background[3];
    runTab->getLeftView()->getRenderer()->GetBackground(background);
    EXPECT_EQ(std::vector<double>(background, background + 3), (std::vector<double>{1, 0, 0}));
    // The selected tab is left as it was.
    EXPECT_EQ(other->getViewSplitFlag(), 0);
    EXPECT_TRUE(other->getSeperatedCellIdsForEveryRegion().empty());
    other->getLeftView()->getRenderer()->GetBackground(background);
    EXPECT_EQ(std::vector<double>(background, background + 3),
              std::vector<double>(otherBackground, otherBackground + 3));
}

// Closing the main window while a run computes ends the application; the run stops
// without applying anything once its controller is gone.
TEST(AppDelegateRun, ClosingTheWindowDuringARunEndsTheApplication)
{
    guitest::clearSettings();
    ScriptedFilePanel panel;
    panel.choose(testpipeline::writeModelFile(twoParts(), "two.vtk"));
    SystemLog::Capture log;
    Application *application = Application::shared();
    auto delegate = std::make_unique<AppDelegate>();
    application->setDelegate(delegate.get());

    auto hold = std::make_unique<BackgroundQueueHold>();
    bool sheetShown = false;
    QTimer::singleShot(0, [&] {
        Window *window = delegate->getWindow();
        QTest::mouseClick(delegate->getOpenFileButton(), Qt::LeftButton);
        QTest::mouseClick(delegate->getGeneratePatternButton(), Qt::LeftButton);
        sheetShown = visibleSheet() != nullptr;
        window->close();
    });
    const int result = application->run();
    application->setDelegate(nullptr);
    delegate.reset();

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(sheetShown);
    EXPECT_TRUE(log.contains("Close app action."));
    hold.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.contains("Size of the polydata vector : 2"));
    for (const std::string &line : log.lines())
        EXPECT_EQ(line.rfind("Size of the polydata part", 0), std::string::npos) << "no part unfolded after the close";
}

// The main road, looked at: a model opened, then its pattern beside it. The main
// window is saved as an image after each step under build/test-artifacts/.
TEST_F(MainWindowRoad, WalkTheRoadAndSaveScreenshots)
{
    const QString folder = QString::fromUtf8(ORVANEL_TEST_ARTIFACTS_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    Window *window = app->getWindow();
    window->resize(1200, 760);
    guitest::settle();

    Poly blob = testmesh::closedMeshOfAbout(250);
    open(testpipeline::writeModelFile(testmesh::join({blob, shifted(testmesh::cube(), 3)}), "blob-and-cube.vtk"));
    CurrentTabViewContentView *tab = selected();
    ASSERT_NE(tab, nullptr);
    guitest::settle();
    const QImage opened = window->grab().toImage();
    EXPECT_TRUE(opened.save(folder + "/road-1-opened.png"));

    ASSERT_TRUE(generate());
    EXPECT_EQ(console(), "Pattern generated successfully.");
    guitest::settle();
    const QImage pattern = window->grab().toImage();
    EXPECT_TRUE(pattern.save(folder + "/road-2-pattern.png"));

    // The pattern half shows the parts' colours.
    unsigned char red[3];
    testpipeline::partColour(0, 2, red);
    const QRect right = tab->getRightView()->geometry().translated(tab->mapTo(window, QPoint(0, 0)));
    const ColourCount seen = countColours(pattern.copy(right), {QColor(red[0], red[1], red[2])});
    EXPECT_GT(seen.count.begin()->second, 100);
}

