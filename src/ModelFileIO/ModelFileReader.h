#pragma once
// Reads one model file into a poly data, choosing the parser by the file name's extension.
// Meshes come back as points with polygon cells; the height grid (.txt) and the point
// list (.xyz) come back as points without cells (a point cloud). Nothing is thrown: a
// file that cannot be read gives an empty poly data, and the reason goes to standard error.
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <string>

class ModelFileReader
{
public:
    ModelFileReader() = default;

    // The model read by the parser the extension selects (the text after the last dot of
    // the whole path, matched case-sensitively); an empty poly data when none applies.
    // Never null.
    vtkSmartPointer<vtkPolyData> getPolyDataFromFile(std::string path);

    vtkSmartPointer<vtkPolyData> getPolyDataFromOBJFile(std::string path);
    // Legacy VTK; a file holding another kind of data set gives an empty poly data.
    vtkSmartPointer<vtkPolyData> getPolyDataFromVTKFile(std::string path);
    vtkSmartPointer<vtkPolyData> getPolyDataFromVTPFile(std::string path);
    vtkSmartPointer<vtkPolyData> getPolyDataFromSTLFile(std::string path);
    vtkSmartPointer<vtkPolyData> getPolyDataFromPLYFile(std::string path);
    // Keyword shell mesh: *NODE and *ELEMENT_SHELL sections, triangles only.
    vtkSmartPointer<vtkPolyData> getPolyDataFromKFile(std::string path);
    // Height grid: a line of x values, a line of y values, then the heights.
    vtkSmartPointer<vtkPolyData> getPolyDataFromTXTFile(std::string path);
    // Point list: x y z per line.
    vtkSmartPointer<vtkPolyData> getPolyDataFromXYZFile(std::string path);
    // No reader exists for this format: always a null handle.
    vtkSmartPointer<vtkPolyData> getPolyDataFromOUTFile(std::string path);
};
