/*
 * Generates small poly data models for tests and benchmarks. Most generators compute point and
 * cell lists and hand them to fromLists, which stores the points as doubles and every cell as a
 * polygon. Other helpers reshape or combine finished models, read models back as id lists or
 * areas, convert between poly data and the application's TriangleData and MeshModelData, or write
 * a file into a fresh temporary folder. The models are built from fixed formulas, and icosphere
 * jitter comes from a seeded generator, so the same arguments always give the same model.
 */
#include "TestMeshes.h"

#include <vtkAppendPolyData.h>
#include <vtkCellArray.h>
#include <vtkCleanPolyData.h>
#include <vtkPoints.h>
#include <vtkTriangle.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace testmesh {

// Every cell goes into the polys, whatever its point count, so a two-id list becomes a polygon
// cell, not a line; the ids are not checked against the point count.
Poly fromLists(const std::vector<std::array<double, 3>> &points, const std::vector<std::vector<vtkIdType>> &cells)
{
    auto pts = vtkSmartPointer<vtkPoints>::New();
    pts->SetDataTypeToDouble();
    for (const auto &p : points)
        pts->InsertNextPoint(p[0], p[1], p[2]);
    auto polys = vtkSmartPointer<vtkCellArray>::New();
    for (const auto &c : cells)
        polys->InsertNextCell(static_cast<vtkIdType>(c.size()), c.data());
    auto pd = Poly::New();
    pd->SetPoints(pts);
    pd->SetPolys(polys);
    return pd;
}

// No cells of any kind are created, not even verts, so the model has zero cells.
Poly cloud(const std::vector<std::array<double, 3>> &points)
{
    auto pts = vtkSmartPointer<vtkPoints>::New();
    pts->SetDataTypeToDouble();
    for (const auto &p : points)
        pts->InsertNextPoint(p[0], p[1], p[2]);
    auto pd = Poly::New();
    pd->SetPoints(pts);
    return pd;
}

Poly tetrahedron()
{
    // Each face is wound so that its normal points away from the fourth point: for {0, 2, 1}, (p2
    // - p0) x (p1 - p0) = (0, 1, 0) x (1, 0, 0) = (0, 0, -1), away from point 3 at z = 1.
    return fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}});
}

Poly cube(double s)
{
    // Points 0 to 3 are the bottom square at z = 0, and points 4 to 7 are the same square at z =
    // s.
    std::vector<std::array<double, 3>> p = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0},
                                            {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
    std::vector<std::vector<vtkIdType>> c = {
        {0, 2, 1}, {0, 3, 2}, // bottom (z = 0), facing -z
        {4, 5, 6}, {4, 6, 7}, // top
        {0, 1, 5}, {0, 5, 4}, // front (y = 0)
        {1, 2, 6}, {1, 6, 5}, // right (x = s)
        {2, 3, 7}, {2, 7, 6}, // back (y = s)
        {3, 0, 4}, {3, 4, 7}, // left (x = 0)
    };
    return fromLists(p, c);
}

// Each of the six sides gets (n + 1)^2 points and 2 n^2 triangles; for n = 2 that is 54 points and
// 48 faces. n must be at least 1, since the grid step is 2 / n.
Poly tiledBox(int n)
{
    std::vector<std::array<double, 3>> points;
    std::vector<std::vector<vtkIdType>> cells;
    for (int axis = 0; axis < 3; ++axis)
        for (int side : {-1, 1}) {
            // u x v points out of the box.
            const int u = (axis + (side > 0 ? 1 : 2)) % 3, v = (axis + (side > 0 ? 2 : 1)) % 3;
            const vtkIdType first = static_cast<vtkIdType>(points.size());
            for (int i = 0; i <= n; ++i)
                for (int j = 0; j <= n; ++j) {
                    const double a = -1 + 2.0 * i / n, b = -1 + 2.0 * j / n;
                    std::array<double, 3> p;
                    p[static_cast<size_t>(axis)] = side;
                    p[static_cast<size_t>(u)] = a;
                    p[static_cast<size_t>(v)] = b;
                    points.push_back(p);
                }
            // Indexes this side's own block of points, which begins at first, with j running
            // fastest.
            auto at = [&](int i, int j) { return first + static_cast<vtkIdType>(i * (n + 1) + j); };
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    cells.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
                    cells.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
                }
        }
    return fromLists(points, cells);
}

Poly icosphere(int subdivisions, double jitter, unsigned seed)
{
    // t is the golden ratio; these twelve points, normalised below, are the corners of a regular
    // icosahedron on the unit sphere.
    const double t = (1.0 + std::sqrt(5.0)) / 2.0;
    std::vector<std::array<double, 3>> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                            {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<vtkIdType, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                               {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                               {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                               {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    auto normalise = [](std::array<double, 3> &p) {
        double l = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        for (double &c : p)
            c /= l;
    };
    for (auto &p : v)
        normalise(p);
    for (int s = 0; s < subdivisions; ++s) {
        // The map lives for one pass, so each edge gets a single midpoint shared by the two
        // triangles on it. The key is ordered as min and max so that both directions of an edge
        // reach the same entry.
        std::map<std::pair<vtkIdType, vtkIdType>, vtkIdType> mid;
        auto midpoint = [&](vtkIdType a, vtkIdType b) {
            auto key = std::make_pair(std::min(a, b), std::max(a, b));
            auto it = mid.find(key);
            if (it != mid.end())
                return it->second;
            // The midpoint is pushed out to the unit sphere, so every point stays at radius 1
            // until the jitter is applied.
            std::array<double, 3> m = {(v[a][0] + v[b][0]) / 2, (v[a][1] + v[b][1]) / 2, (v[a][2] + v[b][2]) / 2};
            normalise(m);
            v.push_back(m);
            return mid[key] = static_cast<vtkIdType>(v.size() - 1);
        };
        std::vector<std::array<vtkIdType, 3>> next;
        // Each triangle becomes its three corner triangles plus the middle one, all keeping the
        // parent's winding. Faces grow 20, 80, 320 and points 12, 42, 162 over the first two
        // passes.
        for (const auto &tri : f) {
            vtkIdType a = midpoint(tri[0], tri[1]), b = midpoint(tri[1], tri[2]), c = midpoint(tri[2], tri[0]);
            next.push_back({tri[0], a, c});
            next.push_back({tri[1], b, a});
            next.push_back({tri[2], c, b});
            next.push_back({a, b, c});
        }
        f = next;
    }
    // Each point is scaled along its radius by one factor drawn from [1 - jitter, 1 + jitter). The
    // fixed seed makes the shape repeatable.
    if (jitter > 0) {
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> d(-jitter, jitter);
        for (auto &p : v) {
            double r = 1.0 + d(gen);
            for (double &c : p)
                c *= r;
        }
    }
    std::vector<std::vector<vtkIdType>> cells;
    for (const auto &tri : f)
        cells.push_back({tri[0], tri[1], tri[2]});
    return fromLists(v, cells);
}

// The north pole is point 0, followed by stacks - 1 rings of slices points, with the south pole
// last. This gives 2 + slices * (stacks - 1) points and 2 * slices * (stacks - 1) faces; slices =
// 8 and stacks = 4 give 26 points and 48 faces.
Poly uvSphere(int slices, int stacks)
{
    std::vector<std::array<double, 3>> p;
    std::vector<std::vector<vtkIdType>> c;
    const double pi = std::acos(-1.0);
    p.push_back({0, 0, 1});
    for (int i = 1; i < stacks; ++i) {
        double th = pi * i / stacks;
        for (int j = 0; j < slices; ++j) {
            double ph = 2 * pi * j / slices;
            p.push_back({std::sin(th) * std::cos(ph), std::sin(th) * std::sin(ph), std::cos(th)});
        }
    }
    p.push_back({0, 0, -1});
    const vtkIdType south = static_cast<vtkIdType>(p.size() - 1);
    // j is taken modulo slices, so j + 1 on the last slice wraps to the ring's first point and
    // closes the ring.
    auto ring = [&](int i, int j) { return static_cast<vtkIdType>(1 + (i - 1) * slices + (j % slices)); };
    for (int j = 0; j < slices; ++j)
        c.push_back({0, ring(1, j), ring(1, j + 1)});
    // With stacks = 2 there is a single ring and this loop adds nothing; only the two pole fans
    // remain.
    for (int i = 1; i < stacks - 1; ++i)
        for (int j = 0; j < slices; ++j) {
            c.push_back({ring(i, j), ring(i + 1, j), ring(i + 1, j + 1)});
            c.push_back({ring(i, j), ring(i + 1, j + 1), ring(i, j + 1)});
        }
    // The rim ids are taken in reverse order compared with the north fan, so the south fan also
    // faces outwards.
    for (int j = 0; j < slices; ++j)
        c.push_back({south, ring(stacks - 1, j + 1), ring(stacks - 1, j)});
    return fromLists(p, c);
}

// rings + 1 circles of slices points run from z = 0 to height, with no caps, so the mesh has a
// boundary loop at each end.
Poly openCylinder(int slices, int rings, double radius, double height)
{
    std::vector<std::array<double, 3>> p;
    std::vector<std::vector<vtkIdType>> c;
    const double pi = std::acos(-1.0);
    for (int i = 0; i <= rings; ++i)
        for (int j = 0; j < slices; ++j) {
            double ph = 2 * pi * j / slices;
            p.push_back({radius * std::cos(ph), radius * std::sin(ph), height * i / rings});
        }
    auto id = [&](int i, int j) { return static_cast<vtkIdType>(i * slices + (j % slices)); };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < slices; ++j) {
            c.push_back({id(i, j), id(i, j + 1), id(i + 1, j + 1)});
            c.push_back({id(i, j), id(i + 1, j + 1), id(i + 1, j)});
        }
    return fromLists(p, c);
}

// Points are stored row by row with i running fastest: (nx + 1)(ny + 1) points and 2 * nx * ny
// faces, flat when amplitude is 0.
Poly heightField(int nx, int ny, double amplitude)
{
    std::vector<std::array<double, 3>> p;
    std::vector<std::vector<vtkIdType>> c;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            p.push_back({double(i), double(j), amplitude * std::sin(0.7 * i) * std::cos(0.5 * j)});
    auto id = [&](int i, int j) { return static_cast<vtkIdType>(j * (nx + 1) + i); };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            c.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
            c.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    return fromLists(p, c);
}

// Point 0 is the centre at (0, 0, height), and the n rim points lie on the unit circle. The last
// triangle wraps back to rim point 1 through the modulo.
Poly fan(int n, double height, double rimWave)
{
    std::vector<std::array<double, 3>> p = {{0, 0, height}};
    const double pi = std::acos(-1.0);
    for (int j = 0; j < n; ++j) {
        // Even rim points go down by rimWave and odd ones go up, so an odd n leaves two
        // neighbouring rim points at the same height.
        const double z = rimWave == 0.0 ? 0.0 : (j % 2 ? rimWave : -rimWave);
        p.push_back({std::cos(2 * pi * j / n), std::sin(2 * pi * j / n), z});
    }
    std::vector<std::vector<vtkIdType>> c;
    for (int j = 0; j < n; ++j)
        c.push_back({0, 1 + j, 1 + (j + 1) % n});
    return fromLists(p, c);
}

// The appended points and cells are concatenated without merging. The deep copy makes the result
// independent of the filter.
Poly join(const std::vector<Poly> &models)
{
    auto append = vtkSmartPointer<vtkAppendPolyData>::New();
    for (const auto &m : models)
        append->AddInputData(m);
    append->Update();
    auto out = Poly::New();
    out->DeepCopy(append->GetOutput());
    return out;
}

// The deep copy leaves the caller's model and its points untouched while the copy is scaled.
Poly scaled(Poly model, double factor)
{
    auto copy = Poly::New();
    copy->DeepCopy(model);
    for (vtkIdType i = 0; i < copy->GetNumberOfPoints(); ++i) {
        double p[3];
        copy->GetPoint(i, p);
        copy->GetPoints()->SetPoint(i, p[0] * factor, p[1] * factor, p[2] * factor);
    }
    return copy;
}

std::vector<std::vector<vtkIdType>> cellLists(vtkCellArray *cells)
{
    std::vector<std::vector<vtkIdType>> lists;
    // A null cell array yields an empty list instead of being read.
    for (vtkIdType c = 0; cells && c < cells->GetNumberOfCells(); ++c) {
        vtkIdType n;
        const vtkIdType *ids;
        cells->GetCellAtId(c, n, ids);
        lists.emplace_back(ids, ids + n);
    }
    return lists;
}

double areaOfTriangles(Poly model)
{
    double area = 0;
    for (vtkIdType c = 0; c < model->GetNumberOfCells(); ++c) {
        vtkIdType n;
        const vtkIdType *ids;
        model->GetCellPoints(c, n, ids);
        // Cells with fewer than three points add no area, and a larger polygon adds only the
        // triangle of its first three points.
        if (n < 3)
            continue;
        double p[3][3];
        for (int k = 0; k < 3; ++k)
            model->GetPoint(ids[k], p[k]);
        area += vtkTriangle::TriangleArea(p[0], p[1], p[2]);
    }
    return area;
}

Poly closedMeshOfAbout(long long faces)
{
    // A UV sphere with slices = 2 * stacks has about 4 * stacks^2 faces.
    int stacks = std::max(3, static_cast<int>(std::lround(std::sqrt(faces / 4.0))));
    Poly sphere = uvSphere(2 * stacks, stacks);
    // A gentle waviness so that the faces are not all alike.
    vtkPoints *pts = sphere->GetPoints();
    for (vtkIdType i = 0; i < pts->GetNumberOfPoints(); ++i) {
        double x[3];
        pts->GetPoint(i, x);
        double r = 1.0 + 0.1 * std::sin(5 * x[0]) * std::cos(3 * x[1]);
        // z is also stretched by 1.3, making the blob taller than it is wide.
        pts->SetPoint(i, r * x[0], r * x[1], r * 1.3 * x[2]);
    }
    return sphere;
}

Poly wavySphere(int slices, int stacks)
{
    Poly sphere = uvSphere(slices, stacks);
    vtkPoints *pts = sphere->GetPoints();
    for (vtkIdType i = 0; i < pts->GetNumberOfPoints(); ++i) {
        double x[3];
        pts->GetPoint(i, x);
        // z is clamped to [-1, 1] because rounding can push a unit point's z just past 1, and acos
        // would then give NaN.
        const double theta = std::acos(std::max(-1.0, std::min(1.0, x[2])));
        const double phi = std::atan2(x[1], x[0]);
        const double r = 1.0 + 0.05 * std::sin(7 * theta) * std::sin(5 * phi);
        pts->SetPoint(i, r * x[0], r * x[1], r * x[2]);
    }
    return sphere;
}

vtkSmartPointer<TriangleData> tetrahedronTwoPieceNet(bool mirrored)
{
    auto net = vtkSmartPointer<TriangleData>::New();
    net->intialWithPolydata(tetrahedron());
    // apex is about 1.366; with points 1 and 2 at (6, 0) and (5, 1), the third corner at (5 +
    // apex, apex) lies sqrt(2) from both.
    const double apex = 0.5 + std::sqrt(0.75); // face 3 is equilateral with side sqrt(2)
    // Per face, the flat place of each of its points, by point id.
    const std::vector<std::map<vtkIdType, std::array<double, 2>>> flat = {
        {{0, {0, 0}}, {2, {0, 1}}, {1, {1, 0}}},
        {{0, {0, 0}}, {1, {1, 0}}, {3, {0, -1}}},
        {{0, {0, 0}}, {3, {-1, 0}}, {2, {0, 1}}},
        {{1, {6, 0}}, {2, {5, 1}}, {3, {5 + apex, apex}}},
    };
    // Each face's points get their own flat places, since the same point id sits at different
    // places in different faces; mirroring negates only y.
    for (size_t t = 0; t < flat.size(); ++t)
        for (const auto &[id, xy] : flat[t])
            net->updatePosition((long long)t, id, {xy[0], mirrored ? -xy[1] : xy[1], 0.0});
    return net;
}

vtkSmartPointer<MeshModelData> analysedQuietly(Poly model)
{
    std::ostringstream sink;
    // Standard output is sent to a string stream while the model is analysed, and its own buffer
    // is put back afterwards.
    std::streambuf *saved = std::cout.rdbuf(sink.rdbuf());
    auto analysed = vtkSmartPointer<MeshModelData>::New();
    analysed->setMeshModelWithPolyData(model);
    std::cout.rdbuf(saved);
    return analysed;
}

Poly facesOf(vtkSmartPointer<TriangleData> triangles)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto polys = vtkSmartPointer<vtkCellArray>::New();
    // Every corner becomes a new point, so no point is shared between triangles. Each cell's size
    // is given first and its point ids are appended one by one.
    for (const aTriangle &t : triangles->triangles) {
        polys->InsertNextCell((vtkIdType)t.points.size());
        for (const aPoint &p : t.points)
            polys->InsertCellPoint(points->InsertNextPoint(p.x, p.y, p.z));
    }
    auto faces = Poly::New();
    faces->SetPoints(points);
    faces->SetPolys(polys);
    return faces;
}

std::string writeTempFile(const std::string &name, const std::string &contents)
{
    char templ[] = "/tmp/orvanel-test-XXXXXX";
    // mkdtemp replaces the XXXXXX in templ with unique characters and creates the folder; it
    // returns null on failure.
    const char *dir = mkdtemp(templ);
    if (!dir)
        throw std::runtime_error("cannot make a temporary folder");
    std::string path = std::string(dir) + "/" + name;
    // Binary mode writes the contents byte for byte; the folder is left in place for the caller.
    std::ofstream out(path, std::ios::binary);
    out << contents;
    return path;
}

} // namespace testmesh
