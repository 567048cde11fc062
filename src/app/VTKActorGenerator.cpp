/*
 * Builds VTK actors for a polydata model and for the triangle pattern in TriangleData: whole
 * models, point clouds, region-coloured cells, extracted cell subsets, one-colour triangle sets,
 * fold lines, and single solid or dashed lines. The triangle builders give every triangle its own
 * three point copies, so each cell carries one colour tuple. The fold-line builder indexes into
 * those same copies. Null inputs become empty polydata, while out-of-range positions and faces
 * without three points are skipped and reported on standard error. The triangle, point and line
 * actors are made unpickable, while the actors showing a polydata model's cells stay pickable.
 */
#include "app/VTKActorGenerator.h"
#include "Projection/FoldingLineGenerator.h"

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDataSetMapper.h>
#include <vtkExtractSelection.h>
#include <vtkIdTypeArray.h>
#include <vtkLineSource.h>
#include <vtkLookupTable.h>
#include <vtkMath.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkSelection.h>
#include <vtkSelectionNode.h>
#include <vtkUnsignedCharArray.h>
#include <vtkVertexGlyphFilter.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <iterator>

namespace
{
// Fold angles above this are concave (single-precision pi, on purpose).
const double singlePrecisionPi = (double)(float)vtkMath::Pi();

// An empty colour array with three unsigned-char components per tuple. Callers attach it as cell
// or point scalars, and the mapper uses the bytes as colours directly.
vtkSmartPointer<vtkUnsignedCharArray> newColors()
{
    auto colors = vtkSmartPointer<vtkUnsignedCharArray>::New();
    colors->SetNumberOfComponents(3);
    colors->SetName("Colors");
    return colors;
}

// The caller's byte colour, or white when it gave none.
std::array<unsigned char, 3> bytesOrWhite(const unsigned char *color)
{
    std::array<unsigned char, 3> rgb = {255, 255, 255};
    if (color)
        std::copy(color, color + 3, rgb.begin());
    return rgb;
}

vtkSmartPointer<vtkActor> actorShowing(vtkSmartPointer<vtkPolyData> polyData)
{
    // The mapper takes the polydata as direct input, with no pipeline source behind it.
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(polyData);
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    return actor;
}

bool isPosition(const TriangleData *triangleData, long long position)
{
    // The size check comes before any indexing, and negative positions are refused.
    return triangleData && position >= 0 && position < (long long)triangleData->triangles.size();
}

// A triangle the builders can draw: inside the list, with its three vertex copies.
bool drawable(const TriangleData *triangleData, long long position)
{
    return isPosition(triangleData, position) && triangleData->triangles[(size_t)position].points.size() == 3;
}

// Reads exactly three copies, so callers check drawable first.
void insertCopies(vtkPoints *points, const aTriangle &triangle)
{
    for (size_t k = 0; k < 3; ++k) {
        const aPoint &p = triangle.points[k];
        points->InsertNextPoint(p.x, p.y, p.z);
    }
}

// The triangles at the given positions, in order, each with one colour tuple from
// colorOf; the c-th triangle drawn is the cell (3c, 3c+1, 3c+2).
template <typename Positions, typename ColorOf>
vtkSmartPointer<vtkPolyData> trianglePolyData(TriangleData *triangleData, const Positions &positions, ColorOf colorOf)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto triangles = vtkSmartPointer<vtkCellArray>::New();
    auto colors = newColors();
    // Room for every position given, taken once.
    const vtkIdType room = (vtkIdType)std::distance(positions.begin(), positions.end());
    points->Allocate(3 * room);
    triangles->AllocateExact(room, 3 * room);
    colors->Allocate(3 * room);
    long long skipped = 0;
    // c counts only the triangles actually drawn, so the point ids stay consecutive. For positions
    // {0, 5, 2} with 5 invalid, the cells are (0,1,2) and (3,4,5), and skipped is 1.
    vtkIdType c = 0;
    for (long long position : positions) {
        if (!drawable(triangleData, position)) {
            ++skipped;
            continue;
        }
        const aTriangle &triangle = triangleData->triangles[(size_t)position];
        insertCopies(points, triangle);
        const vtkIdType cell[3] = {3 * c, 3 * c + 1, 3 * c + 2};
        triangles->InsertNextCell(3, cell);
        unsigned char rgb[3];
        // colorOf writes three bytes per triangle, which become that cell's scalar.
        colorOf(triangle, rgb);
        colors->InsertNextTypedTuple(rgb);
        ++c;
    }
    if (skipped > 0)
        std::cerr << "Skipped " << skipped << " triangle positions outside the triangle list or without three points."
                  << std::endl;
    auto polyData = vtkSmartPointer<vtkPolyData>::New();
    polyData->SetPoints(points);
    polyData->SetPolys(triangles);
    polyData->GetCellData()->SetScalars(colors);
    return polyData;
}

// The triangles at the given positions in one colour (white when none is given), not
// pickable.
template <typename Positions>
vtkSmartPointer<vtkActor> oneColourTriangleActor(TriangleData *triangleData, const Positions &positions,
                                                 const unsigned char *color)
{
    const std::array<unsigned char, 3> rgb = bytesOrWhite(color);
    // The lambda captures rgb by reference. That is sound because trianglePolyData calls it before
    // returning.
    vtkSmartPointer<vtkActor> actor = actorShowing(trianglePolyData(
        triangleData, positions, [&](const aTriangle &, unsigned char *out) { std::copy(rgb.begin(), rgb.end(), out); }));
    actor->PickableOff();
    return actor;
}

// Where the vertex copy of the given model point lies among the triangle's copies;
// 0 when the triangle has no copy of it.
vtkIdType copyPosition(const aTriangle &triangle, long long pointId)
{
    for (size_t k = 0; k < triangle.points.size(); ++k)
        if (triangle.points[k].pointId == pointId)
            return (vtkIdType)k;
    return 0;
}

std::vector<std::vector<double>> copyCoordinates(const aTriangle &triangle)
{
    std::vector<std::vector<double>> coordinates;
    // Takes every copy, so a triangle with other than three points yields that many rows.
    for (const aPoint &p : triangle.points)
        coordinates.push_back({p.x, p.y, p.z});
    return coordinates;
}

// The cell ids of the triangles, ascending, each once.
std::vector<long long> cellIdsOf(const TriangleData *triangleData)
{
    std::vector<long long> ids;
    if (triangleData) {
        ids.reserve(triangleData->triangles.size());
        for (const aTriangle &triangle : triangleData->triangles)
            ids.push_back(triangle.cellId);
    }
    // Sorting and removing duplicates let foldLineDrawable use binary_search.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Both faces of the fold line are in the list and can be drawn; a face named in the
// list but whose position lies outside it is reported and the fold line skipped.
bool foldLineDrawable(const TriangleData *triangleData, const std::vector<long long> &ids, const FoldingLineData &line)
{
    // cellA and cellB must both appear among the triangles' cellIds. The same numbers are then
    // used as positions in the triangle list.
    if (!std::binary_search(ids.begin(), ids.end(), line.cellA) || !std::binary_search(ids.begin(), ids.end(), line.cellB))
        return false;
    if (drawable(triangleData, line.cellA) && drawable(triangleData, line.cellB))
        return true;
    std::cerr << "Fold line between faces " << line.cellA << " and " << line.cellB
              << " lies outside the triangle list or on a face without three points; skipped." << std::endl;
    return false;
}

vtkSmartPointer<vtkPolyData> emptyPolyData()
{
    return vtkSmartPointer<vtkPolyData>::New();
}
} // namespace

vtkSmartPointer<vtkActor> VTKActorGenerator::genereateActorFromPolydata(vtkSmartPointer<vtkPolyData> model)
{
    // A null model becomes empty polydata, so the mapper always has an input.
    if (!model)
        model = emptyPolyData();
    // A model with points but no cells is shown as a red vertex cloud, its coordinates copied in
    // x, y, z order.
    if (model->GetNumberOfCells() == 0 && model->GetNumberOfPoints() > 0) {
        std::vector<double> positions;
        positions.reserve((size_t)model->GetNumberOfPoints() * 3);
        for (vtkIdType i = 0; i < model->GetNumberOfPoints(); ++i) {
            double p[3];
            model->GetPoint(i, p);
            positions.insert(positions.end(), p, p + 3);
        }
        unsigned char red[3] = {255, 0, 0};
        return genereatePointsActorFromPositions(positions, red);
    }
    // Otherwise the mapper shows the model's own cells and any scalars the model carries.
    auto mapper = vtkSmartPointer<vtkDataSetMapper>::New();
    mapper->SetInputData(model);
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    return actor;
}

vtkSmartPointer<vtkActor> VTKActorGenerator::genereatePointsActorFromPositions(std::vector<double> positions,
                                                                               unsigned char *color)
{
    std::cout << "Generate points actor.... " << positions.size() << std::endl;
    // Only whole triples are read. With 7 values, the loop makes 2 points and ignores the seventh
    // value.
    if (positions.size() % 3 != 0)
        std::cerr << "Points position array is not correct. " << std::endl;

    auto points = vtkSmartPointer<vtkPoints>::New();
    for (size_t i = 0; i + 2 < positions.size(); i += 3)
        points->InsertNextPoint(positions[i], positions[i + 1], positions[i + 2]);
    auto cloud = vtkSmartPointer<vtkPolyData>::New();
    cloud->SetPoints(points);
    auto glyphs = vtkSmartPointer<vtkVertexGlyphFilter>::New();
    glyphs->SetInputData(cloud);
    glyphs->Update();
    auto vertices = vtkSmartPointer<vtkPolyData>::New();
    // The shallow copy gives a dataset that no longer depends on the glyph filter.
    vertices->ShallowCopy(glyphs->GetOutput());

    const std::array<unsigned char, 3> rgb = bytesOrWhite(color);
    auto colors = newColors();
    // One colour per point, set as point scalars, since the cloud's vertices carry the colour.
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i)
        colors->InsertNextTypedTuple(rgb.data());
    vertices->GetPointData()->SetScalars(colors);

    vtkSmartPointer<vtkActor> actor = actorShowing(vertices);
    actor->GetProperty()->SetPointSize(2.0);
    // A cloud's vertices are not cells of the model.
    actor->PickableOff();
    return actor;
}

vtkSmartPointer<vtkActor> VTKActorGenerator::genereateActorFromPolydataWithRegions(
    vtkSmartPointer<vtkPolyData> model, const std::vector<std::set<long long>> &regions)
{
    if (!model)
        model = emptyPolyData();
    auto table = vtkSmartPointer<vtkLookupTable>::New();
    // The range spans 0 to the number of regions, so region index r maps to its place in the
    // default table.
    table->SetTableRange(0.0, (double)regions.size());
    table->Build();

    // The region of every cell in one walk over the regions: the first region that
    // holds a cell is the one it keeps, as a lookup through the list would find.
    const vtkIdType cellCount = model->GetNumberOfCells();
    // Cells that belong to no region keep -1.
    std::vector<int> regionOf((size_t)cellCount, -1);
    for (size_t r = 0; r < regions.size(); ++r)
        for (long long id : regions[r])
            if (id >= 0 && id < cellCount && regionOf[(size_t)id] < 0)
                regionOf[(size_t)id] = (int)r;

    auto colors = newColors();
    colors->SetNumberOfTuples(cellCount);
    for (vtkIdType i = 0; i < cellCount; ++i) {
        double rgb[3];
        // A cell with no region is looked up at -1, which lies below the table range.
        table->GetColor((double)regionOf[(size_t)i], rgb);
        unsigned char bytes[3];
        for (int c = 0; c < 3; ++c)
            bytes[c] = (unsigned char)(int)(rgb[c] * 255.0);
        colors->SetTypedTuple(i, bytes);
    }
    // The colours are set on the model passed in, which replaces any cell scalars it had.
    model->GetCellData()->SetScalars(colors);
    return actorShowing(model);
}

vtkSmartPointer<vtkActor> VTKActorGenerator::generatVTKActorFromList(vtkSmartPointer<vtkPolyData> model,
                                                                     std::list<long long> cellIds, double *color)
{
    auto actor = vtkSmartPointer<vtkActor>::New();
    auto mapper = vtkSmartPointer<vtkDataSetMapper>::New();
    if (model) {
        // The ids become an index selection on cells, and vtkExtractSelection keeps only those
        // cells of the model.
        auto ids = vtkSmartPointer<vtkIdTypeArray>::New();
        ids->SetNumberOfComponents(1);
        for (long long id : cellIds)
            ids->InsertNextValue(id);
        auto node = vtkSmartPointer<vtkSelectionNode>::New();
        node->SetFieldType(vtkSelectionNode::CELL);
        node->SetContentType(vtkSelectionNode::INDICES);
        node->SetSelectionList(ids);
        auto selection = vtkSmartPointer<vtkSelection>::New();
        selection->AddNode(node);
        auto extract = vtkSmartPointer<vtkExtractSelection>::New();
        extract->SetInputData(0, model);
        extract->SetInputData(1, selection);
        extract->Update();
        mapper->SetInputConnection(extract->GetOutputPort());
    } else {
        // A null model still yields an actor, but one that shows nothing.
        mapper->SetInputData(emptyPolyData());
    }
    actor->SetMapper(mapper);
    // The cells show the colour asked for, not the colours the model carries (the
    // part colours of an opened model are its cell scalars).
    if (color) {
        actor->GetProperty()->SetColor(color[0], color[1], color[2]);
        mapper->ScalarVisibilityOff();
    }
    return actor;
}

vtkSmartPointer<vtkActor> VTKActorGenerator::genereateActorFromPolydataAndSet(vtkSmartPointer<vtkPolyData> model,
                                                                              std::set<long long> cellIds,
                                                                              double *color)
{
    // The set's ascending order carries over into the list.
    return generatVTKActorFromList(model, std::list<long long>(cellIds.begin(), cellIds.end()), color);
}

vtkSmartPointer<vtkActor> VTKActorGenerator::generatFoldingLineFromTriangleDataWithColor(
    TriangleData *triangleData, std::vector<FoldingLineData> foldingLines, unsigned char *color)
{
    unsigned char fallback[3] = {255, 255, 255};
    unsigned char *current = color ? color : fallback;
    const std::vector<long long> ids = cellIdsOf(triangleData);

    // Where each triangle's copies start among the points: 3j for the triangle at j
    // when every triangle has its three copies.
    std::vector<vtkIdType> firstCopy;
    // For triangles with 3, 3 and 4 copies, the offsets are 0, 3 and 6, and next ends at 10.
    vtkIdType next = 0;
    if (triangleData) {
        firstCopy.reserve(triangleData->triangles.size());
        for (const aTriangle &triangle : triangleData->triangles) {
            firstCopy.push_back(next);
            next += (vtkIdType)triangle.points.size();
        }
    }
    // Every vertex copy, its room taken once.
    auto points = vtkSmartPointer<vtkPoints>::New();
    // Every copy of every triangle is placed, even those no fold line uses, so the offsets above
    // match the point ids.
    points->SetNumberOfPoints(next);
    vtkIdType copy = 0;
    if (triangleData)
        for (const aTriangle &triangle : triangleData->triangles)
            for (const aPoint &p : triangle.points)
                points->SetPoint(copy++, p.x, p.y, p.z);

    auto lines = vtkSmartPointer<vtkCellArray>::New();
    auto colors = newColors();
    for (const FoldingLineData &line : foldingLines) {
        // Red and green are set for each fold before the drawable check, and blue is kept as
        // given. With colour {10, 20, 30}, a fold above the threshold gives {0, 0, 30} and any
        // other gives {255, 255, 30}. These writes land in the caller's array when one was given.
        const unsigned char byte = line.foldAngle > singlePrecisionPi ? 0 : 255;
        current[0] = byte;
        current[1] = byte;
        if (!foldLineDrawable(triangleData, ids, line))
            continue;
        // Each fold line becomes two line cells, one between each face's own copies of pointA and
        // pointB.
        for (long long face : {line.cellA, line.cellB}) {
            const aTriangle &triangle = triangleData->triangles[(size_t)face];
            // A point the face has no copy of resolves to that face's first copy.
            vtkIdType ends[2] = {firstCopy[(size_t)face] + copyPosition(triangle, line.pointA),
                                 firstCopy[(size_t)face] + copyPosition(triangle, line.pointB)};
            lines->InsertNextCell(2, ends);
            // The bytes are copied when the cell is inserted, so each fold's two cells keep that
            // fold's colour.
            colors->InsertNextTypedTuple(current);
        }
    }

    auto polyData = vtkSmartPointer<vtkPolyData>::New();
    polyData->SetPoints(points);
    polyData->SetLines(lines);
    polyData->GetCellData()->SetScalars(colors);
    vtkSmartPointer<vtkActor> actor = actorShowing(polyData);
    actor->GetProperty()->SetLineWidth(2.0);
    actor->PickableOff();
    return actor;
}

vtkSmartPointer<vtkActor> VTKActorGenerator::generateTriangleActorFromTriangleDataSetWithColor(
    TriangleData *triangleData, std::set<long long> positions, unsigned char *color)
{
    return oneColourTriangleActor(triangleData, positions, color);
}

vtkSmartPointer<vtkActor> VTKActorGenerator::generatTriangleActorFromTriangleDataWithColor(TriangleData *triangleData,
                                                                                           unsigned char *color)
{
    // Every position in order: what the set of all of them would give, without the set.
    std::vector<long long> all(triangleData ? triangleData->triangles.size() : 0);
    for (size_t t = 0; t < all.size(); ++t)
        all[t] = (long long)t;
    return oneColourTriangleActor(triangleData, all, color);
}

std::vector<vtkSmartPointer<vtkActor>>
VTKActorGenerator::generatTriangleActorFromTriangleDataWithColorAndContentAndGlueNumber(
    TriangleData *triangleData, unsigned char *color, long long numberOfFaces, long long numberOfGlueTriangles)
{
    // The positions from first on, count of them, that lie inside the list (the set
    // builder would skip the others anyway).
    const long long size = triangleData ? (long long)triangleData->triangles.size() : 0;
    // The positions from first to first plus count, clipped to the range 0 to size. A negative or
    // zero count gives an empty set.
    auto range = [size](long long first, long long count) {
        std::set<long long> positions;
        long long end = 0;
        // If the addition overflows, a positive count runs to the end of the list and a negative
        // count gives nothing.
        if (__builtin_add_overflow(first, count, &end))
            end = count > 0 ? size : 0;
        for (long long t = std::max(0LL, first); t < std::min(end, size); ++t)
            positions.insert(positions.end(), t);
        return positions;
    };
    unsigned char grey[3] = {120, 120, 120};
    std::vector<vtkSmartPointer<vtkActor>> actors;
    // The grey actor comes first. With 10 triangles, numberOfFaces 6 and numberOfGlueTriangles 3,
    // it holds positions {6, 7, 8}, and the second actor holds 0 to 5 in the given colour.
    actors.push_back(
        generateTriangleActorFromTriangleDataSetWithColor(triangleData, range(numberOfFaces, numberOfGlueTriangles), grey));
    actors.push_back(generateTriangleActorFromTriangleDataSetWithColor(triangleData, range(0, numberOfFaces), color));
    return actors;
}

std::vector<vtkSmartPointer<vtkActor>> VTKActorGenerator::generatFoldingLineFromTriangleDataWithColor2(
    TriangleData *triangleData, std::vector<FoldingLineData> foldingLines, unsigned char *color)
{
    std::vector<vtkSmartPointer<vtkActor>> actors;
    const std::vector<long long> ids = cellIdsOf(triangleData);
    for (const FoldingLineData &line : foldingLines) {
        if (!foldLineDrawable(triangleData, ids, line))
            continue;
        const std::vector<double> shared =
            compareTwoTriangle(copyCoordinates(triangleData->triangles[(size_t)line.cellA]),
                               copyCoordinates(triangleData->triangles[(size_t)line.cellB]));
        // Six values are two shared points of three coordinates each. Any other count gives no
        // actor for that fold.
        if (shared.size() != 6)
            continue;
        double first[3] = {shared[0], shared[1], shared[2]};
        double second[3] = {shared[3], shared[4], shared[5]};
        // Folds below the threshold are solid, and those at or above it are dashed.
        const int lineType = line.foldAngle < singlePrecisionPi ? 1 : 0;
        actors.push_back(generatLineVTKActorFromPositionWithLineType(first, second, color, lineType));
    }
    return actors;
}

namespace
{
// A line source between the two points, updated, its cells in the colour.
vtkSmartPointer<vtkLineSource> colouredLine(double *point1, double *point2, unsigned char *color)
{
    auto source = vtkSmartPointer<vtkLineSource>::New();
    double origin[3] = {0, 0, 0};
    // A null end point is replaced by the origin.
    source->SetPoint1(point1 ? point1 : origin);
    source->SetPoint2(point2 ? point2 : origin);
    source->Update();
    const std::array<unsigned char, 3> rgb = bytesOrWhite(color);
    auto colors = newColors();
    // One colour per cell of the updated output.
    for (vtkIdType i = 0; i < source->GetOutput()->GetNumberOfCells(); ++i)
        colors->InsertNextTypedTuple(rgb.data());
    source->GetOutput()->GetCellData()->SetScalars(colors);
    return source;
}

// The dashed line type: dashes and gaps of equal length along the line, starting and
// ending with a dash, each dash one line cell in the colour.
const int dashSegments = 15;

vtkSmartPointer<vtkPolyData> dashedLine(double *point1, double *point2, unsigned char *color)
{
    double origin[3] = {0, 0, 0};
    const double *a = point1 ? point1 : origin;
    const double *b = point2 ? point2 : origin;
    auto points = vtkSmartPointer<vtkPoints>::New();
    // The loop makes 16 evenly spaced points, at t = 0, 1/15, and so on up to 1.
    for (int i = 0; i <= dashSegments; ++i) {
        const double t = (double)i / dashSegments;
        points->InsertNextPoint(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2]));
    }
    const std::array<unsigned char, 3> rgb = bytesOrWhite(color);
    auto dashes = vtkSmartPointer<vtkCellArray>::New();
    auto colors = newColors();
    // With i = 0, 2, up to 14, the loop draws 8 dashes, each spanning one fifteenth of the line,
    // with 7 gaps between them.
    for (vtkIdType i = 0; i < dashSegments; i += 2) {
        vtkIdType ends[2] = {i, i + 1};
        dashes->InsertNextCell(2, ends);
        colors->InsertNextTypedTuple(rgb.data());
    }
    auto polyData = vtkSmartPointer<vtkPolyData>::New();
    polyData->SetPoints(points);
    polyData->SetLines(dashes);
    polyData->GetCellData()->SetScalars(colors);
    return polyData;
}
} // namespace

vtkSmartPointer<vtkActor> VTKActorGenerator::generatLineVTKActorFromPositionWithLineType(double *point1,
                                                                                         double *point2,
                                                                                         unsigned char *color,
                                                                                         int lineType)
{
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    auto actor = vtkSmartPointer<vtkActor>::New();
    // The property keeps the stipple pattern of the line type; the dashes themselves
    // are drawn as geometry.
    if (lineType == 0) {
        actor->GetProperty()->SetLineStipplePattern(0xFF00);
        mapper->SetInputData(dashedLine(point1, point2, color));
    } else {
        if (lineType == 1)
            actor->GetProperty()->SetLineStipplePattern(0xFFFF);
        mapper->SetInputConnection(colouredLine(point1, point2, color)->GetOutputPort());
    }
    actor->SetMapper(mapper);
    actor->GetProperty()->SetLineWidth(1.0);
    actor->PickableOff();
    return actor;
}

vtkSmartPointer<vtkActor> VTKActorGenerator::generatLineVTKActorFromPosition(double *point1, double *point2,
                                                                             unsigned char *color)
{
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputConnection(colouredLine(point1, point2, color)->GetOutputPort());
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    // Only the point size is set here, and the line width keeps its default.
    actor->GetProperty()->SetPointSize(5.0);
    actor->PickableOff();
    return actor;
}

vtkSmartPointer<vtkActor> VTKActorGenerator::generateActorFromTriangleData(TriangleData *triangleData)
{
    std::vector<long long> positions;
    if (triangleData)
        for (long long t = 0; t < (long long)triangleData->triangles.size(); ++t)
            positions.push_back(t);
    vtkSmartPointer<vtkActor> actor =
        actorShowing(trianglePolyData(triangleData, positions, [](const aTriangle &triangle, unsigned char *out) {
            for (size_t c = 0; c < 3; ++c)
                out[c] = c < triangle.color.size() ? (unsigned char)(int)(triangle.color[c] * 255) : 0;
        }));
    actor->PickableOff();
    return actor;
}

int getRegionIndexOfOneIndex(int cellId, const std::vector<std::set<long long>> &regions)
{
    // A linear scan that returns the first region holding the cell, or -1 when no region does.
    for (size_t r = 0; r < regions.size(); ++r)
        if (regions[r].count(cellId))
            return (int)r;
    return -1;
}

int caompareTwoPoints(std::vector<double> a, std::vector<double> b)
{
    // Takes its arguments by value and moves them on to the FoldingLineGenerator version.
    return caompareTwoPoints_FoldingLineGenerator(std::move(a), std::move(b));
}

std::vector<double> compareTwoTriangle(std::vector<std::vector<double>> t1, std::vector<std::vector<double>> t2)
{
    // Takes both triangles by value and moves them on to the FoldingLineGenerator version.
    return compareTwoTriangle_FoldingLineGenerator(std::move(t1), std::move(t2));
}
