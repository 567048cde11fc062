#pragma once
// A part set up for unfolding, and the check that a flat layout is true to the model.
#include "Projection/ProjectTo2DPlane.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

namespace unfoldingtest {

// A part set up for unfolding; the unfolder borrows the model, so both live here.
struct Unfolding
{
    explicit Unfolding(testmesh::Poly poly, int modelType = 0)
    {
        testing::internal::CaptureStdout();
        model = vtkSmartPointer<MeshModelData>::New();
        model->setMeshModelWithPolyData(poly);
        unfolder.initializeProjectionData(model);
        unfolder.setModelType(modelType);
        setUpOutput = testing::internal::GetCapturedStdout();
    }
    std::string run()
    {
        testing::internal::CaptureStdout();
        unfolder.startProjection();
        return testing::internal::GetCapturedStdout();
    }
    aPoint &flat(int face, int vertex)
    {
        return unfolder.getTheNewTriangleData()->triangles[static_cast<size_t>(face)].points[static_cast<size_t>(vertex)];
    }
    // Puts the flat copies of one face where a test wants them.
    void lay(int face, std::initializer_list<std::array<double, 3>> points)
    {
        int k = 0;
        for (const auto &p : points) {
            aPoint &copy = flat(face, k++);
            copy.x = p[0];
            copy.y = p[1];
            copy.z = p[2];
        }
    }
    // The flat copy of a point in a face.
    std::array<double, 3> at(int face, long long pointId)
    {
        for (const aPoint &p : unfolder.getTheNewTriangleData()->triangles[static_cast<size_t>(face)].points)
            if (p.pointId == pointId)
                return {p.x, p.y, p.z};
        ADD_FAILURE() << "face " << face << " has no point " << pointId;
        return {0, 0, 0};
    }

    vtkSmartPointer<MeshModelData> model;
    ProjectTo2DPlane unfolder;
    std::string setUpOutput;
};

inline double distance(const aPoint &a, const aPoint &b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Every face lies flat, finite, with the side lengths it has in the model.
inline void expectLaidFlatAndTrue(ProjectTo2DPlane &unfolder, MeshModelData *model, double tolerance = 1e-9)
{
    auto original = vtkSmartPointer<TriangleData>::New();
    original->intialWithPolydata(model->getPolyData());
    const auto &flat = unfolder.getTheNewTriangleData()->triangles;
    ASSERT_EQ(flat.size(), original->triangles.size());
    for (size_t f = 0; f < flat.size(); ++f) {
        if (flat[f].points.size() != 3)
            continue;
        for (const aPoint &p : flat[f].points) {
            EXPECT_EQ(p.z, 0.0) << "face " << f;
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "face " << f;
        }
        for (int k = 0; k < 3; ++k) {
            const size_t a = static_cast<size_t>(k), b = static_cast<size_t>((k + 1) % 3);
            EXPECT_NEAR(distance(flat[f].points[a], flat[f].points[b]),
                        distance(original->triangles[f].points[a], original->triangles[f].points[b]), tolerance)
                << "face " << f;
        }
    }
}

} // namespace unfoldingtest
