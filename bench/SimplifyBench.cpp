// Simplification through OpenMesh and point-cloud meshing on generated models.
#include "BenchReport.h"
#include "Decimater/OpenMeshDecimater.h"
#include "ModelFileIO/Delaunay2D.h"
#include "support/TestMeshes.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

namespace {

void simplify(const std::string &name, vtkSmartPointer<vtkPolyData> model)
{
    const double start = benchNow();
    OpenMeshDecimater decimater(model);
    decimater.setTargetPointsNumber(static_cast<int>(model->GetNumberOfPoints() / 2));
    // The run prints its progress lines; keep the report readable.
    std::streambuf *saved = std::cout.rdbuf();
    std::ostringstream quiet;
    std::cout.rdbuf(quiet.rdbuf());
    const bool done = decimater.doDecimation();
    std::cout.rdbuf(saved);
    benchReport(done ? name : name + "_FAILED", model->GetNumberOfCells(), benchNow() - start);
}

void meshCloud(int side)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            points->InsertNextPoint(i, j, 0.3 * std::sin(0.1 * i) * std::cos(0.1 * j));
    const double start = benchNow();
    Delaunay2D delaunay(points);
    auto mesh = delaunay.getMeshResult();
    benchReport("delaunay_grid", mesh->GetNumberOfCells(), benchNow() - start);
}

} // namespace

// An optional first argument bounds the model sizes, in faces (for a quick run); without
// it every case runs.
int main(int argc, char **argv)
{
    const long long largest = benchLargestSize(argc, argv, std::numeric_limits<long long>::max());
    for (long long faces : {20000LL, 100000LL, 200000LL, 1000000LL})
        if (faces <= largest)
            simplify("simplify_half", testmesh::closedMeshOfAbout(faces));
    // Flat sides, where most collapses cost no quadric error: 99,372 faces.
    if (100000 <= largest)
        simplify("simplify_half_flat_box", testmesh::tiledBox(91));
    for (int side : {100, 300, 1000})
        if (2LL * side * side <= largest)
            meshCloud(side);
    return 0;
}
