// Cutting a model into sub-models, as opening (parts) and segmentation (regions) do,
// and colouring a model by its regions. One pass of the plain extraction (every cell of
// the model in one list) is the yardstick: cutting into 1,000 or 10 regions should cost
// about that, where the plain extraction of one list after the other makes one pass
// over the model per region.
#include "BenchReport.h"
#include "ModelFileIO/SeparateModel.h"
#include "app/OriginalModelController.h"
#include "app/VTKActorGenerator.h"
#include "support/SubPolydataReference.h"
#include "support/TestMeshes.h"

#include <iostream>
#include <sstream>

namespace {

// Regions whose cells are scattered over the model's id range, so that every region
// spans the whole model.
std::vector<std::set<long long>> scatteredRegions(long long cells, long long count)
{
    std::vector<std::set<long long>> regions((size_t)count);
    for (long long c = 0; c < cells; ++c)
        regions[(size_t)((c * 7919) % count)].insert(c);
    return regions;
}

// Standard output is kept out of the report while it lives.
struct Quiet
{
    std::ostringstream sink;
    std::streambuf *saved = std::cout.rdbuf(sink.rdbuf());
    ~Quiet() { std::cout.rdbuf(saved); }
};

// The sub-models must be those of the plain extraction.
void check(const char *name, vtkPolyData *model, const std::vector<std::set<long long>> &regions,
           const std::vector<vtkSmartPointer<vtkPolyData>> &subs, size_t sample)
{
    const auto lists = transferSeperatedRegionIDsFromSetToVector(regions);
    for (size_t r = 0; r < lists.size(); r += std::max<size_t>(1, lists.size() / sample)) {
        const std::string difference =
            testmesh::polyDataDifference(testmesh::referenceSubPolydata(model, lists[r]), subs[r]);
        if (!difference.empty())
            std::cerr << name << ": region " << r << " differs from the extraction: " << difference << std::endl;
    }
}

void cutIntoRegions(const char *name, vtkSmartPointer<vtkPolyData> model, long long count)
{
    const auto regions = scatteredRegions(model->GetNumberOfCells(), count);
    std::vector<vtkSmartPointer<vtkPolyData>> subs;
    const double start = benchNow();
    {
        Quiet quiet;
        subs = OriginalModelController(model).getSeperatedRegionPolysForSegmentationResult(model, regions);
    }
    benchReport(name, model->GetNumberOfCells(), benchNow() - start);
    check(name, model, regions, subs, 10);
}

} // namespace

int main()
{
    vtkSmartPointer<vtkPolyData> model = testmesh::closedMeshOfAbout(100000);
    const long long cells = model->GetNumberOfCells();

    {
        // One pass: the plain extraction of every cell of the model.
        const auto all = transferSeperatedRegionIDsFromSetToVector(scatteredRegions(cells, 1)).front();
        const double start = benchNow();
        testmesh::referenceSubPolydata(model, all);
        benchReport("extraction_one_pass", cells, benchNow() - start);
    }
    // The plain extraction of one list after the other.
    for (long long count : {10, 1000}) {
        const auto lists = transferSeperatedRegionIDsFromSetToVector(scatteredRegions(cells, count));
        const double start = benchNow();
        for (const auto &list : lists)
            testmesh::referenceSubPolydata(model, list);
        benchReport("extraction_per_list_" + std::to_string(count) + "_regions", cells, benchNow() - start);
    }
    cutIntoRegions("cut_into_1000_regions", model, 1000);
    cutIntoRegions("cut_into_10_regions", model, 10);

    {
        // Opening: a model of 1,000 separate parts of 100 faces each, split into its
        // parts (the part separation alone, then the whole of it with the cutting).
        std::vector<testmesh::Poly> parts;
        for (int p = 0; p < 1000; ++p)
            parts.push_back(testmesh::fan(100, 0.5));
        vtkSmartPointer<vtkPolyData> separate = testmesh::join(parts);
        double start = benchNow();
        {
            Quiet quiet;
            SeparateModel(separate).doSeparate();
        }
        benchReport("open_1000_parts_separation_only", separate->GetNumberOfCells(), benchNow() - start);
        std::vector<vtkSmartPointer<vtkPolyData>> subs;
        start = benchNow();
        {
            Quiet quiet;
            OriginalModelController controller(separate);
            controller.getSeperatedRegionIds();
            subs = controller.getSeperatedRegionPolys();
        }
        benchReport("open_1000_parts", separate->GetNumberOfCells(), benchNow() - start);
        if (subs.size() != 1000)
            std::cerr << "open_1000_parts: " << subs.size() << " parts" << std::endl;
    }

    {
        const auto regions = scatteredRegions(cells, 1000);
        const double start = benchNow();
        VTKActorGenerator().genereateActorFromPolydataWithRegions(model, regions);
        benchReport("region_colouring_1000_regions", cells, benchNow() - start);
    }
    return 0;
}
