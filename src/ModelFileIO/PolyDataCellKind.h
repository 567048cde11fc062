#pragma once
// The four kinds of cell a poly data holds, in cell-id order (vertices, lines, polygons,
// strips), each with the fewest points a cell of that kind needs: VTK's cell map cannot
// take a smaller one (building it stops there, and every look-up after that crashes).
#include <vtkCellArray.h>
#include <vtkPolyData.h>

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
};
