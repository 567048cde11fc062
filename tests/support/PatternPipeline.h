#pragma once
// The pattern run without a user interface: a model file (or a model already read) goes
// through the model and unfolding layers the way the application's background work takes
// it: read, clean, split into parts, fold lines per part; then per part: analyse, unfold
// (cut and spread), glue tabs and numbers, one part net of faces then tabs; the nets
// packed; one set of pattern records per placed net. Everything the steps hand over is
// kept, so tests can check it and benchmarks can time it.
#include "GeometricDataClasses/Numbering.h"
#include "GeometricDataClasses/SurfaceLine.h"
#include "GeometricDataClasses/SurfacePolygon.h"
#include "ModelFileIO/MeshModelData.h"
#include "ModelFileIO/TriangleData.h"
#include "Projection/FoldingLineData.h"
#include "Projection/GlueArea.h"
#include "Projection/ProjectTo2DPlane.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testpipeline {

// What the run made of one part.
struct PartResult
{
    vtkSmartPointer<vtkPolyData> polyData;       // the part's own poly data, cell k = model cell regionIds[k]
    std::vector<long long> regionIds;            // model cell id of each of the part's cells
    std::vector<FoldingLineData> foldLines;      // part-local
    vtkSmartPointer<MeshModelData> model;        // the analysed part
    std::vector<std::set<int>> localPieces;      // the unfolder's pieces, part-local ids
    std::vector<OverlapRecord> overlaps;         // the unfolder's overlap records
    vtkSmartPointer<TriangleData> flattened;     // every face in cell order, flat and spread
    vtkSmartPointer<vtkPolyData> faces;          // the net's face poly data
    vtkSmartPointer<vtkPolyData> tabs;           // the glue tabs, one polygon per tab
    std::vector<NumberItem> numberItems;         // tab numbers, then face numbers
    vtkSmartPointer<vtkPolyData> net;            // faces then tabs
    std::pair<long long, long long> netCounts;   // (face cells, tab cells)
};

// The records of one placed net.
struct PlacedNet
{
    int part = -1;
    vtkSmartPointer<TriangleData> packed;        // the net's triangles moved to their place
    std::pair<double, double> movement;          // placed point = net point - movement
    std::vector<double> box;                     // the packer's [x, y, w, h]
    unsigned char colour[3] = {0, 0, 0};
    std::vector<SurfacePolygon> polygons;
    std::vector<float> boundary;                 // minX, minY, maxX, maxY
    std::vector<SurfaceLine> foldLines;
    std::vector<Numbering> numbers;
};

struct PatternResult
{
    vtkSmartPointer<vtkPolyData> model;          // the cleaned model
    std::vector<PartResult> parts;
    std::vector<std::set<int>> pieces;           // every piece as model cell ids, part by part
    std::vector<PlacedNet> placed;               // in placed order
    float minX, maxX, minY, maxY;                // over all placed nets
};

// Told the name of each stage and the seconds it took, as soon as it is known. The stages
// done once per part (analyse, unfold, glue, tab_check, net) are told once, summed over
// the parts; tab_check is the part of the glue tabs that keeps them off faces and tabs.
using StageListener = std::function<void(const std::string &stage, double seconds)>;

// The whole run on a model file; modelType picks the weights of the unfolding tree.
PatternResult runPatternFromFile(const std::string &path, int modelType = 0, const StageListener &listener = {});
// The same from a model already read (the run starts with cleaning it).
PatternResult runPattern(vtkSmartPointer<vtkPolyData> read, int modelType = 0, const StageListener &listener = {});

// The byte colour of part p among count placed nets: a default lookup table over (0, count).
void partColour(int p, int count, unsigned char colour[3]);

// A model written as a binary legacy VTK file under a fresh temporary folder; its path.
std::string writeModelFile(vtkSmartPointer<vtkPolyData> model, const std::string &name = "model.vtk");

} // namespace testpipeline
