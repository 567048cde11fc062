// Unfolds generated parts of about 1k, 10k and 100k triangles and prints the time and the
// peak memory of each:
//   BENCH case=<name> n=<faces> seconds=<s> peak_mb=<MB>
// unfold_* is the whole unfolding (tree, placement, overlap cuts, pieces and spreading);
// spread_* the spreading alone, of the part's own pieces (run again on the unfolded part)
// and of every face as a piece of its own, the most pieces a part of n faces can have.
// The unfolder's own progress lines go to /dev/null while it runs.
#include "BenchReport.h"
#include "BenchSilence.h"
#include "ModelFileIO/MeshModelData.h"
#include "Projection/ProjectTo2DPlane.h"
#include "support/TestMeshes.h"

#include <cstdio>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

void unfold(const std::string &name, testmesh::Poly part)
{
    long long faces = 0;
    double seconds = 0.0, spreadSeconds = 0.0, everyFaceSeconds = 0.0;
    size_t pieces = 0;
    {
        BenchSilence quiet;
        auto model = vtkSmartPointer<MeshModelData>::New();
        model->setMeshModelWithPolyData(part);
        faces = model->getNumberOfElements();
        // The analysis of the part is the model's; the unfolding starts here.
        const double start = benchNow();
        ProjectTo2DPlane unfolder;
        unfolder.initializeProjectionData(model);
        unfolder.setModelType(0);
        unfolder.startProjection();
        seconds = benchNow() - start;

        const std::vector<std::set<int>> own = unfolder.getRegionsSetAfterCollisionDetection();
        pieces = own.size();
        double at = benchNow();
        unfolder.spreadPieces(own);
        spreadSeconds = benchNow() - at;

        std::vector<std::set<int>> single;
        for (int f = 0; f < faces; ++f)
            single.push_back({f});
        at = benchNow();
        unfolder.spreadPieces(single);
        everyFaceSeconds = benchNow() - at;
    }
    benchReport("unfold_" + name, faces, seconds);
    std::printf("# %s: %zu pieces\n", name.c_str(), pieces);
    benchReport("spread_" + name + "_pieces", faces, spreadSeconds);
    benchReport("spread_" + name + "_every_face", faces, everyFaceSeconds);
}

} // namespace

int main(int argc, char **argv)
{
    for (long long n : benchSizes(argc, argv)) {
        unfold("closed_blob", testmesh::closedMeshOfAbout(n));
        const int side = static_cast<int>(std::lround(std::sqrt(n / 2.0)));
        unfold("wavy_height_field", testmesh::heightField(side, side, 2.0));
    }
    return 0;
}
