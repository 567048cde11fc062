/*
 * Drives decimate() from start to end on a 642-vertex icosphere written as STL into a temporary
 * folder, capturing stderr so each run's report can be searched. Each case builds DecOptions with
 * parse_argument, sets collapse_limit and runs the driver. It then checks the return value, the
 * written file or the vertex count in its OFF header, and the report text. The cases cover how the
 * limit is read, how output names are formed, the modules accepted beside a priority module, the
 * failures, and the usage text that usage_and_exit prints.
 */
#include "Decimater/OpenMeshDecimater.h"
#include "support/TestMeshes.h"

#include <vtkSTLWriter.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder holding an icosphere of 642 vertices as "sphere.stl".
struct SphereFile
{
    SphereFile()
    {
        // writeTempFile is used only to find a temporary folder; the sphere and every output go
        // into that folder, so the destructor's remove_all takes them all away.
        folder = fs::path(testmesh::writeTempFile("unused", "")).parent_path();
        input = (folder / "sphere.stl").string();
        auto writer = vtkSmartPointer<vtkSTLWriter>::New();
        writer->SetFileName(input.c_str());
        writer->SetInputData(testmesh::icosphere(3));
        writer->Write();
    }
    ~SphereFile() { fs::remove_all(folder); }
    std::string path(const std::string &name) const { return (folder / name).string(); }

    fs::path folder;
    std::string input;
};

// The vertex count in the header of an OFF file, or -1.
long offVertices(const std::string &path)
{
    std::ifstream in(path);
    std::string magic;
    // If the file is missing, nothing is read, magic stays empty and -1 is returned.
    long vertices = -1;
    in >> magic >> vertices;
    return magic == "OFF" ? vertices : -1;
}

struct DriverRun
{
    bool done;
    std::string err;
};

DriverRun runDriver(const std::string &input, const std::string &output, DecOptions &options)
{
    // Captures cannot be nested, so every CaptureStderr here is closed by GetCapturedStderr before
    // the next run.
    testing::internal::CaptureStderr();
    DriverRun r;
    r.done = decimate(input, output, options);
    r.err = testing::internal::GetCapturedStderr();
    return r;
}

} // namespace

TEST(DecimationDriver, CollapseLimit)
{
    SphereFile sphere;
    struct Case
    {
        const char *name;
        float limit;
        long low, high; // vertices left
    };
    // A negative limit is read as the vertices to keep (-100 keeps 100). A fraction keeps that
    // share (0.5 of 642 keeps 321), and 1 or more is a count of collapses (642 - 50 = 592). Zero
    // or a huge count collapses down to 3 to 20 vertices, and a vertex target above 642 keeps all
    // of them.
    const std::vector<Case> cases = {
        {"down to 100 vertices", -100.0f, 100, 100},
        {"down to half the vertices", 0.5f, 321, 321},
        {"50 collapses", 50.0f, 592, 592},
        {"no limit", 0.0f, 3, 20},
        {"more vertices than there are", -1e30f, 642, 642},
        {"more collapses than there can be", 1e30f, 3, 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DecOptions options;
        // A priority module must be given, or initializing fails (see the Failures cases).
        ASSERT_TRUE(options.parse_argument("Q"));
        options.collapse_limit = c.limit;
        const std::string out = sphere.path("out.off");
        DriverRun r = runDriver(sphere.input, out, options);
        ASSERT_TRUE(r.done) << r.err;
        // The report names the exact output path, so a file written elsewhere would fail here.
        EXPECT_NE(r.err.find("  Exported decimated mesh to file '" + out + "'\n"), std::string::npos) << r.err;
        const long vertices = offVertices(out);
        EXPECT_GE(vertices, c.low);
        EXPECT_LE(vertices, c.high);
    }
}

TEST(DecimationDriver, OutputNames)
{
    SphereFile sphere;
    struct Case
    {
        const char *output;
        bool suffix;
        const char *written;
    };
    // A name without an extension gets .off. With the suffix enabled, the vertices left (100) go
    // before .off, whether the name had .off or not. An .stl name is written as given.
    const std::vector<Case> cases = {
        {"plain", false, "plain.off"},
        {"counted.off", true, "counted-100.off"},
        {"counted", true, "counted-100.off"},
        {"mesh.stl", false, "mesh.stl"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.output);
        DecOptions options;
        options.parse_argument("Q");
        options.collapse_limit = -100.0f;
        if (c.suffix)
            options.vertex_count_suffix.enable();
        DriverRun r = runDriver(sphere.input, sphere.path(c.output), options);
        ASSERT_TRUE(r.done) << r.err;
        EXPECT_TRUE(fs::exists(sphere.path(c.written)));
        EXPECT_NE(r.err.find(sphere.path(c.written)), std::string::npos) << r.err;
    }

    // No output name: decimated and nothing written.
    DecOptions options;
    options.parse_argument("Q");
    // Counting entries before and after shows that an empty output name writes no file at all.
    const auto before = std::distance(fs::directory_iterator(sphere.folder), fs::directory_iterator());
    EXPECT_TRUE(runDriver(sphere.input, "", options).done);
    EXPECT_EQ(std::distance(fs::directory_iterator(sphere.folder), fs::directory_iterator()), before);
}

TEST(DecimationDriver, ModulesBesideThePriorityModule)
{
    SphereFile sphere;
    // Q:0.001, EL:0.5 and ND:30 run alone, so each acts as the priority module; AR, HD, IS, NF, R
    // and PM are only added beside Q.
    const std::vector<std::vector<std::string>> sets = {
        {"Q:0.001"}, {"EL:0.5"}, {"ND:30"}, {"Q", "AR:10"}, {"Q", "HD:0.1"}, {"Q", "IS"},
        {"Q", "NF:30"}, {"Q", "R:20"}, {"Q", "PM"},
    };
    for (const auto &arguments : sets) {
        std::string name;
        DecOptions options;
        for (const auto &a : arguments) {
            ASSERT_TRUE(options.parse_argument(a));
            name += a + " ";
        }
        SCOPED_TRACE(name);
        // The target is 300 vertices, but an added module may stop collapses early, so any count
        // from 300 up to below 642 passes.
        options.collapse_limit = -300.0f;
        const std::string out = sphere.path("out.off");
        DriverRun r = runDriver(sphere.input, out, options);
        ASSERT_TRUE(r.done) << r.err;
        const long vertices = offVertices(out);
        EXPECT_GE(vertices, 300);
        EXPECT_LT(vertices, 642);
    }
}

TEST(DecimationDriver, ProgressiveMeshRecord)
{
    SphereFile sphere;
    DecOptions options;
    options.parse_argument("Q");
    // PM with a path writes the progressive mesh record there; only its 8-byte "ProgMesh" header
    // is checked.
    ASSERT_TRUE(options.parse_argument("PM:" + sphere.path("record.pm")));
    options.collapse_limit = -200.0f;
    ASSERT_TRUE(runDriver(sphere.input, sphere.path("out.off"), options).done);
    std::ifstream record(sphere.path("record.pm"), std::ios::binary);
    std::string magic(8, '\0');
    record.read(&magic[0], 8);
    EXPECT_EQ(magic, "ProgMesh");
}

TEST(DecimationDriver, Failures)
{
    SphereFile sphere;
    struct Case
    {
        const char *name;
        std::vector<std::string> arguments;
        std::string input, output;
        float limit;
        std::string message;
    };
    // A NaN limit is refused before any reading. Q with EL counts as two priority modules, and a
    // missing folder makes the write fail after decimation.
    const std::vector<Case> cases = {
        {"missing input", {"Q"}, sphere.path("none.stl"), sphere.path("out.off"), -100, "  ERROR: read failed!\n"},
        {"no priority module", {"AR:10"}, sphere.input, sphere.path("out.off"), -100,
         "  initializing failed!\n  maybe no priority module or more than one were defined!\n"},
        {"two priority modules", {"Q", "EL"}, sphere.input, sphere.path("out.off"), -100, "  initializing failed!\n"},
        {"unwritable output", {"Q"}, sphere.input, sphere.path("no/such/folder/out.off"), -100,
         "  Cannot write decimated mesh to file '" + sphere.path("no/such/folder/out.off") + "'\n"},
        {"collapse limit not a number", {"Q"}, sphere.input, sphere.path("out.off"),
         std::numeric_limits<float>::quiet_NaN(), "collapse limit is not a number"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DecOptions options;
        for (const auto &a : c.arguments)
            options.parse_argument(a);
        options.collapse_limit = c.limit;
        DriverRun r = runDriver(c.input, c.output, options);
        EXPECT_FALSE(r.done);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // No failing run may report an export.
        EXPECT_EQ(r.err.find("Exported"), std::string::npos) << r.err;
    }
}

TEST(DecimationDriver, UsageIsWrittenAndTheProcessGoesOn)
{
    struct Case
    {
        int code;
        const char *errorLine; // empty: none
    };
    // usage_and_exit returns the code here instead of ending the process. Code 0 prints no error
    // line, and code 5 prints its number with an empty message.
    const std::vector<Case> cases = {
        {0, ""},
        {1, "Error 1: Option not supported!\n\n"},
        {2, "Error 2: Invalid output file format!\n\n"},
        {5, "Error 5: \n\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        testing::internal::CaptureStderr();
        const int returned = usage_and_exit(c.code);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(returned, c.code);
        const std::string usage = "Usage: decimator [Options] -i input-file -o output-file\n";
        // rfind at position 0 checks that stderr starts with a newline, then the error line, then
        // the usage line.
        EXPECT_EQ(err.rfind("\n" + std::string(c.errorLine) + usage, 0), 0u) << err;
        if (c.code == 0) {
            EXPECT_EQ(err.find("Error"), std::string::npos);
        }
        EXPECT_NE(err.find(" -M \"{Module-Name}[:Value]}\"\n"), std::string::npos);
        EXPECT_NE(err.find("    Note that -M has to be given before each new module \n"), std::string::npos);
        const std::string last = "  *: priority module. Decimater needs one of them (not more).\n";
        // The priority module note must be the very last line printed.
        EXPECT_EQ(err.substr(err.size() - last.size()), last);
    }
}
