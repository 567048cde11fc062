/*
 * Exercises VTKActorGenerator's builders, each of which turns a model, a list of coordinates, a
 * TriangleData face list or two end points into a vtkActor. The helpers pull the mapper's updated
 * input back out as a data set or polydata and read its colour scalars named Colors. Each test
 * then checks geometry counts, colours byte by byte, line stipple and width, and whether the actor
 * is pickable. The free functions the builders rely on, the region lookup and the point and
 * triangle comparisons, are checked directly against worked cases.
 */
#include "AppTestSupport.h"
#include "app/VTKActorGenerator.h"
#include "support/TestMeshes.h"

#include <vtkCellData.h>
#include <vtkDataSetMapper.h>
#include <vtkIdTypeArray.h>
#include <vtkLookupTable.h>
#include <vtkMapper.h>
#include <vtkMath.h>
#include <vtkPointData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkUnsignedCharArray.h>
#include <vtkUnstructuredGrid.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <sstream>

namespace
{
using testmesh::Poly;
using apptest::Rgb;
using apptest::StreamCapture;
using apptest::tupleOf;


// Pi rounded through float. The fold-line tests put an angle exactly on it and just above it,
// because the first fold-line builder colours an angle equal to it like a convex fold, while the
// second dashes it like a concave one.
const double singlePi = (double)(float)vtkMath::Pi();

// What the actor's mapper shows (held, so that it outlives a temporary actor).
vtkSmartPointer<vtkDataSet> inputOf(vtkActor *actor)
{
    // Update runs the mapper's pipeline, so a filtered input such as the cut of highlighted cells
    // exists before it is read.
    actor->GetMapper()->Update();
    return actor->GetMapper()->GetInputAsDataSet();
}

vtkSmartPointer<vtkPolyData> polyOf(vtkActor *actor)
{
    // Null when the mapper's input is some other kind of data set; callers that need polydata
    // check for that.
    return vtkPolyData::SafeDownCast(inputOf(actor));
}


vtkDataArray *cellColors(vtkDataSet *data)
{
    // A missing array, or one not named Colors, fails the test, but the array (possibly null) is
    // still returned so that the caller decides whether to go on.
    vtkDataArray *colors = data->GetCellData()->GetScalars();
    EXPECT_NE(colors, nullptr);
    if (colors) {
        EXPECT_STREQ(colors->GetName(), "Colors");
    }
    return colors;
}

vtkSmartPointer<TriangleData> trianglesOf(Poly model)
{
    // Builds the face list that the fold-line and triangle builders read, from a model.
    auto triangles = vtkSmartPointer<TriangleData>::New();
    triangles->intialWithPolydata(model);
    return triangles;
}

std::array<double, 3> pointOf(vtkPolyData *data, vtkIdType id)
{
    std::array<double, 3> p;
    data->GetPoint(id, p.data());
    return p;
}
} // namespace

TEST(VTKActorGenerator, ModelActorShowsTheModelOrItsPoints)
{
    VTKActorGenerator generator;
    StreamCapture out(std::cout);

    Poly cloud = testmesh::cloud({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}});
    // A model of vertices only is drawn as a points actor: three red vertices of point size 2,
    // with the coordinate count logged (3 points × 3 = 9).
    vtkSmartPointer<vtkActor> points = generator.genereateActorFromPolydata(cloud);
    vtkSmartPointer<vtkPolyData> vertices = polyOf(points);
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ(vertices->GetNumberOfVerts(), 3);
    EXPECT_EQ(points->GetProperty()->GetPointSize(), 2.0);
    vtkDataArray *colors = vertices->GetPointData()->GetScalars();
    ASSERT_NE(colors, nullptr);
    EXPECT_STREQ(colors->GetName(), "Colors");
    for (vtkIdType i = 0; i < 3; ++i)
        EXPECT_EQ(tupleOf(colors, i), (Rgb{255, 0, 0}));
    EXPECT_EQ(pointOf(vertices, 2), (std::array<double, 3>{0, 2, 0}));
    EXPECT_EQ(out.text.str(), "Generate points actor.... 9\n");

    for (Poly model : {testmesh::cube(), Poly::New()}) {
        // A model with cells, and an empty one, are both mapped unchanged through a
        // vtkDataSetMapper and stay pickable.
        vtkSmartPointer<vtkActor> actor = generator.genereateActorFromPolydata(model);
        EXPECT_TRUE(vtkDataSetMapper::SafeDownCast(actor->GetMapper()));
        EXPECT_EQ(actor->GetMapper()->GetInputAsDataSet(), model.Get());
        double color[3];
        actor->GetProperty()->GetColor(color);
        EXPECT_EQ(color[0] + color[1] + color[2], 3.0); // the property's own white
        EXPECT_TRUE(actor->GetPickable());
    }
    // A null model still gives an actor, whose input has no cells.
    vtkSmartPointer<vtkActor> none = generator.genereateActorFromPolydata(nullptr);
    EXPECT_EQ(inputOf(none)->GetNumberOfCells(), 0);
}

TEST(VTKActorGenerator, PointBuilderTakesWholeTriples)
{
    struct Case
    {
        std::vector<double> values;
        long long points;
        const char *error;
    };
    // Only whole x, y, z triples become points. 7 values give 2 points and an error, 2 values give
    // none with the error, and an empty list gives none with no error. In every case the log line
    // names the value count.
    const Case cases[] = {
        {{0, 0, 0, 1, 1, 1, 9}, 2, "Points position array is not correct. \n"},
        {{0, 0, 0, 1, 1, 1}, 2, ""},
        {{5, 5}, 0, "Points position array is not correct. \n"},
        {{}, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.values.size());
        StreamCapture out(std::cout), err(std::cerr);
        unsigned char green[3] = {0, 200, 0};
        vtkSmartPointer<vtkActor> actor = VTKActorGenerator().genereatePointsActorFromPositions(c.values, green);
        EXPECT_EQ(out.text.str(), "Generate points actor.... " + std::to_string(c.values.size()) + "\n");
        EXPECT_EQ(err.text.str(), c.error);
        vtkSmartPointer<vtkPolyData> vertices = polyOf(actor);
        EXPECT_EQ(vertices->GetNumberOfPoints(), c.points);
        EXPECT_EQ(vertices->GetNumberOfVerts(), c.points);
        if (c.points > 0) {
            EXPECT_EQ(tupleOf(vertices->GetPointData()->GetScalars(), c.points - 1), (Rgb{0, 200, 0}));
        }
        EXPECT_FALSE(actor->GetPickable()); // a cloud's vertices are not model cells
    }
}

TEST(VTKActorGenerator, RegionLookupFindsTheFirstRegion)
{
    // Regions may overlap or be empty. The answer is the index of the first region that holds the
    // cell, or -1 for none: cell 2 is in regions 0 and 1 and gives 0, and cell 9 is in none and
    // gives -1.
    const std::vector<std::set<long long>> regions = {{1, 2}, {2, 3}, {}, {7}};
    const std::pair<int, int> cases[] = {{1, 0}, {2, 0}, {3, 1}, {7, 3}, {0, -1}, {9, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(getRegionIndexOfOneIndex(c.first, regions), c.second) << "cell " << c.first;
    EXPECT_EQ(getRegionIndexOfOneIndex(0, {}), -1);
}

// Every cell takes the table colour of the first region holding it, as looking each
// cell up through the list would; the colours are stored on the model itself.
TEST(VTKActorGenerator, RegionColouringMatchesTheLookupOfEachCell)
{
    struct Case
    {
        const char *name;
        Poly model;
        std::vector<std::set<long long>> regions;
    };
    // The fixed seed keeps the regions the same on every run. About two draws in three add the
    // cell to one of 40 regions, so a cell can land in several regions or in none.
    std::mt19937 random(5);
    Poly field = testmesh::heightField(30, 20, 0.5);
    std::vector<std::set<long long>> overlapping(40);
    for (long long c = 0; c < field->GetNumberOfCells(); ++c)
        for (int k = 0; k < 2; ++k)
            if (random() % 3)
                overlapping[random() % overlapping.size()].insert(c);
    overlapping[3].insert({-4, 100000}); // ids the model does not have
    Case cases[] = {
        {"cell in no region, cell in two regions", testmesh::cube(), {{1, 2, 3}, {3, 4, 11}, {}, {5}}},
        {"no regions", testmesh::tetrahedron(), {}},
        {"overlapping regions", field, overlapping},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected colours come from a table ranged over the region count. A cell in no region
        // looks up -1, below the range, and so gets the same colour as region 0.
        auto table = vtkSmartPointer<vtkLookupTable>::New();
        table->SetTableRange(0.0, (double)c.regions.size());
        table->Build();
        vtkSmartPointer<vtkActor> actor = VTKActorGenerator().genereateActorFromPolydataWithRegions(c.model, c.regions);
        EXPECT_EQ(actor->GetMapper()->GetInputAsDataSet(), c.model.Get());
        vtkDataArray *colors = cellColors(c.model);
        ASSERT_EQ(colors->GetNumberOfTuples(), c.model->GetNumberOfCells());
        for (vtkIdType i = 0; i < c.model->GetNumberOfCells(); ++i) {
            double rgb[3];
            table->GetColor((double)getRegionIndexOfOneIndex((int)i, c.regions), rgb);
            // Components are truncated, not rounded, to bytes.
            const Rgb expected = {(int)(rgb[0] * 255.0), (int)(rgb[1] * 255.0), (int)(rgb[2] * 255.0)};
            ASSERT_EQ(tupleOf(colors, i), expected) << "cell " << i;
        }
    }
    // A cell in no region shows the colour of region 0; the lower region decides.
    Poly cube = testmesh::cube();
    VTKActorGenerator().genereateActorFromPolydataWithRegions(cube, {{1, 2, 3}, {3, 4, 11}, {}, {5}});
    vtkDataArray *colors = cube->GetCellData()->GetScalars();
    // Cell 0 is in no region and cell 1 is in region 0, so both get region 0's colour. Cell 3 is
    // in regions 0 and 1 and matches cell 2, which is in region 0. Cell 4 is only in region 1 and
    // differs.
    EXPECT_EQ(tupleOf(colors, 0), tupleOf(colors, 1));
    EXPECT_EQ(tupleOf(colors, 3), tupleOf(colors, 2));
    EXPECT_NE(tupleOf(colors, 4), tupleOf(colors, 3));
}

TEST(VTKActorGenerator, HighlightedCellsAreCutFromTheModel)
{
    Poly cube = testmesh::cube();
    double pink[3] = {1.0, 0.2, 0.8};
    // Cells 9, 3 and 4 are extracted in ascending id order, as vtkOriginalCellIds shows (3 first,
    // 9 last), and the cut is drawn in the given colour.
    vtkSmartPointer<vtkActor> actor = VTKActorGenerator().genereateActorFromPolydataAndSet(cube, {9, 3, 4}, pink);
    vtkSmartPointer<vtkDataSet> cut = inputOf(actor);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetNumberOfCells(), 3);
    auto *original = vtkIdTypeArray::SafeDownCast(cut->GetCellData()->GetArray("vtkOriginalCellIds"));
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->GetValue(0), 3);
    EXPECT_EQ(original->GetValue(2), 9);
    double color[3];
    actor->GetProperty()->GetColor(color);
    EXPECT_DOUBLE_EQ(color[1], 0.2);
    EXPECT_DOUBLE_EQ(color[2], 0.8);

    vtkSmartPointer<vtkActor> listed =
        VTKActorGenerator().generatVTKActorFromList(cube, std::list<long long>{7, 99}, pink);
    EXPECT_EQ(inputOf(listed)->GetNumberOfCells(), 1);
    EXPECT_EQ(inputOf(VTKActorGenerator().generatVTKActorFromList(nullptr, {1}, nullptr))->GetNumberOfCells(), 0);
}

// The fold lines of the tetrahedron between faces 0 and 1 (shared points 0 and 2... as
// the table says) drawn on each face's own copies of the shared edge.
TEST(VTKActorGenerator, FoldLineColoursAndTheCallersColourArray)
{
    // Faces: 0 (0,2,1), 1 (0,1,3), 2 (0,3,2), 3 (1,2,3).
    vtkSmartPointer<TriangleData> triangles = trianglesOf(testmesh::tetrahedron());
    struct Case
    {
        const char *name;
        std::vector<FoldingLineData> lines;
        long long cells;
        Rgb lastCell;
        Rgb callerAfter;
    };
    // callerAfter tracks the last fold listed, since the fold's colour is written into the
    // caller's array before the face check. lastCell tracks the last fold drawn. So in the fourth
    // case the skipped convex fold on face 9 leaves 255, 255 in the array, while the drawn concave
    // fold is 0, 0. With no folds the array keeps 9, 9.
    const Case cases[] = {
        {"convex", {{0, 1, 0, 1, 1.2}}, 2, {255, 255, 77}, {255, 255, 77}},
        {"exactly single-precision pi", {{0, 1, 0, 1, singlePi}}, 2, {255, 255, 77}, {255, 255, 77}},
        {"concave", {{0, 1, 0, 1, singlePi + 1e-9}}, 2, {0, 0, 77}, {0, 0, 77}},
        {"face outside the list last", {{1, 2, 0, 3, 4.0}, {0, 9, 0, 1, 0.5}}, 2, {0, 0, 77}, {255, 255, 77}},
        {"no fold lines", {}, 0, {0, 0, 0}, {9, 9, 77}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        unsigned char color[3] = {9, 9, 77};
        vtkSmartPointer<vtkActor> actor =
            VTKActorGenerator().generatFoldingLineFromTriangleDataWithColor(triangles, c.lines, color);
        vtkSmartPointer<vtkPolyData> lines = polyOf(actor);
        // The points are the twelve corner copies of the four faces in every case, whatever lines
        // are drawn.
        EXPECT_EQ(lines->GetNumberOfPoints(), 12);
        ASSERT_EQ(lines->GetNumberOfLines(), c.cells);
        if (c.cells > 0) {
            EXPECT_EQ(tupleOf(cellColors(lines), c.cells - 1), c.lastCell);
        }
        EXPECT_EQ((Rgb{color[0], color[1], color[2]}), c.callerAfter);
        EXPECT_EQ(actor->GetProperty()->GetLineWidth(), 2.0);
        EXPECT_FALSE(actor->GetPickable());
    }

    // The edge 0-1 on face 0 is drawn between face 0's copies of points 0 and 1
    // (positions 0 and 2: points 0 and 2), on face 1 between its copies (points 3, 4).
    unsigned char white[3] = {255, 255, 255};
    vtkSmartPointer<vtkPolyData> lines = polyOf(
        VTKActorGenerator().generatFoldingLineFromTriangleDataWithColor(triangles, {{0, 1, 0, 1, 1.0}}, white));
    const std::vector<std::vector<vtkIdType>> expected = {{0, 2}, {3, 4}};
    for (vtkIdType c = 0; c < 2; ++c) {
        vtkIdType n = 0;
        const vtkIdType *ids = nullptr;
        lines->GetCellPoints(c, n, ids);
        EXPECT_EQ(std::vector<vtkIdType>(ids, ids + n), expected[(size_t)c]);
    }
}

// A list whose faces keep their cell ids but not their positions: the fold line names
// faces of the list that lie beyond its end.
TEST(VTKActorGenerator, FoldLinesOnFacesBeyondTheListAreSkipped)
{
    vtkSmartPointer<TriangleData> triangles = trianglesOf(testmesh::tetrahedron());
    // Faces at positions 0 and 1 now carry ids 5 and 6. A fold naming 5 and 6 therefore points
    // past the four-face list and is skipped with a message, while the fold on faces 2 and 3 still
    // draws its two lines.
    triangles->triangles[0].cellId = 5;
    triangles->triangles[1].cellId = 6;
    unsigned char color[3] = {255, 255, 255};
    StreamCapture err(std::cerr);
    vtkSmartPointer<vtkActor> actor = VTKActorGenerator().generatFoldingLineFromTriangleDataWithColor(
        triangles, {{5, 6, 0, 1, 4.0}, {2, 3, 2, 3, 1.0}}, color);
    EXPECT_EQ(polyOf(actor)->GetNumberOfLines(), 2); // the second fold line only
    EXPECT_EQ((Rgb{color[0], color[1], color[2]}), (Rgb{255, 255, 255}));
    EXPECT_NE(err.text.str().find("Fold line between faces 5 and 6"), std::string::npos);
    // The second builder gives no actor for that fold either, and a null face list with a null
    // colour gives a line actor with no lines.
    EXPECT_TRUE(VTKActorGenerator()
                    .generatFoldingLineFromTriangleDataWithColor2(triangles, {{5, 6, 0, 1, 1.0}}, color)
                    .empty());
    EXPECT_EQ(polyOf(VTKActorGenerator().generatFoldingLineFromTriangleDataWithColor(nullptr, {{0, 1, 0, 1, 1}},
                                                                                      nullptr))
                  ->GetNumberOfLines(),
              0);
}

TEST(VTKActorGenerator, TriangleLayouts)
{
    vtkSmartPointer<TriangleData> triangles = trianglesOf(testmesh::tetrahedron());
    // Face 1 gets its own colour for the per-triangle actor below: 0.5, 0.25 and 1.0 truncate to
    // 127, 63 and 255.
    triangles->triangles[1].color = {0.5, 0.25, 1.0, 1.0};
    unsigned char gold[3] = {200, 150, 0};
    VTKActorGenerator generator;

    struct Case
    {
        const char *name;
        std::set<long long> positions;
        std::vector<long long> drawn; // positions in the order drawn
    };
    // Positions come as a set, so they are drawn in ascending order, and positions outside 0 to 3
    // are skipped.
    const Case cases[] = {
        {"ascending", {3, 1}, {1, 3}},
        {"outside the list", {-1, 2, 4, 99}, {2}},
        {"empty", {}, {}},
    };
    StreamCapture err(std::cerr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vtkSmartPointer<vtkPolyData> data =
            polyOf(generator.generateTriangleActorFromTriangleDataSetWithColor(triangles, c.positions, gold));
        // Each drawn face gets three fresh points, so drawn face k uses points 3k, 3k+1 and 3k+2,
        // and the third of them is the face's third corner copy.
        ASSERT_EQ(data->GetNumberOfPoints(), (vtkIdType)(3 * c.drawn.size()));
        ASSERT_EQ(data->GetNumberOfPolys(), (vtkIdType)c.drawn.size());
        for (size_t k = 0; k < c.drawn.size(); ++k) {
            vtkIdType n = 0;
            const vtkIdType *ids = nullptr;
            data->GetCellPoints((vtkIdType)k, n, ids);
            const vtkIdType c3 = 3 * (vtkIdType)k;
            EXPECT_EQ(std::vector<vtkIdType>(ids, ids + n), (std::vector<vtkIdType>{c3, c3 + 1, c3 + 2}));
            const aPoint &copy = triangles->triangles[(size_t)c.drawn[k]].points[2];
            EXPECT_EQ(pointOf(data, c3 + 2), (std::array<double, 3>{copy.x, copy.y, copy.z}));
            EXPECT_EQ(tupleOf(cellColors(data), (vtkIdType)k), (Rgb{200, 150, 0}));
        }
    }

    // The builder without positions draws all four faces.
    EXPECT_EQ(polyOf(generator.generatTriangleActorFromTriangleDataWithColor(triangles, gold))->GetNumberOfPolys(), 4);

    // A net of two faces and one glue-tab triangle: the tab in grey first, then the faces.
    const auto net = generator.generatTriangleActorFromTriangleDataWithColorAndContentAndGlueNumber(triangles, gold, 2, 1);
    ASSERT_EQ(net.size(), 2u);
    vtkSmartPointer<vtkPolyData> tabs = polyOf(net[0]);
    ASSERT_EQ(tabs->GetNumberOfPolys(), 1);
    EXPECT_EQ(tupleOf(cellColors(tabs), 0), (Rgb{120, 120, 120}));
    // The tab is the face at position 2, right after the two content faces, as its first point's z
    // shows.
    EXPECT_EQ(pointOf(tabs, 0)[2], triangles->triangles[2].points[0].z);
    EXPECT_EQ(polyOf(net[1])->GetNumberOfPolys(), 2);
    const auto oversized =
        generator.generatTriangleActorFromTriangleDataWithColorAndContentAndGlueNumber(triangles, gold, 3, 1LL << 62);
    EXPECT_EQ(polyOf(oversized[0])->GetNumberOfPolys(), 1);

    // Every triangle in its own colour, truncated to bytes.
    vtkSmartPointer<vtkPolyData> own = polyOf(generator.generateActorFromTriangleData(triangles));
    ASSERT_EQ(own->GetNumberOfPolys(), 4);
    // Face 0's own colour comes out as 255, 255, 255.
    EXPECT_EQ(tupleOf(cellColors(own), 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(tupleOf(cellColors(own), 1), (Rgb{127, 63, 255}));
    EXPECT_FALSE(generator.generateActorFromTriangleData(triangles)->GetPickable());
}

TEST(VTKActorGenerator, LineActorsAndTheirLineTypes)
{
    double a[3] = {0, 0, 0}, b[3] = {3, 0, 0};
    unsigned char red[3] = {255, 0, 0};
    VTKActorGenerator generator;

    vtkSmartPointer<vtkActor> plain = generator.generatLineVTKActorFromPosition(a, b, red);
    vtkSmartPointer<vtkPolyData> line = polyOf(plain);
    ASSERT_EQ(line->GetNumberOfLines(), 1);
    EXPECT_EQ(tupleOf(cellColors(line), 0), (Rgb{255, 0, 0}));
    // The plain line actor uses point size 5.
    EXPECT_EQ(plain->GetProperty()->GetPointSize(), 5.0);

    struct Case
    {
        int lineType;
        int pattern;
        vtkIdType segments;
    };
    // Line type 0 is dashed (pattern 0xFF00) and drawn in 8 segments, type 1 is solid in one
    // segment, and an unknown type 7 keeps the property's default pattern in one segment.
    const Case cases[] = {{0, 0xFF00, 8}, {1, 0xFFFF, 1}, {7, vtkSmartPointer<vtkProperty>::New()->GetLineStipplePattern(), 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lineType);
        vtkSmartPointer<vtkActor> actor = generator.generatLineVTKActorFromPositionWithLineType(a, b, red, c.lineType);
        EXPECT_EQ(actor->GetProperty()->GetLineStipplePattern(), c.pattern);
        EXPECT_EQ(actor->GetProperty()->GetLineWidth(), 1.0);
        vtkSmartPointer<vtkPolyData> drawn = polyOf(actor);
        ASSERT_EQ(drawn->GetNumberOfLines(), c.segments);
        EXPECT_EQ(tupleOf(cellColors(drawn), c.segments - 1), (Rgb{255, 0, 0}));
        // Dashes and gaps of one length, from one end of the line to the other.
        double covered = 0.0, previousEnd = -1.0;
        for (vtkIdType s = 0; s < c.segments; ++s) {
            vtkIdType n = 0;
            const vtkIdType *ids = nullptr;
            drawn->GetCellPoints(s, n, ids);
            const double from = pointOf(drawn, ids[0])[0], to = pointOf(drawn, ids[n - 1])[0];
            covered += to - from;
            if (previousEnd >= 0) {
                EXPECT_NEAR(from - previousEnd, 3.0 / 15, 1e-6);
            }
            previousEnd = to;
        }
        // The dashed 3-unit line is cut into 15 equal parts of 3/15 = 0.2, with 8 drawn and the 7
        // between them left as gaps. The dashes therefore cover 8 × 0.2 = 1.6, and the last one
        // ends at x = 3.
        EXPECT_NEAR(covered, c.segments == 1 ? 3.0 : 8 * 3.0 / 15, 1e-6);
        EXPECT_EQ(previousEnd, 3.0);
    }
}

TEST(VTKActorGenerator, SecondFoldLineBuilderDrawsSharedEdges)
{
    vtkSmartPointer<TriangleData> triangles = trianglesOf(testmesh::tetrahedron());
    unsigned char blue[3] = {0, 0, 255};
    struct Case
    {
        const char *name;
        FoldingLineData line;
        int actors;
        int pattern;
    };
    // The second builder gives one actor per drawable fold: solid for an angle below singlePi,
    // dashed from singlePi up, and none when a fold names a face outside the list.
    const Case cases[] = {
        {"convex: solid", {0, 1, 0, 1, 1.0}, 1, 0xFFFF},
        {"exactly single-precision pi: dashed", {0, 1, 0, 1, singlePi}, 1, 0xFF00},
        {"concave: dashed", {2, 3, 2, 3, 4.0}, 1, 0xFF00},
        {"face outside the list", {0, 7, 0, 1, 1.0}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto actors = VTKActorGenerator().generatFoldingLineFromTriangleDataWithColor2(triangles, {c.line}, blue);
        ASSERT_EQ((int)actors.size(), c.actors);
        if (c.actors == 0)
            continue;
        EXPECT_EQ(actors[0]->GetProperty()->GetLineStipplePattern(), c.pattern);
        EXPECT_FALSE(actors[0]->GetPickable());
    }
    // The solid line runs from the first shared point to the second, in face A's order:
    // face 0 is (0, 2, 1), so from model point 0 to model point 1.
    vtkSmartPointer<vtkPolyData> solid = polyOf(
        VTKActorGenerator().generatFoldingLineFromTriangleDataWithColor2(triangles, {{0, 1, 0, 1, 1.0}}, blue)[0]);
    EXPECT_EQ(pointOf(solid, 0), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(pointOf(solid, solid->GetNumberOfPoints() - 1), (std::array<double, 3>{1, 0, 0}));

    // Faces that share one point only give no line.
    auto apart = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, {{0, 1, 2}, {0, 3, 4}});
    // Faces 0-1-2 and 0-3-4 share only point 0, so there is no shared edge to draw.
    EXPECT_TRUE(VTKActorGenerator()
                    .generatFoldingLineFromTriangleDataWithColor2(trianglesOf(apart), {{0, 1, 0, 1, 1.0}}, blue)
                    .empty());
}

TEST(VTKActorGenerator, PointAndTriangleComparisons)
{
    // Points within the tolerance match and give -1, so 0.01 apart still matches, while 0.0101
    // apart gives 1.
    EXPECT_EQ(caompareTwoPoints({0, 0, 0}, {0.01, 0, 0}), -1);
    EXPECT_EQ(caompareTwoPoints({0, 0, 0}, {0.0101, 0, 0}), 1);
    EXPECT_EQ(caompareTwoPoints({1, 2, 3}, {1, 2, 3}), -1);

    const std::vector<std::vector<double>> a = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The result lists the coordinates of each point of the first triangle found in the second,
    // here (0,0,0) and (1,0,0); a second triangle of only two points gives nothing.
    EXPECT_EQ(compareTwoTriangle(a, {{1, 0, 0}, {0, 0, 0}, {0, -1, 0}}), (std::vector<double>{0, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(compareTwoTriangle(a, {{1, 0, 0}, {0, 0, 0}}).empty());
    // A point of the first that coincides with two points of the second is listed twice.
    EXPECT_EQ(compareTwoTriangle(a, {{0, 0, 0}, {0.005, 0, 0}, {5, 5, 5}}), (std::vector<double>{0, 0, 0, 0, 0, 0}));
}
