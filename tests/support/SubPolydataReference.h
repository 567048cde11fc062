#pragma once
// The plain way of cutting cells out of a model, which the application's cutter must
// match: extract the cells with vtkExtractSelection and turn the result into poly data
// with vtkGeometryFilter. The geometry filter runs on one thread here: on several it
// hands its cells back in whatever order its threads finish.
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <string>
#include <vector>

namespace testmesh {

vtkSmartPointer<vtkPolyData> referenceSubPolydata(vtkPolyData *model, const std::vector<long long> &cellIds);

// Empty when the two poly data are the same in every respect the application can see
// (points and their type, cells and their types, point, cell and field data arrays
// with their values and attribute roles); otherwise the first difference found.
std::string polyDataDifference(vtkPolyData *expected, vtkPolyData *actual);

} // namespace testmesh
