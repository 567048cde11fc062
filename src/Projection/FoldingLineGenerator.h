#pragma once
// Finds the fold lines of one part: every pair of faces sharing an edge that meet at a
// real angle (neither nearly flat nor folded right back), each pair once, with the
// fold angle telling convex from concave.
#include "ModelFileIO/InlineList.h"
#include "ModelFileIO/MeshModelData.h"
#include "Projection/FoldingLineData.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <array>
#include <vector>

class FoldingLineGenerator
{
public:
    explicit FoldingLineGenerator(vtkSmartPointer<vtkPolyData> part);

    // Fills the fold-line list; meant to be called once per generator (a second call
    // appends every line again).
    void generateFoldingLine();
    std::vector<FoldingLineData> getFoldingLineResult() const { return foldingLineResult; }

    // 1 when the edge shared by the two faces is convex, 0 when it is concave.
    int doMoreCheckingsOnTwoNeighborCells(long long cellA, long long cellB, double *normalA, double *normalB);
    // Appends the record of the fold between two faces.
    void generateLineFromTwoCell(long long cellA, long long cellB, double foldAngle);

private:
    // The part as analysed (made on first use): cells and points are read there, never in
    // the part given, where a cell VTK cannot look up (a polygon of fewer than three points,
    // an empty vertex, a one-point line, a cell naming a missing point) would break every
    // look-up. In the analysed copy such a cell keeps its id but has no points.
    vtkPolyData *analysedSurface();
    // Coordinates of a cell's points in the analysed part.
    using PointCoordinates = InlineList<std::array<double, 3>, 4>;
    PointCoordinates cellPointCoordinates(long long cell);

    vtkSmartPointer<vtkPolyData> inputPolydata;
    vtkSmartPointer<MeshModelData> meshModelData;
    // The analysed model's own surface, alive as long as the model.
    vtkPolyData *analysed = nullptr;
    std::vector<FoldingLineData> foldingLineResult;
};

// Angle between two vectors in radians (0..pi); normalises both in place. A zero-length
// or non-finite vector has no direction: the answer is NaN and both are left as given.
double calculateAngleBetweenTwoNormalsFoldingLine(double *a, double *b);
// -1 when the two points are at most 0.01 apart, else 1.
int caompareTwoPoints_FoldingLineGenerator(std::vector<double> p, std::vector<double> q);
// The coordinates of every point of A that coincides with a point of B (A's order,
// listed once per coinciding point of B); empty unless both hold exactly three points.
std::vector<double> compareTwoTriangle_FoldingLineGenerator(std::vector<std::vector<double>> A,
                                                            std::vector<std::vector<double>> B);
// Angle in degrees (0..360, counter-clockwise positive) from the first 2D vector to the second.
double getCross(double x1, double y1, double x2, double y2);
// Angle in degrees between two 3D vectors (normalising both in place), taken as 360
// minus that angle when p turns clockwise to q seen from +z.
double getRotateAngle(double *p, double *q);
