/*
 * Tests PatternGeometryData, which turns a flat net of faces followed by glue tabs into 2D pattern
 * records: polygons, a bounding box, fold lines and number labels. Each test builds a net through
 * netOf, captures the stdout line the constructor prints, and then reads the records back.
 * Polygons are reduced to the comparable Polygon summary so that whole vectors can be checked in
 * one go. The free helpers for number text and point coincidence are checked on their own, and the
 * last test runs a tetrahedron's tabbed net through GlueArea and FoldingLineGenerator before it
 * builds the pattern.
 */
#include "GeometricDataClasses/PatternGeometryData.h"
#include "Projection/FoldingLineGenerator.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>

#include <vtkAppendPolyData.h>
#include <vtkCellArray.h>
#include <vtkMath.h>
#include <vtkPolyDataMapper.h>

#include <array>
#include <climits>
#include <cmath>
#include <map>

namespace {

// Pi is rounded to float and widened back to double, so a fold angle can equal the
// single-precision value exactly; the fold-line test uses it to pin the point where concave
// begins.
const double singlePi = (double)(float)vtkMath::Pi();

// Every net in these tests is built through intialWithPolydata, so the cell order of the polydata
// becomes the net's cell order.
vtkSmartPointer<TriangleData> netOf(vtkSmartPointer<vtkPolyData> polyData)
{
    auto net = vtkSmartPointer<TriangleData>::New();
    net->intialWithPolydata(polyData);
    return net;
}

// Two joined faces and one glue tab on the left edge of face 0, packed (x, y >= 0).
vtkSmartPointer<TriangleData> smallNet()
{
    // Face 0 is (1,1),(2,1),(1,2); face 1 shares its edge (2,1)-(1,2); the tab
    // (1,1),(1,2),(0.5,1.5) sits on face 0's left edge x = 1, so the net's box is x 0.5..2 and y
    // 1..2.
    return netOf(testmesh::fromLists({{1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {2, 2, 0}, {0.5, 1.5, 0}},
                                     {{0, 1, 2}, {1, 3, 2}, {0, 2, 4}}));
}

// Keeps only the point count of pointList, so that EXPECT_EQ can compare whole vectors of records
// and print them when they differ.
struct Polygon {
    int index, type;
    long long original;
    std::vector<int> colour;
    size_t points;
};

std::vector<Polygon> summary(const std::vector<SurfacePolygon> &polygons)
{
    std::vector<Polygon> out;
    for (const SurfacePolygon &p : polygons)
        out.push_back({p.index, p.polygonType, p.getOriginalIndex(), p.rgbaColor, p.pointList.size()});
    return out;
}

// Needed by EXPECT_EQ on vectors of Polygon; the colour is compared as the whole vector, alpha
// included.
bool operator==(const Polygon &a, const Polygon &b)
{
    return a.index == b.index && a.type == b.type && a.original == b.original && a.colour == b.colour &&
           a.points == b.points;
}

// Used only in gtest failure messages; the colour is left out of the printout.
std::ostream &operator<<(std::ostream &os, const Polygon &p)
{
    return os << "{" << p.index << ", type " << p.type << ", cell " << p.original << ", " << p.points << " points}";
}

} // namespace

TEST(PatternGeometryData, PolygonsRunFromTheLastTabToTheFirstFace)
{
    unsigned char colour[3] = {10, 20, 30};
    testing::internal::CaptureStdout();
    // The arguments are the net, 2 faces, 1 tab, the face colour and one model cell id per face.
    PatternGeometryData pattern(smallNet(), 2, 1, colour, {7, 9});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " 00 : 2  ~  1  :  3\n");
    const std::vector<SurfacePolygon> polygons = pattern.getSurfacePolydata();
    // The records come out in reverse cell order: the tab (index 2) first, grey and with type 1
    // and no model cell, then faces 1 and 0 with ids 9 and 7 and the given colour at alpha 1.
    EXPECT_EQ(summary(polygons), (std::vector<Polygon>{{2, 1, -1, {200, 200, 200, 1}, 3},
                                                       {1, 0, 9, {10, 20, 30, 1}, 3},
                                                       {0, 0, 7, {10, 20, 30, 1}, 3}}));
    // The tab's third point is its apex (0.5, 1.5), so the net's coordinates are kept as they are;
    // getScaleAndOffset also stays empty.
    EXPECT_FLOAT_EQ(polygons[0].pointList[2].x, 0.5f);
    EXPECT_FLOAT_EQ(polygons[0].pointList[2].y, 1.5f);
    // The order is min x, min y, max x, max y: 0.5 comes from the tab apex and 1, 2, 2 come from
    // the faces.
    EXPECT_EQ(pattern.getBoundary(), (std::vector<float>{0.5f, 1, 2, 2}));
    EXPECT_TRUE(pattern.getScaleAndOffset().empty());

    // Without model cell ids: the same polygons, every originalIndex -1, no line.
    testing::internal::CaptureStdout();
    // With no model cell ids the constructor prints nothing.
    PatternGeometryData bare(smallNet(), 2, 1, colour);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    for (const SurfacePolygon &p : bare.getSurfacePolydata())
        EXPECT_EQ(p.getOriginalIndex(), -1);
    EXPECT_EQ(bare.getSurfacePolydata().size(), 3u);
}

TEST(PatternGeometryData, MismatchedCountsAndEmptyNets)
{
    unsigned char colour[3] = {1, 2, 3};
    testing::internal::CaptureStdout();
    // Two faces and two tabs are declared, but the net holds three cells: a warning is printed and
    // the polygon count still follows the net's three cells.
    PatternGeometryData mismatch(smallNet(), 2, 2, colour, {7, 9});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " 0 : 2  ~  2  :  3\nSomething wrong...\n");
    EXPECT_EQ(mismatch.getSurfacePolydata().size(), 3u);

    const float inf = std::numeric_limits<float>::infinity();
    // Both an empty TriangleData and a null pointer are tried.
    for (auto net : {vtkSmartPointer<TriangleData>::New(), vtkSmartPointer<TriangleData>()}) {
        testing::internal::CaptureStdout();
        PatternGeometryData empty(net, 0, 0, colour, {});
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(empty.getSurfacePolydata().empty());
        // With no points the box keeps its starting values: the minima at +inf and the maxima at
        // 0.
        EXPECT_EQ(empty.getBoundary(), (std::vector<float>{inf, inf, 0, 0}));
        EXPECT_TRUE(empty.generateFoldingLine(net, {{0, 1, 0, 1, 1.0}}).empty());
    }
}

TEST(PatternGeometryData, ANetCellWithFewerThanThreePointsIsNeverATriangle)
{
    // A face collapsed to a point and a tab collapsed to a line, as a cleaned net
    // would hand them on.
    auto net = vtkSmartPointer<TriangleData>::New();
    // Cell 0 is a full triangle, cell 1 holds one point and cell 2 holds two.
    net->triangles = {{0, {{0, 1, 1, 0}, {1, 2, 1, 0}, {2, 1, 2, 0}}, {1, 1, 1, 1}},
                      {1, {{3, 9, 9, 0}}, {1, 1, 1, 1}},
                      {2, {{0, 1, 1, 0}, {2, 1, 2, 0}}, {1, 1, 1, 1}}};
    unsigned char colour[3] = {1, 2, 3};
    testing::internal::CaptureStdout();
    PatternGeometryData pattern(net, 2, 1, colour, {4, 5});
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Net cell 2 has fewer than three points: left out of the pattern.\n"), std::string::npos);
    EXPECT_NE(log.find("Net cell 1 has fewer than three points: left out of the pattern.\n"), std::string::npos);
    // Only face 0 is left, so the box shrinks to its own 1,1,2,2, and no fold line can be drawn
    // because each fold's partner cell is gone.
    EXPECT_EQ(summary(pattern.getSurfacePolydata()), (std::vector<Polygon>{{0, 0, 4, {1, 2, 3, 1}, 3}}));
    EXPECT_EQ(pattern.getBoundary(), (std::vector<float>{1, 1, 2, 2}));
    EXPECT_TRUE(pattern.generateFoldingLine(net, {{0, 1, 0, 1, 1.0}, {0, 2, 0, 2, 1.0}}).empty());
}

TEST(PatternGeometryData, FoldLinesWhereExactlyTwoVerticesCoincide)
{
    // Faces 0 and 1 joined along (2,1)-(1,2); face 2 lies apart (its edge was cut).
    auto net = netOf(testmesh::fromLists({{1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {2, 2, 0}, {5, 1, 0}, {6, 1, 0}, {5, 2, 0}},
                                         {{0, 1, 2}, {1, 3, 2}, {4, 5, 6}}));
    unsigned char colour[3] = {1, 2, 3};
    testing::internal::CaptureStdout();
    // Three faces and no tabs; the model cell ids match the face numbers.
    PatternGeometryData pattern(net, 3, 0, colour, {0, 1, 2});
    testing::internal::GetCapturedStdout();
    const std::vector<FoldingLineData> folds = {
        {0, 1, 1, 2, 1.0},               // joined, convex
        {1, 2, 1, 2, 1.0},               // cut apart: no line
        {0, 7, 0, 1, 1.0},               // face 7 is not in this net
        {0, 1, 1, 2, singlePi},          // exactly single-precision pi: concave
        {0, 1, 1, 2, singlePi - 1e-9},   // just below: convex
    };
    const std::vector<SurfaceLine> lines = pattern.generateFoldingLine(net, folds);
    // The cut pair and the fold naming face 7 give no line, so three lines survive, each carrying
    // the position of its fold entry (0, 3 and 4).
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].index, 0);
    EXPECT_EQ(lines[1].index, 3);
    EXPECT_EQ(lines[2].index, 4);
    EXPECT_EQ(lines[0].lineType, 1);
    // lineType is 1 for the convex folds and 0 for the concave one, whose angle equals singlePi
    // exactly.
    EXPECT_EQ(lines[1].lineType, 0);
    EXPECT_EQ(lines[2].lineType, 1);
    EXPECT_EQ(lines[0].rgbaColor, (std::vector<int>{255, 255, 255, 1}));
    // The common edge in face 0's point order: (2,1) then (1,2).
    ASSERT_EQ(lines[0].pointList.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].pointList[0].x, 2.0f);
    EXPECT_FLOAT_EQ(lines[0].pointList[0].y, 1.0f);
    EXPECT_FLOAT_EQ(lines[0].pointList[1].x, 1.0f);
    EXPECT_FLOAT_EQ(lines[0].pointList[1].y, 2.0f);
}

TEST(PatternGeometryData, FoldLinesOnlyWhereTheFacesStayJoinedWhateverTheUnits)
{
    // Face 1 lies 0.005 off face 0's edge: within 0.01 of it, but the glue step cut that
    // edge and gave it a tab, so no fold line is drawn over the slit.
    const std::vector<std::array<double, 3>> points = {{1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {2, 2, 0}};
    const std::vector<std::array<double, 3>> slit = {{1, 1, 0},     {2, 1, 0},     {1, 2, 0},
                                                     {2.005, 1, 0}, {2.005, 2, 0}, {1.005, 2, 0}};
    unsigned char colour[3] = {1, 2, 3};
    // Face 1 shares none of face 0's vertices exactly; they are only close.
    auto cut = netOf(testmesh::fromLists(slit, {{0, 1, 2}, {3, 4, 5}}));
    testing::internal::CaptureStdout();
    PatternGeometryData apart(cut, 2, 0, colour, {0, 1});
    testing::internal::GetCapturedStdout();
    // The test requires no line for the slit, even though its points lie within 0.01 of face 0's
    // edge.
    EXPECT_TRUE(apart.generateFoldingLine(cut, {{0, 1, 1, 2, 1.0}}).empty());

    // The joined pair in units a thousand times smaller: every vertex lies within 0.01 of
    // every other, yet the faces meet along one edge and get its line.
    for (double size : {1.0, 1e-3}) {
        // testmesh::scaled multiplies the coordinates by size, so the expected edge points scale
        // by the same factor.
        auto net = netOf(testmesh::scaled(testmesh::fromLists(points, {{0, 1, 2}, {1, 3, 2}}), size));
        testing::internal::CaptureStdout();
        PatternGeometryData pattern(net, 2, 0, colour, {0, 1});
        testing::internal::GetCapturedStdout();
        const std::vector<SurfaceLine> lines = pattern.generateFoldingLine(net, {{0, 1, 1, 2, 1.0}});
        ASSERT_EQ(lines.size(), 1u) << size;
        EXPECT_FLOAT_EQ(lines[0].pointList[0].x, (float)(2 * size));
        EXPECT_FLOAT_EQ(lines[0].pointList[1].y, (float)(2 * size));
    }
}

TEST(PatternGeometryData, NumberRecords)
{
    unsigned char colour[3] = {1, 2, 3};
    testing::internal::CaptureStdout();
    PatternGeometryData pattern(smallNet(), 2, 1, colour, {0, 1});
    testing::internal::GetCapturedStdout();
    const std::vector<Numbering> numbers =
        pattern.getNumbering({{{0, 3}, {1.5, 2.5, 7.0}}, {{1, 42}, {0.25, 0.75, 0.0}}, {{1, -5}, {1, 1, 0}}});
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[0].index, 0);
    EXPECT_EQ(numbers[0].text, "3");
    // Items whose first member is 0 are black and the others grey (120); the last test sorts black
    // labels as tab texts.
    EXPECT_EQ(numbers[0].rgbaColor, (std::vector<int>{0, 0, 0, 1}));
    ASSERT_EQ(numbers[0].pointList.size(), 1u);
    EXPECT_FLOAT_EQ(numbers[0].pointList[0].x, 1.5f);
    EXPECT_FLOAT_EQ(numbers[0].pointList[0].y, 2.5f);
    EXPECT_FLOAT_EQ(numbers[0].pointList[0].z, 0.0f);
    EXPECT_EQ(numbers[1].text, "42");
    EXPECT_EQ(numbers[1].rgbaColor, (std::vector<int>{120, 120, 120, 1}));
    // index counts the items in order and does not come from the item.
    EXPECT_EQ(numbers[2].index, 2);
    EXPECT_EQ(numbers[2].text, "-5");
}

TEST(PatternGeometryData, NumberTextTable)
{
    struct Case {
        long long value;
        int base;
        const char *text;
    } cases[] = {
        {5, 1, ""},       {5, 2, "101"},   {-5, 2, "-101"}, {0, 10, "0"},     {42, 10, "42"},
        {-12, 10, "-12"}, {34, 35, "y"},   {35, 35, "10"},  {35, 36, ""},     {7, 0, ""},
        {LLONG_MIN, 10, "-9223372036854775808"}, {LLONG_MAX, 2, "111111111111111111111111111111111111111111111111111111111111111"},
    };
    for (const Case &c : cases) {
        // 72 bytes hold the 63 binary digits of LLONG_MAX plus sign and terminator; the "garbage"
        // fill makes an empty result prove that a terminator was written.
        char glue[72] = "garbage", numbering[72] = "garbage";
        // Both converters must agree on every case.
        EXPECT_STREQ(itoa_numbering(c.value, numbering, c.base), c.text) << c.value << " base " << c.base;
        EXPECT_STREQ(itoa_glue(c.value, glue, c.base), c.text) << c.value << " base " << c.base;
    }
    char word[] = "abcd";
    // Both ends are included: reversing from word to word + 3 turns all four letters.
    strreverse_numbering(word, word + 3);
    EXPECT_STREQ(word, "dcba");
}

TEST(PatternGeometryData, CoincidenceHelpers)
{
    // A distance of exactly 0.01 still counts as the same point (-1), while 0.0101 does not (1).
    EXPECT_EQ(caompareTwoPoints_Pattern({0, 0, 0}, {0, 0, 0.01}), -1);
    EXPECT_EQ(caompareTwoPoints_Pattern({0, 0, 0}, {0, 0, 0.0101}), 1);
    // A point of A that coincides with two points of B is listed twice.
    const std::vector<double> common =
        compareTwoTriangle_Pattern({{0, 0, 0}, {1, 0, 0}, {5, 5, 0}}, {{0.004, 0, 0}, {0, 0.004, 0}, {1, 0, 0}});
    // The result is a flat x,y,z list of A's points that match B; (0,0,0) matches two of B's
    // points and so appears twice.
    EXPECT_EQ(common, (std::vector<double>{0, 0, 0, 0, 0, 0, 1, 0, 0}));
    // An A with only two points gives an empty list.
    EXPECT_TRUE(compareTwoTriangle_Pattern({{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}).empty());
}

TEST(PatternGeometryData, RecordsOfATabbedTwoPieceNet)
{
    // The part net as the pattern run joins it: the flat faces, then the glue tabs.
    auto part = testmesh::tetrahedron();
    auto flat = testmesh::tetrahedronTwoPieceNet();
    // The tab step needs the part mesh, its analysis and the flat two-piece net.
    GlueArea area(part, testmesh::analysedQuietly(part), flat);
    testing::internal::CaptureStdout();
    area.generateGlueActor();
    vtkSmartPointer<vtkActor> tabActor = area.getGlueActors();
    area.drawLabelsOnTriangleWithIndexSet();
    const std::vector<NumberItem> items = area.getNumberItems();
    FoldingLineGenerator folds(part);
    folds.generateFoldingLine();
    testing::internal::GetCapturedStdout();

    vtkPolyData *tabs = vtkPolyDataMapper::SafeDownCast(tabActor->GetMapper())->GetInput();
    vtkNew<vtkAppendPolyData> join;
    // The faces are appended before the tabs, so net cells 0 to 3 are faces and 4 to 7 are tabs,
    // which matches the constructor's counts below.
    join->AddInputData(testmesh::facesOf(flat));
    join->AddInputData(tabs);
    join->Update();
    auto joined = vtkSmartPointer<vtkPolyData>::New();
    // The appended output is copied into its own polydata before it is wrapped as a net.
    joined->ShallowCopy(join->GetOutput());
    auto net = netOf(joined);
    net->updateWholeMode(-1, -1); // packed: moved clear of the origin

    unsigned char colour[3] = {255, 0, 0};
    testing::internal::CaptureStdout();
    PatternGeometryData pattern(net, 4, tabs->GetNumberOfCells(), colour, {10, 11, 12, 13});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " 00 : 4  ~  4  :  8\n");

    // One polygon per tab (first, grey), then one per face with its model cell id.
    const std::vector<SurfacePolygon> polygons = pattern.getSurfacePolydata();
    ASSERT_EQ(polygons.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        // Reverse order again: the four tabs come first as type 1 with no model cell, then faces 3
        // to 0 with ids 13 to 10.
        EXPECT_EQ(polygons[k].index, 7 - (int)k);
        EXPECT_EQ(polygons[k].polygonType, k < 4 ? 1 : 0);
        EXPECT_EQ(polygons[k].getOriginalIndex(), k < 4 ? -1 : 10 + (7 - (long long)k));
        EXPECT_EQ(polygons[k].pointList.size(), 3u);
        for (const Point2D &p : polygons[k].pointList)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && p.z == 0.0f);
    }

    // Fold lines only on the two edges kept inside a piece (faces 0-1 and 0-2).
    std::set<std::pair<long long, long long>> folded;
    const std::vector<FoldingLineData> foldLines = folds.getFoldingLineResult();
    for (const SurfaceLine &line : pattern.generateFoldingLine(net, foldLines))
        folded.insert({foldLines[(size_t)line.index].cellA, foldLines[(size_t)line.index].cellB});
    EXPECT_EQ(folded, (std::set<std::pair<long long, long long>>{{0, 1}, {0, 2}}));

    // Every tab's number text is found again on a face.
    const std::vector<Numbering> numbers = pattern.getNumbering(items);
    ASSERT_EQ(numbers.size(), items.size());
    std::set<std::string> tabTexts, faceTexts;
    for (const Numbering &n : numbers)
        (n.rgbaColor[0] == 0 ? tabTexts : faceTexts).insert(n.text);
    EXPECT_EQ(tabTexts, faceTexts);
    EXPECT_EQ(tabTexts, (std::set<std::string>{"0", "1", "2"}));
}
