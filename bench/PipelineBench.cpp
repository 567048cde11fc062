// The whole pattern run, from the model file to the pattern records, on generated closed
// models: a smooth blob and a rough one (its points moved in and out by a third of an
// edge, which needs many cuts and tabs) of about 1k, 10k and 100k triangles, and a wavy
// UV sphere of 99,856 triangles (316 segments around) and of 998,000 (1,000 around).
// One line per stage and one for the run:
//   BENCH case=<model>_<size>_<stage> n=<faces> seconds=<s> peak_mb=<MB>
// peak_mb is the peak of the process so far. The run's own progress lines go to /dev/null.
//
//   bench_pipeline [largest model size in faces] [blob | rough_blob | wavy_sphere]
// runs every kind of model in every size up to that size (100000 without one); with a
// kind named, only the largest model of that kind within the size, alone. The
// million-face sphere runs only when the size asks for it.
#include "BenchReport.h"
#include "BenchSilence.h"
#include "support/PatternPipeline.h"
#include "support/TestMeshes.h"

#include <vtkPoints.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <random>
#include <utility>
#include <vector>

namespace {

// The blob with every point moved along its radius by up to a third of the mean edge.
testmesh::Poly roughened(testmesh::Poly model)
{
    const double edge = std::sqrt(4.0 * 3.14159 * 1.3 / (double)model->GetNumberOfCells() * 4.0 / std::sqrt(3.0));
    std::mt19937 random(5);
    std::uniform_real_distribution<double> move(-edge / 3.0, edge / 3.0);
    vtkPoints *points = model->GetPoints();
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
        double p[3];
        points->GetPoint(i, p);
        const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        const double scale = r > 0 ? 1.0 + move(random) / r : 1.0;
        points->SetPoint(i, p[0] * scale, p[1] * scale, p[2] * scale);
    }
    return model;
}

void run(const std::string &name, testmesh::Poly model, long long about)
{
    const long long faces = model->GetNumberOfCells();
    const std::string path = testpipeline::writeModelFile(model, "bench.vtk");
    model = nullptr;
    const std::string size = name + "_" + std::to_string(about / 1000) + "k";

    std::vector<std::pair<std::string, double>> stages;
    std::vector<double> peaks;
    size_t pieces = 0, nets = 0;
    const double start = benchNow();
    {
        BenchSilence quiet;
        const testpipeline::PatternResult result =
            testpipeline::runPatternFromFile(path, 0, [&](const std::string &stage, double seconds) {
                stages.emplace_back(stage, seconds);
                peaks.push_back(benchPeakMegabytes());
            });
        pieces = result.pieces.size();
        nets = result.placed.size();
    }
    const double total = benchNow() - start;
    for (size_t k = 0; k < stages.size(); ++k)
        benchReport(size + "_" + stages[k].first, faces, stages[k].second, peaks[k]);
    benchReport(size + "_total", faces, total);
    std::printf("# %s: %zu pieces, %zu placed nets\n", size.c_str(), pieces, nets);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string only = argc > 2 ? argv[2] : "";
    if (argc > 3 || (!only.empty() && only != "blob" && only != "rough_blob" && only != "wavy_sphere")) {
        std::fprintf(stderr, "usage: %s [largest model size in faces] [blob | rough_blob | wavy_sphere]\n", argv[0]);
        return 2;
    }
    const long long largest = benchLargestSize(argc, argv, 100000);
    const std::vector<long long> sizes = benchSizes(argc, argv);
    // Segments around and stacks from pole to pole: 2 * around * (stacks - 1) faces.
    const struct
    {
        int around, stacks;
        long long about;
    } spheres[] = {{316, 159, 100000}, {1000, 500, 1000000}};
    std::vector<size_t> fitting;
    for (size_t k = 0; k < std::size(spheres); ++k)
        if (2LL * spheres[k].around * (spheres[k].stacks - 1) <= largest)
            fitting.push_back(k);
    // The sizes of the kind asked for: every one that fits, or the largest alone.
    const auto runs = [&](const char *model, size_t count) {
        std::vector<size_t> picked;
        for (size_t k = 0; k < count; ++k)
            if (only.empty() || (only == model && k + 1 == count))
                picked.push_back(k);
        return picked;
    };
    for (size_t k : runs("blob", sizes.size()))
        run("blob", testmesh::closedMeshOfAbout(sizes[k]), sizes[k]);
    for (size_t k : runs("rough_blob", sizes.size()))
        run("rough_blob", roughened(testmesh::closedMeshOfAbout(sizes[k])), sizes[k]);
    if (only == "wavy_sphere" && fitting.empty())
        std::printf("# no wavy_sphere model of at most %lld faces\n", largest);
    for (size_t k : runs("wavy_sphere", fitting.size())) {
        const auto &sphere = spheres[fitting[k]];
        run("wavy_sphere", testmesh::wavySphere(sphere.around, sphere.stacks), sphere.about);
    }
    return 0;
}
