/*
 * Checks that Delaunay2D turns a vtkPoints cloud into a triangle mesh built on exactly those
 * points, lying in whatever plane the cloud spans. Each test builds the points, constructs
 * Delaunay2D on them, then calls getMeshResult. validTriangles and area judge the result. The
 * cases cover planar clouds turned, sloped and scaled, a point list read through ModelFileReader,
 * clouds too small, collinear or non-finite to mesh, and clouds far from unit size.
 */
#include "ModelFileIO/Delaunay2D.h"
#include "ModelFileIO/ModelFileReader.h"
#include "support/TestMeshes.h"

#include <vtkIdList.h>
#include <vtkMath.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using Points = std::vector<std::array<double, 3>>;

vtkSmartPointer<vtkPoints> toPoints(const Points &list)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    // Double storage keeps the 1e-100 and 1e300 coordinates below; float's range would flush them
    // to zero or infinity.
    points->SetDataTypeToDouble();
    for (const auto &p : list)
        points->InsertNextPoint(p.data());
    return points;
}

// A 3 x 3 grid of unit steps; z follows the given slope along x and y.
Points grid3x3(double slopeX, double slopeY)
{
    // Row-major over x then y, so point index is 3 * i + j; with slopes 0.1 and 0.05, point (2, 1)
    // gets z = 0.2 + 0.05 = 0.25.
    Points grid;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            grid.push_back({double(i), double(j), slopeX * i + slopeY * j});
    return grid;
}

// Every cell a triangle whose ids are points of the mesh.
bool validTriangles(vtkPolyData *mesh)
{
    // Fails on the first non-triangle or an id outside the points. An empty mesh passes, since 0
    // cells equal 0 polys.
    auto ids = vtkSmartPointer<vtkIdList>::New();
    for (vtkIdType c = 0; c < mesh->GetNumberOfCells(); ++c) {
        if (mesh->GetCellType(c) != VTK_TRIANGLE)
            return false;
        mesh->GetCellPoints(c, ids);
        for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k)
            if (ids->GetId(k) < 0 || ids->GetId(k) >= mesh->GetNumberOfPoints())
                return false;
    }
    // Cells all counted as polys means no vertices, lines or strips were mixed in.
    return mesh->GetNumberOfCells() == mesh->GetNumberOfPolys();
}

// Reads only the first three ids of each cell, so it is meant for meshes that passed
// validTriangles.
double area(vtkPolyData *mesh)
{
    double total = 0;
    auto ids = vtkSmartPointer<vtkIdList>::New();
    for (vtkIdType c = 0; c < mesh->GetNumberOfCells(); ++c) {
        mesh->GetCellPoints(c, ids);
        double a[3], b[3], d[3];
        mesh->GetPoint(ids->GetId(0), a);
        mesh->GetPoint(ids->GetId(1), b);
        mesh->GetPoint(ids->GetId(2), d);
        double u[3], v[3], n[3];
        for (int k = 0; k < 3; ++k) {
            u[k] = b[k] - a[k];
            v[k] = d[k] - a[k];
        }
        vtkMath::Cross(u, v, n);
        // Nested hypot avoids squaring: for the 1e100 square the cross product is about 1e200,
        // whose square would overflow to infinity, and for the 1e-100 square 1e-200 would
        // underflow to zero.
        total += std::hypot(n[0], std::hypot(n[1], n[2])) / 2;
    }
    return total;
}

} // namespace

TEST(Delaunay2D, MeshesCloudsInTheirOwnPlane)
{
    // The unit square at z = 1, and turned about the x axis by 60 degrees, then tilted.
    const double c = std::cos(vtkMath::Pi() / 3), s = std::sin(vtkMath::Pi() / 3);
    struct Case
    {
        const char *name;
        Points points;
        vtkIdType triangles;
        double area;
    };
    // Four corners give 2 triangles and a 3 x 3 grid 8, two per unit cell. A plane z = ax + by
    // stretches area by sqrt(1 + a² + b²), giving the sloped grid's 4 * sqrt(1.0125). The tilted
    // square's sides are 1 and sqrt(c² + s²) = 1.
    const std::vector<Case> cases = {
        {"square in z = 1", {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, 2, 1.0},
        {"square in a tilted plane", {{0, 0, 0}, {1, 0, 0}, {1, c, s}, {0, c, s}}, 2, 1.0},
        {"square standing upright", {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, 2, 1.0},
        {"flat 3 x 3 grid", grid3x3(0, 0), 8, 4.0},
        {"gently sloped 3 x 3 grid", grid3x3(0.1, 0.05), 8, 4.0 * std::sqrt(1 + 0.01 + 0.0025)},
        {"square scaled down to 1e-100", {{0, 0, 1e-100}, {1e-100, 0, 1e-100}, {1e-100, 1e-100, 1e-100}, {0, 1e-100, 1e-100}},
         2, 1e-200},
        {"square scaled up to 1e100", {{0, 0, 1e100}, {1e100, 0, 1e100}, {1e100, 1e100, 1e100}, {0, 1e100, 1e100}}, 2,
         1e200},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        auto input = toPoints(k.points);
        Delaunay2D delaunay(input);
        vtkSmartPointer<vtkPolyData> mesh = delaunay.getMeshResult();
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->GetNumberOfCells(), k.triangles);
        EXPECT_TRUE(validTriangles(mesh));
        // Comparing the ratio gives a relative tolerance, which holds equally at areas of 1e-200
        // and 1e200.
        EXPECT_NEAR(area(mesh) / k.area, 1.0, 1e-9);
        // The mesh's points are the cloud's, in its order and with its coordinates.
        ASSERT_EQ(mesh->GetNumberOfPoints(), input->GetNumberOfPoints());
        // Exact equality: the returned points must be the input coordinates, not a rescaled or
        // projected copy.
        for (vtkIdType i = 0; i < input->GetNumberOfPoints(); ++i) {
            double a[3], b[3];
            input->GetPoint(i, a);
            mesh->GetPoint(i, b);
            EXPECT_EQ(a[0], b[0]);
            EXPECT_EQ(a[1], b[1]);
            EXPECT_EQ(a[2], b[2]);
        }
    }
}

// Sixteen points at step 0.5 span 1.5 x 1.5, so 3 x 3 cells give 18 triangles. Since x = 0.5i, the
// slopes are 0.04 along x and -0.02 along y, giving the expected area factor.
TEST(Delaunay2D, PointListFileMeshesToASurfaceOnItsPoints)
{
    // A 4 x 4 grid on a gentle slope, written as a point list with one spare value per line.
    Points grid;
    std::ostringstream text;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            grid.push_back({0.5 * i, 0.5 * j, 0.02 * i - 0.01 * j});
            // The fourth value " 7" is extra, and the reader must still yield plain points from
            // it.
            text << grid.back()[0] << ' ' << grid.back()[1] << ' ' << grid.back()[2] << " 7\n";
        }
    const std::string path = testmesh::writeTempFile("cloud.xyz", text.str());
    testing::internal::CaptureStdout();
    ModelFileReader reader;
    vtkSmartPointer<vtkPolyData> cloud = reader.getPolyDataFromFile(path);
    testing::internal::GetCapturedStdout();
    // The temporary directory is removed before any ASSERT can return early from the test.
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    ASSERT_EQ(cloud->GetNumberOfPoints(), 16);
    ASSERT_EQ(cloud->GetNumberOfCells(), 0);

    // The cloud's points, in order, go to the meshing as a points list of their own.
    auto points = vtkSmartPointer<vtkPoints>::New();
    for (vtkIdType i = 0; i < cloud->GetNumberOfPoints(); ++i)
        points->InsertNextPoint(cloud->GetPoint(i));
    Delaunay2D delaunay(points);
    vtkSmartPointer<vtkPolyData> mesh = delaunay.getMeshResult();

    EXPECT_EQ(mesh->GetNumberOfCells(), 18);
    EXPECT_TRUE(validTriangles(mesh));
    EXPECT_NEAR(area(mesh), 1.5 * 1.5 * std::sqrt(1 + 0.04 * 0.04 + 0.02 * 0.02), 1e-5);
    ASSERT_EQ(mesh->GetNumberOfPoints(), 16);
    for (vtkIdType i = 0; i < 16; ++i) {
        double p[3];
        mesh->GetPoint(i, p);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(p[k], grid[i][k], 1e-6) << "point " << i;
    }
}

TEST(Delaunay2D, CloudsThatCannotBeMeshedGiveNoTriangles)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        Points points;
        const char *message; // on standard error; empty: none of ours
    };
    const std::vector<Case> cases = {
        {"no points", {}, ""},
        {"one point", {{1, 2, 3}}, ""},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, ""},
        {"points on a line", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, ""},
        {"one point three times", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, ""},
        {"a coordinate not a number", {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {nan, 0, 0}},
         "point 4 has a coordinate that is not a finite number"},
        {"an infinite coordinate", {{0, 0, 1}, {1, 0, 1}, {-inf, 1, 1}, {0, 1, 1}},
         "point 2 has a coordinate that is not a finite number"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // Capture starts after construction, so only what getMeshResult prints is checked. The
        // index in each message is zero-based: NaN is point 4 and -inf point 2.
        Delaunay2D delaunay(toPoints(k.points));
        testing::internal::CaptureStderr();
        vtkSmartPointer<vtkPolyData> mesh = delaunay.getMeshResult();
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->GetNumberOfCells(), 0);
        // Only the non-finite cases name a message; the rest need no triangles, whatever is
        // printed.
        if (*k.message) {
            EXPECT_NE(err.find(k.message), std::string::npos) << err;
        }
    }

    // A null points pointer still gives a non-null mesh, empty of points, plus a message on
    // standard error.
    Delaunay2D none(nullptr);
    testing::internal::CaptureStderr();
    vtkSmartPointer<vtkPolyData> mesh = none.getMeshResult();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot mesh the point cloud"), std::string::npos);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetNumberOfPoints(), 0);
}

// Five points on a spiral, scaled: they triangulate alike at any size.
Points spiral(double size)
{
    Points cloud;
    for (int i = 0; i < 4; ++i) {
        // Radii sqrt(i / 4) are 0, 0.5, about 0.707 and 0.866; the fifth point below sits at
        // radius 1. All have z = 0.
        const double r = std::sqrt(i / 4.0), a = i * 2.399963;
        cloud.push_back({size * r * std::cos(a), size * r * std::sin(a), 0});
    }
    cloud.push_back({size, 0, 0});
    return cloud;
}

TEST(Delaunay2D, CoordinatesFarFromUnitSizeDoNotBreakTheTriangulation)
{
    // Inside the triangulation tiny or far-flung coordinates meet fixed tolerances and
    // overflow: a spiral 1e-20 across crashed it. The cloud is brought to unit size first.
    const vtkIdType triangles = [] {
        Delaunay2D unit(toPoints(spiral(1.0)));
        return unit.getMeshResult()->GetNumberOfCells();
    }();
    ASSERT_GE(triangles, 3);
    for (double size : {1e-30, 1e-20, 1e-8, 1e8, 1e150, 1e300}) {
        SCOPED_TRACE(size);
        Delaunay2D delaunay(toPoints(spiral(size)));
        vtkSmartPointer<vtkPolyData> mesh = delaunay.getMeshResult();
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->GetNumberOfCells(), triangles);
        EXPECT_TRUE(validTriangles(mesh));
    }

    // Sizes far apart in one cloud: no fault, and any triangles refer to its points.
    const std::vector<Points> clouds = {
        {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {1e300, 0, 0}},
        {{-1e200, 0, 0}, {1e200, 0, 0}, {0, 1e200, 1}, {0.5, 0.25, 0}, {1e-50, 3, 0}, {7, 1e100, 1e90}},
        {{0, 0, 0}, {1e-50, 2e-50, 0}, {-3e-50, 1e-50, 0}, {1e-24, 0, 0}},
    };
    // Mixed-size clouds get no expected count, only valid ids. Standard error is captured and
    // dropped.
    for (size_t i = 0; i < clouds.size(); ++i) {
        SCOPED_TRACE(i);
        Delaunay2D delaunay(toPoints(clouds[i]));
        testing::internal::CaptureStderr();
        vtkSmartPointer<vtkPolyData> mesh = delaunay.getMeshResult();
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(mesh);
        EXPECT_TRUE(validTriangles(mesh));
    }
}
