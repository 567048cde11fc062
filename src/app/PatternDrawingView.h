#pragma once
// The flat pattern of a tab: the face and glue-tab polygons of every packed part net,
// the fold lines, the edge numbers, the piece labels, a dashed page frame with four
// coloured corner marks and the title. Each tab has two: the on-screen view inside a
// scroll area, and a print view of 1654 x 2339 that is never shown and paints into a
// printer or an image (QWidget::render).
//
// The view works on a y-up frame: (0, 0) is its lower left corner. A pattern point
// (x, y) is drawn at (5 + offsetX + scale * x, 15 + offsetY + scale * y), in single
// precision. A left click names the whole-model cell under the pointer to the
// application's delegate.
#include "GeometricDataClasses/Numbering.h"
#include "GeometricDataClasses/SurfaceLine.h"
#include "GeometricDataClasses/SurfacePolygon.h"
#include "platform/Printable.h"

#include <QMarginsF>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QWidget>

#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;

class PatternDrawingView : public QWidget, public Printable
{
    Q_OBJECT
public:
    // Records as a view holds them: never changed once added, so that both pattern
    // views of a tab can hold the same ones.
    template <typename T>
    using Shared = std::shared_ptr<const std::vector<T>>;

    // The view with the given frame, empty: grey mode, no mesh edges, no piece
    // labels, numbers shown at size 10, no scale yet (every point at the offsets).
    explicit PatternDrawingView(const QRect &frame, QWidget *parent = nullptr);
    ~PatternDrawingView() override;

    // Appends the polygons (logging each one's index); drawing counts as finished
    // from then on, even for an empty list. Does not redraw.
    void addSurfaceShapeData(const std::vector<SurfacePolygon> &polygons);
    void addSurfaceShapeList(Shared<SurfacePolygon> polygons);
    // Appends the fold lines. Does not redraw.
    void addFoldLines(const std::vector<SurfaceLine> &lines);
    void addFoldLineList(Shared<SurfaceLine> lines);
    // Appends the numbers, each anchored at its first point less the net's packing
    // movement (dx, dy). Does not redraw.
    void addNumbering(const std::vector<Numbering> &numbers, std::pair<double, double> packingMovement);
    // Appends numbers already anchored that way (see movedNumbering).
    void addMovedNumbering(Shared<Numbering> numbers);
    // The numbers, each anchored at its first point less the packing movement (dx, dy).
    static std::vector<Numbering> movedNumbering(std::vector<Numbering> numbers,
                                                 std::pair<double, double> packingMovement);
    // Forgets every polygon, fold line, number, piece box and mark, so that the next
    // pattern takes the place of the last one. Drawing still counts as finished.
    void removeAllPatternRecords();

    // {scale, offsetX, offsetY}; a list of fewer than three values changes nothing.
    void setScaleAndOffset(const std::vector<float> &newScaleAndOffset);
    // Scale and offsets times 1.2 and the frame times 1.5 (the origin stays), or
    // divided by them.
    void zoomInAction();
    void zoomOutAction();

    void hideNumbering();
    void showNumbering();
    bool numberingIsShown() const { return numberingVisible; }
    float getNumberingFontSize() const { return numberingFontSize; }
    // A size of 0 or below draws no numbers.
    void setNumberingFontSize(float size);
    // 1: polygon outlines drawn as mesh edges.
    void showOriginalMesh(int flag);
    // 1: each polygon in its own colour; anything else: grey.
    void paintInColor(int flag);
    // Non-zero: the piece labels are drawn.
    void showConnectionsBetweenEachRegion(int flag);
    bool drawingIsFinished() const { return drawingFinished; }

    // The piece to highlight (whole-model cell ids): its faces opaque, every other
    // polygon at alpha 0.2. An empty set highlights nothing.
    void markSelected(const std::set<int> &cells);
    void clearSelectionCells();

    // Appends the box of each piece, whose label is its position among all boxes.
    void showRegionIndexNumber(const std::vector<std::set<int>> &pieces);
    // Labels are switched off with showConnectionsBetweenEachRegion(0); this does nothing.
    void hideRegionIndexNumber();

    // {minX, maxX, minY, maxY} over the faces of the cells; a piece none of whose
    // cells is drawn keeps the start box (largest float, smallest positive float).
    std::vector<float> calculateCoordinateOfOneRegion(const std::set<int> &cells) const;
    // x, y, z of the first three points of the first polygon added for the cell;
    // empty when there is none.
    std::vector<float> getPointsCoords(int cellId) const;
    // The cell of the face that holds the pattern point (on an edge counts as inside;
    // the face added last wins); -1 for glue tabs and empty page.
    long long findIndexOfClick(QPointF point) const;

    // The click: names the cell under the pointer to the application's delegate, or
    // tells it that the click hit no face.
    void mouseDown(QMouseEvent *event);
    // Paints the pattern. The painter works in the view's own device frame (y down,
    // W x H); dirtyRect is in the view's y-up coordinates.
    void drawRect(QPainter &painter, const QRectF &dirtyRect);
    // The whole frame onto a printer page, as shapes and text.
    void drawPage(QPainter &painter) override;

    // {scale, offsetX, offsetY} the view draws with now.
    std::vector<float> getScaleAndOffset() const { return {scale, offsetX, offsetY}; }
    // How far, in view units, the ink of a text drawn from an anchor can reach beyond
    // it on each side (left, above, right, below): numbers of up to numberCharacters
    // digits at numberSize (none at a size of 0 or below), and piece labels of up to
    // labelCharacters digits.
    static QMarginsF reachOfTexts(size_t numberCharacters, float numberSize, size_t labelCharacters);
    // The texts the view draws now, as their reach is worked out: the most characters a
    // number has (none while the numbers are hidden), their size, and the most characters
    // a piece label has (none while the labels are off).
    struct ShownTexts
    {
        size_t numberCharacters = 0;
        float numberSize = 0;
        size_t labelCharacters = 0;
    };
    ShownTexts shownTexts() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // A change of what the view shows marks it for redrawing; the marks of several
    // changes share one paint.
    template <typename T>
    void changeAndRedraw(T &member, const T &value)
    {
        member = value;
        update();
    }
    // The drawing transform of a pattern point, in single precision.
    QPointF transformed(const Point2D &point) const;
    // Scale and offsets times 1.2 and the frame times 1.5, or divided by them.
    void zoom(bool in);
    // Both leave out what lies wholly outside inSight.
    void drawPolygons(QPainter &painter, const QRectF &inSight) const;
    void drawFoldLines(QPainter &painter, const QRectF &inSight) const;
    // The texts: numbers, piece labels and title, upright, on the unflipped painter;
    // those wholly outside dirty (y down) are left out.
    void drawTexts(QPainter &painter, double height, const QRectF &dirty) const;

    // In the order they were added, in the lists they came in.
    std::vector<Shared<SurfacePolygon>> surfacePolys;
    std::vector<Shared<SurfaceLine>> surfaceLines;
    std::vector<Shared<Numbering>> numberingItems;
    // The most characters a number of numberingItems has.
    size_t longestNumber = 0;
    bool numberingVisible = true;
    float numberingFontSize = 10;
    float offsetX = 0;
    float offsetY = 0;
    float scale = 0;
    std::vector<float> scaleAndOffset;
    int connectionOnFlag = 0;
    int meshOnFlag = 0;
    int colorOnFlag = 0;
    bool drawingFinished = false;
    std::set<int> markedCells;
    std::vector<std::vector<float>> regionBoundarys;

    // The first polygon of each cell id: a piece's box looks its faces up here
    // instead of scanning every polygon.
    std::unordered_map<long long, const SurfacePolygon *> firstPolygonOfCell;
    // The frame's size as zoom computes it (fractions kept), and the widget size it
    // was applied as: a widget resized from outside starts the next zoom afresh.
    QSizeF frameSize;
    QSize appliedSize;
};
