// Segmentation of large meshes: the sharp-edge path on a smooth closed mesh and on a
// rough one with many sharp edges, and the fixed-seed path with its border clean-up.
#include "BenchReport.h"
#include "ModelFileIO/MeshModelData.h"
#include "Segmentation/SharpEdgeBasedSegmentation.h"
#include "support/TestMeshes.h"

#include <iostream>
#include <sstream>

namespace {

void run(const std::string &name, vtkSmartPointer<vtkPolyData> surface)
{
    // The progress lines would swamp the report: keep them out of it.
    std::ostringstream sink;
    std::streambuf *saved = std::cout.rdbuf(sink.rdbuf());
    auto model = vtkSmartPointer<MeshModelData>::New();
    model->setMeshModelWithPolyData(surface);

    const double start = benchNow();
    auto *segmenter = new SharpEdgeBasedSegmentation();
    segmenter->initialTheModelData(model);
    segmenter->segment(20.0);
    const size_t regions = segmenter->getSegmentationResult().size();
    delete segmenter;
    const double seconds = benchNow() - start;

    std::cout.rdbuf(saved);
    benchReport(name, surface->GetNumberOfCells(), seconds);
    std::cerr << name << ": " << regions << " regions" << std::endl;
}

} // namespace

int main()
{
    run("sharp_edge_smooth_100k", testmesh::closedMeshOfAbout(100000));
    run("sharp_edge_rough_82k", testmesh::icosphere(6, 0.05));
    // 15 x 1433 quads of two triangles and one lone triangle: 42,991 cells.
    auto lone = testmesh::fromLists({{100, 0, 0}, {101, 0, 0}, {100, 1, 0}}, {{0, 1, 2}});
    run("fixed_seed_42991", testmesh::join({testmesh::heightField(15, 1433, 3.0), lone}));
    return 0;
}
