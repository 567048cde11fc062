/*
 * Checks MeshModelData after setMeshModelWithPolyData. That call copies the model and builds, per
 * cell, a list of cells across each edge, a set of cells sharing any point, and float cell
 * normals. The tables are compared with hand-worked cases and with VTK's own GetCellNeighbors.
 * Further tests cover stored versus computed normals, cells too small for their kind, the distance
 * and region queries, the helper functions, and vtkNormalData's VTK object plumbing. Every test
 * first goes through analyse: an object never set returns null or empty results.
 */
#include "ModelFileIO/MeshModelData.h"
#include "ModelFileIO/vtkNormalData.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>
#include <vtkCellData.h>
#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkIdList.h>

#include <list>
#include <set>
#include <vector>

using testmesh::fromLists;

namespace {

// The tables exist only after setMeshModelWithPolyData; everything below reads them through the
// returned object.
vtkSmartPointer<MeshModelData> analyse(vtkSmartPointer<vtkPolyData> pd)
{
    auto m = vtkSmartPointer<MeshModelData>::New();
    m->setMeshModelWithPolyData(pd);
    return m;
}

// Turns each std::list into a vector so gtest can compare and print whole tables.
std::vector<std::vector<vtkIdType>> lists(const std::vector<std::list<vtkIdType>> &in)
{
    std::vector<std::vector<vtkIdType>> out;
    for (const auto &l : in)
        out.emplace_back(l.begin(), l.end());
    return out;
}

} // namespace

// edgeLists are ordered by the cell's edges, cell k's edge k being point k to point k + 1.
// pointSets are unordered.
struct AdjacencyCase
{
    const char *name;
    vtkSmartPointer<vtkPolyData> model;
    std::vector<std::vector<vtkIdType>> edgeLists;
    std::vector<std::set<vtkIdType>> pointSets;
};

TEST(MeshModelData, AdjacencyTables)
{
    const double h = 0.5;
    std::vector<AdjacencyCase> cases;
    // One empty entry per table: a lone triangle has no neighbours.
    cases.push_back({"one triangle", fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}), {{}}, {{}}});
    // Each triangle sees only the other, across edge 1-2 and through its shared points.
    cases.push_back({"two triangles across edge 1-2",
                     fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {2, 1, 3}}),
                     {{1}, {0}},
                     {{1}, {0}}});
    {
        // A closed fan of six around point 0: each list holds the two neighbours across
        // the edges meeting at the centre, each set the five others.
        auto fan = testmesh::fan(6, h);
        std::vector<std::vector<vtkIdType>> l;
        std::vector<std::set<vtkIdType>> s;
        for (vtkIdType i = 0; i < 6; ++i) {
            l.push_back({(i + 5) % 6, (i + 1) % 6}); // edge 0-(i+1) first, then (i+2)-0
            std::set<vtkIdType> others;
            for (vtkIdType j = 0; j < 6; ++j)
                if (j != i)
                    others.insert(j);
            s.push_back(others);
        }
        cases.push_back({"closed fan of six", fan, l, s});
    }
    // Cell 0's first edge (0-1) is a border edge; its second edge (1-2) meets cell 1,
    // its third (2-0) meets cell 2.
    cases.push_back({"border first edge",
                     fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {-1, 0, 0}},
                               {{0, 1, 2}, {2, 1, 3}, {0, 2, 4}}),
                     {{1, 2}, {0}, {0}},
                     {{1, 2}, {0, 2}, {0, 1}}});
    // Edge 0-1 shared by three triangles.
    cases.push_back({"edge shared by three",
                     fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}},
                               {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}}),
                     {{1, 2}, {0, 2}, {0, 1}},
                     {{1, 2}, {0, 2}, {0, 1}}});
    // A quad next to a triangle and a collinear (degenerate) cell: ids stay the model's.
    cases.push_back({"quad, triangle and collinear cell",
                     fromLists({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {3, 0, 0}},
                               {{0, 1, 2, 3}, {1, 4, 2}, {1, 4, 5}}),
                     {{1}, {2, 0}, {1}},
                     {{1, 2}, {0, 2}, {0, 1}}});

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto m = analyse(c.model);
        // For the quad case, cell 1 {1, 4, 2} meets cell 2 across edge 1-4, nothing across 4-2,
        // and cell 0 across 2-1, hence {2, 0} in that order.
        EXPECT_EQ(lists(m->getEdgeNeighborsVector()), c.edgeLists);
        EXPECT_EQ(m->getpointNeighborsVector(), c.pointSets);
        // Element count equals cell count, and normals get one tuple per cell.
        EXPECT_EQ(m->getNumberOfElements(), static_cast<vtkIdType>(c.edgeLists.size()));
        ASSERT_NE(m->getCellNormalDataFloat(), nullptr);
        EXPECT_EQ(m->getCellNormalDataFloat()->GetNumberOfTuples(), m->getNumberOfElements());
    }
}

// The tables must list what VTK's own neighbour query of the model gives, cell by cell and
// in its order: across edge k the cells holding both of its points, around the cell the
// cells holding any of them. Asked here of cells naming a point twice, a repeated face,
// an edge shared by three faces, a quad, and cells too small for their kind (kept as
// deleted cells).
TEST(MeshModelData, TablesMatchVtksOwnNeighbourQueries)
{
    const std::pair<const char *, vtkSmartPointer<vtkPolyData>> models[] = {
        {"odd cells",
         fromLists({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0.5, 0.5, 2}},
                   {{0, 1, 2}, {0, 2, 3}, {4, 5, 6, 7}, {0, 1, 5}, {0, 5, 4}, {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6},
                    {3, 0, 4}, {3, 4, 7}, {1, 5, 8}, {0, 0, 2}, {0, 1, 2}, {4, 6, 5}, {7, 8}, {2, 2, 2}})},
        {"jittered icosphere", testmesh::icosphere(2, 0.2, 4)},
    };
    for (const auto &[name, model] : models) {
        SCOPED_TRACE(name);
        // analyse prints progress to standard output; it is captured so the run stays quiet.
        testing::internal::CaptureStdout();
        auto m = analyse(model);
        testing::internal::GetCapturedStdout();
        vtkPolyData *surface = m->getPolyData();
        const CellNeighborTable &edges = m->edgeNeighborsRef();
        const CellNeighborTable &around = m->pointNeighborsRef();
        ASSERT_EQ(edges.size(), static_cast<size_t>(surface->GetNumberOfCells()));
        ASSERT_EQ(around.size(), edges.size());
        vtkNew<vtkIdList> points, pair, one, found;
        // Sized once and refilled by SetId for each query.
        pair->SetNumberOfIds(2);
        one->SetNumberOfIds(1);
        for (vtkIdType i = 0; i < surface->GetNumberOfCells(); ++i) {
            surface->GetCellPoints(i, points);
            const vtkIdType n = points->GetNumberOfIds();
            std::vector<vtkIdType> expectedEdges;
            std::set<vtkIdType> expectedAround;
            // Cells under two points have no edges. A two-point cell queries 0-1 and then 1-0, so
            // its neighbours appear twice, in order.
            for (vtkIdType k = 0; k < n && n >= 2; ++k) {
                pair->SetId(0, points->GetId(k));
                pair->SetId(1, points->GetId((k + 1) % n));
                surface->GetCellNeighbors(i, pair, found);
                // GetCellNeighbors leaves out cell i itself. Edge results are appended with
                // duplicates kept, matching a list table.
                expectedEdges.insert(expectedEdges.end(), found->begin(), found->end());
            }
            for (vtkIdType k = 0; k < n; ++k) {
                one->SetId(0, points->GetId(k));
                surface->GetCellNeighbors(i, one, found);
                // The set sorts and merges hits from all points, so the around table must be
                // sorted and free of repeats.
                expectedAround.insert(found->begin(), found->end());
            }
            EXPECT_EQ(std::vector<vtkIdType>(edges[i].begin(), edges[i].end()), expectedEdges) << "cell " << i;
            EXPECT_EQ(std::vector<vtkIdType>(around[i].begin(), around[i].end()),
                      std::vector<vtkIdType>(expectedAround.begin(), expectedAround.end()))
                << "cell " << i;
        }
    }
}

TEST(MeshModelData, PrintsProgressAndKeepsItsOwnCopy)
{
    auto pd = testmesh::tetrahedron();
    testing::internal::CaptureStdout();
    auto m = analyse(pd);
    std::string out = testing::internal::GetCapturedStdout();
    // The progress text must match byte for byte, so any change to those prints breaks this test.
    EXPECT_EQ(out, "newPolydata size : 4\n0 Size of ghe edge neighbor of this model : 4\n");
    // The stored model is a separate object from the one passed in, and both getter spellings
    // return it.
    EXPECT_NE(m->getPolyData().GetPointer(), pd.GetPointer());
    EXPECT_EQ(m->getPolyData(), m->getPolydata());
    EXPECT_EQ(m->getNumberOfPoints(), 4);
}

TEST(MeshModelData, EmptyAndUnsetModels)
{
    auto unset = vtkSmartPointer<MeshModelData>::New();
    // Before any set call, every getter returns null or empty, even a distance query on cell 0.
    EXPECT_EQ(unset->getPolyData(), nullptr);
    EXPECT_EQ(unset->getCellNormalDataFloat(), nullptr);
    EXPECT_EQ(unset->getNumberOfElements(), 0);
    EXPECT_TRUE(unset->getNeighborListByDistance(0, 2).empty());

    testing::internal::CaptureStdout();
    auto m = analyse(vtkSmartPointer<vtkPolyData>::New());
    std::string out = testing::internal::GetCapturedStdout();
    // rfind at position 0 checks only that the output begins with this line.
    EXPECT_EQ(out.rfind("newPolydata size : 0\n", 0), 0u);
    EXPECT_EQ(m->getNumberOfElements(), 0);
    EXPECT_TRUE(m->getEdgeNeighborsVector().empty());
    EXPECT_TRUE(m->getpointNeighborsVector().empty());
    ASSERT_NE(m->getCellNormalDataFloat(), nullptr);
    EXPECT_EQ(m->getCellNormalDataFloat()->GetNumberOfTuples(), 0);
}

TEST(MeshModelData, SecondSetReplacesTheTables)
{
    auto m = analyse(testmesh::tetrahedron());
    m->setMeshModelWithPolyData(testmesh::cube());
    // The cube's 12 triangles replace the tetrahedron's 4 in every table, rather than adding to
    // them.
    EXPECT_EQ(m->getNumberOfElements(), 12);
    EXPECT_EQ(m->getEdgeNeighborsVector().size(), 12u);
    EXPECT_EQ(m->getpointNeighborsVector().size(), 12u);
    EXPECT_EQ(m->getCellNormalDataFloat()->GetNumberOfTuples(), 12);
}

TEST(MeshModelData, CellNormals)
{
    // A fresh model per case keeps one case's Normals array out of the next.
    auto tri = [] { return fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}); };
    struct Case
    {
        const char *name;
        vtkSmartPointer<vtkDataArray> normals; // null: none stored
        std::array<float, 3> expected;
    };
    auto floats = vtkSmartPointer<vtkFloatArray>::New();
    floats->SetName("Normals");
    floats->SetNumberOfComponents(3);
    floats->InsertNextTuple3(0.25, 0.5, 0.75);
    auto doubles = vtkSmartPointer<vtkDoubleArray>::New();
    doubles->SetName("Normals");
    doubles->SetNumberOfComponents(3);
    doubles->InsertNextTuple3(0.1, 0.2, 0.3);
    auto twoComponents = vtkSmartPointer<vtkDoubleArray>::New();
    twoComponents->SetName("Normals");
    twoComponents->SetNumberOfComponents(2);
    twoComponents->InsertNextTuple2(0.1, 0.2);
    auto tooMany = vtkSmartPointer<vtkFloatArray>::New();
    tooMany->SetName("Normals");
    tooMany->SetNumberOfComponents(3);
    tooMany->InsertNextTuple3(5, 5, 5);
    tooMany->InsertNextTuple3(5, 5, 5);

    // A stored 3-component Normals array with one tuple per cell is kept, and doubles are rounded
    // to float. Any other shape is ignored and the normal recomputed: the triangle winds
    // counter-clockwise in z = 0, giving (0, 0, 1).
    std::vector<Case> cases = {
        {"computed", nullptr, {0, 0, 1}},
        {"float kept", floats, {0.25f, 0.5f, 0.75f}},
        {"double rounded", doubles, {0.1f, 0.2f, 0.3f}},
        {"two components recomputed", twoComponents, {0, 0, 1}},
        {"tuple count mismatch recomputed", tooMany, {0, 0, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto pd = tri();
        if (c.normals)
            pd->GetCellData()->AddArray(c.normals);
        auto m = analyse(pd);
        vtkFloatArray *n = m->getCellNormalDataFloat();
        ASSERT_EQ(n->GetNumberOfTuples(), 1);
        ASSERT_EQ(n->GetNumberOfComponents(), 3);
        float v[3];
        n->GetTypedTuple(0, v);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(v[k], c.expected[k]);
    }
}

TEST(MeshModelData, NormalsLineUpWithCellsOfMixedKinds)
{
    // A line and a triangle: the filter's array would not line up, so each cell gets its own.
    auto pd = fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    vtkIdType line[2] = {0, 1};
    lines->InsertNextCell(2, line);
    pd->SetLines(lines);
    auto m = analyse(pd);
    ASSERT_EQ(m->getNumberOfElements(), 2);
    EXPECT_EQ(m->getCellNormalDataFloat()->GetNumberOfTuples(), 2);
}

TEST(MeshModelData, NeighboursByDistanceAndRegionBounds)
{
    // Cell 0 {0,1,2}, cell 1 {2,1,3}, cell 2 {1,4,3}. Cell 2 shares only point 1 with cell 0, so
    // distance 1 counts cells sharing any point, giving {1, 2}.
    auto m = analyse(fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}},
                               {{0, 1, 2}, {2, 1, 3}, {1, 4, 3}}));
    EXPECT_TRUE(m->getNeighborListByDistance(0, 0).empty());
    EXPECT_EQ(m->getNeighborListByDistance(0, 1), (std::list<vtkIdType>{1, 2}));
    // From distance 2 on the start cell is in the list.
    EXPECT_EQ(m->getNeighborListByDistance(2, 2), (std::list<vtkIdType>{0, 1, 2}));

    testing::internal::CaptureStdout();
    m->getBoundaryInformationOfOneRegion({1, 2});
    m->getBoundaryInformationOfOneRegion({0, 1, 2, 3}); // more ids than cells: nothing
    // Only the first call prints, one line. The second, holding four ids for a three-cell model,
    // prints nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0, 2, 0, 1, 0, 0\n");
}

TEST(MeshModelData, RemoveUnsortedDupesKeepsFirstOccurrences)
{
    // 5, 3, 5, 1, 3, 3, 7 loses the later 5 and both later 3s, leaving 5, 3, 1, 7 in first-seen
    // order.
    std::list<long long> values = {5, 3, 5, 1, 3, 3, 7};
    remove_unsorted_dupes(values);
    EXPECT_EQ(values, (std::list<long long>{5, 3, 1, 7}));
    // less_ is strict: equal values are not less.
    EXPECT_TRUE(less_(1, 2));
    EXPECT_FALSE(less_(2, 2));
}

TEST(vtkNormalData, ObjectPatternAndPointNormals)
{
    auto n = vtkSmartPointer<vtkNormalData>::New();
    EXPECT_STREQ(n->GetClassName(), "vtkNormalData");
    EXPECT_TRUE(n->IsA("vtkPolyDataAlgorithm"));
    auto pd = testmesh::tetrahedron();
    // The tetrahedron stores no normals, so both queries return false and the cell normal array
    // stays empty.
    EXPECT_FALSE(n->GetPointNormals(pd));
    n->TestPointNormals(pd); // computes and keeps nothing
    EXPECT_FALSE(n->GetCellNormals(pd));
    EXPECT_EQ(n->getCellNormals()->GetNumberOfTuples(), 0);
    auto m = vtkSmartPointer<MeshModelData>::New();
    EXPECT_TRUE(m->IsA("MeshModelData"));
    EXPECT_TRUE(MeshModelData::IsTypeOf("vtkPolyDataAlgorithm"));

    // VTK's instantiator entries make new objects through New().
    const std::pair<const char *, vtkObject *(*)()> instantiators[] = {
        {"MeshModelData", &vtkInstantiatorMeshModelDataNew}, {"vtkNormalData", &vtkInstantiatorvtkNormalDataNew}};
    for (const auto &[name, instantiate] : instantiators) {
        vtkObject *made = instantiate();
        ASSERT_NE(made, nullptr) << name;
        EXPECT_TRUE(made->IsA(name)) << name;
        // A count of 1 means the single Delete below frees the object.
        EXPECT_EQ(made->GetReferenceCount(), 1) << name;
        made->Delete();
    }
}


TEST(MeshModelData, CellsVTKCannotLookUpKeepTheirIdsButTakeNoPart)
{
    // Two triangles across edge 1-2, with cells around them that VTK's cell map cannot take
    // (it stops building there and the next look-up crashes): each such cell keeps its id,
    // has no points and no neighbours, and no other cell lists it.
    struct Case
    {
        const char *name;
        std::vector<std::vector<vtkIdType>> verts, lines, polys, strips;
        std::vector<vtkIdType> unusable; // cell ids
        vtkIdType triangle0, triangle1;  // ids of the two triangles
    };
    // Cell ids run verts, lines, polys, strips. In the third case the empty vertex is 0, vertex
    // {3} is 1, line {2} is 2, line {0, 3} is 3, the triangles are 4 and 5, and the strip is 6.
    // Hence the unusable cells 0, 2 and 6.
    const std::vector<Case> cases = {
        {"two-point polygon between them", {}, {}, {{0, 1, 2}, {1, 2}, {2, 1, 3}}, {}, {1}, 0, 2},
        {"one-point and empty polygons", {}, {}, {{1}, {0, 1, 2}, {}, {2, 1, 3}}, {}, {0, 2}, 1, 3},
        {"empty vertex, one-point line, short strip", {{}, {3}}, {{2}, {0, 3}}, {{0, 1, 2}, {2, 1, 3}}, {{1, 2}},
         {0, 2, 6}, 4, 5},
        {"a polygon naming a point the model does not hold", {}, {}, {{0, 1, 2}, {1, 2, 9}, {2, 1, 3}, {-1, 1, 2}},
         {}, {1, 3}, 0, 2},
    };
    auto cellArray = [](const std::vector<std::vector<vtkIdType>> &cells) {
        auto array = vtkSmartPointer<vtkCellArray>::New();
        for (const auto &c : cells)
            array->InsertNextCell(static_cast<vtkIdType>(c.size()), c.data());
        return array;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // fromLists sets the polys; the other three arrays are set after it, so ids follow VTK's
        // kind order, not insertion order.
        auto pd = fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, c.polys);
        pd->SetVerts(cellArray(c.verts));
        pd->SetLines(cellArray(c.lines));
        pd->SetStrips(cellArray(c.strips));
        const vtkIdType cells = pd->GetNumberOfCells();
        testing::internal::CaptureStderr();
        auto m = analyse(pd);
        // The count in the message must match, e.g. "3 cell(s) too small" for the third case.
        EXPECT_NE(testing::internal::GetCapturedStderr().find(std::to_string(c.unusable.size()) + " cell(s) too small"),
                  std::string::npos);
        ASSERT_EQ(m->getNumberOfElements(), cells);
        const auto edges = m->getEdgeNeighborsVector();
        const auto around = m->getpointNeighborsVector();
        ASSERT_EQ(edges.size(), static_cast<size_t>(cells));
        ASSERT_EQ(around.size(), static_cast<size_t>(cells));
        EXPECT_EQ(m->getCellNormalDataFloat()->GetNumberOfTuples(), cells);
        for (vtkIdType bad : c.unusable) {
            // Unusable cells stay in place as VTK_EMPTY_CELL, so every other cell keeps its id.
            EXPECT_EQ(m->getPolyData()->GetCellType(bad), VTK_EMPTY_CELL) << bad;
            EXPECT_TRUE(edges[static_cast<size_t>(bad)].empty()) << bad;
            EXPECT_TRUE(around[static_cast<size_t>(bad)].empty()) << bad;
            for (const auto &set : around)
                EXPECT_EQ(set.count(bad), 0u) << bad;
        }
        EXPECT_EQ(lists(edges)[static_cast<size_t>(c.triangle0)], std::vector<vtkIdType>{c.triangle1});
        EXPECT_EQ(lists(edges)[static_cast<size_t>(c.triangle1)], std::vector<vtkIdType>{c.triangle0});
        float normal[3];
        // The normal follows the triangle's own winding: a cell that takes no part never
        // turns the cells around it over, and has no normal of its own.
        m->getCellNormalDataFloat()->GetTypedTuple(c.triangle0, normal);
        // Each case's triangle0 is {0, 1, 2} on (0,0,0), (1,0,0), (0,1,0), counter-clockwise seen
        // from +z.
        EXPECT_FLOAT_EQ(normal[2], 1.0f);
        for (vtkIdType bad : c.unusable) {
            m->getCellNormalDataFloat()->GetTypedTuple(bad, normal);
            // Unusable cells get an all-zero normal tuple, keeping the array aligned with cell
            // ids.
            EXPECT_EQ(std::vector<float>(normal, normal + 3), std::vector<float>(3, 0.0f)) << bad;
        }
    }

    // Cells but no points at all: nothing read past the data.
    testing::internal::CaptureStderr();
    // Point ids name points that do not exist; the edge table must still have one entry per
    // element.
    auto none = analyse(fromLists({}, {{0, 1, 2}, {1, 2}}));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(none->getEdgeNeighborsVector().size(), static_cast<size_t>(none->getNumberOfElements()));
}
