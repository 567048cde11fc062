#include "GuiTest.h"
#include "app/PatternDrawingView.h"
#include "platform/Application.h"
#include "platform/SystemLog.h"

#include <QImage>
#include <QMainWindow>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <vtkTriangle.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace
{
// A face of the model: a triangle with its whole-model cell id and colour.
SurfacePolygon face(long long cellId, std::vector<Point2D> points, std::vector<int> rgba = {230, 230, 230, 1})
{
    SurfacePolygon polygon((int)cellId, std::move(points), std::move(rgba), 0);
    polygon.setOriginalIndex(cellId);
    return polygon;
}

SurfacePolygon glueTab(std::vector<Point2D> points)
{
    return SurfacePolygon(9, std::move(points), {200, 200, 200, 1}, 1);
}

// An axis-aligned square of the pattern as one polygon.
SurfacePolygon square(long long cellId, float x, float y, float side, std::vector<int> rgba)
{
    return face(cellId, {{x, y, 0}, {x + side, y, 0}, {x + side, y + side, 0}, {x, y + side, 0}}, std::move(rgba));
}

// The view painted into an image of its own size, as printing paints the print view.
QImage painted(PatternDrawingView &view)
{
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    view.render(&image);
    return image;
}

// Reads an image in the view's y-up coordinates: the pixel whose lower left corner is
// at (x, y).
struct Page
{
    QImage image;
    QColor at(int x, int y) const { return image.pixelColor(x, image.height() - 1 - y); }
    bool white(int x, int y) const { return at(x, y) == QColor(Qt::white); }
    // The y-up box {minX, minY, maxX, maxY} of the pixels in [x0, x1) x [y0, y1) that
    // the predicate takes as ink; {-1, ...} when there are none.
    std::array<int, 4> inkBox(int x0, int y0, int x1, int y1, const std::function<bool(QColor)> &ink) const
    {
        std::array<int, 4> box = {-1, -1, -1, -1};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (ink(at(x, y))) {
                    if (box[0] == -1) {
                        box = {x, y, x, y};
                        continue;
                    }
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
                }
        return box;
    }
    int inkCount(int x0, int y0, int x1, int y1, const std::function<bool(QColor)> &ink) const
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += ink(at(x, y)) ? 1 : 0;
        return count;
    }
};

Page page(PatternDrawingView &view)
{
    return Page{painted(view)};
}

bool dark(QColor c)
{
    return c.red() < 100 && c.green() < 100 && c.blue() < 100;
}
bool notWhite(QColor c)
{
    return c.red() < 250 || c.green() < 250 || c.blue() < 250;
}
bool blueInk(QColor c)
{
    return c.blue() > 150 && c.red() < 150 && c.green() < 150;
}

void expectColour(QColor seen, int r, int g, int b, const std::string &where)
{
    EXPECT_NEAR(seen.red(), r, 2) << where;
    EXPECT_NEAR(seen.green(), g, 2) << where;
    EXPECT_NEAR(seen.blue(), b, 2) << where;
}

// One white page channel with alpha a over it: what a colour c at alpha a looks like.
int over(double c, double alpha)
{
    return (int)std::lround(255 + alpha * (c - 255));
}

// A scale of 10 with the offsets that cancel the page margins: the pattern point
// (x, y) is drawn at (10 x, 10 y).
const std::vector<float> tenfold = {10, -5, -15};

class RecordingDelegate : public ApplicationDelegate
{
public:
    std::vector<long long> picks; // -1 for a cleared mark
    void makeConnectionsBetweenModelViewAndPatternView(long long cellId) override { picks.push_back(cellId); }
    void clearMarkOnModelViewAndPatternView() override { picks.push_back(-1); }
};

// The literal hit test: every triangle of the list tried, the last hit kept.
long long everyFaceTried(const std::vector<SurfacePolygon> &polygons, double x, double y)
{
    long long result = -1;
    double point[3] = {x, y, 0};
    for (const SurfacePolygon &polygon : polygons) {
        if (polygon.polygonType == 1 || polygon.pointList.size() != 3)
            continue;
        const auto &p = polygon.pointList;
        double a[3] = {p[0].x, p[0].y, p[0].z}, b[3] = {p[1].x, p[1].y, p[1].z}, c[3] = {p[2].x, p[2].y, p[2].z};
        if (vtkTriangle::PointInTriangle(point, a, b, c, 0.0) == 1)
            result = polygon.originalIndex;
    }
    return result;
}
} // namespace

// A new view: numbers at size 10, nothing added yet; the first add finishes the
// drawing even when it is empty, and every added polygon logs its index.
TEST(PatternDrawingView, StartsEmptyAndLogsEachAddedPolygon)
{
    PatternDrawingView view(QRect(0, 0, 200, 100));
    EXPECT_EQ(view.size(), QSize(200, 100));
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.getNumberingFontSize(), 10.0f);
    EXPECT_FALSE(view.drawingIsFinished());

    SystemLog::Capture log;
    view.addSurfaceShapeData({});
    EXPECT_TRUE(view.drawingIsFinished());
    view.addSurfaceShapeData({face(40, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), glueTab({{2, 0, 0}, {3, 0, 0}, {2, 1, 0}})});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"40", "9"}));
    EXPECT_TRUE(view.drawingIsFinished());
}

// The print view with nothing in it: a white page, the four corner marks, the dashed
// page frame and the title, and nothing else.
TEST(PatternDrawingView, EmptyViewDrawsPageMarksFrameAndTitle)
{
    PatternDrawingView view(QRect(0, 0, 1654, 2339));
    Page p = page(view);
    const int W = 1654, H = 2339;
    ASSERT_EQ(p.image.size(), QSize(W, H));

    expectColour(p.at(2, 12), 0, 0, 0, "black mark, lower left");
    expectColour(p.at(W - 3, H - 3), 255, 0, 0, "red mark, upper right");
    expectColour(p.at(0, H - 1), 0, 255, 0, "green mark, upper left");
    expectColour(p.at(W - 1, 10), 0, 0, 255, "blue mark, lower right");
    EXPECT_TRUE(p.white(2, 9)) << "below the black mark";
    EXPECT_TRUE(p.white(2, 16)) << "above the black mark";
    EXPECT_TRUE(p.white(W - 7, H - 3)) << "left of the red mark";

    // The frame (5, 15) to (W - 5, H - 5), dashed 4 on, 4 off from its lower left corner.
    for (int x : {6, 8, 14, 16, 1606})
        EXPECT_TRUE(notWhite(p.at(x, 15))) << "bottom dash at x " << x;
    for (int x : {10, 12, 18, 20, 1610})
        EXPECT_TRUE(p.white(x, 15)) << "bottom gap at x " << x;
    EXPECT_TRUE(notWhite(p.at(W - 5, 100)) || notWhite(p.at(W - 5, 104))) << "right side";
    EXPECT_TRUE(notWhite(p.at(5, 1000)) || notWhite(p.at(5, 1004))) << "left side";
    EXPECT_TRUE(notWhite(p.at(800, H - 5)) || notWhite(p.at(804, H - 5))) << "top side";

    // The title's ink starts at (8, 1) and stays on the first line.
    std::array<int, 4> title = p.inkBox(6, 0, 200, 15, dark);
    EXPECT_GE(title[0], 8);
    EXPECT_LE(title[0], 10);
    EXPECT_GE(title[1], 1);
    EXPECT_LE(title[3], 14);
    EXPECT_GT(title[2], 60) << "\"Orvanel V1.0\" at size 10 is some 70 wide";
    EXPECT_LT(title[2], 110);

    // Inside the frame the page is blank.
    EXPECT_EQ(p.inkCount(7, 17, W - 7, H - 7, notWhite), 0);
}

// Scale 2 with offsets 10 and 20 draws the pattern point (1, 1) at (17, 37), and a
// number anchored there (after the packing movement) from (12, 32).
TEST(PatternDrawingView, DrawingTransformPlacesPointsAndNumbers)
{
    PatternDrawingView view(QRect(0, 0, 200, 150));
    view.paintInColor(1);
    view.setScaleAndOffset({2, 10, 20});
    view.addSurfaceShapeData({square(1, 1, 1, 10, {255, 0, 0, 1})});
    // Anchored at (31, 41) and (61, 41), packed 30 left and 40 down; the second text is
    // not plain ASCII.
    view.addNumbering({Numbering(0, {{31, 41, 0}}, {0, 0, 255, 1}, "8"),
                       Numbering(2, {{61, 41, 0}}, {0, 0, 255, 1}, "\xc3\xa9")},
                      {30, 40});
    view.addNumbering({Numbering(1, {}, {0, 0, 255, 1}, "9")}, {0, 0});
    view.hideNumbering();
    Page p = page(view);

    // The square's fill starts at (17, 37), its outline reaches half a point further.
    expectColour(p.at(17, 37), 255, 0, 0, "first pixel of the square");
    expectColour(p.at(36, 56), 255, 0, 0, "last pixel of the square");
    EXPECT_TRUE(p.white(15, 37));
    EXPECT_TRUE(p.white(17, 35));
    EXPECT_TRUE(p.white(38, 56));
    QColor edge = p.at(16, 40);
    EXPECT_NEAR(edge.green(), 128, 3) << "only the outer half of the outline lies left of 17";

    view.showNumbering();
    p = page(view);
    // The number's lower left corner is at (12, 32): its ink begins just right of it
    // and above it (the glyph sits on its baseline, over the descent).
    std::array<int, 4> ink = p.inkBox(0, 0, 60, 60, blueInk);
    EXPECT_GE(ink[0], 12);
    EXPECT_LE(ink[0], 14);
    EXPECT_GE(ink[1], 32);
    EXPECT_LE(ink[1], 36);
    EXPECT_LE(ink[3] - ink[1], 10) << "a size-10 digit";
    // The second from (72, 32).
    ink = p.inkBox(60, 0, 120, 60, blueInk);
    EXPECT_GE(ink[0], 72);
    EXPECT_LE(ink[0], 74);
    EXPECT_GE(ink[1], 32);
    EXPECT_LE(ink[1], 36);
}

// A marked piece stays opaque and every other polygon, glue tabs included, is drawn at
// alpha 0.2; fold lines and numbers keep their full colour; clearing makes all opaque.
TEST(PatternDrawingView, MarkedPieceOpaqueAndTheRestDimmed)
{
    PatternDrawingView view(QRect(0, 0, 200, 100));
    view.paintInColor(1);
    view.setScaleAndOffset(tenfold);
    view.addSurfaceShapeData({square(7, 1, 1, 4, {200, 40, 0, 1}), square(8, 6, 1, 4, {0, 100, 200, 1}),
                              glueTab({{11, 1, 0}, {15, 1, 0}, {15, 5, 0}, {11, 5, 0}})});
    view.addFoldLines({SurfaceLine(0, {{6, 3.05f, 0}, {10, 3.05f, 0}}, {0, 0, 0, 1}, 1)});
    view.addNumbering({Numbering(0, {{13.5f, 3.5f, 0}}, {0, 0, 255, 1}, "5")}, {0, 0});

    auto check = [&](double others, const std::string &when) {
        Page p = page(view);
        expectColour(p.at(30, 20), 200, 40, 0, when + ": face 7");
        expectColour(p.at(80, 20), over(0, others), over(100, others), over(200, others), when + ": face 8");
        expectColour(p.at(140, 20), over(200, others), over(200, others), over(200, others), when + ": glue tab");
        EXPECT_TRUE(dark(p.at(80, 30))) << when << ": the fold line keeps full black";
        EXPECT_GT(p.inkCount(120, 20, 150, 50, blueInk), 3) << when << ": the number keeps its colour";
    };
    check(1.0, "nothing marked");
    view.markSelected({7});
    check(0.2, "piece {7} marked");
    view.clearSelectionCells();
    check(1.0, "cleared");
}

// Colour and grey modes with and without mesh outlines: each polygon's fill, and the
// outer half of its outline just outside its edge.
TEST(PatternDrawingView, ColourAndGreyModesWithMeshOutlines)
{
    struct Case
    {
        int colour, mesh;
        int faceFill, faceOutline, tabFill, tabOutline; // grey levels; -1: the face's red
    };
    const Case cases[] = {
        {0, 1, 230, 153, 179, 179},
        {0, 0, 230, 230, 179, 179},
        {2, 1, 230, 153, 179, 179}, // anything but 1 is grey
        {1, 1, -1, 255, 200, 255},
        {1, 0, -1, -1, 200, 200},
    };
    for (const Case &c : cases) {
        const std::string name = "colour " + std::to_string(c.colour) + ", mesh " + std::to_string(c.mesh);
        PatternDrawingView view(QRect(0, 0, 200, 100));
        view.paintInColor(c.colour);
        view.showOriginalMesh(c.mesh);
        view.setScaleAndOffset(tenfold);
        view.addSurfaceShapeData(
            {square(1, 2, 2, 4, {250, 0, 0, 1}), glueTab({{8, 2, 0}, {12, 2, 0}, {12, 6, 0}, {8, 6, 0}})});
        Page p = page(view);
        auto expectLevel = [&](QColor seen, int level, const std::string &what) {
            if (level == -1)
                expectColour(seen, 250, 0, 0, name + ": " + what);
            else
                expectColour(seen, level, level, level, name + ": " + what);
        };
        expectLevel(p.at(40, 40), c.faceFill, "face fill");
        expectLevel(p.at(100, 40), c.tabFill, "tab fill");
        // The outline is 1 wide on the edge at x 20: half of the pixel left of it.
        auto halfOver = [](int level) { return (255 + level) / 2; };
        QColor faceEdge = p.at(19, 40), tabEdge = p.at(79, 40);
        if (c.faceOutline == -1)
            expectColour(faceEdge, 252, 128, 128, name + ": face outline");
        else
            expectLevel(faceEdge, halfOver(c.faceOutline), "face outline");
        expectLevel(tabEdge, halfOver(c.tabOutline), "tab outline");
    }
}

// Fold lines in their colour, dashed 4 on 4 off where concave (type 0), solid where convex.
TEST(PatternDrawingView, ConcaveFoldsDashedConvexSolid)
{
    PatternDrawingView view(QRect(0, 0, 200, 100));
    view.setScaleAndOffset(tenfold);
    view.addFoldLines({SurfaceLine(0, {{1, 2.05f, 0}, {11, 2.05f, 0}}, {0, 0, 255, 1}, 0),
                       SurfaceLine(1, {{1, 5.05f, 0}, {11, 5.05f, 0}}, {0, 0, 255, 1}, 1)});
    Page p = page(view);
    int dashed = p.inkCount(10, 20, 110, 21, blueInk), solid = p.inkCount(10, 50, 110, 51, blueInk);
    EXPECT_EQ(solid, 100);
    EXPECT_NEAR(dashed, 50, 2);
    EXPECT_TRUE(blueInk(p.at(11, 20)));
    EXPECT_TRUE(p.white(15, 20));
}

// hideNumbering hides the numbers only: piece labels and title stay; showNumbering
// brings them back. A number size of 0 or below draws no numbers.
TEST(PatternDrawingView, HidingNumbersLeavesLabelsAndTitle)
{
    PatternDrawingView view(QRect(0, 0, 300, 150));
    view.setScaleAndOffset(tenfold);
    view.addSurfaceShapeData({square(3, 2, 2, 8, {0, 0, 0, 1})});
    view.addNumbering({Numbering(0, {{20, 8, 0}}, {0, 0, 255, 1}, "12")}, {0, 0});
    view.showRegionIndexNumber({{3}});
    view.showConnectionsBetweenEachRegion(1);

    auto numberInk = [](const Page &p) { return p.inkCount(150, 50, 250, 120, blueInk); };
    auto labelInk = [](const Page &p) { return p.inkCount(50, 50, 90, 80, dark); };
    auto titleInk = [](const Page &p) { return p.inkCount(0, 0, 120, 15, dark); };

    Page shown = page(view);
    EXPECT_GT(numberInk(shown), 10);
    EXPECT_GT(labelInk(shown), 10);
    EXPECT_GT(titleInk(shown), 30);

    view.hideNumbering();
    Page hidden = page(view);
    EXPECT_EQ(numberInk(hidden), 0);
    EXPECT_EQ(labelInk(hidden), labelInk(shown));
    EXPECT_EQ(titleInk(hidden), titleInk(shown));

    view.showNumbering();
    EXPECT_EQ(numberInk(page(view)), numberInk(shown));

    for (float size : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN()}) {
        view.setNumberingFontSize(size);
        Page none = page(view);
        EXPECT_EQ(numberInk(none), 0) << "size " << size;
        EXPECT_EQ(titleInk(none), titleInk(shown)) << "size " << size;
    }
    view.setNumberingFontSize(20);
    EXPECT_EQ(view.getNumberingFontSize(), 20.0f);
    EXPECT_GT(numberInk(page(view)), numberInk(shown)) << "a larger size draws larger numbers";
}

// Three pieces get the labels 0, 1 and 2 at the centres of their boxes (lower left
// corner 5 left of and below the centre), white glyphs outlined in black; labels are
// off until switched on, and a piece with no drawn face gets none in sight.
TEST(PatternDrawingView, PieceLabelsAtBoxCentres)
{
    PatternDrawingView view(QRect(0, 0, 400, 200));
    view.setScaleAndOffset(tenfold);
    // Dark blue faces show the white glyphs.
    const std::vector<int> blue = {0, 0, 160, 1};
    view.paintInColor(1);
    view.addSurfaceShapeData({
        face(0, {{1, 1, 0}, {9, 1, 0}, {1, 9, 0}}, blue),
        face(1, {{9, 1, 0}, {9, 9, 0}, {1, 9, 0}}, blue),
        face(2, {{12, 2, 0}, {22, 2, 0}, {12, 12, 0}}, blue),
        face(3, {{25, 4, 0}, {35, 4, 0}, {25, 16, 0}}, blue),
    });
    view.showRegionIndexNumber({{0, 1}, {2}, {3}});
    view.showRegionIndexNumber({{99}});
    Page off = page(view);

    view.showConnectionsBetweenEachRegion(1);
    Page on = page(view);
    // Centres (5, 5), (17, 7) and (30, 10), drawn at (50, 50), (170, 70), (300, 100).
    const int centres[3][2] = {{50, 50}, {170, 70}, {300, 100}};
    std::vector<int> inks;
    for (int i = 0; i < 3; ++i) {
        const int cx = centres[i][0], cy = centres[i][1];
        EXPECT_EQ(off.inkCount(cx - 10, cy - 10, cx + 20, cy + 20, dark), 0) << "label " << i << " while off";
        std::array<int, 4> ink = on.inkBox(cx - 10, cy - 10, cx + 25, cy + 25, dark);
        EXPECT_GE(ink[0], cx - 5) << "label " << i;
        EXPECT_LE(ink[0], cx - 2) << "label " << i;
        EXPECT_GE(ink[1], cy - 5) << "label " << i;
        EXPECT_LE(ink[1], cy) << "label " << i;
        EXPECT_NEAR(ink[3] - ink[1], 12, 3) << "a size-16 digit, label " << i;
        inks.push_back(on.inkCount(cx - 10, cy - 10, cx + 25, cy + 25, dark));
        // The glyphs are white inside their black outline (the faces have no red).
        EXPECT_GT(on.inkCount(ink[0], ink[1], ink[2] + 1, ink[3] + 1, [](QColor c) { return c.red() > 100; }), 5)
            << "label " << i;
    }
    EXPECT_NE(inks[0], inks[1]) << "three different digits";
    EXPECT_NE(inks[1], inks[2]) << "three different digits";
    EXPECT_NE(inks[0], inks[2]) << "three different digits";
    // The fourth piece has no face in the view: the labels drawn are the three above.
    int threeLabels = 0;
    for (const auto &centre : centres)
        threeLabels += on.inkCount(centre[0] - 10, centre[1] - 10, centre[0] + 25, centre[1] + 25, dark);
    EXPECT_EQ(on.inkCount(0, 0, 400, 200, dark) - off.inkCount(0, 0, 400, 200, dark), threeLabels);
    EXPECT_EQ(view.calculateCoordinateOfOneRegion({99}),
              (std::vector<float>{std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                                  std::numeric_limits<float>::max(), std::numeric_limits<float>::min()}));
}

// Zoom in multiplies scale and offsets by 1.2 and the frame by 1.5; zoom out brings
// back the same picture. Fewer than three values for the scale and offsets change nothing.
TEST(PatternDrawingView, ZoomInAndBackOut)
{
    PatternDrawingView view(QRect(0, 0, 400, 300));
    view.move(7, 9);
    view.paintInColor(1);
    view.setScaleAndOffset({2, 10, 20});
    view.addSurfaceShapeData({square(1, 10, 10, 10, {0, 160, 0, 1})});
    const QImage before = painted(view);

    view.zoomInAction();
    EXPECT_EQ(view.geometry(), QRect(7, 9, 600, 450));
    // Scale 2.4, offsets 12 and 24: the square runs from (41, 63) to (65, 87).
    Page zoomed = page(view);
    expectColour(zoomed.at(41, 63), 0, 160, 0, "first pixel after zooming in");
    expectColour(zoomed.at(64, 86), 0, 160, 0, "last pixel after zooming in");
    EXPECT_TRUE(zoomed.white(39, 70));
    EXPECT_TRUE(zoomed.white(66, 70));
    expectColour(zoomed.at(595, 445), 255, 0, 0, "red mark in the enlarged frame's corner");

    view.zoomOutAction();
    EXPECT_EQ(view.geometry(), QRect(7, 9, 400, 300));
    EXPECT_EQ(painted(view), before);

    view.setScaleAndOffset({5, 0});
    view.setScaleAndOffset({});
    EXPECT_EQ(painted(view), before);

    // An odd frame comes back to its size after several zooms; a frame set from
    // outside is what the next zoom enlarges.
    view.resize(401, 301);
    for (int i = 0; i < 5; ++i)
        view.zoomInAction();
    for (int i = 0; i < 5; ++i)
        view.zoomOutAction();
    EXPECT_EQ(view.size(), QSize(401, 301));
    view.zoomInAction();
    view.resize(100, 80);
    view.zoomInAction();
    EXPECT_EQ(view.size(), QSize(150, 120));
}

// The hit test: the face that holds the point, the later one on a shared edge or
// corner; glue tabs, other polygons and empty page give -1.
TEST(PatternDrawingView, HitTestNamesTheFaceUnderThePoint)
{
    const SurfacePolygon lower = face(3, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    const SurfacePolygon upper = face(5, {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    const SurfacePolygon tab = glueTab({{3, 0, 0}, {5, 0, 0}, {3, 2, 0}});
    const SurfacePolygon quad = square(6, 0, 3, 2, {0, 0, 0, 1});
    // Shrunk to a point: all three corners in one place. It must not catch clicks elsewhere.
    const SurfacePolygon point = face(8, {{8, 8, 0}, {8, 8, 0}, {8, 8, 0}});

    PatternDrawingView forward(QRect(0, 0, 100, 100));
    forward.addSurfaceShapeData({lower, upper, tab, quad, point});
    PatternDrawingView backward(QRect(0, 0, 100, 100));
    backward.addSurfaceShapeData({point, quad, tab, upper, lower});

    struct Case
    {
        double x, y;
        long long forward, backward;
        const char *what;
    };
    const Case cases[] = {
        {0.5, 0.2, 3, 3, "inside the lower face"},
        {1.5, 1.5, 5, 5, "inside the upper face"},
        {1, 1, 5, 3, "on the shared edge: the later face"},
        {2, 0, 5, 3, "on a shared corner"},
        {0, 0, 3, 3, "on an outer corner"},
        {3.2, 0.2, -1, -1, "on a glue tab"},
        {1, 4, -1, -1, "inside a four-point polygon"},
        {50, 50, -1, -1, "on empty page"},
        {8, 8, 8, 8, "on the face shrunk to a point"},
        {8.5, 8.5, -1, -1, "next to the face shrunk to a point"},
        {-1, -1, -1, -1, "left of and below the pattern"},
        {std::nan(""), 1, -1, -1, "no number"},
        {std::numeric_limits<double>::infinity(), 1, -1, -1, "infinitely far"},
    };
    // Tried as a triangle, the face shrunk to a point holds every point of the page.
    EXPECT_EQ(everyFaceTried({lower, upper, tab, quad, point}, 0.5, 0.2), 8);
    for (const Case &c : cases) {
        EXPECT_EQ(forward.findIndexOfClick({c.x, c.y}), c.forward) << c.what;
        EXPECT_EQ(backward.findIndexOfClick({c.x, c.y}), c.backward) << c.what;
    }
}

// On faces with area the hit test answers as trying every face and keeping the last hit.
TEST(PatternDrawingView, HitTestAgreesWithTryingEveryFace)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<float> coordinate(0, 20);
    std::vector<SurfacePolygon> polygons;
    for (int i = 0; i < 300; ++i) {
        std::vector<Point2D> points;
        for (int k = 0; k < 3; ++k)
            points.emplace_back(coordinate(random), coordinate(random), 0);
        polygons.push_back(i % 7 == 0 ? glueTab(points) : face(i % 50, points));
    }
    PatternDrawingView view(QRect(0, 0, 10, 10));
    view.addSurfaceShapeData(polygons);
    for (int i = 0; i < 2000; ++i) {
        // Also the corners themselves, which count as inside.
        double x, y;
        if (i % 10 == 0) {
            const Point2D &corner = polygons[(size_t)i % polygons.size()].pointList[(size_t)i % 3];
            x = corner.x;
            y = corner.y;
        } else {
            x = coordinate(random);
            y = coordinate(random);
        }
        ASSERT_EQ(view.findIndexOfClick({x, y}), everyFaceTried(polygons, x, y)) << "at (" << x << ", " << y << ")";
    }
}

// A face's points are those of the first polygon added for its cell; a piece's box runs
// over the faces the view holds.
TEST(PatternDrawingView, PiecesAreBoxedByTheirFirstPolygons)
{
    PatternDrawingView view(QRect(0, 0, 10, 10));
    view.addSurfaceShapeData(
        {glueTab({{9, 9, 0}, {10, 9, 0}, {9, 10, 0}}), face(4, {{1, 2, 0}, {3, 2, 0}, {1, 5, 0}})});
    view.addSurfaceShapeData({face(4, {{50, 50, 0}, {60, 50, 0}, {50, 60, 0}}),
                              face(6, {{4, 1, 0}, {6, 1, 0}, {4, 3, 0}}), face(7, {{70, 70, 0}, {71, 70, 0}})});
    EXPECT_EQ(view.getPointsCoords(4), (std::vector<float>{1, 2, 0, 3, 2, 0, 1, 5, 0}));
    EXPECT_EQ(view.getPointsCoords(6), (std::vector<float>{4, 1, 0, 6, 1, 0, 4, 3, 0}));
    EXPECT_EQ(view.getPointsCoords(7).size(), 6u) << "a polygon of two points";
    EXPECT_TRUE(view.getPointsCoords(5).empty());
    EXPECT_EQ(view.getPointsCoords(-1), (std::vector<float>{9, 9, 0, 10, 9, 0, 9, 10, 0})) << "the first glue tab";

    EXPECT_EQ(view.calculateCoordinateOfOneRegion({4, 5, 6}), (std::vector<float>{1, 6, 1, 5}));
    EXPECT_EQ(view.calculateCoordinateOfOneRegion({4, 7}), (std::vector<float>{1, 3, 2, 5}))
        << "two points are no face";
}

// Marks, modes, sizes and scale redraw, several of them in one paint; adding records
// does not.
TEST(PatternDrawingView, ChangesShareOnePaintAndAddsPaintNone)
{
    class CountingView : public PatternDrawingView
    {
    public:
        using PatternDrawingView::PatternDrawingView;
        int paints = 0;

    protected:
        void paintEvent(QPaintEvent *event) override
        {
            ++paints;
            PatternDrawingView::paintEvent(event);
        }
    };
    CountingView view(QRect(0, 0, 200, 150));
    view.show();
    ASSERT_TRUE(guitest::waitUntil([&] { return view.paints > 0; })) << "the view was never painted";
    guitest::settle();
    const int shown = view.paints;

    view.addSurfaceShapeData({square(1, 1, 1, 4, {0, 0, 0, 1})});
    view.addFoldLines({SurfaceLine(0, {{0, 0, 0}, {1, 1, 0}}, {0, 0, 0, 1}, 1)});
    view.addNumbering({Numbering(0, {{1, 1, 0}}, {0, 0, 0, 1}, "1")}, {0, 0});
    view.hideRegionIndexNumber();
    guitest::settle();
    EXPECT_EQ(view.paints, shown);

    view.setScaleAndOffset(tenfold);
    view.paintInColor(1);
    view.showOriginalMesh(1);
    view.setNumberingFontSize(12);
    view.markSelected({1});
    view.showRegionIndexNumber({{1}});
    view.showConnectionsBetweenEachRegion(1);
    view.hideNumbering();
    ASSERT_TRUE(guitest::waitUntil([&] { return view.paints > shown; }));
    guitest::settle();
    EXPECT_EQ(view.paints, shown + 1);
}

// A real click on the on-screen view inside its scroll area, zoomed and scrolled, names
// the cell under the pointer to the application's delegate; a click on empty page
// clears the mark.
TEST(PatternDrawingView, ClickOnZoomedScrolledViewNamesTheCell)
{
    RecordingDelegate delegate;
    Application::shared()->setDelegate(&delegate);
    struct Reset
    {
        ~Reset() { Application::shared()->setDelegate(nullptr); }
    } reset;

    // A grid of 20 x 15 unit squares, two faces each; cell 2 * (row * 20 + column)
    // is the lower right half, the next cell the upper left half.
    std::vector<SurfacePolygon> grid;
    for (int row = 0; row < 15; ++row)
        for (int column = 0; column < 20; ++column) {
            const float x = column, y = row;
            const long long cell = 2 * (row * 20 + column);
            grid.push_back(face(cell, {{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}}));
            grid.push_back(face(cell + 1, {{x, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}}));
        }

    QMainWindow window;
    auto *scrollArea = new QScrollArea;
    scrollArea->setWidgetResizable(false);
    auto *view = new PatternDrawingView(QRect(0, 0, 400, 300));
    scrollArea->setWidget(view);
    window.setCentralWidget(scrollArea);
    window.resize(260, 200);
    view->addSurfaceShapeData(grid);
    view->setScaleAndOffset({12, 20, 30});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    view->zoomInAction();
    view->zoomInAction();
    ASSERT_EQ(view->size(), QSize(900, 675));
    // Scale 17.28, offsets 28.8 and 43.2. Scroll to the middle of the enlarged view.
    ASSERT_TRUE(guitest::waitUntil([&] { return scrollArea->horizontalScrollBar()->maximum() > 500; }));
    scrollArea->horizontalScrollBar()->setValue(300);
    scrollArea->verticalScrollBar()->setValue(250);
    guitest::settle();

    auto clickAt = [&](double patternX, double patternY) {
        const double x = 5 + 28.8 + 17.28 * patternX, y = 15 + 43.2 + 17.28 * patternY;
        const QPoint inView((int)std::lround(x), (int)std::lround(view->height() - y));
        const QPoint inViewport = view->mapTo(scrollArea->viewport(), inView);
        EXPECT_TRUE(scrollArea->viewport()->rect().contains(inViewport))
            << "(" << patternX << ", " << patternY << ") is not in sight";
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, view->mapTo(&window, inView));
    };
    // In sight: the view's x 300 to 540 and y (down) 250 to 430, which hold the
    // pattern's columns 16 to 19 and rows 11 to 14, and empty page right of them.
    clickAt(17.7, 12.2);
    clickAt(17.2, 12.7);
    clickAt(18.3, 13.5);
    clickAt(21, 12);
    ASSERT_TRUE(guitest::waitUntil([&] { return delegate.picks.size() == 4; })) << delegate.picks.size() << " picks";
    EXPECT_EQ(delegate.picks,
              (std::vector<long long>{2 * (12 * 20 + 17), 2 * (12 * 20 + 17) + 1, 2 * (13 * 20 + 18) + 1, -1}));
}

// A repaint of part of the view (what a scroll area exposes) gives the same pixels as
// the whole paint there: nothing that reaches into the part is left out.
TEST(PatternDrawingView, PartialRepaintMatchesTheWholePaint)
{
    PatternDrawingView view(QRect(0, 0, 300, 200));
    view.setScaleAndOffset({7, 3, 4});
    view.paintInColor(1);
    view.showOriginalMesh(1);
    std::vector<SurfacePolygon> polygons;
    std::vector<SurfaceLine> lines;
    std::vector<Numbering> numbers;
    std::vector<std::set<int>> pieces;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 8; ++column) {
            const float x = column * 5, y = row * 5;
            const int cell = row * 8 + column;
            polygons.push_back(
                face(cell, {{x, y, 0}, {x + 4, y, 0}, {x + 2, y + 4, 0}}, {40 * row, 30 * column, 90, 1}));
            polygons.push_back(glueTab({{x, y, 0}, {x + 4, y, 0}, {x + 2, y - 1, 0}}));
            lines.emplace_back(cell, std::vector<Point2D>{{x + 2, y, 0}, {x + 2, y + 4, 0}},
                               std::vector<int>{0, 0, 0, 1}, cell % 2);
            numbers.emplace_back(cell, std::vector<Point2D>{{x + 1, y + 1, 0}}, std::vector<int>{0, 0, 200, 1},
                                 std::to_string(1000 + cell));
            pieces.push_back({cell});
        }
    view.addSurfaceShapeData(polygons);
    view.addFoldLines(lines);
    view.addNumbering(numbers, {0, 0});
    view.showRegionIndexNumber(pieces);
    view.showConnectionsBetweenEachRegion(1);
    const QImage whole = painted(view);

    // A few large parts, and many small ones, whose edges cut shapes in all places.
    std::vector<QRect> parts = {QRect(33, 41, 57, 23), QRect(100, 0, 61, 200), QRect(0, 150, 300, 11)};
    std::mt19937 random(3);
    for (int i = 0; i < 300; ++i)
        parts.emplace_back(random() % 297, random() % 197, 3, 3);
    for (const QRect &part : parts) {
        QImage image(view.size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        view.render(&image, part.topLeft(), QRegion(part));
        int differing = 0;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                differing += image.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "in the part at (" << part.x() << ", " << part.y() << ")";
    }
}
