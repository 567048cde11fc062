#include "ModelFileIO/vtkNormalData.h"

#include <vtkCellData.h>
#include <vtkDataArray.h>
#include <vtkObjectFactory.h>
#include <vtkIdList.h>
#include <vtkPointData.h>
#include <vtkPolygon.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>

#include <vector>

vtkObjectFactoryNewMacro(vtkNormalData);

vtkObject *vtkInstantiatorvtkNormalDataNew()
{
    return vtkNormalData::New();
}

namespace {

// A normals array is usable only with three components and one tuple per element;
// anything else is ignored and the normals are computed instead.
bool usable(vtkDataArray *array, vtkIdType elements)
{
    return array && array->GetNumberOfComponents() == 3 && array->GetNumberOfTuples() == elements;
}

// The search order: "Normals" of type double, "Normals" of type float, then the
// active normals attribute of type double, float, or any other type.
vtkDataArray *findNormals(vtkDataSetAttributes *attributes, vtkIdType elements)
{
    if (!attributes)
        return nullptr;
    vtkDataArray *named = attributes->GetArray("Normals");
    if (usable(named, elements) && named->GetDataType() == VTK_DOUBLE)
        return named;
    if (usable(named, elements) && named->GetDataType() == VTK_FLOAT)
        return named;
    vtkDataArray *active = attributes->GetNormals();
    if (usable(active, elements))
        return active;
    return nullptr;
}

} // namespace

bool vtkNormalData::GetCellNormals(vtkPolyData *polyData)
{
    cellNormals = vtkSmartPointer<vtkFloatArray>::New();
    if (!polyData)
        return false;
    vtkDataArray *found = findNormals(polyData->GetCellData(), polyData->GetNumberOfCells());
    if (!found)
        return false;
    // DeepCopy converts the values to single precision when the source is another type.
    cellNormals->DeepCopy(found);
    cellNormals->SetName("Normals");
    return true;
}

void vtkNormalData::TestCellNormals(vtkPolyData *polyData)
{
    if (GetCellNormals(polyData) || !polyData)
        return;
    // A cell marked deleted takes no part, but the filter would still read its points and
    // set the winding of the cells around it by them (a cell padded with one repeated point
    // touches every cell at that point, and can turn them all over). The filter runs
    // without such cells, and each of them gets a zero normal.
    const vtkIdType cells = polyData->GetNumberOfCells();
    std::vector<char> deleted;
    if (!polyData->NeedToBuildCells())
        for (vtkIdType i = 0; i < cells; ++i)
            if (polyData->GetCellType(i) == VTK_EMPTY_CELL) {
                deleted.resize(static_cast<size_t>(cells), 0);
                deleted[static_cast<size_t>(i)] = 1;
            }
    vtkSmartPointer<vtkPolyData> input = polyData;
    if (!deleted.empty()) {
        input = vtkSmartPointer<vtkPolyData>::New();
        input->DeepCopy(polyData);
        input->RemoveDeletedCells();
    }
    auto normals = vtkSmartPointer<vtkPolyDataNormals>::New();
    normals->SetInputData(input);
    normals->ComputePointNormalsOff();
    normals->ComputeCellNormalsOn();
    // Splitting sharp edges only adds copies of points for point normals; the cell normals
    // are the same without it.
    normals->SplittingOff();
    normals->Update();
    const bool filtered = GetCellNormals(normals->GetOutput());
    if (filtered && deleted.empty())
        return;
    // One normal for each cell left: spread them back over the cells' own ids.
    if (filtered && cellNormals->GetNumberOfTuples() == input->GetNumberOfCells()) {
        vtkSmartPointer<vtkFloatArray> kept = cellNormals;
        cellNormals = vtkSmartPointer<vtkFloatArray>::New();
        cellNormals->SetName("Normals");
        cellNormals->SetNumberOfComponents(3);
        cellNormals->SetNumberOfTuples(cells);
        const float zero[3] = {0.0f, 0.0f, 0.0f};
        for (vtkIdType i = 0, next = 0; i < cells; ++i)
            cellNormals->SetTypedTuple(i, deleted[static_cast<size_t>(i)] ? zero : kept->GetPointer(3 * next++));
        return;
    }
    // The filter breaks strips into triangles and leaves vertices and lines without
    // normals, so its array no longer lines up with the cells. Give every cell its own
    // polygon normal instead (zero for a vertex or a line), one tuple per cell.
    cellNormals = vtkSmartPointer<vtkFloatArray>::New();
    cellNormals->SetName("Normals");
    cellNormals->SetNumberOfComponents(3);
    cellNormals->SetNumberOfTuples(polyData->GetNumberOfCells());
    auto ids = vtkSmartPointer<vtkIdList>::New();
    for (vtkIdType i = 0; i < polyData->GetNumberOfCells(); ++i) {
        double n[3] = {0.0, 0.0, 0.0};
        polyData->GetCellPoints(i, ids);
        if (ids->GetNumberOfIds() >= 3)
            vtkPolygon::ComputeNormal(polyData->GetPoints(), static_cast<int>(ids->GetNumberOfIds()),
                                      ids->GetPointer(0), n);
        cellNormals->SetTuple(i, n);
    }
}

bool vtkNormalData::GetPointNormals(vtkPolyData *polyData)
{
    if (!polyData)
        return false;
    return findNormals(polyData->GetPointData(), polyData->GetNumberOfPoints()) != nullptr;
}

void vtkNormalData::TestPointNormals(vtkPolyData *polyData)
{
    if (GetPointNormals(polyData) || !polyData)
        return;
    auto normals = vtkSmartPointer<vtkPolyDataNormals>::New();
    normals->SetInputData(polyData);
    normals->ComputePointNormalsOn();
    normals->ComputeCellNormalsOff();
    normals->Update();
    GetPointNormals(normals->GetOutput());
}
