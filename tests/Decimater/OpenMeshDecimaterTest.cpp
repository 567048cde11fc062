#include "Decimater/OpenMeshDecimater.h"
#include "Segmentation/SharpEdgeBasedSegmentation.h"
#include "support/TestMeshes.h"

#include <vtkCellArray.h>
#include <vtkCellTypes.h>
#include <vtkCleanPolyData.h>
#include <vtkMath.h>
#include <vtkPoints.h>
#include <vtkSTLWriter.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs each test in a working directory nobody may write in, with a temporary folder
// of its own, and checks afterwards that the run left nothing behind in either.
class DecimaterRun : public testing::Test
{
protected:
    void SetUp() override
    {
        root = fs::path(testmesh::writeTempFile("unused", "")).parent_path();
        workDir = root / "work";
        tempDir = root / "temp";
        fs::create_directory(workDir);
        fs::create_directory(tempDir);
        fs::permissions(workDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        previousDir = fs::current_path();
        const char *tmp = std::getenv("TMPDIR");
        previousTmp = tmp ? tmp : "";
        hadTmp = tmp != nullptr;
        setenv("TMPDIR", tempDir.c_str(), 1);
        fs::current_path(workDir);
    }
    void TearDown() override
    {
        fs::current_path(previousDir);
        if (hadTmp)
            setenv("TMPDIR", previousTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        EXPECT_TRUE(fs::is_empty(workDir)) << "files were written into the working directory";
        EXPECT_TRUE(fs::is_empty(tempDir)) << "the temporary folder of a run was left behind";
        fs::permissions(workDir, fs::perms::owner_all);
        fs::remove_all(root);
    }

    fs::path root, workDir, tempDir, previousDir;
    std::string previousTmp;
    bool hadTmp = false;
};

struct Outcome
{
    bool done;
    vtkSmartPointer<vtkPolyData> result;
    std::string out, err;
};

Outcome simplify(OpenMeshDecimater &decimater, int target)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    decimater.setTargetPointsNumber(target);
    Outcome o;
    o.done = decimater.doDecimation();
    o.result = decimater.getDecimaterResult();
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
}

Outcome simplify(vtkSmartPointer<vtkPolyData> model, int target)
{
    OpenMeshDecimater decimater(model);
    return simplify(decimater, target);
}

bool onlyTriangles(vtkPolyData *model)
{
    for (vtkIdType i = 0; i < model->GetNumberOfCells(); ++i)
        if (model->GetCellType(i) != VTK_TRIANGLE)
            return false;
    return model->GetNumberOfCells() == model->GetNumberOfPolys();
}

vtkSmartPointer<vtkPolyData> merged(vtkSmartPointer<vtkPolyData> model)
{
    auto clean = vtkSmartPointer<vtkCleanPolyData>::New();
    clean->SetInputData(model);
    clean->Update();
    return clean->GetOutput();
}

// The side of the box from -1 to 1 that a triangle lies on, 2 * axis + (1 on the + side),
// or -1 when its corners are not all on one side.
int sideOfBox(vtkPolyData *model, vtkIdType cell)
{
    double corners[3][3];
    for (int k = 0; k < 3; ++k)
        model->GetPoint(model->GetCell(cell)->GetPointId(k), corners[k]);
    for (int axis = 0; axis < 3; ++axis)
        for (int plus = 0; plus < 2; ++plus) {
            const double at = plus ? 1.0 : -1.0;
            if (std::all_of(corners, corners + 3, [&](const double *p) { return std::abs(p[axis] - at) < 1e-6; }))
                return 2 * axis + plus;
        }
    return -1;
}

// Whether a triangle has a normal of its own that points out of the given side of the box:
// neither squeezed to a line (twice its area at least a millionth of its longest edge
// squared) nor turned from the side's direction.
bool facesOutOfSide(vtkPolyData *model, vtkIdType cell, int side)
{
    double a[3], b[3], c[3], ab[3], ac[3], bc[3], normal[3];
    model->GetPoint(model->GetCell(cell)->GetPointId(0), a);
    model->GetPoint(model->GetCell(cell)->GetPointId(1), b);
    model->GetPoint(model->GetCell(cell)->GetPointId(2), c);
    vtkMath::Subtract(b, a, ab);
    vtkMath::Subtract(c, a, ac);
    vtkMath::Subtract(c, b, bc);
    vtkMath::Cross(ab, ac, normal);
    const double longest = std::max({vtkMath::Dot(ab, ab), vtkMath::Dot(ac, ac), vtkMath::Dot(bc, bc)});
    const double twiceArea = vtkMath::Norm(normal);
    if (!(twiceArea > 1e-6 * longest))
        return false;
    const double outward = normal[side / 2] * (side % 2 ? 1.0 : -1.0);
    return outward > (1 - 1e-9) * twiceArea;
}

} // namespace

TEST_F(DecimaterRun, SphereAtHalfReductionEndsAtTheTargetWithOnlyTriangles)
{
    auto sphere = testmesh::icosphere(3); // 642 points, 1280 triangles
    const int target = static_cast<int>(sphere->GetNumberOfPoints() * (1 - 0.5));
    Outcome o = simplify(sphere, target);
    ASSERT_TRUE(o.done) << o.err;
    ASSERT_TRUE(o.result);
    EXPECT_GT(o.result->GetNumberOfCells(), 0);
    EXPECT_EQ(o.result->GetNumberOfPoints(), target);
    EXPECT_TRUE(onlyTriangles(o.result));
    EXPECT_NE(o.out.find("Size of the output polydata : " + std::to_string(o.result->GetNumberOfCells()) + "\n"),
              std::string::npos)
        << o.out;
    // The model given is not changed.
    EXPECT_EQ(sphere->GetNumberOfPoints(), 642);
}

TEST_F(DecimaterRun, QuadFacesAreSimplifiedIntoTriangles)
{
    auto grid = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0.2}, {2, 1, 0}, {0, 2, 0},
                                     {1, 2, 0}, {2, 2, 0}},
                                    {{0, 1, 4, 3}, {1, 2, 5, 4}, {3, 4, 7, 6}, {4, 5, 8, 7}});
    Outcome o = simplify(grid, 6);
    ASSERT_TRUE(o.done) << o.err;
    EXPECT_LE(o.result->GetNumberOfPoints(), 6);
    EXPECT_TRUE(onlyTriangles(o.result));
}

TEST_F(DecimaterRun, FailingRunAfterASuccessfulOneReportsTheFailureAndReturnsNoModel)
{
    auto lines = vtkSmartPointer<vtkPolyData>::New();
    lines->DeepCopy(testmesh::cloud({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    const vtkIdType line[3] = {0, 1, 2};
    cells->InsertNextCell(3, line);
    lines->SetLines(cells);
    // A triangle that STL's six significant digits make degenerate: OpenMesh reads no face.
    auto sliver = testmesh::fromLists({{1, 1, 1}, {1.0000000001, 1, 1}, {1, 1.0000000001, 1}}, {{0, 1, 2}});
    // The 162-point sphere with 200 points no face uses, and with points of its own for
    // every face (960): half of either is still at or above the 162 points cleaning leaves.
    auto withUnused = testmesh::icosphere(2);
    for (int i = 0; i < 200; ++i)
        withUnused->GetPoints()->InsertNextPoint(2.0 + i, 0, 0);
    auto sphere = testmesh::icosphere(2);
    auto soup = testmesh::fromLists({}, {});
    for (vtkIdType cell = 0; cell < sphere->GetNumberOfCells(); ++cell) {
        vtkIdType own[3];
        for (int k = 0; k < 3; ++k)
            own[k] = soup->GetPoints()->InsertNextPoint(sphere->GetPoint(sphere->GetCell(cell)->GetPointId(k)));
        soup->GetPolys()->InsertNextCell(3, own);
    }

    struct Case
    {
        const char *name;
        vtkSmartPointer<vtkPolyData> model;
        int target;
        const char *why;
    };
    const std::vector<Case> cases = {
        {"no model", nullptr, 10, "there is no model"},
        {"empty model", vtkSmartPointer<vtkPolyData>::New(), 10, "a target of 10 points"},
        {"point cloud", testmesh::cloud({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), 2, "it has no faces"},
        {"lines only", lines, 2, "it has no faces"},
        {"target 0 (a reduction of 1, or of 0.999 on 162 points)", testmesh::icosphere(2), 0,
         "a target of 0 points for a model of 162 points: the target must be between 1 and 161 points."},
        {"negative target (reduction above 1)", testmesh::icosphere(2), -162, "strictly between 0 and 1"},
        {"target at the point count (reduction 0)", testmesh::icosphere(2), 162, "strictly between 0 and 1"},
        {"target above the point count", testmesh::icosphere(2), 500, "strictly between 0 and 1"},
        {"nothing read back", sliver, 2, "no simplified model could be read back"},
        {"half, with unused points", withUnused, 181,
         "a target of 181 points for a model of 362 points, 162 once unused and duplicate points are removed: "
         "the target must be between 1 and 161 points."},
        {"half, with points of its own for every face", soup, 480, "between 1 and 161 points"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Outcome good = simplify(testmesh::icosphere(2), 81);
        ASSERT_TRUE(good.done) << good.err;
        ASSERT_TRUE(good.result);

        Outcome bad = simplify(c.model, c.target);
        EXPECT_FALSE(bad.done);
        EXPECT_FALSE(bad.result);
        EXPECT_NE(bad.err.find("Cannot simplify the model: "), std::string::npos) << bad.err;
        EXPECT_NE(bad.err.find(c.why), std::string::npos) << bad.err;
        EXPECT_EQ(bad.out.find("Size of the output polydata"), std::string::npos) << bad.out;
    }

    // The same decimater, first run well, then refused: its earlier result is gone.
    OpenMeshDecimater decimater(testmesh::icosphere(2));
    ASSERT_TRUE(simplify(decimater, 81).done);
    Outcome again = simplify(decimater, 0);
    EXPECT_FALSE(again.done);
    EXPECT_FALSE(again.result);
    EXPECT_FALSE(decimater.getDecimaterResult());
}

TEST_F(DecimaterRun, ACommaDecimalLocaleDoesNotSpoilTheFiles)
{
    // A locale that writes decimal commas, made for this test (the program takes its
    // locale from the environment through the windowing toolkit).
    const fs::path locales = root / "locales";
    fs::create_directory(locales);
    const std::string make =
        "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "no comma-decimal locale could be made";
    setenv("LOCPATH", locales.c_str(), 1);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        unsetenv("LOCPATH");
        GTEST_SKIP() << "the comma-decimal locale could not be set";
    }
    char half[8];
    std::snprintf(half, sizeof half, "%.1f", 0.5);
    Outcome o = simplify(testmesh::icosphere(3), 321);
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    ASSERT_STREQ(half, "0,5");

    ASSERT_TRUE(o.done) << o.err;
    EXPECT_LE(o.result->GetNumberOfPoints(), 321);
    double bounds[6];
    o.result->GetBounds(bounds);
    EXPECT_GT(bounds[1], 0.9);
    EXPECT_LE(bounds[1], 1.0);
}

TEST_F(DecimaterRun, WithoutATargetNothingIsCollapsed)
{
    // The target starts at 0, which would collapse without limit: the run is refused.
    OpenMeshDecimater decimater(testmesh::icosphere(2));
    EXPECT_FALSE(decimater.getDecimaterResult());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(decimater.doDecimation());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("a target of 0 points"), std::string::npos);
    EXPECT_FALSE(decimater.getDecimaterResult());
}

TEST_F(DecimaterRun, RunsAtTheSameTimeEachGetTheirOwnResult)
{
    // Two spheres of one size, one twice as large, simplified to different targets in two
    // threads, a few times over: a run that read the other's files would end at the other's
    // point count or size.
    struct Run
    {
        double radius;
        int target;
        std::vector<Outcome> outcomes;
    };
    std::vector<Run> runs = {{1.0, 321, {}}, {2.0, 300, {}}};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // VTK sets up some of its shared state on first use, and that is not safe from two
    // threads at once: the models are built, and one run made, before the threads start.
    std::vector<std::vector<vtkSmartPointer<vtkPolyData>>> spheres(runs.size());
    for (size_t r = 0; r < runs.size(); ++r)
        for (int i = 0; i < 3; ++i) {
            auto sphere = testmesh::icosphere(3);
            for (vtkIdType p = 0; p < sphere->GetNumberOfPoints(); ++p) {
                double x[3];
                sphere->GetPoint(p, x);
                sphere->GetPoints()->SetPoint(p, x[0] * runs[r].radius, x[1] * runs[r].radius,
                                              x[2] * runs[r].radius);
            }
            spheres[r].push_back(sphere);
        }
    {
        OpenMeshDecimater first(testmesh::icosphere(3));
        first.setTargetPointsNumber(321);
        ASSERT_TRUE(first.doDecimation());
    }
    std::vector<std::thread> threads;
    for (size_t r = 0; r < runs.size(); ++r)
        threads.emplace_back([&run = runs[r], &models = spheres[r]] {
            for (int i = 0; i < 3; ++i) {
                OpenMeshDecimater decimater(models[i]);
                decimater.setTargetPointsNumber(run.target);
                Outcome o;
                o.done = decimater.doDecimation();
                o.result = decimater.getDecimaterResult();
                run.outcomes.push_back(o);
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    for (const Run &run : runs)
        for (const Outcome &o : run.outcomes) {
            SCOPED_TRACE(run.radius);
            ASSERT_TRUE(o.done) << err;
            ASSERT_TRUE(o.result);
            EXPECT_EQ(o.result->GetNumberOfPoints(), run.target);
            double bounds[6];
            o.result->GetBounds(bounds);
            EXPECT_GT(bounds[1], 0.9 * run.radius);
            EXPECT_LE(bounds[1], 1.0 * run.radius + 1e-6);
        }
}

TEST_F(DecimaterRun, NoTemporaryFolderMeansARefusalWithoutAResult)
{
    // A folder in which nobody, not even the superuser, can make a folder.
    if (!fs::is_directory("/proc"))
        GTEST_SKIP() << "no /proc";
    OpenMeshDecimater decimater(testmesh::icosphere(2));
    ASSERT_TRUE(simplify(decimater, 81).done);
    setenv("TMPDIR", "/proc", 1);
    Outcome o = simplify(decimater, 81);
    setenv("TMPDIR", tempDir.c_str(), 1);
    EXPECT_FALSE(o.done);
    EXPECT_FALSE(o.result);
    EXPECT_NE(o.err.find("Cannot simplify the model: no temporary folder could be made (/proc/orvanel-decimation-"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(o.out.find("Size of the output polydata"), std::string::npos) << o.out;
}

TEST_F(DecimaterRun, FlatSidedBoxKeepsEveryFaceFlatOnItsSideAndSegmentsIntoItsSixSides)
{
    // Within a flat side every collapse costs no quadric error, wherever it takes the
    // point: only the guard against thin and turned faces keeps each face lying on its side.
    auto box = merged(testmesh::tiledBox(13)); // 2,028 faces
    const int target = static_cast<int>(box->GetNumberOfPoints() / 2);
    Outcome o = simplify(box, target);
    ASSERT_TRUE(o.done) << o.err;
    auto simplified = merged(o.result);
    EXPECT_EQ(simplified->GetNumberOfPoints(), target);
    ASSERT_TRUE(onlyTriangles(simplified));

    std::vector<int> sides;
    int astray = 0;
    for (vtkIdType cell = 0; cell < simplified->GetNumberOfCells(); ++cell) {
        sides.push_back(sideOfBox(simplified, cell));
        astray += sides.back() < 0 || !facesOutOfSide(simplified, cell, sides.back());
    }
    EXPECT_EQ(astray, 0) << "faces without a normal, turned, or off the sides, of " << simplified->GetNumberOfCells();

    // As the application segments a simplified model: each region is one whole side.
    auto model = testmesh::analysedQuietly(simplified);
    SharpEdgeBasedSegmentation segmentation;
    segmentation.initialTheModelData(model);
    testing::internal::CaptureStdout();
    segmentation.segment(20.0);
    testing::internal::GetCapturedStdout();
    const std::vector<std::set<vtkIdType>> regions = segmentation.getSegmentationResult();
    ASSERT_EQ(regions.size(), 6u);
    std::set<int> sidesSeen;
    for (const std::set<vtkIdType> &region : regions) {
        const int side = sides[static_cast<size_t>(*region.begin())];
        EXPECT_TRUE(std::all_of(region.begin(), region.end(),
                                [&](vtkIdType cell) { return sides[static_cast<size_t>(cell)] == side; }));
        sidesSeen.insert(side);
    }
    EXPECT_EQ(sidesSeen, (std::set<int>{0, 1, 2, 3, 4, 5}));
}
