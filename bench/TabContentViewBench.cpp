// The tab's piece adjacency and selection on a large model: a closed mesh of about
// 100,000 cells cut into 2,000 pieces of consecutive cells (bands of the sphere, each
// bordering on a few others). Measures finding which pieces share an edge (the model's
// edge neighbours included), a selection update (the 3D actors dimmed, the piece marked
// in the pattern and its highlight actor cut from the model) and clearing it.
#include "BenchReport.h"
#include "app/CurrentTabViewContentView.h"
#include "app/VTKActorGenerator.h"
#include "platform/Application.h"
#include "support/TestMeshes.h"

#include <iostream>
#include <sstream>

namespace
{
// Standard output is kept out of the report while it lives.
struct Quiet
{
    std::ostringstream sink;
    std::streambuf *saved = std::cout.rdbuf(sink.rdbuf());
    ~Quiet() { std::cout.rdbuf(saved); }
};
} // namespace

int main(int argc, char **argv)
{
    Application application(argc, argv);
    vtkSmartPointer<vtkPolyData> model = testmesh::closedMeshOfAbout(100000);
    const long long cells = model->GetNumberOfCells();
    const long long pieceCount = 2000, pieceSize = (cells + pieceCount - 1) / pieceCount;
    std::vector<std::set<int>> pieces((size_t)pieceCount);
    for (long long c = 0; c < cells; ++c)
        pieces[(size_t)(c / pieceSize)].insert((int)c);

    CurrentTabViewContentView tab(QRect(0, 0, 800, 600));
    tab.setWholePolyData(model);
    tab.addVTKActorToLeftView(VTKActorGenerator().genereateActorFromPolydata(model));
    tab.setSeperatedCellIdsForEveryRegion(pieces);

    double start = benchNow();
    {
        Quiet quiet;
        tab.findConnectionsBetweenCellRegions();
    }
    benchReport("piece_adjacency_2000_pieces", cells, benchNow() - start);
    size_t borders = 0;
    for (const std::set<int> &neighbours : tab.getNeighborRegionIndexesForAllRegions())
        borders += neighbours.size();
    if (tab.getNeighborRegionIndexesForAllRegions().size() != pieces.size() || borders == 0)
        std::cerr << "piece_adjacency_2000_pieces: " << borders << " borders" << std::endl;

    start = benchNow();
    tab.updateSelectionsInLeftAndRightViewWithCellId(cells / 2);
    benchReport("selection_update_2000_pieces", cells, benchNow() - start);

    start = benchNow();
    tab.clearSelectionCells();
    benchReport("selection_clear_2000_pieces", cells, benchNow() - start);
    return 0;
}
