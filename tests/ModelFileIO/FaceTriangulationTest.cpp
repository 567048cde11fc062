#include "ModelFileIO/FaceTriangulation.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkFieldData.h>
#include <vtkFloatArray.h>
#include <vtkIntArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkTriangleFilter.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
using Point2 = std::array<double, 2>;
using Ids = std::vector<vtkIdType>;

double turn(const Point2 &a, const Point2 &b, const Point2 &c)
{
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

// Whether q lies inside the closed loop (by crossings of a ray to its right).
bool insideLoop(const std::vector<Point2> &points, const Ids &loop, const Point2 &q)
{
    bool inside = false;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const Point2 &a = points[(size_t)loop[i]], &b = points[(size_t)loop[j]];
        if ((a[1] > q[1]) != (b[1] > q[1]) && q[0] < (b[0] - a[0]) * (q[1] - a[1]) / (b[1] - a[1]) + a[0])
            inside = !inside;
    }
    return inside;
}

// A face drawn in its own plane: its corners, its outline as one list of corners, and
// what it encloses: simple loops of its corners less holes.
struct DrawnFace
{
    std::string name;
    std::vector<Point2> points;
    Ids outline;
    std::vector<Ids> loops;
    std::vector<Ids> holes;

    double area() const
    {
        auto loopArea = [&](const Ids &loop) {
            double twice = 0;
            for (size_t i = 1; i + 1 < loop.size(); ++i)
                twice += turn(points[(size_t)loop[0]], points[(size_t)loop[i]], points[(size_t)loop[i + 1]]);
            return std::fabs(twice) / 2;
        };
        double a = 0;
        for (const Ids &loop : loops)
            a += loopArea(loop);
        for (const Ids &hole : holes)
            a -= loopArea(hole);
        return a;
    }
    bool encloses(const Point2 &q) const
    {
        for (const Ids &hole : holes)
            if (insideLoop(points, hole, q))
                return false;
        for (const Ids &loop : loops)
            if (insideLoop(points, loop, q))
                return true;
        return false;
    }
};

// The face as a one-cell model in a tilted plane of space, its plane coordinates x and y
// along two unit vectors across (1, 2, 3).
vtkSmartPointer<vtkPolyData> inSpace(const DrawnFace &face)
{
    const double ex[3] = {2 / std::sqrt(5.0), -1 / std::sqrt(5.0), 0};
    const double n[3] = {1 / std::sqrt(14.0), 2 / std::sqrt(14.0), 3 / std::sqrt(14.0)};
    const double ey[3] = {n[1] * ex[2] - n[2] * ex[1], n[2] * ex[0] - n[0] * ex[2], n[0] * ex[1] - n[1] * ex[0]};
    std::vector<std::array<double, 3>> points;
    for (const Point2 &p : face.points)
        points.push_back(
            {5 + p[0] * ex[0] + p[1] * ey[0], -2 + p[0] * ex[1] + p[1] * ey[1], 1 + p[0] * ex[2] + p[1] * ey[2]});
    return testmesh::fromLists(points, {face.outline});
}

// A thin ring of 32 corners round each rim, as a modeller writes it: round the outer rim,
// across to the inner one, back round it and across again, the two corners at the ends
// of the crossing visited twice (66 corners).
DrawnFace ring()
{
    DrawnFace face{"ring of 66 corners", {}, {}, {}, {}};
    const int n = 32;
    for (double radius : {2.0, 1.7})
        for (int i = 0; i < n; ++i)
            face.points.push_back({radius * std::cos(2 * M_PI * i / n), radius * std::sin(2 * M_PI * i / n)});
    Ids outer, inner;
    for (vtkIdType i = 0; i < n; ++i) {
        outer.push_back(i);
        face.outline.push_back(i);
        inner.push_back(n + i);
    }
    face.outline.push_back(0);
    face.outline.push_back(n);
    for (vtkIdType i = n - 1; i >= 1; --i)
        face.outline.push_back(n + i);
    face.outline.push_back(n);
    face.loops = {outer};
    face.holes = {inner};
    return face;
}
} // namespace

// A face whose outline visits a corner, or runs along an edge, twice is split into
// triangles that cover it exactly once: none outside it, none overlapping, no gap. Each
// point of a grid over the face lies in one triangle when the face holds it and in none
// otherwise, and the triangles' areas add up to the face's.
TEST(FaceTriangulation, OutlinesThatTouchThemselvesAreCoveredOnce)
{
    const std::vector<DrawnFace> faces = {
        ring(),
        // A square with a square hole, reached by a slit from the outer corner 0 to the
        // hole's corner 4 and back.
        {"slit to a hole",
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}, {3, 1}, {3, 3}, {1, 3}},
         {0, 1, 2, 3, 0, 4, 7, 6, 5, 4},
         {{0, 1, 2, 3}},
         {{4, 5, 6, 7}}},
        // A slit cut into the square from the middle of its lower side, ending inside.
        {"slit into the face",
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 0}, {2, 1}, {2, 2.5}},
         {0, 4, 5, 6, 5, 4, 1, 2, 3},
         {{0, 1, 2, 3}},
         {}},
        // Two squares that meet at one corner, the outline through it twice.
        {"two squares meeting at a corner",
         {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {4, 2}, {4, 4}, {2, 4}},
         {0, 1, 2, 4, 5, 6, 2, 3},
         {{0, 1, 2, 3}, {2, 4, 5, 6}},
         {}},
        // A square with a spike out of its lower side, out and back along one line.
        {"spike out of the face",
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 0}, {2, -1.5}},
         {0, 4, 5, 4, 1, 2, 3},
         {{0, 1, 2, 3}},
         {}},
    };
    for (const DrawnFace &face : faces) {
        SCOPED_TRACE(face.name);
        const FaceTriangulation split(inSpace(face));
        vtkSmartPointer<vtkPolyData> triangles = split.getTriangulatedModel();
        EXPECT_TRUE(split.getUncoveredFaces().empty());

        for (vtkIdType c = 0; c < triangles->GetNumberOfCells(); ++c)
            ASSERT_EQ(triangles->GetCellType(c), VTK_TRIANGLE);
        EXPECT_NEAR(testmesh::areaOfTriangles(triangles), face.area(), 1e-9);

        int wrong = 0;
        for (double x = -2.013; x < 4.5; x += 0.0917)
            for (double y = -2.029; y < 4.5; y += 0.0931) {
                const Point2 q = {x, y};
                int count = 0;
                for (vtkIdType c = 0; c < triangles->GetNumberOfCells(); ++c) {
                    vtkIdType size;
                    const vtkIdType *ids;
                    triangles->GetCellPoints(c, size, ids);
                    const Point2 &a = face.points[(size_t)ids[0]], &b = face.points[(size_t)ids[1]],
                                 &d = face.points[(size_t)ids[2]];
                    if (turn(a, b, q) > 0 && turn(b, d, q) > 0 && turn(d, a, q) > 0)
                        ++count;
                }
                wrong += count != (face.encloses(q) ? 1 : 0);
            }
        EXPECT_EQ(wrong, 0);
    }
}

// The ring becomes a strip of triangles round it, each with its corners at two
// neighbouring places of the rims, rather than fans of slivers reaching across it.
TEST(FaceTriangulation, RingIsSplitIntoAStripRoundIt)
{
    const DrawnFace face = ring();
    const vtkIdType n = 32; // places round each rim; point k of either rim is at place k % n
    vtkSmartPointer<vtkPolyData> triangles = FaceTriangulation(inSpace(face)).getTriangulatedModel();
    EXPECT_EQ(triangles->GetNumberOfCells(), 2 * n);
    for (vtkIdType c = 0; c < triangles->GetNumberOfCells(); ++c) {
        vtkIdType size;
        const vtkIdType *ids;
        triangles->GetCellPoints(c, size, ids);
        std::set<vtkIdType> places;
        for (vtkIdType k = 0; k < size; ++k)
            places.insert(ids[k] % n);
        const vtkIdType apart = *places.rbegin() - *places.begin();
        const bool neighbouring = places.size() == 2 && (apart == 1 || apart == n - 1);
        EXPECT_TRUE(neighbouring) << "triangle " << c << ": " << ids[0] << " " << ids[1] << " " << ids[2];
    }
}

// Outlines that cross themselves enclose parts of opposite winding, or wind round a part
// twice: no triangles of their corners cover them once, not even those VTK splits whole.
// They are named by their cell ids, and keep what VTK's triangle filter makes of them;
// the quads around them are split as ever.
TEST(FaceTriangulation, OutlinesThatCrossThemselvesAreNamed)
{
    std::vector<std::array<double, 3>> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    std::vector<std::vector<vtkIdType>> cells = {{0, 1, 2, 3}};
    struct Case
    {
        const char *name;
        std::vector<std::array<double, 3>> corners;
        Ids outline; // in corners
    };
    std::vector<std::array<double, 3>> star;
    for (int i = 0; i < 5; ++i)
        star.push_back({10 + std::cos(M_PI / 2 + 2 * M_PI * i / 5), std::sin(M_PI / 2 + 2 * M_PI * i / 5), 0});
    const std::vector<Case> crossing = {
        {"bow tie", {{3, 0, 0}, {5, 2, 0}, {5, 0, 0}, {3, 1, 0}}, {0, 1, 2, 3}},
        {"five-pointed star", star, {0, 2, 4, 1, 3}},
        {"figure of eight through a corner",
         {{6, 0, 0}, {7, 1, 0}, {8, 0, 0}, {8, 2, 0}, {6, 2, 0}},
         {1, 2, 3, 1, 0, 4}},
        {"triangle wound twice", {{0, 5, 0}, {1, 5, 0}, {0, 6, 0}}, {0, 1, 2, 0, 1, 2}},
        // VTK's ear cut splits this one whole, into triangles two of which overlap where
        // the outline winds round twice.
        {"pentagon winding round a part twice", {{21, 1, 0}, {24, 2, 0}, {22, 1, 0}, {20, 3, 0}, {24, 0, 0}},
         {0, 1, 2, 3, 4}},
    };
    for (const Case &c : crossing) {
        Ids cell;
        for (vtkIdType k : c.outline)
            cell.push_back((vtkIdType)points.size() + k);
        points.insert(points.end(), c.corners.begin(), c.corners.end());
        cells.push_back(cell);
    }
    cells.push_back({0, 1, 2, 3});
    vtkSmartPointer<vtkPolyData> model = testmesh::fromLists(points, cells);

    const FaceTriangulation split(model);
    EXPECT_EQ(split.getUncoveredFaces(), (std::vector<vtkIdType>{1, 2, 3, 4, 5}));
    vtkNew<vtkTriangleFilter> filter;
    filter->SetInputData(model);
    filter->Update();
    vtkPolyData *expected = filter->GetOutput();
    vtkSmartPointer<vtkPolyData> triangles = split.getTriangulatedModel();
    ASSERT_EQ(triangles->GetNumberOfCells(), expected->GetNumberOfCells());
    for (vtkIdType c = 0; c < expected->GetNumberOfCells(); ++c) {
        vtkIdType n, m;
        const vtkIdType *ours, *theirs;
        triangles->GetCellPoints(c, n, ours);
        expected->GetCellPoints(c, m, theirs);
        EXPECT_EQ(Ids(ours, ours + n), Ids(theirs, theirs + m)) << "cell " << c;
    }
}

namespace
{
std::vector<double> valuesOf(vtkDataArray *array)
{
    std::vector<double> values;
    for (vtkIdType t = 0; array && t < array->GetNumberOfTuples(); ++t)
        for (int k = 0; k < array->GetNumberOfComponents(); ++k)
            values.push_back(array->GetComponent(t, k));
    return values;
}
} // namespace

// Where VTK's triangle filter covers each face once, the split is the filter's: the same
// vertices, line pieces and triangles in the same order, each with the cell data of the
// cell it came from, on the same points with the same point and field data. The model
// holds every kind of cell: single and poly vertices, lines and polylines, triangles,
// convex, concave and warped quads, a hexagon, a quad whose corners lie on one line (no
// area, no triangle), polygons of no and two corners, and strips.
TEST(FaceTriangulation, FacesTheTriangleFilterSplitsRightKeepItsSplit)
{
    vtkNew<vtkPoints> points;
    const double corners[][3] = {{0, 0, 0}, {1, 0, 0},   {1, 1, 0},   {0, 1, 0},     {2, 0, 0},   {3, 0, 0.4},
                                 {3, 1, 0}, {2, 1, 0.4}, {4, 0, 0},   {5, 0, 0},     {4.2, 0.2, 0}, {4, 1, 0},
                                 {6, 0, 0}, {7, 0, 0},   {7.5, 1, 0}, {7, 2, 0},     {6, 2, 0},   {5.5, 1, 0},
                                 {8, 0, 0}, {9, 0, 0},   {10, 0, 0},  {11, 0, 0},    {0, 3, 0},   {1, 3, 0},
                                 {0, 4, 0}, {1, 4, 0},   {0, 5, 0}};
    for (const auto &p : corners)
        points->InsertNextPoint(p);
    auto cellArray = [](const std::vector<Ids> &lists) {
        vtkNew<vtkCellArray> cells;
        for (const Ids &ids : lists)
            cells->InsertNextCell((vtkIdType)ids.size(), ids.data());
        return vtkSmartPointer<vtkCellArray>(cells.GetPointer());
    };
    auto model = vtkSmartPointer<vtkPolyData>::New();
    model->SetPoints(points);
    model->SetVerts(cellArray({{0}, {1, 2, 3}}));
    model->SetLines(cellArray({{4, 5}, {6, 7, 8, 9}}));
    model->SetPolys(cellArray({{0, 1, 2},
                               {0, 1, 2, 3},
                               {4, 5, 6, 7},
                               {8, 9, 10, 11},
                               {12, 13, 14, 15, 16, 17},
                               {18, 19, 20, 21},
                               {},
                               {0, 1}}));
    model->SetStrips(cellArray({{22, 23, 24, 25, 26}}));
    const vtkIdType cellCount = model->GetNumberOfCells();
    vtkNew<vtkIntArray> cellIds;
    cellIds->SetName("cell");
    vtkNew<vtkFloatArray> cellVectors;
    cellVectors->SetName("vector");
    cellVectors->SetNumberOfComponents(3);
    for (vtkIdType c = 0; c < cellCount; ++c) {
        cellIds->InsertNextValue((int)c);
        cellVectors->InsertNextTuple3((double)c, 2.0 * c, -1.0 * c);
    }
    model->GetCellData()->SetScalars(cellIds);
    model->GetCellData()->AddArray(cellVectors);
    vtkNew<vtkFloatArray> heights;
    heights->SetName("height");
    for (vtkIdType p = 0; p < points->GetNumberOfPoints(); ++p)
        heights->InsertNextValue((float)(0.5 * p));
    model->GetPointData()->AddArray(heights);
    vtkNew<vtkIntArray> tag;
    tag->SetName("tag");
    tag->InsertNextValue(7);
    model->GetFieldData()->AddArray(tag);

    const FaceTriangulation split(model);
    vtkNew<vtkTriangleFilter> filter;
    filter->SetInputData(model);
    filter->Update();
    vtkPolyData *expected = filter->GetOutput();
    vtkSmartPointer<vtkPolyData> ours = split.getTriangulatedModel();

    EXPECT_TRUE(split.getUncoveredFaces().empty());
    EXPECT_EQ(ours->GetPoints(), model->GetPoints());
    EXPECT_EQ(testmesh::cellLists(ours->GetVerts()), testmesh::cellLists(expected->GetVerts()));
    EXPECT_EQ(testmesh::cellLists(ours->GetLines()), testmesh::cellLists(expected->GetLines()));
    EXPECT_EQ(testmesh::cellLists(ours->GetPolys()), testmesh::cellLists(expected->GetPolys()));
    EXPECT_EQ(ours->GetNumberOfStrips(), 0);
    EXPECT_EQ(ours->GetNumberOfCells(), 4 + 4 + 1 + 2 + 2 + 2 + 4 + 3);
    for (const char *name : {"cell", "vector"})
        EXPECT_EQ(valuesOf(ours->GetCellData()->GetArray(name)), valuesOf(expected->GetCellData()->GetArray(name)))
            << name;
    EXPECT_EQ(ours->GetCellData()->GetScalars(), ours->GetCellData()->GetArray("cell"));
    EXPECT_EQ(ours->GetPointData()->GetArray("height"), heights.GetPointer());
    EXPECT_EQ(ours->GetFieldData()->GetArray("tag"), tag.GetPointer());
}

// A polygon naming a point the model does not hold is not read past the points: it gives
// no triangle and is named; the faces after it are split as ever.
TEST(FaceTriangulation, CornerTheModelDoesNotHoldGivesNoTriangle)
{
    vtkSmartPointer<vtkPolyData> model =
        testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 99}, {0, 1, 2, 3}});
    const FaceTriangulation split(model);
    EXPECT_EQ(split.getUncoveredFaces(), (std::vector<vtkIdType>{0}));
    EXPECT_EQ(testmesh::cellLists(split.getTriangulatedModel()->GetPolys()), (std::vector<Ids>{{0, 1, 3}, {2, 3, 1}}));
}
