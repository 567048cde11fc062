#pragma once
// A surface as a list of triangles, each owning its own copies of its vertices, so
// that one model point can lie at a different place in every triangle that uses it
// (the unfolding rewrites these copies with flat positions).
#include "ModelFileIO/InlineList.h"

#include <vtkPolyData.h>
#include <vtkPolyDataAlgorithm.h>
#include <vtkSmartPointer.h>

#include <set>
#include <string>
#include <vector>

// One vertex copy: the model point it copies and where this copy lies.
struct aPoint
{
    vtkIdType pointId;
    double x, y, z;
};

// One entry of the list: its source cell, its vertex copies in the cell's point order
// and an RGBA colour in 0..1. A triangle's copies and colour lie inside the entry.
struct aTriangle
{
    vtkIdType cellId = 0;
    InlineList<aPoint, 3> points;
    InlineList<double, 4> color;
};

class TriangleData : public vtkPolyDataAlgorithm
{
public:
    static TriangleData *New();
    vtkTypeMacro(TriangleData, vtkPolyDataAlgorithm);

    // Appends one triangle per cell, opaque white. A cell VTK cannot look up (too small
    // for its kind, or naming a point the model does not hold) is said on standard error
    // and gets a triangle without vertex copies.
    void intialWithPolydata(vtkSmartPointer<vtkPolyData> polyData);
    // As intialWithPolydata, each triangle coloured from a lookup table over the regions.
    void intialWithPolydataAndRegions(vtkSmartPointer<vtkPolyData> polyData,
                                      std::vector<std::set<long long>> regions);
    // Reads a legacy VTK poly data file into the list.
    void setMeshModel(std::string path);

    std::vector<long long> getCellPointIndex(long long t);
    std::vector<double> getPointCoords(long long t, long long pointId);
    void updatePosition(long long t, long long pointId, std::vector<double> position);
    // Point ids only in t1, only in t2, and in both.
    std::vector<std::set<long long>> compareTwoTriangles(long long t1, long long t2);
    // Moves every copy by (-dx, -dy, 0).
    void updateWholeMode(double dx, double dy);
    // minX, maxX, minY, maxY, minZ, maxZ over all copies, accumulated in single precision.
    std::vector<double> getBoundaryBoxOfTriangleData();
    void printSelf();

    std::vector<aTriangle> triangles;

protected:
    TriangleData() = default;
    ~TriangleData() override = default;

private:
    TriangleData(const TriangleData &) = delete;
    void operator=(const TriangleData &) = delete;

    // Prints "no elements yet" and answers false when the list is empty.
    bool hasElements() const;
    bool validTriangle(long long t) const;
};

// VTK's instantiator entry for the class: a new object from New().
vtkObject *vtkInstantiatorTriangleDataNew();
