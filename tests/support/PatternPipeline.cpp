#include "PatternPipeline.h"

#include "GeometricDataClasses/PatternGeometryData.h"
#include "ModelFileIO/ModelFileReader.h"
#include "ModelFileIO/SeparateModel.h"
#include "Projection/FoldingLineGenerator.h"
#include "Projection/PackingPolydata.h"
#include "SubPolydataReference.h"
#include "TestMeshes.h"

#include <vtkActor.h>
#include <vtkAppendPolyData.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkCleanPolyData.h>
#include <vtkLookupTable.h>
#include <vtkPoints.h>
#include <vtkPolyDataMapper.h>
#include <vtkPolyDataWriter.h>
#include <vtkUnsignedCharArray.h>

#include <chrono>
#include <limits>

namespace testpipeline {

namespace {

double now()
{
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// Times the stages of one run and tells the listener.
class Stages
{
public:
    explicit Stages(const StageListener &listener) : listener(listener), start(now()) {}
    // The stage that ran since the last call (or since the start).
    void done(const std::string &stage)
    {
        const double at = now();
        if (listener)
            listener(stage, at - start);
        start = at;
    }
    // Per-part stages: added up, told by flush.
    void add(double &total)
    {
        const double at = now();
        total += at - start;
        start = at;
    }
    void flush(const std::string &stage, double seconds)
    {
        if (listener)
            listener(stage, seconds);
        start = now();
    }

    // The seconds of the tab check, summed over the parts like the per-part stages.
    double tabCheck = 0;

private:
    const StageListener &listener;
    double start;
};

// The face poly data of a part net as the face actor of the run holds it: one point per
// vertex copy, triangle c = points (3c, 3c+1, 3c+2), each cell white in "Colors".
vtkSmartPointer<vtkPolyData> faceNetOf(TriangleData *flattened)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto triangles = vtkSmartPointer<vtkCellArray>::New();
    auto colours = vtkSmartPointer<vtkUnsignedCharArray>::New();
    colours->SetNumberOfComponents(3);
    colours->SetName("Colors");
    const unsigned char white[3] = {255, 255, 255};
    const vtkIdType count = static_cast<vtkIdType>(flattened->triangles.size());
    points->Allocate(3 * count);
    triangles->AllocateExact(count, 3 * count);
    colours->Allocate(3 * count);
    vtkIdType c = 0;
    for (const aTriangle &t : flattened->triangles) {
        for (size_t k = 0; k < 3; ++k) {
            const aPoint &p = t.points[k < t.points.size() ? k : 0];
            points->InsertNextPoint(p.x, p.y, p.z);
        }
        const vtkIdType corners[3] = {3 * c, 3 * c + 1, 3 * c + 2};
        triangles->InsertNextCell(3, corners);
        colours->InsertNextTypedTuple(white);
        ++c;
    }
    auto faces = vtkSmartPointer<vtkPolyData>::New();
    faces->SetPoints(points);
    faces->SetPolys(triangles);
    faces->GetCellData()->SetScalars(colours);
    return faces;
}

vtkPolyData *polyDataOf(vtkActor *actor)
{
    auto *mapper = actor ? vtkPolyDataMapper::SafeDownCast(actor->GetMapper()) : nullptr;
    return mapper ? mapper->GetInput() : nullptr;
}

// One part: analysed, unfolded, tabbed and numbered, joined into its net.
void unfoldPart(PartResult &part, ProjectTo2DPlane &unfolder, int modelType, Stages &stages, double times[4])
{
    part.model = vtkSmartPointer<MeshModelData>::New();
    part.model->setMeshModelWithPolyData(part.polyData);
    stages.add(times[0]);

    unfolder.initializeProjectionData(part.model);
    unfolder.setModelType(modelType);
    unfolder.startProjection();
    part.localPieces = unfolder.getRegionsSetAfterCollisionDetection();
    part.overlaps = unfolder.getCollisionAreas();
    part.flattened = unfolder.getTheNewTriangleData();
    part.faces = faceNetOf(part.flattened);
    stages.add(times[1]);

    GlueArea glue(part.polyData, part.model, part.flattened);
    glue.generateGlueActor();
    stages.add(times[2]);
    glue.clearTabsOfFacesAndTabs();
    stages.add(stages.tabCheck);
    vtkSmartPointer<vtkActor> tabActor = glue.getGlueActors();
    glue.drawLabelsOnTriangleWithIndexSet();
    glue.getTextActors();
    part.numberItems = glue.takeNumberItems();
    part.tabs = polyDataOf(tabActor);
    stages.add(times[2]);

    vtkNew<vtkAppendPolyData> join;
    join->AddInputData(part.faces);
    if (part.tabs && part.tabs->GetNumberOfCells() > 0)
        join->AddInputData(part.tabs);
    join->Update();
    part.net = vtkSmartPointer<vtkPolyData>::New();
    part.net->ShallowCopy(join->GetOutput());
    part.netCounts = {part.faces->GetNumberOfCells(), part.tabs ? part.tabs->GetNumberOfCells() : 0};
    stages.add(times[3]);
}

} // namespace

void partColour(int p, int count, unsigned char colour[3])
{
    auto table = vtkSmartPointer<vtkLookupTable>::New();
    table->SetTableRange(0.0, static_cast<double>(count));
    table->Build();
    double rgb[3];
    table->GetColor(static_cast<double>(p), rgb);
    for (int k = 0; k < 3; ++k)
        colour[k] = static_cast<unsigned char>(rgb[k] * 255.0);
}

std::string writeModelFile(vtkSmartPointer<vtkPolyData> model, const std::string &name)
{
    vtkNew<vtkPolyDataWriter> writer;
    writer->SetInputData(model);
    writer->SetFileTypeToBinary();
    writer->WriteToOutputStringOn();
    writer->Write();
    return testmesh::writeTempFile(name, writer->GetOutputStdString());
}

PatternResult runPatternFromFile(const std::string &path, int modelType, const StageListener &listener)
{
    Stages stages(listener);
    vtkSmartPointer<vtkPolyData> read;
    {
        ModelFileReader reader;
        read = reader.getPolyDataFromFile(path);
    }
    stages.done("read");
    return runPattern(std::move(read), modelType, listener);
}

PatternResult runPattern(vtkSmartPointer<vtkPolyData> read, int modelType, const StageListener &listener)
{
    Stages stages(listener);
    PatternResult run;

    // Clean: duplicate points merged, as every opened model is.
    {
        vtkNew<vtkCleanPolyData> clean;
        clean->SetInputData(read);
        clean->Update();
        run.model = clean->GetOutput();
    }
    // The model as read is not needed once cleaned.
    read = nullptr;
    stages.done("clean");

    // Split into edge-connected parts, each a poly data of its own whose cells follow the
    // part's ascending model cell ids. A model without cells has no parts to unfold.
    if (run.model->GetNumberOfCells() > 0) {
        SeparateModel separate(run.model);
        for (const std::set<vtkIdType> &cells : separate.doSeparate()) {
            PartResult part;
            part.regionIds.assign(cells.begin(), cells.end());
            part.polyData = testmesh::referenceSubPolydata(run.model, part.regionIds);
            run.parts.push_back(std::move(part));
        }
    }
    stages.done("split");

    for (PartResult &part : run.parts) {
        FoldingLineGenerator generator(part.polyData);
        generator.generateFoldingLine();
        part.foldLines = generator.getFoldingLineResult();
    }
    stages.done("fold_lines");

    // One unfolder serves every part in turn; as in the application, it lets go of what
    // it holds of the last part before the packing.
    auto unfolder = std::make_unique<ProjectTo2DPlane>();
    double times[4] = {0, 0, 0, 0};
    for (PartResult &part : run.parts) {
        unfoldPart(part, *unfolder, modelType, stages, times);
        // Pieces named by model cell ids.
        for (const std::set<int> &piece : part.localPieces) {
            std::set<int> mapped;
            // The part's model cell ids ascend with its own ids: each goes at the end.
            for (int local : piece)
                mapped.insert(mapped.end(), static_cast<int>(part.regionIds[static_cast<size_t>(local)]));
            run.pieces.push_back(std::move(mapped));
        }
    }
    unfolder.reset();
    stages.flush("analyse", times[0]);
    stages.flush("unfold", times[1]);
    stages.flush("glue", times[2]);
    stages.flush("tab_check", stages.tabCheck);
    stages.flush("net", times[3]);

    PackingPolydata packer;
    std::vector<vtkSmartPointer<vtkPolyData>> nets;
    for (const PartResult &part : run.parts)
        nets.push_back(part.net);
    packer.setTheSourcePolydatas(nets);
    const std::vector<vtkSmartPointer<TriangleData>> packed = packer.packing();
    const std::vector<long long> sources = packer.getRegionIndexAfterPacking();
    const std::vector<std::pair<double, double>> movements = packer.getPackingMovement();
    const std::vector<std::vector<double>> boxes = packer.getOutputBoxes();
    stages.done("pack");

    run.minX = run.minY = std::numeric_limits<float>::infinity();
    run.maxX = run.maxY = 0;
    for (size_t k = 0; k < packed.size(); ++k) {
        PlacedNet net;
        net.part = static_cast<int>(sources[k]);
        net.packed = packed[k];
        net.movement = movements[k];
        net.box = boxes[k];
        const PartResult &part = run.parts[static_cast<size_t>(net.part)];
        partColour(net.part, static_cast<int>(packed.size()), net.colour);
        PatternGeometryData records(net.packed, part.netCounts.first, part.netCounts.second, net.colour,
                                    part.regionIds);
        net.polygons = records.takeSurfacePolydata();
        records.getScaleAndOffset();
        net.boundary = records.getBoundary();
        run.minX = std::min(run.minX, net.boundary[0]);
        run.minY = std::min(run.minY, net.boundary[1]);
        run.maxX = std::max(run.maxX, net.boundary[2]);
        run.maxY = std::max(run.maxY, net.boundary[3]);
        net.foldLines = records.generateFoldingLine(net.packed, part.foldLines);
        net.numbers = records.getNumbering(part.numberItems);
        run.placed.push_back(std::move(net));
    }
    stages.done("records");
    return run;
}

} // namespace testpipeline
