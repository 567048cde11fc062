/*
 * Tests the generator that grows a spanning tree over the faces of an analysed mesh. Each test
 * analyses a small mesh, sets a model type, grows the tree and compares the returned (parent,
 * child) pairs with expected ones, and sometimes the printed trace as well. Both the analysis and
 * the growth print, so the helpers capture standard output to keep it off the test log and return
 * the trace when a test needs it. Link weights are checked directly through weighRecords. The dual
 * graph polydata is read only after generateMinimumSpanningTree has run, since the tree growth is
 * what fills it.
 */
#include "Projection/UnfoldingPathGenerator.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>

#include <cmath>
#include <string>

namespace {

// Analyses the surface into a model, throwing away what the analysis prints.
vtkSmartPointer<MeshModelData> analysed(testmesh::Poly poly)
{
    testing::internal::CaptureStdout();
    auto model = vtkSmartPointer<MeshModelData>::New();
    model->setMeshModelWithPolyData(poly);
    // The captured text is discarded, but reading it still ends the capture, so a later
    // CaptureStdout can start cleanly.
    testing::internal::GetCapturedStdout();
    return model;
}

// The tree of a model and the trace printed while growing it.
UnfoldingTree treeOf(testmesh::Poly poly, int modelType, std::string *trace = nullptr)
{
    // The model is analysed before capture begins, so the trace holds only what the tree growth
    // prints.
    auto model = analysed(poly);
    UnfoldingPathGenerator generator;
    generator.setModelType(modelType);
    testing::internal::CaptureStdout();
    UnfoldingTree tree = generator.generateMinimumSpanningTree(model);
    const std::string out = testing::internal::GetCapturedStdout();
    // The trace is optional; callers that only want the tree pass nothing.
    if (trace)
        *trace = out;
    return tree;
}

// A line along the edge 0-1 (cell 0 once analysed), then the triangles (0, 1, 2), (2, 1, 3),
// (2, 1, 0) repeating the first, and (1, 1, 3) naming a point twice.
testmesh::Poly mixedCells()
{
    auto poly = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
                                    {{0, 1, 2}, {2, 1, 3}, {2, 1, 0}, {1, 1, 3}});
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    const vtkIdType line[2] = {0, 1};
    lines->InsertNextCell(2, line);
    poly->SetLines(lines);
    return poly;
}

// Two no-break spaces (UTF-8) and one space.
const std::string header = "Edge\xc2\xa0\xc2\xa0 Weight\n";

TEST(UnfoldingPathGenerator, OneFaceHasNoTreeAndNoRows)
{
    std::string trace;
    // A single face has nothing to link to: the tree is empty, and the trace is the face count and
    // the header with no rows.
    EXPECT_TRUE(treeOf(testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}), 0, &trace).empty());
    EXPECT_EQ(trace, "V = 1" + header);
}

TEST(UnfoldingPathGenerator, TwoFacesAreJoinedUnderEveryModelType)
{
    const auto strip = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0.5}}, {{0, 1, 2}, {2, 1, 3}});
    // The values -1 and 7 lie outside the known types; with only one possible link, every type
    // must still join face 0 to face 1.
    for (int type : {-1, 0, 1, 2, 7}) {
        std::string trace;
        EXPECT_EQ(treeOf(strip, type, &trace), (UnfoldingTree{{0, 1}})) << type;
        if (type == 0) {
            // The strip has one shared edge, so the shortest and longest lengths are equal and the
            // length weight is exactly 1, printed as 1.000000.
            EXPECT_EQ(trace, "V = 2" + header +
                                 " i = 1\tparent i = 0\tadjMatrix[i][parent[i]] = 1.000000\n0 - 1\t1.000000 \n");
        }
    }
}

TEST(UnfoldingPathGenerator, UnchosenAndUnknownModelTypesWeighAsFreeDesign)
{
    // The bumpy sphere has faces at many angles, so angle weights and length weights give
    // different trees; types -1 and 3 must match type 0.
    const auto blob = testmesh::icosphere(2, 0.1, 5);
    const UnfoldingTree free = treeOf(blob, 0);
    EXPECT_EQ(treeOf(blob, -1), free);
    EXPECT_EQ(treeOf(blob, 3), free);
    EXPECT_NE(treeOf(blob, 1), free);
}

TEST(UnfoldingPathGenerator, EqualWeightsJoinTheLowestFaceFromItsFirstPlacedNeighbour)
{
    // A flat grid under the angle weights: every link weighs 0.
    auto grid = testmesh::heightField(4, 3, 0.0);
    // The flat grid has every normal equal, so every angle weight is 0 and only the tie rule
    // decides the tree.
    auto model = analysed(grid);
    const auto &neighbors = model->edgeNeighborsRef();
    const int n = static_cast<int>(model->getNumberOfElements());
    // The rule itself: the lowest-numbered face touching the tree joins next, its parent the
    // first tree face (in joining order) that touches it.
    std::vector<int> joined = {0}, parent(static_cast<size_t>(n), -1);
    std::vector<char> in(static_cast<size_t>(n), 0);
    in[0] = 1;
    while (static_cast<int>(joined.size()) < n) {
        int next = -1, from = -1;
        // The outer loop stops at the first face that has any placed neighbour; the inner loop
        // scans placed faces in joining order, so `from` is the earliest placed one.
        for (int f = 0; f < n && next < 0; ++f)
            if (!in[static_cast<size_t>(f)])
                for (int t : joined) {
                    const auto &list = neighbors[static_cast<size_t>(t)];
                    if (std::find(list.begin(), list.end(), f) != list.end()) {
                        next = f;
                        from = t;
                        break;
                    }
                }
        // If the grid had a face touching nothing placed, the simulation could not go on.
        ASSERT_GE(next, 0);
        in[static_cast<size_t>(next)] = 1;
        parent[static_cast<size_t>(next)] = from;
        joined.push_back(next);
    }
    UnfoldingTree expected;
    // The expected tree has one pair per face other than face 0, in face order, written parent
    // first.
    for (int f = 1; f < n; ++f)
        expected.push_back({parent[static_cast<size_t>(f)], f});
    EXPECT_EQ(treeOf(grid, 1), expected);
}

TEST(UnfoldingPathGenerator, FacesOutsideTheFirstFacesGroupGetNoPair)
{
    // The third triangle shares no point with the first two, so it forms a separate group.
    const auto two = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {5, 5, 0}, {6, 5, 0}, {5, 6, 0}},
                                         {{0, 1, 2}, {2, 1, 3}, {4, 5, 6}});
    std::string trace;
    // Face 2 is still given parent 0 with the no-link value -1, as the trace shows, but that pair
    // is left out of the tree.
    EXPECT_EQ(treeOf(two, 0, &trace), (UnfoldingTree{{0, 1}}));
    EXPECT_NE(trace.find(" i = 2\tparent i = 0\tadjMatrix[i][parent[i]] = -1.000000\n0 - 2\t-1.000000 \n"),
              std::string::npos)
        << trace;
}

TEST(UnfoldingPathGenerator, WeightsByModelType)
{
    // Two records: the longest edge (2) and the shortest (1); opposite normals and a flat joint.
    const std::vector<AdjacencyRecord> records = {{{0, 1}, {2.0, std::acos(-1.0)}}, {{1, 2}, {1.0, 0.0}}};
    // Looks up the weight on the link from `face` to `other`, returning -1 when there is no such
    // link.
    const auto weightOf = [&](int type, int face, int other) {
        UnfoldingPathGenerator generator;
        generator.setModelType(type);
        const WeightedDualGraph graph = generator.weighRecords(records, 2.0, 1.0, 3);
        for (const auto &link : graph[static_cast<size_t>(face)])
            if (link.first == other)
                return link.second;
        return -1.0;
    };
    // Type 0 weighs by length: 1 - (2 - 1) / (2 - 1) = 0 for the longest edge, and 1 - 0 = 1 for
    // the shortest.
    EXPECT_EQ(weightOf(0, 0, 1), 0.0);
    EXPECT_EQ(weightOf(0, 2, 1), 1.0);
    // Opposite normals weigh pi / 3.1415926, still a valid link.
    EXPECT_EQ(weightOf(1, 1, 0), std::acos(-1.0) / 3.1415926);
    EXPECT_NEAR(weightOf(1, 1, 0), 1.000000017, 1e-9);
    // Type 1 weighs by angle only: a flat joint gives 0 / 3.1415926 = 0.
    EXPECT_EQ(weightOf(1, 1, 2), 0.0);
    // Type 2 adds both weights: 0 + pi / 3.1415926 for the longest edge with opposite normals, and
    // 1 + 0 for the short flat one.
    EXPECT_EQ(weightOf(2, 0, 1), std::acos(-1.0) / 3.1415926);
    EXPECT_EQ(weightOf(2, 1, 2), 1.0);
    // Edges all of one length weigh exactly 1.
    UnfoldingPathGenerator generator;
    EXPECT_EQ(generator.weighRecords({{{0, 1}, {3.0, 0.0}}}, 3.0, 3.0, 2)[0][0].second, 1.0);
}

TEST(UnfoldingPathGenerator, NormalAngles)
{
    // The normals have different lengths, so the angle must not depend on their length.
    const double up[3] = {0, 0, 2}, down[3] = {0, 0, -1}, side[3] = {3, 0, 0}, none[3] = {0, 0, 0};
    EXPECT_EQ(calculateAngleBetweenTwoNormalsForSpanningTree(up, up), 0.0);
    EXPECT_EQ(calculateAngleBetweenTwoNormalsForSpanningTree(up, down), std::acos(-1.0));
    EXPECT_DOUBLE_EQ(calculateAngleBetweenTwoNormalsForSpanningTree(up, side), std::acos(0.0));
    // A face without area has no normal; its angle is 0, never NaN.
    EXPECT_EQ(calculateAngleBetweenTwoNormalsForSpanningTree(up, none), 0.0);
}

TEST(UnfoldingPathGenerator, DualGraphHoldsOneLinePerLink)
{
    // The analysed cube has 12 faces, each with 3 edge neighbours, so it has 36 / 2 = 18 links; a
    // spanning tree over 12 faces has 11 pairs.
    auto model = analysed(testmesh::cube());
    UnfoldingPathGenerator generator;
    testing::internal::CaptureStdout();
    const UnfoldingTree tree = generator.generateMinimumSpanningTree(model);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(tree.size(), 11u);
    vtkSmartPointer<vtkPolyData> dual = generator.getDualGraphPolydata();
    ASSERT_TRUE(dual);
    EXPECT_EQ(dual->GetNumberOfCells(), 18);
    // The dual graph holds line cells only and no points of its own.
    EXPECT_EQ(dual->GetNumberOfPoints(), 0);
}

TEST(UnfoldingPathGenerator, OnlyFacesThatCanBeLaidAcrossAnEdgeAreLinked)
{
    // Cell 0 is a line, cell 3 repeats the points of cell 1, cell 4 names one point twice.
    auto model = analysed(mixedCells());
    ASSERT_EQ(model->getNumberOfElements(), 5);
    UnfoldingPathGenerator generator;
    testing::internal::CaptureStdout();
    const UnfoldingTree tree = generator.generateMinimumSpanningTree(model);
    testing::internal::GetCapturedStdout();
    // Cell 0 is a line, not a face, so the tree starts from cell 1.
    EXPECT_EQ(generator.getRootFace(), 1);
    // Only cells 1 and 2 share an edge and can be laid across it, so the tree and the dual graph
    // each hold that one link.
    EXPECT_EQ(tree, (UnfoldingTree{{1, 2}}));
    EXPECT_EQ(generator.getDualGraphPolydata()->GetNumberOfCells(), 1);
}

TEST(UnfoldingPathGenerator, EmptyPartHasNoTree)
{
    std::string trace;
    UnfoldingPathGenerator generator;
    // A point cloud with no cells has no faces; the trace prints V = 0, and the tree is empty.
    EXPECT_TRUE(treeOf(testmesh::cloud({{0, 0, 0}}), 0, &trace).empty());
    EXPECT_EQ(trace, "V = 0" + header);
    testing::internal::CaptureStdout();
    // A null model also yields an empty tree, and it leaves the root face at -1.
    EXPECT_TRUE(generator.generateMinimumSpanningTree(nullptr).empty());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(generator.getRootFace(), -1);
}

} // namespace
