#pragma once
// Lays the part nets of a pattern out side by side: measures each net's box in the plane,
// places the boxes on the sheets with the rectangle packer and returns each net's
// triangles translated to its place, with the net it came from, its movement and its box.
#include "ModelFileIO/TriangleData.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <utility>
#include <vector>

class PackingPolydata
{
public:
    PackingPolydata() = default;

    // The nets are shared, not copied; position in the list = source index.
    void setTheSourcePolydatas(std::vector<vtkSmartPointer<vtkPolyData>> nets);

    // One moved triangle list per net, in placed order: first the nets placed upright on
    // the sheets (sheet 0, then sheet 1 laid to the right of it), then the nets that found
    // no upright place, each moved clear of all the others. A placed point is the net's
    // point minus the net's movement; the nets themselves are not modified.
    std::vector<vtkSmartPointer<TriangleData>> packing();

    // Per result, in the same order: the source index of its net.
    std::vector<long long> getRegionIndexAfterPacking();
    // Per result: the (dx, dy) subtracted from the net's points.
    std::vector<std::pair<double, double>> getPackingMovement();
    // Per result: [x, y, w, h], the box the net's points now lie in.
    std::vector<std::vector<double>> getOutputBoxes();

private:
    // Records net k moved so that its box corner lands on (x, y), and appends its triangles.
    void placeNet(int k, double x, double y, const std::vector<double> &box, const std::pair<double, double> &size,
                  std::vector<vtkSmartPointer<TriangleData>> &result);

    std::vector<vtkSmartPointer<vtkPolyData>> sources;
    std::vector<long long> regionIndexAfterPacking;
    std::vector<std::pair<double, double>> packingMovement;
    std::vector<std::vector<double>> outputBoxes;
};

// Reports that there was nothing to pack.
void doNothing();
