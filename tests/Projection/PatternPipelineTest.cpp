// The whole pattern run on a table of models, checked for what a person cutting, folding
// and gluing the paper relies on.
#include "GeometricDataClasses/PolygonIntersect.h"
#include "support/PatternPipeline.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkMath.h>
#include <vtkPoints.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using testpipeline::PartResult;
using testpipeline::PatternResult;
using Polygon = std::vector<IAPoint>;
using Bounds = std::array<double, 4>; // minX, minY, maxX, maxY

// Flat copies of the two ends of an edge closer than this are one place: the edge is
// joined. 0.001 in model units, and never more than a tenth of the edge, so that a gap
// that is a real share of the edge is a cut however small the model's units are.
double joinedDistance(double edge)
{
    return edge > 0 ? std::min(0.001, 0.1 * edge) : 0.001;
}

testmesh::Poly moved(testmesh::Poly model, double dx, double dy, double dz)
{
    auto copy = testmesh::Poly::New();
    copy->DeepCopy(model);
    for (vtkIdType i = 0; i < copy->GetNumberOfPoints(); ++i) {
        double p[3];
        copy->GetPoint(i, p);
        copy->GetPoints()->SetPoint(i, p[0] + dx, p[1] + dy, p[2] + dz);
    }
    return copy;
}

Bounds boundsOf(const Polygon &polygon)
{
    Bounds b = {polygon[0].x, polygon[0].y, polygon[0].x, polygon[0].y};
    for (const IAPoint &p : polygon)
        b = {std::min(b[0], p.x), std::min(b[1], p.y), std::max(b[2], p.x), std::max(b[3], p.y)};
    return b;
}

// Calls visit(i, j), i < j, for every two polygons whose boxes overlap (a sweep over x).
template <typename Visit>
void forEachCloseTwo(const std::vector<Polygon> &polygons, Visit visit)
{
    std::vector<Bounds> bounds;
    std::vector<size_t> order(polygons.size());
    for (size_t i = 0; i < polygons.size(); ++i) {
        bounds.push_back(boundsOf(polygons[i]));
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bounds[a][0] < bounds[b][0]; });
    for (size_t k = 0; k < order.size(); ++k)
        for (size_t l = k + 1; l < order.size() && bounds[order[l]][0] < bounds[order[k]][2]; ++l) {
            const Bounds &a = bounds[order[k]], &b = bounds[order[l]];
            if (a[1] < b[3] && b[1] < a[3])
                visit(std::min(order[k], order[l]), std::max(order[k], order[l]));
        }
}

double areaOf(const Polygon &p)
{
    PolygonIntersect intersect;
    return intersect.inter((int)p.size(), (int)p.size(), p.data(), p.data());
}

// The overlap of two polygons as a percentage of the smaller one (0 when either has no area).
double overlapPercentage(const Polygon &a, const Polygon &b)
{
    PolygonIntersect intersect;
    const double smaller = std::min(areaOf(a), areaOf(b));
    if (!(smaller > 0))
        return 0.0;
    return std::fabs(intersect.inter((int)a.size(), (int)b.size(), a.data(), b.data())) / smaller * 100.0;
}

// The overlap threshold the cut step chooses for its overlap records: the first value,
// sampled every tenth of the significant percentages sorted downwards, that lies less than
// one point below the value ten records before it and is at most 20; never below 0.1.
double thresholdOf(const std::vector<OverlapRecord> &records)
{
    std::vector<double> significant;
    for (const OverlapRecord &r : records)
        if (r.second > 1e-4)
            significant.push_back(r.second);
    std::sort(significant.rbegin(), significant.rend());
    for (size_t i = 10; i < significant.size(); i += 10)
        if (significant[i - 10] - significant[i] < 1.0 && significant[i] <= 20.0)
            return std::max(significant[i], 0.1);
    return 0.1;
}

const aPoint *copyOf(const aTriangle &t, long long pointId)
{
    for (const aPoint &p : t.points)
        if (p.pointId == pointId)
            return &p;
    return nullptr;
}

Polygon flatPolygon(const aTriangle &t)
{
    Polygon p;
    for (const aPoint &q : t.points)
        p.push_back({q.x, q.y});
    return p;
}

Polygon tabPolygon(vtkPolyData *tabs, vtkIdType k)
{
    Polygon p;
    const vtkIdType *ids = nullptr;
    vtkIdType n = 0;
    tabs->GetPolys()->GetCellAtId(k, n, ids);
    for (vtkIdType c = 0; c < n; ++c) {
        double x[3];
        tabs->GetPoint(ids[c], x);
        p.push_back({x[0], x[1]});
    }
    return p;
}

// Whether p lies on the segment from a to b, within the tolerance.
bool onSegment(const IAPoint &p, const aPoint &a, const aPoint &b, double tolerance)
{
    const double ex = b.x - a.x, ey = b.y - a.y, length = std::hypot(ex, ey);
    if (!(length > 0))
        return std::hypot(p.x - a.x, p.y - a.y) <= tolerance;
    const double along = ((p.x - a.x) * ex + (p.y - a.y) * ey) / length;
    const double off = ((p.x - a.x) * ey - (p.y - a.y) * ex) / length;
    return std::fabs(off) <= tolerance && along >= -tolerance && along <= length + tolerance;
}

// Whether a point lies inside a flat face (not on its border).
bool liesInside(const std::vector<double> &point, const aTriangle &face)
{
    double turns[3];
    for (int k = 0; k < 3; ++k) {
        const aPoint &a = face.points[(size_t)k], &b = face.points[(size_t)(k + 1) % 3];
        turns[k] = (b.x - a.x) * (point[1] - a.y) - (b.y - a.y) * (point[0] - a.x);
    }
    return (turns[0] > 0 && turns[1] > 0 && turns[2] > 0) || (turns[0] < 0 && turns[1] < 0 && turns[2] < 0);
}

// Whether a tab shares more with another polygon than a thousandth of its area, and
// more than the single precision its corners are kept in can account for: each corner
// may have moved by half a unit in the last place, which moves the shared area by at
// most the tab's perimeter times that.
bool tabOverlaps(const Polygon &tab, const Polygon &other)
{
    PolygonIntersect intersect;
    double far = 0, perimeter = 0;
    for (size_t k = 0; k < tab.size(); ++k) {
        far = std::max({far, std::fabs(tab[k].x), std::fabs(tab[k].y)});
        perimeter += std::hypot(tab[(k + 1) % tab.size()].x - tab[k].x, tab[(k + 1) % tab.size()].y - tab[k].y);
    }
    const double rounding = 2 * perimeter * far * std::numeric_limits<float>::epsilon();
    return std::fabs(intersect.inter((int)tab.size(), (int)other.size(), tab.data(), other.data())) >
           1e-3 * areaOf(tab) + rounding;
}

// One part: its faces flat and true, every inner edge kept or cut, one tab per cut edge
// numbered like the face it is glued under, no piece or tab over another piece, and only
// small overlaps left inside a piece.
using Edges = std::set<std::pair<long long, long long>>;

// kept: the part's edges that stay joined, as (lower face, higher face).
void checkPart(const PartResult &part, int p, Edges &kept)
{
    SCOPED_TRACE("part " + std::to_string(p));
    const auto &faces = part.flattened->triangles;
    const size_t n = faces.size();
    ASSERT_EQ((vtkIdType)n, part.polyData->GetNumberOfCells());

    // Every face in exactly one piece.
    std::vector<int> pieceOf(n, -1);
    for (size_t k = 0; k < part.localPieces.size(); ++k)
        for (int f : part.localPieces[k]) {
            ASSERT_TRUE(f >= 0 && (size_t)f < n) << f;
            EXPECT_EQ(pieceOf[(size_t)f], -1) << "face " << f << " in two pieces";
            pieceOf[(size_t)f] = (int)k;
        }
    ASSERT_EQ(std::count(pieceOf.begin(), pieceOf.end(), -1), 0) << "faces in no piece";

    // Flat, finite, with the model's edge lengths.
    for (size_t f = 0; f < n; ++f) {
        ASSERT_EQ(faces[f].points.size(), 3u) << "face " << f;
        for (int k = 0; k < 3; ++k) {
            const aPoint &a = faces[f].points[(size_t)k], &b = faces[f].points[(size_t)(k + 1) % 3];
            ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(a.y)) << "face " << f;
            EXPECT_EQ(a.z, 0.0) << "face " << f;
            double pa[3], pb[3];
            part.polyData->GetPoint(a.pointId, pa);
            part.polyData->GetPoint(b.pointId, pb);
            const double model = std::sqrt(vtkMath::Distance2BetweenPoints(pa, pb));
            const double flat = std::hypot(a.x - b.x, a.y - b.y);
            EXPECT_NEAR(flat, model, 1e-6 * model) << "face " << f << " side " << k;
        }
    }
    // Every edge inside the part is kept inside a piece or cut; the cut ones, with the
    // face each copy belongs to and the face across it.
    struct CutCopy
    {
        long long carrier, under;
        const aPoint *ends[2];
    };
    std::vector<CutCopy> cutCopies;
    size_t cutEdges = 0;
    const auto &neighbors = part.model->edgeNeighborsRef();
    for (long long a = 0; a < (long long)n; ++a)
        for (long long b : neighbors[(size_t)a]) {
            if (b < a)
                continue;
            std::vector<long long> shared;
            for (const aPoint &q : faces[(size_t)a].points)
                if (copyOf(faces[(size_t)b], q.pointId))
                    shared.push_back(q.pointId);
            ASSERT_EQ(shared.size(), 2u) << "faces " << a << ", " << b;
            const aPoint &u = *copyOf(faces[(size_t)a], shared[0]), &v = *copyOf(faces[(size_t)a], shared[1]);
            const double joined = joinedDistance(std::hypot(u.x - v.x, u.y - v.y));
            int met = 0;
            for (long long id : shared) {
                const aPoint &x = *copyOf(faces[(size_t)a], id), &y = *copyOf(faces[(size_t)b], id);
                met += std::hypot(x.x - y.x, x.y - y.y) < joined ? 1 : 0;
            }
            if (met == 2) {
                kept.insert({a, b});
                EXPECT_EQ(pieceOf[(size_t)a], pieceOf[(size_t)b]) << "faces " << a << ", " << b
                                                                  << " joined across two pieces";
                continue;
            }
            ++cutEdges;
            for (const auto &[carrier, under] : {std::pair{a, b}, std::pair{b, a}})
                cutCopies.push_back({carrier, under,
                                     {copyOf(faces[(size_t)carrier], shared[0]), copyOf(faces[(size_t)carrier], shared[1])}});
        }

    // At most one tab per cut edge, on one of its two copies: its base along that copy (the
    // whole copy unless the tab was made smaller), carrying the number of the face it is
    // glued under, which carries the same number at its centre. A cut edge whose tab had
    // to go keeps the tab's number inside the face it would have sat on.
    vtkPolyData *tabs = part.tabs;
    const vtkIdType tabCount = tabs ? tabs->GetNumberOfCells() : 0;
    std::vector<NumberItem> tabNumbers, faceNumbers;
    for (const NumberItem &item : part.numberItems)
        (item.first.first == 0 ? tabNumbers : faceNumbers).push_back(item);
    ASSERT_GE((vtkIdType)tabNumbers.size(), tabCount);
    EXPECT_EQ(tabNumbers.size(), cutEdges);
    std::map<long long, std::vector<double>> faceNumberAt;
    for (const NumberItem &item : faceNumbers)
        faceNumberAt[item.first.second] = item.second;
    auto checkFaceNumber = [&](long long face) {
        ASSERT_TRUE(faceNumberAt.count(face)) << "face " << face << " carries no number";
        const std::vector<double> &at = faceNumberAt[face];
        const aTriangle &under = faces[(size_t)face];
        double centre[2] = {0, 0};
        for (const aPoint &q : under.points) {
            centre[0] += q.x / 3;
            centre[1] += q.y / 3;
        }
        EXPECT_NEAR(at[0], centre[0], 1e-9 * (1 + std::fabs(centre[0])));
        EXPECT_NEAR(at[1], centre[1], 1e-9 * (1 + std::fabs(centre[1])));
    };
    std::vector<int> tabsOnCopy(cutCopies.size(), 0), numbersOnCopy(cutCopies.size(), 0);
    std::vector<Polygon> polygons;
    std::vector<int> owner;
    for (size_t f = 0; f < n; ++f) {
        polygons.push_back(flatPolygon(faces[f]));
        owner.push_back(pieceOf[f]);
    }
    for (vtkIdType k = 0; k < tabCount; ++k) {
        const Polygon tab = tabPolygon(tabs, k);
        ASSERT_EQ(tab.size(), 3u) << "tab " << k;
        int found = -1;
        for (size_t c = 0; c < cutCopies.size(); ++c) {
            const CutCopy &copy = cutCopies[c];
            const double tolerance = 1e-5 * (1.0 + std::fabs(copy.ends[0]->x) + std::fabs(copy.ends[0]->y));
            if (onSegment(tab[0], *copy.ends[0], *copy.ends[1], tolerance) &&
                onSegment(tab[1], *copy.ends[0], *copy.ends[1], tolerance) &&
                std::hypot(tab[0].x - tab[1].x, tab[0].y - tab[1].y) > tolerance) {
                EXPECT_EQ(found, -1) << "tab " << k << " lies on two cut edges";
                found = (int)c;
            }
        }
        ASSERT_NE(found, -1) << "tab " << k << " lies on no cut edge";
        const CutCopy &copy = cutCopies[(size_t)found];
        ++tabsOnCopy[(size_t)found];
        EXPECT_EQ(tabNumbers[(size_t)k].first.second, copy.under) << "tab " << k << " on face " << copy.carrier;
        checkFaceNumber(copy.under);
        polygons.push_back(tab);
        owner.push_back(pieceOf[(size_t)copy.carrier]);
    }
    for (size_t k = (size_t)tabCount; k < tabNumbers.size(); ++k) {
        const NumberItem &number = tabNumbers[k];
        int found = -1;
        for (size_t c = 0; c < cutCopies.size() && found < 0; ++c)
            if (cutCopies[c].under == number.first.second && tabsOnCopy[c] + tabsOnCopy[c ^ 1] == 0 &&
                numbersOnCopy[c] + numbersOnCopy[c ^ 1] == 0 &&
                liesInside(number.second, faces[(size_t)cutCopies[c].carrier]))
                found = (int)c;
        ASSERT_NE(found, -1) << "the number " << number.first.second << " of a dropped tab lies in no face beside "
                             << "an edge without a tab";
        ++numbersOnCopy[(size_t)found];
        checkFaceNumber(number.first.second);
    }
    for (size_t c = 0; c + 1 < cutCopies.size(); c += 2)
        EXPECT_EQ(tabsOnCopy[c] + tabsOnCopy[c + 1] + numbersOnCopy[c] + numbersOnCopy[c + 1], 1)
            << "cut edge of faces " << cutCopies[c].carrier << ", " << cutCopies[c].under;

    // No face or tab over another piece; overlaps of faces inside a piece at or below the
    // threshold; no tab over any face or tab at all (polygon j >= n is a tab).
    const double threshold = thresholdOf(part.overlaps);
    int across = 0, inside = 0, tabOver = 0;
    forEachCloseTwo(polygons, [&](size_t i, size_t j) {
        const double percent = overlapPercentage(polygons[i], polygons[j]);
        if (owner[i] != owner[j] && percent > 1e-4) {
            ++across;
            ADD_FAILURE() << (j < n ? "faces " : "polygons ") << i << " and " << j << " of pieces " << owner[i]
                          << " and " << owner[j] << " overlap by " << percent << "%";
        } else if (i < n && j < n && owner[i] == owner[j] && percent > threshold + 1e-3) {
            ++inside;
            ADD_FAILURE() << "faces " << i << " and " << j << " of one piece overlap by " << percent
                          << "%, above the threshold " << threshold << "%";
        } else if (j >= n &&
                   (tabOverlaps(polygons[j], polygons[i]) || (i >= n && tabOverlaps(polygons[i], polygons[j])))) {
            ++tabOver;
            ADD_FAILURE() << "tab " << j - n << " lies over " << (i < n ? "face " : "tab ") << (i < n ? i : i - n);
        }
    });
    EXPECT_EQ(across + inside + tabOver, 0);
}

bool finite(const std::vector<Point2D> &points)
{
    return std::all_of(points.begin(), points.end(),
                       [](const Point2D &p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); });
}

// The packed nets and their records: every net placed apart from the others, one face
// polygon per face and one tab polygon per tab, a fold line along every fold kept joined
// and along no cut edge, every model cell named once, nothing NaN.
void checkRecords(const PatternResult &run, const std::vector<Edges> &kept)
{
    ASSERT_EQ(run.placed.size(), run.parts.size()) << "a part net found no place";
    std::vector<Bounds> netBounds;
    std::vector<int> named(run.model->GetNumberOfCells(), 0);
    for (const testpipeline::PlacedNet &net : run.placed) {
        SCOPED_TRACE("net of part " + std::to_string(net.part));
        const PartResult &part = run.parts[(size_t)net.part];
        const long long faces = part.netCounts.first, tabs = part.netCounts.second;
        ASSERT_EQ((long long)net.packed->triangles.size(), faces + tabs);
        Bounds b = {INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (const aTriangle &t : net.packed->triangles)
            for (const aPoint &q : t.points)
                b = {std::min(b[0], q.x), std::min(b[1], q.y), std::max(b[2], q.x), std::max(b[3], q.y)};
        netBounds.push_back(b);

        long long facePolygons = 0, tabPolygons = 0;
        for (const SurfacePolygon &polygon : net.polygons) {
            ASSERT_EQ(polygon.pointList.size(), 3u);
            EXPECT_TRUE(finite(polygon.pointList)) << "polygon " << polygon.index;
            if (polygon.polygonType == 0) {
                ++facePolygons;
                ASSERT_TRUE(polygon.index >= 0 && polygon.index < faces);
                EXPECT_EQ(polygon.getOriginalIndex(), part.regionIds[(size_t)polygon.index]);
                const aPoint &flat = part.flattened->triangles[(size_t)polygon.index].points[0];
                EXPECT_NEAR(polygon.pointList[0].x, flat.x - net.movement.first, 1e-3 * (1 + std::fabs(flat.x)));
                EXPECT_NEAR(polygon.pointList[0].y, flat.y - net.movement.second, 1e-3 * (1 + std::fabs(flat.y)));
                ++named[(size_t)polygon.getOriginalIndex()];
            } else {
                ++tabPolygons;
                EXPECT_GE(polygon.index, faces);
                EXPECT_EQ(polygon.getOriginalIndex(), -1);
            }
        }
        EXPECT_EQ(facePolygons, faces);
        EXPECT_EQ(tabPolygons, tabs);
        for (float v : net.boundary)
            EXPECT_TRUE(std::isfinite(v));
        size_t keptFolds = 0;
        for (const FoldingLineData &fold : part.foldLines)
            keptFolds += kept[(size_t)net.part].count({std::min(fold.cellA, fold.cellB), std::max(fold.cellA, fold.cellB)});
        EXPECT_EQ(net.foldLines.size(), keptFolds);
        for (const SurfaceLine &line : net.foldLines) {
            EXPECT_TRUE(finite(line.pointList)) << "fold line " << line.index;
            ASSERT_TRUE(line.index >= 0 && (size_t)line.index < part.foldLines.size());
            const FoldingLineData &fold = part.foldLines[(size_t)line.index];
            EXPECT_TRUE(kept[(size_t)net.part].count({std::min(fold.cellA, fold.cellB), std::max(fold.cellA, fold.cellB)}))
                << "fold line across the cut edge of faces " << fold.cellA << ", " << fold.cellB;
        }
        ASSERT_EQ(net.numbers.size(), part.numberItems.size());
        for (size_t i = 0; i < net.numbers.size(); ++i) {
            EXPECT_TRUE(finite(net.numbers[i].pointList)) << "number " << i;
            EXPECT_EQ(net.numbers[i].text, std::to_string(part.numberItems[i].first.second));
        }
    }
    for (size_t c = 0; c < named.size(); ++c)
        EXPECT_EQ(named[c], 1) << "model cell " << c;
    for (size_t i = 0; i < netBounds.size(); ++i)
        for (size_t j = i + 1; j < netBounds.size(); ++j) {
            const Bounds &a = netBounds[i], &b = netBounds[j];
            EXPECT_FALSE(a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3])
                << "nets " << i << " and " << j << " overlap";
        }
}

struct ModelCase
{
    const char *name;
    testmesh::Poly (*make)();
    size_t parts;
    bool mustCut; // the model cannot lie flat in one piece
};

void PrintTo(const ModelCase &model, std::ostream *os)
{
    *os << model.name;
}

const ModelCase kModels[] = {
    {"tetrahedron", [] { return testmesh::tetrahedron(); }, 1, false},
    {"cube", [] { return testmesh::cube(); }, 1, false},
    {"open cylinder", [] { return testmesh::openCylinder(24, 6); }, 1, false},
    {"uv sphere", [] { return testmesh::uvSphere(24, 12); }, 1, false},
    {"jittered icosphere", [] { return testmesh::icosphere(3, 0.15, 11); }, 1, true},
    {"three shells",
     [] {
         return testmesh::join({testmesh::icosphere(2, 0.1, 3), moved(testmesh::cube(), 4, 0, 0),
                                moved(testmesh::tetrahedron(), 0, 4, 1)});
     },
     3, true},
    {"fan that must overlap", [] { return testmesh::fan(16, 0.0, 0.8); }, 1, true},
    // Faces of a hundredth of a unit: overlaps, cut edges and folds are told apart by their
    // share of the faces, not by distances in the model's units.
    {"jittered icosphere in small units", [] { return testmesh::scaled(testmesh::icosphere(3, 0.15, 11), 0.01); }, 1,
     true},
};

// Each model with the weights of every model type the user can choose.
class PatternPipeline : public testing::TestWithParam<std::tuple<ModelCase, int>>
{
};

TEST_P(PatternPipeline, EveryPieceTabAndRecordIsWhereAPersonCuttingThePaperNeedsIt)
{
    const auto &[model, modelType] = GetParam();
    const std::string path = testpipeline::writeModelFile(model.make());
    testing::internal::CaptureStdout();
    const PatternResult run = testpipeline::runPatternFromFile(path, modelType);
    testing::internal::GetCapturedStdout();

    ASSERT_EQ(run.parts.size(), model.parts);
    std::vector<int> pieces(run.model->GetNumberOfCells(), 0);
    for (const std::set<int> &piece : run.pieces)
        for (int cell : piece)
            ++pieces[(size_t)cell];
    for (size_t c = 0; c < pieces.size(); ++c)
        EXPECT_EQ(pieces[c], 1) << "model cell " << c << " in " << pieces[c] << " pieces";
    if (model.mustCut) {
        EXPECT_GT(run.pieces.size(), run.parts.size());
    }

    std::vector<Edges> kept(run.parts.size());
    for (size_t p = 0; p < run.parts.size(); ++p)
        checkPart(run.parts[p], (int)p, kept[p]);
    checkRecords(run, kept);
}

INSTANTIATE_TEST_SUITE_P(Models, PatternPipeline, testing::Combine(testing::ValuesIn(kModels), testing::Values(0, 1, 2)),
                         [](const testing::TestParamInfo<std::tuple<ModelCase, int>> &info) {
                             std::string name = std::get<0>(info.param).name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name + "_model_type_" + std::to_string(std::get<1>(info.param));
                         });

TEST(PatternPipeline, AModelWithoutFacesGivesAnEmptyPatternAndNoFault)
{
    const std::pair<const char *, testmesh::Poly> models[] = {
        {"point cloud", testmesh::cloud({{0, 0, 0}, {1, 0, 0}, {0, 1, 1}})},
        {"nothing", testmesh::Poly::New()},
    };
    for (const auto &[name, model] : models) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStdout();
        const PatternResult run = testpipeline::runPatternFromFile(testpipeline::writeModelFile(model));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(run.parts.empty());
        EXPECT_TRUE(run.pieces.empty());
        EXPECT_TRUE(run.placed.empty());
        EXPECT_NE(out.find("Do nothing about this situation!"), std::string::npos);
    }
}

} // namespace
