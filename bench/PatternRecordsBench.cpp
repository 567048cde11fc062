// Fold lines, glue tabs and pattern records of large parts. The flat layout lays every
// face down as a piece of its own, so every inner edge is cut and gets a tab: the
// most work the tab and record stages can be given for a part of that size.
#include "BenchReport.h"
#include "GeometricDataClasses/PatternGeometryData.h"
#include "Projection/FoldingLineGenerator.h"
#include "Projection/GlueArea.h"
#include "support/TestMeshes.h"

#include <vtkAppendPolyData.h>
#include <vtkCellArray.h>
#include <vtkPolyDataMapper.h>

#include <cmath>
#include <iostream>
#include <sstream>

namespace {

// Every face laid flat on its own square of a grid, vertex 0 at the square's corner.
vtkSmartPointer<TriangleData> everyFaceApart(vtkSmartPointer<vtkPolyData> part)
{
    // Each face is moved to its own grid square, with squares 3 units apart in a ceil(sqrt(n))
    // wide grid. For n = 10 the grid is 4 wide, so face 5 starts at (3, 3).
    auto flat = vtkSmartPointer<TriangleData>::New();
    flat->intialWithPolydata(part);
    const size_t n = flat->triangles.size();
    const long long side = (long long)std::ceil(std::sqrt((double)n));
    for (size_t t = 0; t < n; ++t) {
        aTriangle &tri = flat->triangles[t];
        const aPoint a = tri.points[0], b = tri.points[1], c = tri.points[2];
        const double ab[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, ac[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
        const double lab = std::sqrt(ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2]);
        const double lac = std::sqrt(ac[0] * ac[0] + ac[1] * ac[1] + ac[2] * ac[2]);
        // The clamp keeps rounding from pushing the cosine just past ±1, where acos would give
        // NaN.
        const double angle = std::acos(std::max(-1.0, std::min(1.0, (ab[0] * ac[0] + ab[1] * ac[1] + ab[2] * ac[2]) / (lab * lac))));
        const double x = 3.0 * (double)((long long)t % side), y = 3.0 * (double)((long long)t / side);
        // Vertex 1 lies along x at |ab| and vertex 2 at the original angle and |ac|. This keeps
        // the face's shape while the point ids stay those of the model.
        tri.points[0] = {a.pointId, x, y, 0};
        tri.points[1] = {b.pointId, x + lab, y, 0};
        tri.points[2] = {c.pointId, x + lac * std::cos(angle), y + lac * std::sin(angle), 0};
    }
    return flat;
}

void run(long long faces)
{
    auto part = testmesh::closedMeshOfAbout(faces);
    const long long n = part->GetNumberOfCells();
    // The label comes from the size asked for (100000 gives "100k"), while n is the mesh's real
    // cell count.
    const std::string size = std::to_string(faces / 1000) + "k";
    std::ostringstream sink;
    // The stages' own console output goes into this buffer until standard output is restored
    // before the report lines.
    std::streambuf *saved = std::cout.rdbuf(sink.rdbuf());

    double start = benchNow();
    FoldingLineGenerator folds(part);
    folds.generateFoldingLine();
    const std::vector<FoldingLineData> foldLines = folds.getFoldingLineResult();
    const double foldSeconds = benchNow() - start;

    // The mesh model and flat layout are built before the clock starts, so glue_tabs times only
    // GlueArea.
    auto model = vtkSmartPointer<MeshModelData>::New();
    model->setMeshModelWithPolyData(part);
    auto flat = everyFaceApart(part);
    start = benchNow();
    GlueArea area(part, model, flat);
    area.generateGlueActor();
    vtkSmartPointer<vtkActor> tabActor = area.getGlueActors();
    area.drawLabelsOnTriangleWithIndexSet();
    area.getTextActors();
    const std::vector<NumberItem> items = area.getNumberItems();
    const double glueSeconds = benchNow() - start;

    start = benchNow();
    // The tab geometry is read back from the glue actor's mapper input.
    vtkPolyData *tabs = vtkPolyDataMapper::SafeDownCast(tabActor->GetMapper())->GetInput();
    vtkNew<vtkAppendPolyData> join;
    // The faces are appended first and the tabs after them. The face count n and tab count passed
    // to PatternGeometryData match that order.
    join->AddInputData(testmesh::facesOf(flat));
    join->AddInputData(tabs);
    join->Update();
    auto net = vtkSmartPointer<TriangleData>::New();
    net->intialWithPolydata(join->GetOutput());
    unsigned char colour[3] = {255, 0, 0};
    PatternGeometryData pattern(net, n, tabs->GetNumberOfCells(), colour, std::vector<long long>((size_t)n, 0));
    const size_t polygons = pattern.getSurfacePolydata().size();
    const size_t lines = pattern.generateFoldingLine(net, foldLines).size();
    const size_t labels = pattern.getNumbering(items).size();
    const double recordSeconds = benchNow() - start;

    std::cout.rdbuf(saved);
    benchReport("fold_lines_" + size, n, foldSeconds);
    benchReport("glue_tabs_every_edge_cut_" + size, n, glueSeconds);
    benchReport("pattern_records_" + size, n, recordSeconds);
    // The counts go to standard error so that standard output holds only BENCH lines.
    std::cerr << size << ": " << foldLines.size() << " fold lines, " << tabs->GetNumberOfCells() << " tabs, "
              << polygons << " polygons, " << lines << " pattern fold lines, " << labels << " labels" << std::endl;
}

} // namespace

int main()
{
    for (long long faces : {1000LL, 10000LL, 100000LL})
        run(faces);
    return 0;
}
