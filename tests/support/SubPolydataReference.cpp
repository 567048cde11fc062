/*
 * Builds the expected result of cutting a list of cells out of a model, and compares two poly data
 * to find where they differ. referenceSubPolydata wraps the ids in a cell index selection. It runs
 * vtkExtractSelection and then vtkGeometryFilter inside a one-thread SMP scope, and shallow-copies
 * the result into a fresh poly data. polyDataDifference checks, in order, the point count, the
 * point type and coordinates, the cell counts per kind, and each cell's type and point ids. It
 * then checks point, cell and field data through arraysDifference, and reports only the first
 * mismatch; an empty string means none was found.
 */
#include "SubPolydataReference.h"

#include <vtkCellData.h>
#include <vtkExtractSelection.h>
#include <vtkFieldData.h>
#include <vtkGeometryFilter.h>
#include <vtkIdTypeArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkSMPTools.h>
#include <vtkSelection.h>
#include <vtkSelectionNode.h>

#include <sstream>

namespace testmesh {

vtkSmartPointer<vtkPolyData> referenceSubPolydata(vtkPolyData *model, const std::vector<long long> &cellIds)
{
    // The ids go into the selection in the order given, with duplicates kept as they are.
    auto ids = vtkSmartPointer<vtkIdTypeArray>::New();
    ids->SetNumberOfComponents(1);
    for (long long id : cellIds)
        ids->InsertNextValue(id);
    auto node = vtkSmartPointer<vtkSelectionNode>::New();
    node->SetFieldType(vtkSelectionNode::CELL);
    node->SetContentType(vtkSelectionNode::INDICES);
    node->SetSelectionList(ids);
    auto selection = vtkSmartPointer<vtkSelection>::New();
    selection->AddNode(node);
    auto result = vtkSmartPointer<vtkPolyData>::New();
    // The scope applies the one-thread sequential configuration only while the lambda runs, and
    // the previous SMP setting is restored afterwards.
    vtkSMPTools::LocalScope(vtkSMPTools::Config{1, "Sequential", false}, [&] {
        auto extract = vtkSmartPointer<vtkExtractSelection>::New();
        extract->SetInputData(0, model);
        extract->SetInputData(1, selection);
        extract->Update();
        auto geometry = vtkSmartPointer<vtkGeometryFilter>::New();
        // The extraction output is a vtkDataObject, so it is cast to a data set for the geometry
        // filter; the cast gives null if the output is not a data set.
        geometry->SetInputData(vtkDataSet::SafeDownCast(extract->GetOutput()));
        geometry->Update();
        // A shallow copy shares the filter's arrays by reference count, so they outlive the filter
        // objects that go out of scope here.
        result->ShallowCopy(geometry->GetOutput());
    });
    return result;
}

namespace {

// Arrays are matched by position, not by name, so the same arrays stored in a different order
// count as a difference; what labels the message.
std::string arraysDifference(const char *what, vtkFieldData *expected, vtkFieldData *actual)
{
    std::ostringstream out;
    if (expected->GetNumberOfArrays() != actual->GetNumberOfArrays()) {
        out << what << ": " << expected->GetNumberOfArrays() << " arrays expected, " << actual->GetNumberOfArrays()
            << " found";
        return out.str();
    }
    // Plain field data is not a vtkDataSetAttributes, so the cast gives null there and the
    // attribute-role check below applies only to point and cell data.
    auto *expectedAttributes = vtkDataSetAttributes::SafeDownCast(expected);
    auto *actualAttributes = vtkDataSetAttributes::SafeDownCast(actual);
    for (int a = 0; a < expected->GetNumberOfArrays(); ++a) {
        vtkAbstractArray *e = expected->GetAbstractArray(a);
        vtkAbstractArray *f = actual->GetAbstractArray(a);
        // A null name is read as empty, so an unnamed array matches an array with an empty name.
        const std::string name = e->GetName() ? e->GetName() : "";
        if (name != (f->GetName() ? f->GetName() : "") || std::string(e->GetClassName()) != f->GetClassName() ||
            e->GetNumberOfComponents() != f->GetNumberOfComponents() ||
            e->GetNumberOfTuples() != f->GetNumberOfTuples()) {
            out << what << " array " << a << " (" << name << "): name, type or size differs";
            return out.str();
        }
        if (expectedAttributes &&
            expectedAttributes->IsArrayAnAttribute(a) != actualAttributes->IsArrayAnAttribute(a)) {
            out << what << " array " << name << ": attribute role differs";
            return out.str();
        }
        // Values count every component, e.g. 4 tuples of 3 components give 12 values, compared one
        // by one through variants so that any array type, strings included, can be compared
        // exactly.
        const vtkIdType values = e->GetNumberOfValues();
        for (vtkIdType v = 0; v < values; ++v)
            if (e->GetVariantValue(v) != f->GetVariantValue(v)) {
                out << what << " array " << name << ": value " << v << " is "
                    << f->GetVariantValue(v).ToString() << ", expected " << e->GetVariantValue(v).ToString();
                return out.str();
            }
    }
    return "";
}

} // namespace

std::string polyDataDifference(vtkPolyData *expected, vtkPolyData *actual)
{
    std::ostringstream out;
    // Two nulls count as equal; one null against a poly data does not.
    if (!expected || !actual)
        return expected == actual ? "" : "one of the two is null";
    if (expected->GetNumberOfPoints() != actual->GetNumberOfPoints()) {
        out << expected->GetNumberOfPoints() << " points expected, " << actual->GetNumberOfPoints() << " found";
        return out.str();
    }
    // An empty poly data may have no points object at all, so the type and coordinate checks run
    // only when there are points.
    if (expected->GetNumberOfPoints() > 0) {
        if (expected->GetPoints()->GetDataType() != actual->GetPoints()->GetDataType()) {
            out << "point type " << actual->GetPoints()->GetDataType() << ", expected "
                << expected->GetPoints()->GetDataType();
            return out.str();
        }
        for (vtkIdType i = 0; i < expected->GetNumberOfPoints(); ++i) {
            double e[3], f[3];
            expected->GetPoint(i, e);
            actual->GetPoint(i, f);
            // Coordinates must match exactly, with no tolerance.
            if (e[0] != f[0] || e[1] != f[1] || e[2] != f[2]) {
                out << "point " << i << " differs";
                return out.str();
            }
        }
    }
    // Poly data numbers its cells verts first, then lines, polys and strips, so equal counts per
    // kind mean each cell id names the same kind in both.
    const vtkIdType counts[4][2] = {
        {expected->GetNumberOfVerts(), actual->GetNumberOfVerts()},
        {expected->GetNumberOfLines(), actual->GetNumberOfLines()},
        {expected->GetNumberOfPolys(), actual->GetNumberOfPolys()},
        {expected->GetNumberOfStrips(), actual->GetNumberOfStrips()},
    };
    for (const auto &count : counts)
        if (count[0] != count[1]) {
            out << "cell counts by kind differ: " << count[0] << " expected, " << count[1] << " found";
            return out.str();
        }
    // Point ids are compared in order, so a triangle whose list starts at a different corner
    // counts as different.
    for (vtkIdType c = 0; c < expected->GetNumberOfCells(); ++c) {
        if (expected->GetCellType(c) != actual->GetCellType(c)) {
            out << "cell " << c << " type differs";
            return out.str();
        }
        vtkIdType ne = 0, nf = 0;
        const vtkIdType *pe = nullptr, *pf = nullptr;
        expected->GetCellPoints(c, ne, pe);
        actual->GetCellPoints(c, nf, pf);
        if (ne != nf || !std::equal(pe, pe + ne, pf)) {
            out << "cell " << c << " points differ";
            return out.str();
        }
    }
    // Point data is checked first, then cell data, then field data, and the first non-empty
    // message is returned.
    std::string difference = arraysDifference("point data", expected->GetPointData(), actual->GetPointData());
    if (difference.empty())
        difference = arraysDifference("cell data", expected->GetCellData(), actual->GetCellData());
    if (difference.empty())
        difference = arraysDifference("field data", expected->GetFieldData(), actual->GetFieldData());
    return difference;
}

} // namespace testmesh
