/*
 * Checks every cell of a poly data, kind by kind in the order of() gives, against its kind's
 * fewest points and the model's point range, and mends models that fail. markUnusableCellsDeleted
 * rebuilds only the arrays of kinds that hold a failing cell, padding each such cell to its kind's
 * size, then builds the cell map and deletes those cells by their id across all kinds.
 * withUnusableCellsMarked runs that on a deep copy, and only when allCellsUsable finds a failing
 * cell.
 */
#include "ModelFileIO/PolyDataCellKind.h"

#include <vtkIdList.h>

#include <algorithm>
#include <iostream>
#include <vector>

namespace {

// Whether the cell of n point ids is one VTK can look up in a model of that many points.
bool usable(vtkIdType n, const vtkIdType *ids, vtkIdType fewestPoints, vtkIdType points)
{
    // A point id below 0 or not less than the point count fails, as does a cell shorter than its
    // kind: with 5 points, polygon {0, 1} fails on size and {0, 1, 5} on id 5.
    return n >= fewestPoints && std::all_of(ids, ids + n, [points](vtkIdType p) { return p >= 0 && p < points; });
}

bool usable(vtkIdList *ids, vtkIdType fewestPoints, vtkIdType points)
{
    return usable(ids->GetNumberOfIds(), ids->begin(), fewestPoints, points);
}

} // namespace

bool PolyDataCellKind::allCellsUsable(vtkPolyData *model)
{
    if (!model)
        return true;
    const vtkIdType points = model->GetNumberOfPoints();
    for (const PolyDataCellKind &kind : of(model))
        for (vtkIdType c = 0; c < kind.cells->GetNumberOfCells(); ++c) {
            vtkIdType n = 0;
            const vtkIdType *ids = nullptr;
            kind.cells->GetCellAtId(c, n, ids);
            if (!usable(n, ids, kind.fewestPoints, points))
                return false;
        }
    return true;
}

vtkIdType PolyDataCellKind::markUnusableCellsDeleted(vtkPolyData *model)
{
    if (!model)
        return 0;
    const vtkIdType points = model->GetNumberOfPoints();
    auto held = [points](vtkIdType p) { return p >= 0 && p < points; };
    std::vector<vtkIdType> unusable;
    vtkIdType firstId = 0;
    auto ids = vtkSmartPointer<vtkIdList>::New();
    for (const PolyDataCellKind &kind : of(model)) {
        const vtkIdType count = kind.cells->GetNumberOfCells();
        std::vector<vtkIdType> unusableHere;
        for (vtkIdType c = 0; c < count; ++c) {
            kind.cells->GetCellAtId(c, ids);
            if (!usable(ids, kind.fewestPoints, points))
                unusableHere.push_back(c);
        }
        // A kind with no failing cell keeps its array as it is; otherwise every cell is copied
        // into a new array in the same order, so no cell id moves.
        if (!unusableHere.empty()) {
            auto padded = vtkSmartPointer<vtkCellArray>::New();
            auto next = unusableHere.begin();
            for (vtkIdType c = 0; c < count; ++c) {
                kind.cells->GetCellAtId(c, ids);
                if (next != unusableHere.end() && *next == c) {
                    ++next;
                    const vtkIdType *own = std::find_if(ids->begin(), ids->end(), held);
                    // Padding uses the first point of the cell that the model holds, else point 0:
                    // with 5 points, polygon {3, 9} becomes {3, 3, 3}.
                    const vtkIdType pad = own != ids->end() ? *own : 0;
                    ids->SetNumberOfIds(kind.fewestPoints);
                    for (vtkIdType k = 0; k < kind.fewestPoints; ++k)
                        ids->SetId(k, pad);
                    unusable.push_back(firstId + c);
                }
                padded->InsertNextCell(ids);
            }
            (model->*kind.set)(padded);
        }
        firstId += count;
    }
    if (unusable.empty())
        return 0;
    // DeleteCell marks cells in the cell map, so the map is built first, from arrays in which
    // every cell is now large enough for its kind.
    model->BuildCells();
    for (vtkIdType cell : unusable)
        model->DeleteCell(cell);
    std::cerr << "The model has " << unusable.size()
              << " cell(s) too small for their kind or naming a point it does not hold: they keep their ids"
                 " but take no part in the analysis."
              << std::endl;
    return static_cast<vtkIdType>(unusable.size());
}

vtkSmartPointer<vtkPolyData> PolyDataCellKind::withUnusableCellsMarked(vtkPolyData *model)
{
    if (!model || allCellsUsable(model))
        return model;
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    copy->DeepCopy(model);
    markUnusableCellsDeleted(copy);
    return copy;
}
