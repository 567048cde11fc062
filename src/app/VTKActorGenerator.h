#pragma once
// Builds the actors of the 3D view from model data: a whole model or a part, a point
// cloud, a model coloured by its parts or regions, a highlighted set of cells, the
// fold lines of a part and the flattened triangles of a part. It keeps no state and
// touches nothing but what it is given, so a builder may run on any thread.
//
// Byte colours are three values 0-255 (red, green, blue), stored as the "Colors"
// scalars of the actor's cells (points for a point cloud); double colours are three
// values 0..1 given to the actor's property.
//
// The builders that take a TriangleData make one point per vertex copy: the c-th
// triangle they emit is the triangle cell (3c, 3c+1, 3c+2). A position (a member of a
// position set, or a fold line's cellA or cellB) indexes the triangle list directly;
// positions outside the list, and triangles without exactly three vertex copies, are
// skipped.
//
// Actors that show no cell of the model (points of a cloud, fold lines, lines and
// flattened triangles) are not pickable, so that a pick in the 3D view goes through
// them to the model behind.
#include "ModelFileIO/TriangleData.h"
#include "Projection/FoldingLineData.h"

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <list>
#include <set>
#include <vector>

class VTKActorGenerator
{
public:
    VTKActorGenerator() = default;

    // The model as it is (its own scalars show), or red points when it has points and
    // no cells.
    vtkSmartPointer<vtkActor> genereateActorFromPolydata(vtkSmartPointer<vtkPolyData> model);
    // One vertex per x, y, z triple, all in the colour, point size 2.
    vtkSmartPointer<vtkActor> genereatePointsActorFromPositions(std::vector<double> positions, unsigned char *color);
    // Colours every cell of the model by the first region holding it (a cell in no
    // region takes the colour looked up at -1, that of region 0) and stores the colours
    // on the model itself as its "Colors" cell scalars.
    vtkSmartPointer<vtkActor> genereateActorFromPolydataWithRegions(vtkSmartPointer<vtkPolyData> model,
                                                                    const std::vector<std::set<long long>> &regions);
    // The listed cells cut from the model, in the colour.
    vtkSmartPointer<vtkActor> generatVTKActorFromList(vtkSmartPointer<vtkPolyData> model, std::list<long long> cellIds,
                                                      double *color);
    vtkSmartPointer<vtkActor> genereateActorFromPolydataAndSet(vtkSmartPointer<vtkPolyData> model,
                                                               std::set<long long> cellIds, double *color);
    // Every fold line twice, once on the vertex copies of each of its two faces: blue
    // bytes 0 and 1 zero for a concave fold, 255 otherwise. The colour array is written
    // with each fold line's colour in turn and ends with the last one's. Line width 2.
    vtkSmartPointer<vtkActor> generatFoldingLineFromTriangleDataWithColor(TriangleData *triangleData,
                                                                          std::vector<FoldingLineData> foldingLines,
                                                                          unsigned char *color);
    // The triangles at the positions (ascending), all in the colour.
    vtkSmartPointer<vtkActor> generateTriangleActorFromTriangleDataSetWithColor(TriangleData *triangleData,
                                                                                std::set<long long> positions,
                                                                                unsigned char *color);
    vtkSmartPointer<vtkActor> generatTriangleActorFromTriangleDataWithColor(TriangleData *triangleData,
                                                                            unsigned char *color);
    // A part net whose first triangles are its faces and whose next ones its glue tabs:
    // the tabs in grey first, then the faces in the colour.
    std::vector<vtkSmartPointer<vtkActor>> generatTriangleActorFromTriangleDataWithColorAndContentAndGlueNumber(
        TriangleData *triangleData, unsigned char *color, long long numberOfFaces, long long numberOfGlueTriangles);
    // One line actor per fold line whose faces share exactly two points: solid when
    // convex, dashed from single-precision pi on.
    std::vector<vtkSmartPointer<vtkActor>> generatFoldingLineFromTriangleDataWithColor2(
        TriangleData *triangleData, std::vector<FoldingLineData> foldingLines, unsigned char *color);
    // A line in the colour. Line type 0 is dashed (the property's stipple pattern
    // 0xFF00; drawn as equal dashes and gaps), 1 solid (0xFFFF); another type keeps
    // the property's pattern and draws one line. Line width 1.
    vtkSmartPointer<vtkActor> generatLineVTKActorFromPositionWithLineType(double *point1, double *point2,
                                                                          unsigned char *color, int lineType);
    // A line in the colour, point size 5.
    vtkSmartPointer<vtkActor> generatLineVTKActorFromPosition(double *point1, double *point2, unsigned char *color);
    // Every triangle in its own colour.
    vtkSmartPointer<vtkActor> generateActorFromTriangleData(TriangleData *triangleData);
};

// The position of the first region holding the cell, or -1.
int getRegionIndexOfOneIndex(int cellId, const std::vector<std::set<long long>> &regions);
// -1 when the two points are at most 0.01 apart, else 1.
int caompareTwoPoints(std::vector<double> a, std::vector<double> b);
// The coordinates of every point of t1 that coincides with a point of t2 (t1's order,
// once per coinciding point of t2); empty unless both hold exactly three points.
std::vector<double> compareTwoTriangle(std::vector<std::vector<double>> t1, std::vector<std::vector<double>> t2);
