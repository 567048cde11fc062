// The pattern view on a large pattern: 100,000 faces in 1,000 pieces of 100, each
// piece with a glue tab and two numbers on every border edge and a fold line on every
// inner edge. Measures adding the records, painting the print page (1654 x 2339) into
// an image (and, with a piece marked, again, and the part a scroll area's viewport
// shows), boxing the 1,000 pieces and hit-testing 100 clicks (half of them off the
// pattern, which tries every face).
#include "BenchReport.h"
#include "app/PatternDrawingView.h"

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace
{
const int piecesAcross = 25, piecesDown = 40;
const int squaresAcross = 10, squaresDown = 5; // two faces a square: 100 faces a piece
const float pieceWidth = squaresAcross + 2, pieceHeight = squaresDown + 2;

struct Pattern
{
    std::vector<SurfacePolygon> polygons;
    std::vector<SurfaceLine> lines;
    std::vector<Numbering> numbers;
    std::vector<std::set<int>> pieces;
};

Pattern makePattern()
{
    Pattern pattern;
    const std::vector<int> colour = {180, 120, 60, 1};
    int cell = 0;
    for (int p = 0; p < piecesAcross * piecesDown; ++p) {
        const float x0 = 1 + (p % piecesAcross) * pieceWidth, y0 = 1 + (p / piecesAcross) * pieceHeight;
        std::set<int> piece;
        auto tab = [&](Point2D a, Point2D b, Point2D tip) {
            pattern.polygons.emplace_back((int)pattern.polygons.size(), std::vector<Point2D>{a, b, tip},
                                          std::vector<int>{200, 200, 200, 1}, 1);
            const Point2D middle((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
            pattern.numbers.emplace_back(0, std::vector<Point2D>{middle}, std::vector<int>{0, 0, 0, 1},
                                         std::to_string(cell));
            pattern.numbers.emplace_back(1, std::vector<Point2D>{{middle.x, middle.y + 0.3f, 0}},
                                         std::vector<int>{120, 120, 120, 1}, std::to_string(cell));
        };
        for (int i = 0; i < squaresAcross; ++i) {
            tab({x0 + i, y0, 0}, {x0 + i + 1, y0, 0}, {x0 + i + 0.5f, y0 - 0.4f, 0});
            tab({x0 + i, y0 + squaresDown, 0}, {x0 + i + 1, y0 + squaresDown, 0},
                {x0 + i + 0.5f, y0 + squaresDown + 0.4f, 0});
        }
        for (int j = 0; j < squaresDown; ++j) {
            tab({x0, y0 + j, 0}, {x0, y0 + j + 1, 0}, {x0 - 0.4f, y0 + j + 0.5f, 0});
            tab({x0 + squaresAcross, y0 + j, 0}, {x0 + squaresAcross, y0 + j + 1, 0},
                {x0 + squaresAcross + 0.4f, y0 + j + 0.5f, 0});
        }
        for (int j = 0; j < squaresDown; ++j)
            for (int i = 0; i < squaresAcross; ++i) {
                const float x = x0 + i, y = y0 + j;
                for (int half = 0; half < 2; ++half) {
                    std::vector<Point2D> points = half == 0
                        ? std::vector<Point2D>{{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}}
                        : std::vector<Point2D>{{x, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}};
                    SurfacePolygon face(cell, points, colour, 0);
                    face.setOriginalIndex(cell);
                    pattern.polygons.push_back(face);
                    piece.insert(cell++);
                }
                // The diagonal, and the edges to the squares right of and above this one.
                auto fold = [&](Point2D a, Point2D b, int type) {
                    pattern.lines.emplace_back((int)pattern.lines.size(), std::vector<Point2D>{a, b},
                                               std::vector<int>{255, 255, 255, 1}, type);
                };
                fold({x, y, 0}, {x + 1, y + 1, 0}, 1);
                if (i + 1 < squaresAcross)
                    fold({x + 1, y, 0}, {x + 1, y + 1, 0}, 0);
                if (j + 1 < squaresDown)
                    fold({x, y + 1, 0}, {x + 1, y + 1, 0}, 1);
            }
        pattern.pieces.push_back(std::move(piece));
    }
    return pattern;
}
} // namespace

int main(int argc, char **argv)
{
    // No display is needed: the view only paints into an image.
    if (!std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);

    const Pattern pattern = makePattern();
    long long faces = 0;
    for (const SurfacePolygon &polygon : pattern.polygons)
        faces += polygon.polygonType == 0 ? 1 : 0;

    PatternDrawingView view(QRect(0, 0, 1654, 2339));
    // Every added polygon writes a log line to standard error, as in the program.
    double start = benchNow();
    view.addSurfaceShapeData(pattern.polygons);
    view.addFoldLines(pattern.lines);
    view.addNumbering(pattern.numbers, {0, 0});
    benchReport("pattern_view_add", faces, benchNow() - start);

    const float scale = std::min(1640 / (piecesAcross * pieceWidth), 2310 / (piecesDown * pieceHeight));
    view.setScaleAndOffset({scale, 0, 0});
    view.paintInColor(1);
    view.showOriginalMesh(1);

    start = benchNow();
    view.showRegionIndexNumber(pattern.pieces);
    benchReport("pattern_view_boxes_1000_pieces", faces, benchNow() - start);
    view.showConnectionsBetweenEachRegion(1);

    QImage page(1654, 2339, QImage::Format_ARGB32);
    start = benchNow();
    view.render(&page);
    benchReport("pattern_view_paint", faces, benchNow() - start);

    view.markSelected(pattern.pieces[500]);
    start = benchNow();
    view.render(&page);
    benchReport("pattern_view_paint_marked", faces, benchNow() - start);

    // An on-screen repaint of what a scroll area's viewport of 800 x 600 shows.
    QImage viewport(800, 600, QImage::Format_ARGB32);
    start = benchNow();
    view.render(&viewport, QPoint(), QRegion(QRect(400, 900, 800, 600)));
    benchReport("pattern_view_paint_800x600_in_sight", faces, benchNow() - start);

    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(0, piecesAcross * pieceWidth), down(0, piecesDown * pieceHeight);
    int hits = 0;
    start = benchNow();
    for (int i = 0; i < 100; ++i) {
        // Every other click far off the pattern: no face holds it, all are tried.
        const QPointF point = i % 2 ? QPointF(across(random), down(random)) : QPointF(-10, -10);
        hits += view.findIndexOfClick(point) != -1 ? 1 : 0;
    }
    const double clicks = benchNow() - start;
    benchReport("pattern_view_100_clicks", faces, clicks);
    std::printf("%zu polygons, %zu fold lines, %zu numbers, %zu pieces; %d of 100 clicks on a face, %.3f ms a click\n",
                pattern.polygons.size(), pattern.lines.size(), pattern.numbers.size(), pattern.pieces.size(), hits,
                clicks * 10);
    if (argc > 1)
        page.save(QString::fromLocal8Bit(argv[1]));
    return 0;
}
