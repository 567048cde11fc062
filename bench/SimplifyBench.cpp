// Simplification through OpenMesh and point-cloud meshing on generated models.
#include "BenchReport.h"
#include "Decimater/OpenMeshDecimater.h"
#include "ModelFileIO/Delaunay2D.h"
#include "support/TestMeshes.h"

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void simplify(long long faces)
{
    auto model = testmesh::closedMeshOfAbout(faces);
    const double start = benchNow();
    OpenMeshDecimater decimater(model);
    decimater.setTargetPointsNumber(static_cast<int>(model->GetNumberOfPoints() / 2));
    // The run prints its progress lines; keep the report readable.
    std::streambuf *saved = std::cout.rdbuf();
    std::ostringstream quiet;
    std::cout.rdbuf(quiet.rdbuf());
    const bool done = decimater.doDecimation();
    std::cout.rdbuf(saved);
    benchReport(done ? "simplify_half" : "simplify_half_FAILED", model->GetNumberOfCells(), benchNow() - start);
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

int main()
{
    for (long long faces : {20000LL, 200000LL, 1000000LL})
        simplify(faces);
    for (int side : {100, 300, 1000})
        meshCloud(side);
    return 0;
}
