#include "app/OriginalModelController.h"
#include "ModelFileIO/SeparateModel.h"
#include "ModelFileIO/TriangleData.h"
#include "Projection/FoldingLineGenerator.h"
#include "app/VTKActorGenerator.h"

#include <vtkCellData.h>
#include <vtkIdTypeArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>

#include <algorithm>
#include <iostream>

OriginalModelController::OriginalModelController(vtkSmartPointer<vtkPolyData> model) : originalModel(model) {}

void OriginalModelController::doSeperatedRegionIds()
{
    std::vector<std::set<long long>> parts;
    if (originalModel) {
        SeparateModel separate(originalModel);
        for (const std::set<vtkIdType> &part : separate.doSeparate())
            parts.emplace_back(part.begin(), part.end());
    }
    cutSeperatedRegions(transferSeperatedRegionIDsFromSetToVector(parts));
}

void OriginalModelController::cutSeperatedRegions(const std::vector<std::vector<long long>> &regionIds)
{
    separatedRegionIds = regionIds;
    // The sub-models follow the id lists position for position: a new split replaces
    // them rather than adding to the old ones.
    separatedRegionPolys.clear();
    for (const std::vector<long long> &ids : separatedRegionIds)
        separatedRegionPolys.push_back(generateSubPolydata(originalModel, ids));
}

std::vector<std::vector<long long>> OriginalModelController::getSeperatedRegionIds()
{
    if (separatedRegionIds.empty())
        doSeperatedRegionIds();
    return separatedRegionIds;
}

std::vector<vtkSmartPointer<vtkPolyData>> OriginalModelController::getSeperatedRegionPolys()
{
    return separatedRegionPolys;
}

std::vector<vtkSmartPointer<vtkPolyData>>
OriginalModelController::getSeperatedRegionPolysForSegmentationResult(vtkSmartPointer<vtkPolyData> model,
                                                                      const std::vector<std::set<long long>> &regions)
{
    std::vector<vtkSmartPointer<vtkPolyData>> result;
    for (const std::vector<long long> &ids : transferSeperatedRegionIDsFromSetToVector(regions)) {
        std::cout << "Size of this region " << ids.size() << std::endl;
        result.push_back(generateSubPolydata(model, ids));
    }
    return result;
}

void OriginalModelController::doGenerateFoldingLineVector()
{
    if (!originalModel || originalModel->GetNumberOfCells() == 0 || separatedRegionIds.empty())
        doSeperatedRegionIds();
    foldingLineVector.clear();
    foldingLineActors.clear();
    for (const vtkSmartPointer<vtkPolyData> &part : separatedRegionPolys) {
        FoldingLineGenerator generator(part);
        generator.generateFoldingLine();
        foldingLineVector.push_back(generator.getFoldingLineResult());
        auto triangles = vtkSmartPointer<TriangleData>::New();
        triangles->intialWithPolydata(part);
        unsigned char white[3] = {255, 255, 255};
        foldingLineActors.push_back(
            VTKActorGenerator().generatFoldingLineFromTriangleDataWithColor(triangles, foldingLineVector.back(), white));
    }
}

std::vector<std::vector<FoldingLineData>> OriginalModelController::getFoldingLineVector()
{
    if (foldingLineVector.empty())
        doGenerateFoldingLineVector();
    return foldingLineVector;
}

std::vector<vtkSmartPointer<vtkActor>> OriginalModelController::getFoldingLineActors()
{
    return foldingLineActors;
}

std::vector<std::vector<long long>> transferSeperatedRegionIDsFromSetToVector(const std::vector<std::set<long long>> &sets)
{
    std::vector<std::vector<long long>> lists;
    lists.reserve(sets.size());
    for (const std::set<long long> &set : sets)
        lists.emplace_back(set.begin(), set.end());
    return lists;
}

namespace
{
// The sub-model of cells given as ascending, distinct ids of the model. It has the
// layout that extracting the cells with vtkExtractSelection and turning the result
// into poly data with vtkGeometryFilter (one thread) gives:
// - points: those the cells use, in ascending model id order; in the model's point
//   type when every model cell is taken, in double precision otherwise;
// - cells: in the given order (the model's ids already group vertices, lines,
//   polygons and strips as poly data does), point ids renumbered;
// - point and cell data: the model's arrays for the points and cells taken, then
//   "vtkOriginalPointIds" and "vtkOriginalCellIds" with the model ids (replacing
//   arrays of those names); field data passed on.
// Only the cells taken and their points are visited (and the whole point list only
// when the cells use a good share of it). A cut of the whole model (every cell, every
// point) holds the model's own points and cell lists, which are the same.
vtkSmartPointer<vtkPolyData> cutCells(vtkPolyData *model, const std::vector<vtkIdType> &cells)
{
    auto sub = vtkSmartPointer<vtkPolyData>::New();
    sub->GetFieldData()->PassData(model->GetFieldData());
    if (cells.empty())
        return sub;

    // The kind and the model point ids of every cell taken.
    enum Kind : unsigned char { Verts, Lines, Polys, Strips, Nothing };
    std::vector<Kind> kinds;
    kinds.reserve(cells.size());
    std::vector<vtkIdType> offsets = {0};
    offsets.reserve(cells.size() + 1);
    std::vector<vtkIdType> connectivity;
    connectivity.reserve(cells.size() * 3);
    vtkIdType kindCounts[Nothing] = {0, 0, 0, 0};
    for (vtkIdType cell : cells) {
        Kind kind = Nothing;
        switch (model->GetCellType(cell)) {
        case VTK_VERTEX:
        case VTK_POLY_VERTEX:
            kind = Verts;
            break;
        case VTK_LINE:
        case VTK_POLY_LINE:
            kind = Lines;
            break;
        case VTK_TRIANGLE:
        case VTK_QUAD:
        case VTK_POLYGON:
            kind = Polys;
            break;
        case VTK_TRIANGLE_STRIP:
            kind = Strips;
            break;
        default:
            break; // a cell without points shows nothing
        }
        kinds.push_back(kind);
        if (kind != Nothing) {
            ++kindCounts[kind];
            vtkIdType count = 0;
            const vtkIdType *ids = nullptr;
            model->GetCellPoints(cell, count, ids);
            connectivity.insert(connectivity.end(), ids, ids + count);
        }
        offsets.push_back((vtkIdType)connectivity.size());
    }

    const vtkIdType modelPoints = model->GetPoints() ? model->GetNumberOfPoints() : 0;
    for (vtkIdType id : connectivity)
        if (id < 0 || id >= modelPoints) {
            std::cerr << "The model's cells use points it does not have: nothing was cut." << std::endl;
            return sub;
        }
    // The points used, ascending, and each one's new id. When the cells use a good
    // share of the model's points, one table over the model's points numbers them;
    // otherwise the few used ones are sorted.
    std::vector<vtkIdType> usedPoints;
    std::vector<vtkIdType> newIdOf;
    if ((vtkIdType)connectivity.size() * 4 >= modelPoints) {
        newIdOf.assign((size_t)modelPoints, -1);
        for (vtkIdType id : connectivity)
            newIdOf[(size_t)id] = 0;
        for (vtkIdType p = 0; p < modelPoints; ++p)
            if (newIdOf[(size_t)p] == 0) {
                newIdOf[(size_t)p] = (vtkIdType)usedPoints.size();
                usedPoints.push_back(p);
            }
    } else {
        usedPoints = connectivity;
        std::sort(usedPoints.begin(), usedPoints.end());
        usedPoints.erase(std::unique(usedPoints.begin(), usedPoints.end()), usedPoints.end());
    }
    auto newId = [&](vtkIdType modelPoint) {
        if (!newIdOf.empty())
            return newIdOf[(size_t)modelPoint];
        return (vtkIdType)(std::lower_bound(usedPoints.begin(), usedPoints.end(), modelPoint) - usedPoints.begin());
    };

    const vtkIdType pointCount = (vtkIdType)usedPoints.size();
    const bool everyCell = (vtkIdType)cells.size() == model->GetNumberOfCells();
    // A cut of every cell that uses every point, each cell of a kind it keeps, is the
    // model's own geometry numbered as the model numbers it (a model of one part).
    const bool wholeModel = everyCell && pointCount == modelPoints &&
                            kindCounts[Verts] + kindCounts[Lines] + kindCounts[Polys] + kindCounts[Strips] ==
                                (vtkIdType)cells.size();
    auto points = vtkSmartPointer<vtkPoints>::Take(
        vtkPoints::New(everyCell && model->GetPoints() ? model->GetPoints()->GetDataType() : VTK_DOUBLE));
    if (!wholeModel)
        points->SetNumberOfPoints(pointCount);
    vtkPointData *modelPointData = model->GetPointData();
    vtkPointData *pointData = sub->GetPointData();
    pointData->CopyAllocate(modelPointData, pointCount);
    auto originalPointIds = vtkSmartPointer<vtkIdTypeArray>::New();
    originalPointIds->SetName("vtkOriginalPointIds");
    originalPointIds->SetNumberOfTuples(pointCount);
    const bool pointArrays = modelPointData->GetNumberOfArrays() > 0;
    vtkDataArray *modelCoordinates = model->GetPoints()->GetData();
    for (vtkIdType i = 0; i < pointCount; ++i) {
        const vtkIdType modelPoint = usedPoints[(size_t)i];
        if (!wholeModel) {
            double x[3];
            modelCoordinates->GetTuple(modelPoint, x);
            points->SetPoint(i, x);
        }
        if (pointArrays)
            pointData->CopyData(modelPointData, modelPoint, i);
        originalPointIds->SetValue(i, modelPoint);
    }
    pointData->AddArray(originalPointIds);
    sub->SetPoints(wholeModel ? model->GetPoints() : points.GetPointer());

    // Cell arrays only for the kinds present: a sub-model is made for every part, and
    // most parts hold triangles only.
    vtkSmartPointer<vtkCellArray> arrays[Nothing];
    vtkCellArray *modelArrays[Nothing] = {model->GetVerts(), model->GetLines(), model->GetPolys(), model->GetStrips()};
    for (int kind = Verts; kind < Nothing; ++kind)
        if (kindCounts[kind] > 0 && wholeModel) {
            arrays[kind] = modelArrays[kind];
        } else if (kindCounts[kind] > 0) {
            arrays[kind] = vtkSmartPointer<vtkCellArray>::New();
            arrays[kind]->AllocateExact(kindCounts[kind], kind == Polys ? 3 * kindCounts[kind] : kindCounts[kind]);
        }
    vtkCellData *modelCellData = model->GetCellData();
    vtkCellData *cellData = sub->GetCellData();
    cellData->CopyAllocate(modelCellData, (vtkIdType)cells.size());
    auto originalCellIds = vtkSmartPointer<vtkIdTypeArray>::New();
    originalCellIds->SetName("vtkOriginalCellIds");
    originalCellIds->Allocate((vtkIdType)cells.size());
    const bool cellArrays = modelCellData->GetNumberOfArrays() > 0;
    vtkIdType next = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (kinds[i] == Nothing)
            continue;
        if (!wholeModel) {
            vtkIdType *ids = connectivity.data() + offsets[i];
            const vtkIdType count = offsets[i + 1] - offsets[i];
            for (vtkIdType k = 0; k < count; ++k)
                ids[k] = newId(ids[k]);
            arrays[kinds[i]]->InsertNextCell(count, ids);
        }
        if (cellArrays)
            cellData->CopyData(modelCellData, cells[i], next);
        ++next;
        originalCellIds->InsertNextValue(cells[i]);
    }
    cellData->AddArray(originalCellIds);
    if (arrays[Verts])
        sub->SetVerts(arrays[Verts]);
    if (arrays[Lines])
        sub->SetLines(arrays[Lines]);
    if (arrays[Polys])
        sub->SetPolys(arrays[Polys]);
    if (arrays[Strips])
        sub->SetStrips(arrays[Strips]);
    return sub;
}
} // namespace

vtkSmartPointer<vtkPolyData> generateSubPolydata(vtkSmartPointer<vtkPolyData> model, const std::vector<long long> &cellIds)
{
    const vtkIdType modelCells = model ? model->GetNumberOfCells() : 0;
    std::cout << "Size of the Original polydata : " << modelCells << "  region id size : " << cellIds.size()
              << std::endl;

    // Each model cell once, in ascending id order; ids the model does not have name nothing.
    std::vector<vtkIdType> cells;
    cells.reserve(cellIds.size());
    for (long long id : cellIds)
        if (id >= 0 && id < modelCells)
            cells.push_back((vtkIdType)id);
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());

    vtkSmartPointer<vtkPolyData> sub = model ? cutCells(model, cells) : vtkSmartPointer<vtkPolyData>::New();
    std::cout << "Size of the return polydata : " << sub->GetNumberOfCells() << std::endl;
    return sub;
}
