#pragma once
// Splits the faces of a model into triangles, as VTK's triangle filter does, but so that
// every polygon's triangles cover it exactly once, also when its outline touches itself:
// a ring whose outline runs round the outer rim, crosses to the inner one and runs back
// round it, or a face with a slit to a hole, visits a corner (and an edge) twice.
//
// Each polygon is first split by VTK's ear cut, and its triangles are kept when they
// cover the polygon once in the plane of its Newell normal: every face VTK splits right
// keeps the same triangles in the same order. Otherwise the polygon is split again in
// that plane, each visit of a corner taking its own place in the outline. A polygon that
// still cannot be covered (its outline crosses itself, or its corners lie so close together
// that no corner turns far enough to be cut off) keeps VTK's triangles and is
// named among the uncovered faces; so is one naming a point the model does not hold,
// which gives no triangle.
//
// Vertices, lines and strips, the order of the cells and the cell data carried to each
// piece, the points, point data and field data are as the triangle filter gives them.
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <vector>

class FaceTriangulation
{
public:
    // The model is read, not changed.
    explicit FaceTriangulation(vtkPolyData *model);

    // The model with every polygon and strip split into triangles; it shares the
    // model's points.
    vtkSmartPointer<vtkPolyData> getTriangulatedModel() const;

    // The cell ids, in the model given, of the polygons whose triangles do not cover
    // them exactly once, ascending.
    const std::vector<vtkIdType> &getUncoveredFaces() const;

private:
    vtkSmartPointer<vtkPolyData> triangulated;
    std::vector<vtkIdType> uncoveredFaces;
};
