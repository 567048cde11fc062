#pragma once
// The plain 2D records of one packed part net that the pattern view draws: its faces
// and glue tabs as filled polygons with the net's extents, its fold lines and its
// number labels.
#include "GeometricDataClasses/Numbering.h"
#include "GeometricDataClasses/SurfaceLine.h"
#include "GeometricDataClasses/SurfacePolygon.h"
#include "ModelFileIO/TriangleData.h"
#include "Projection/FoldingLineData.h"
#include "Projection/GlueArea.h"

#include <vtkSmartPointer.h>

#include <vector>

class PatternGeometryData
{
public:
    // net: the packed net, its first numberOfFaces triangles the part's faces in cell
    // order, the rest its glue tabs. colour: the part's red, green, blue (0..255).
    // cellIdsOfPart: the whole-model cell id of each of the part's faces.
    PatternGeometryData(vtkSmartPointer<TriangleData> net, long long numberOfFaces, long long numberOfTabs,
                        unsigned char *colour, std::vector<long long> cellIdsOfPart);
    // The same polygons with no model cell ids (every originalIndex stays -1).
    PatternGeometryData(vtkSmartPointer<TriangleData> net, long long numberOfFaces, long long numberOfTabs,
                        unsigned char *colour);

    std::vector<SurfacePolygon> getSurfacePolydata() const { return surfacePolygons; }
    // The same polygons moved out: the records keep none.
    std::vector<SurfacePolygon> takeSurfacePolydata() { return std::move(surfacePolygons); }
    std::vector<float> getScaleAndOffset() const { return scaleAndOffset; }
    // minX, minY, maxX, maxY over the net's points.
    std::vector<float> getBoundary() const { return boundary; }

    // One line along the common edge of every fold whose two faces stayed joined.
    std::vector<SurfaceLine> generateFoldingLine(vtkSmartPointer<TriangleData> net,
                                                 const std::vector<FoldingLineData> &foldLines);
    // One label per number item: tab numbers black, face numbers grey.
    std::vector<Numbering> getNumbering(const std::vector<NumberItem> &items);

private:
    void buildPolygons(vtkSmartPointer<TriangleData> net, long long numberOfFaces, long long numberOfTabs,
                       unsigned char *colour, const std::vector<long long> *cellIdsOfPart);

    std::vector<SurfacePolygon> surfacePolygons;
    std::vector<float> scaleAndOffset;
    std::vector<float> boundary;
};

// -1 when the two points are at most 0.01 apart, else 1.
int caompareTwoPoints_Pattern(std::vector<double> p, std::vector<double> q);
// The coordinates of every point of A that coincides with a point of B (A's order,
// once per coinciding point of B); empty unless both hold exactly three points.
std::vector<double> compareTwoTriangle_Pattern(std::vector<std::vector<double>> A, std::vector<std::vector<double>> B);
// Writes value in the given base (2..35; any other base writes the empty text) into
// text, which must hold 66 characters; answers text.
char *itoa_numbering(long long value, char *text, int base);
// Reverses the characters from begin to end, both included.
void strreverse_numbering(char *begin, char *end);
