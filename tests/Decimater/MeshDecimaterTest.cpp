/*
 * Checks MeshDecimater, which reduces a vtkPolyData by a target fraction of its polygons and
 * prints point and polygon counts before and after to stdout. The decimate helper captures both
 * streams around doDecimateWithParameters and then takes getDecimatedResult. The tests cover the
 * reduction reached on the sphere, the boundary-vertex-deletion flag on a flat grid, and models
 * without polygons, which leave the result object as it was.
 */
#include "Decimater/MeshDecimater.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>
#include <vtkCellArray.h>

#include <set>
#include <string>

namespace {

struct Decimated
{
    vtkSmartPointer<vtkPolyData> result;
    std::string out, err;
};

Decimated decimate(vtkSmartPointer<vtkPolyData> model, double target, int preserveTopology = 0,
             int boundaryVertexDeletion = 1)
{
    MeshDecimater decimater(model);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    decimater.doDecimateWithParameters(target, 45, preserveTopology, boundaryVertexDeletion);
    Decimated run;
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    run.result = decimater.getDecimatedResult();
    return run;
}

} // namespace

TEST(MeshDecimater, SphereReachesTheTargetReduction)
{
    auto sphere = testmesh::icosphere(3); // 642 points, 1280 triangles
    for (double target : {0.5, 0.9}) {
        SCOPED_TRACE(target);
        Decimated run = decimate(sphere, target);
        const double kept = static_cast<double>(run.result->GetNumberOfPolys());
        // With 0.5 the sphere keeps 620 to 642 triangles; with 0.9 it keeps 108 to 130.
        EXPECT_LE(kept, 1280 * (1.0 - target) + 2);
        EXPECT_GE(kept, 1280 * (1.0 - target) - 20);
        const std::string after = "After decimation\n------------\nThere are " +
                                  std::to_string(run.result->GetNumberOfPoints()) + " points.\nThere are " +
                                  std::to_string(run.result->GetNumberOfPolys()) + " polygons.\n";
        EXPECT_EQ(run.out, "Before decimation\n------------\nThere are 642 points.\nThere are 1280 polygons.\n" +
                               after);
    }
    EXPECT_EQ(sphere->GetNumberOfPolys(), 1280) << "the model itself is left alone";
}

TEST(MeshDecimater, AnyNonZeroBoundaryFlagLetsBorderVerticesGo)
{
    // A flat 10 x 10 grid has 40 border points; without boundary vertex deletion all stay.
    auto grid = testmesh::heightField(10, 10);
    auto borderPoints = [](vtkPolyData *pd) {
        std::set<vtkIdType> used;
        for (vtkIdType c = 0; c < pd->GetNumberOfCells(); ++c) {
            vtkIdType n;
            const vtkIdType *ids;
            pd->GetCellPoints(c, n, ids);
            for (vtkIdType k = 0; k < n; ++k) {
                double p[3];
                pd->GetPoint(ids[k], p);
                // The grid's border lies at 0 or 10 in x or y. Only points still used by a cell
                // are counted, so border points that decimation dropped from the cells do not
                // count.
                if (p[0] == 0 || p[0] == 10 || p[1] == 0 || p[1] == 10)
                    used.insert(ids[k]);
            }
        }
        return used.size();
    };
    EXPECT_EQ(borderPoints(decimate(grid, 0.9, 1, 0).result), 40u);
    // Negative values count as nonzero too, so any nonzero flag turns deletion on.
    for (int flag : {1, 7, -1}) {
        SCOPED_TRACE(flag);
        EXPECT_LT(borderPoints(decimate(grid, 0.9, 1, flag).result), 40u);
    }
}

TEST(MeshDecimater, ModelWithoutPolygonsLeavesTheResultAlone)
{
    auto verts = testmesh::cloud({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    for (vtkIdType i = 0; i < 3; ++i)
        cells->InsertNextCell(1, &i);
    verts->SetVerts(cells);
    struct Case
    {
        const char *name;
        vtkSmartPointer<vtkPolyData> model;
        bool complains;
    };
    const Case cases[] = {
        {"none", nullptr, false},
        {"empty", vtkSmartPointer<vtkPolyData>::New(), false},
        {"points without cells", testmesh::cloud({{0, 0, 0}, {1, 1, 1}}), false},
        {"vertex cells only", verts, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MeshDecimater decimater(c.model);
        // The result exists even without a model. The same object must come back after the run,
        // and it must still have no cells.
        vtkSmartPointer<vtkPolyData> before = decimater.getDecimatedResult();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        decimater.doDecimateWithParameters(0.5, 45, 1, 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        // Only the model made of vertex cells writes to stderr.
        EXPECT_EQ(!testing::internal::GetCapturedStderr().empty(), c.complains);
        EXPECT_EQ(decimater.getDecimatedResult(), before);
        EXPECT_EQ(before->GetNumberOfCells(), 0);
    }
}
