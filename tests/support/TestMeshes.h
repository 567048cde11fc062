#pragma once
// Small generated models shared by the tests and the benchmarks.
#include "ModelFileIO/MeshModelData.h"
#include "ModelFileIO/TriangleData.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <array>
#include <string>
#include <vector>

namespace testmesh {

using Poly = vtkSmartPointer<vtkPolyData>;

// Poly data from explicit points and polygon cells (any point count per cell).
Poly fromLists(const std::vector<std::array<double, 3>> &points, const std::vector<std::vector<vtkIdType>> &cells);

// Points only, no cells (a point cloud).
Poly cloud(const std::vector<std::array<double, 3>> &points);

Poly tetrahedron();               // four outward-facing triangles
Poly cube(double size = 1.0);     // twelve outward-facing triangles, two per side
// A box from -1 to 1 on every axis whose every side is a grid of n x n squares, each split
// into two triangles wound outwards: 12 * n^2 faces. Every side has its own points (its
// edges are shared only once the points are merged).
Poly tiledBox(int n);
Poly icosphere(int subdivisions, double jitter = 0.0, unsigned seed = 1); // 20 * 4^s faces
Poly uvSphere(int slices, int stacks); // closed, poles are fans
Poly openCylinder(int slices, int rings, double radius = 1.0, double height = 2.0);
// A grid of nx x ny quads split into triangles, heights z = amplitude * sin(x) * cos(y).
Poly heightField(int nx, int ny, double amplitude = 0.0);
// A fan of n triangles around one centre vertex, closed around, with a cone height.
// rimWave lifts the rim points up and down in turn: the angles at the centre then add
// up to more than a full turn, and the fan cannot lie flat without overlapping itself.
Poly fan(int n, double height = 0.0, double rimWave = 0.0);
// The union of several models as one poly data (their parts stay apart).
Poly join(const std::vector<Poly> &models);
// A copy of a model with every coordinate multiplied by factor (a model in other units).
Poly scaled(Poly model, double factor);
// The cells of one kind (a model's verts, lines, polys or strips) as lists of point ids;
// none for no cell array.
std::vector<std::vector<vtkIdType>> cellLists(vtkCellArray *cells);
// The summed area of a model's faces, each taken as the triangle of its first three points.
double areaOfTriangles(Poly model);
// A closed mesh of about n faces (a wavy icosphere-like blob), for benchmarks.
Poly closedMeshOfAbout(long long faces);
// uvSphere(slices, stacks) with every point moved along its radius to
// 1 + 0.05 sin(7 theta) sin(5 phi) (theta from the north pole, phi around the axis):
// 2 * slices * (stacks - 1) faces, for benchmarks.
Poly wavySphere(int slices, int stacks);

// tetrahedron() laid flat the way the unfolder hands a part over: one triangle per
// cell with its own flat vertex copies (z = 0). Faces 1 and 2 are unfolded about
// face 0, and face 3, unfolded about face 0 too, is moved 5 along +x as a second
// piece. Cut edges: 0-3, 1-2 (its faces still touch at point 0), 1-3 and 2-3.
// mirrored turns the layout over (y -> -y).
vtkSmartPointer<TriangleData> tetrahedronTwoPieceNet(bool mirrored = false);

// The analysed model of a poly data, its progress lines kept off standard output.
vtkSmartPointer<MeshModelData> analysedQuietly(Poly model);

// A triangle list as one poly data, every triangle with its own points at its
// copies' places (the face poly data of a part net).
Poly facesOf(vtkSmartPointer<TriangleData> triangles);

// Writes text to a new file under a fresh temporary folder and returns its path.
std::string writeTempFile(const std::string &name, const std::string &contents);

} // namespace testmesh
