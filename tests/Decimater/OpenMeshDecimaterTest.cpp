#include "Decimater/OpenMeshDecimater.h"
#include "support/TestMeshes.h"

#include <vtkCellArray.h>
#include <vtkCellTypes.h>
#include <vtkSTLWriter.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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

} // namespace

TEST_F(DecimaterRun, SphereAtHalfReductionEndsAtMostAtTheTargetWithOnlyTriangles)
{
    auto sphere = testmesh::icosphere(3); // 642 points, 1280 triangles
    const int target = static_cast<int>(sphere->GetNumberOfPoints() * (1 - 0.5));
    Outcome o = simplify(sphere, target);
    ASSERT_TRUE(o.done) << o.err;
    ASSERT_TRUE(o.result);
    EXPECT_GT(o.result->GetNumberOfCells(), 0);
    EXPECT_LE(o.result->GetNumberOfPoints(), target);
    EXPECT_GT(o.result->GetNumberOfPoints(), target / 2);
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
        {"target 0 (reduction 1)", testmesh::icosphere(2), 0, "strictly between 0 and 1"},
        {"negative target (reduction above 1)", testmesh::icosphere(2), -162, "strictly between 0 and 1"},
        {"target at the point count (reduction 0)", testmesh::icosphere(2), 162, "strictly between 0 and 1"},
        {"target above the point count", testmesh::icosphere(2), 500, "strictly between 0 and 1"},
        {"nothing read back", sliver, 2, "no simplified model could be read back"},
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
