/*
 * Checks that SeparateModel::doSeparate groups a poly data's cell ids into parts, as a vector of
 * id sets, where cells sharing an edge land in the same part. The first test runs a table of
 * meshes through a fresh SeparateModel each, with standard output captured and thrown away, and
 * compares the parts with the expected sets. The second test checks that parts come out ordered by
 * their smallest cell id, not by shell.
 */
#include "ModelFileIO/SeparateModel.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>

using Parts = std::vector<std::set<vtkIdType>>;

TEST(SeparateModel, PartsByEdgeConnection)
{
    using testmesh::fromLists;
    struct Case
    {
        const char *name;
        vtkSmartPointer<vtkPolyData> model;
        Parts expected;
    };
    // The cube's twelve cells, ids 0 to 11, all form one part.
    Parts closed(1);
    for (vtkIdType i = 0; i < 12; ++i)
        closed[0].insert(i);
    // Sharing only a vertex does not join cells, so that case gives two parts; an empty model, a
    // null model and a model with points but no cells all give no parts.
    std::vector<Case> cases = {
        {"closed cube", testmesh::cube(), closed},
        {"two separate triangles",
         fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}}, {{0, 1, 2}, {3, 4, 5}}),
         {{0}, {1}}},
        {"cells 0 and 2 joined, 1 alone",
         fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}, {1, 1, 0}},
                   {{0, 1, 2}, {3, 4, 5}, {2, 1, 6}}),
         {{0, 2}, {1}}},
        {"touching at one vertex", fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}},
                                             {{0, 1, 2}, {0, 3, 4}}),
         {{0}, {1}}},
        {"one triangle", fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}), {{0}}},
        {"empty", vtkSmartPointer<vtkPolyData>::New(), {}},
        {"none", nullptr, {}},
        {"points only", testmesh::cloud({{0, 0, 0}, {1, 1, 1}}), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // doSeparate prints to standard output; capturing keeps the test log quiet, and the text
        // is dropped.
        testing::internal::CaptureStdout();
        SeparateModel separate(c.model);
        Parts parts = separate.doSeparate();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(parts, c.expected);
    }
}

TEST(SeparateModel, InterleavedShellsComeOutBySmallestCell)
{
    // Two tetrahedra whose cells alternate in id order.
    auto a = testmesh::tetrahedron();
    auto b = testmesh::tetrahedron();
    auto joined = testmesh::join({a, b});
    // Reorder cells: a0 b0 a1 b1 ...
    std::vector<std::array<double, 3>> pts;
    for (vtkIdType i = 0; i < joined->GetNumberOfPoints(); ++i) {
        double p[3];
        joined->GetPoint(i, p);
        // Points from index 4 on belong to the second tetrahedron and are lifted 10 in z, so the
        // two shells sit apart.
        pts.push_back({p[0], p[1], p[2] + (i >= 4 ? 10 : 0)});
    }
    std::vector<std::vector<vtkIdType>> cells;
    // Interleaves the cells as cell i, then cell i+4, so even new ids come from the first shell
    // and odd ids from the second.
    for (vtkIdType i = 0; i < 4; ++i)
        for (vtkIdType s : {i, i + 4}) {
            vtkIdType n;
            const vtkIdType *ids;
            joined->GetCellPoints(s, n, ids);
            cells.emplace_back(ids, ids + n);
        }
    testing::internal::CaptureStdout();
    SeparateModel separate(testmesh::fromLists(pts, cells));
    Parts parts = separate.doSeparate();
    testing::internal::GetCapturedStdout();
    // The part holding id 0 comes first, then the part holding id 1.
    EXPECT_EQ(parts, (Parts{{0, 2, 4, 6}, {1, 3, 5, 7}}));
}
