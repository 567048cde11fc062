#pragma once
// The four kinds of cell a poly data holds, in cell-id order (vertices, lines, polygons,
// strips), each with the fewest points a cell of that kind needs: VTK's cell map cannot
// take a smaller one (building it stops there, and every look-up after that crashes).
// Also the one mend for models that hold such cells, or cells naming a point the model
// does not hold: those cells keep their ids but are marked deleted, so that every look-up
// sees a cell without points.
#include <vtkCellArray.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <array>

struct PolyDataCellKind
{
    vtkCellArray *cells;
    vtkIdType fewestPoints;
    void (vtkPolyData::*set)(vtkCellArray *); // replaces the array of this kind

    static std::array<PolyDataCellKind, 4> of(vtkPolyData *model)
    {
        return {{{model->GetVerts(), 1, &vtkPolyData::SetVerts},
                 {model->GetLines(), 2, &vtkPolyData::SetLines},
                 {model->GetPolys(), 3, &vtkPolyData::SetPolys},
                 {model->GetStrips(), 3, &vtkPolyData::SetStrips}}};
    }

    // Whether VTK can look up every cell of the model.
    static bool allCellsUsable(vtkPolyData *model);
    // Pads, in the model itself, every cell VTK cannot look up to the size its kind needs
    // with one of its own points and marks it deleted; says on standard error how many
    // there were. The number of such cells.
    static vtkIdType markUnusableCellsDeleted(vtkPolyData *model);
    // The model itself when VTK can look up each of its cells; otherwise a copy of it in
    // which those cells are marked deleted. Null for no model.
    static vtkSmartPointer<vtkPolyData> withUnusableCellsMarked(vtkPolyData *model);
};
