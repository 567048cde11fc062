#include "app/PatternDrawingView.h"
#include "platform/Application.h"
#include "platform/SystemLog.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <vtkTriangle.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace
{
const char *const titleText = "Orvanel V1.0";

// Texts are drawn with the lower left corner of their line this far left of and below
// their anchor.
const double textCornerOffset = 5;
// Piece labels: their size, and the width of their outline (5% of it).
const double labelFontSize = 16;
const double labelOutlineWidth = labelFontSize * 0.05;

// A colour from a record's 0..255 red, green and blue (missing values read as 0).
QColor recordColour(const std::vector<int> &rgba, double alpha)
{
    auto component = [&](size_t i) { return i < rgba.size() ? std::clamp(rgba[i], 0, 255) / 255.0 : 0.0; };
    return QColor::fromRgbF(component(0), component(1), component(2), alpha);
}

QColor grey(double white, double alpha)
{
    return QColor::fromRgbF(white, white, white, alpha);
}

// A pen of width 1 with butt ends and mitred corners, dashed 4 on, 4 off from the
// start of the path when asked.
QPen linePen(const QColor &colour, bool dashed)
{
    QPen pen(colour, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (dashed) {
        pen.setDashPattern({4.0, 4.0});
        pen.setDashOffset(0);
    }
    return pen;
}

// The font at a size in view units, whatever the resolution of the device the view
// paints on (screen, image or printer).
QFont fontOfSize(QFont font, double size, const QPaintDevice *device)
{
    int dpi = device ? device->logicalDpiY() : 0;
    font.setPointSizeF(size * 72.0 / (dpi > 0 ? dpi : 96));
    return device ? QFont(font, device) : font;
}

// "Verdana", or the sans font that stands in for it where it is not installed.
QFont numberFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    return font;
}

// Whether two boxes share a point; unlike QRectF::intersects, a box without width or
// height (a vertical fold line) counts.
bool overlaps(const QRectF &box, const QRectF &area)
{
    return box.left() <= area.right() && box.right() >= area.left() && box.top() <= area.bottom() &&
           box.bottom() >= area.top();
}

// The measures of a font that placing texts reads, taken once for all the texts of a
// paint.
struct TextMetrics
{
    explicit TextMetrics(const QFontMetricsF &metrics)
        : ascent(metrics.ascent()), descent(metrics.descent()), maxWidth(metrics.maxWidth())
    {
    }
    double ascent, descent, maxWidth;
};

// A box that holds whatever ink a text of that many characters (or UTF-8 bytes) can
// leave from its baseline, outlines included.
QRectF textBound(const QPointF &baseline, size_t characters, const TextMetrics &metrics)
{
    const double em = metrics.maxWidth + 2;
    return QRectF(baseline.x() - em, baseline.y() - metrics.ascent - 2, ((double)characters + 2) * em,
                  metrics.ascent + metrics.descent + 4);
}

// Short ASCII texts (the numbers and labels) laid out as runs of glyphs that are looked
// up once a paint: the same ink as drawing them as text, without shaping each one.
class AsciiGlyphs
{
public:
    explicit AsciiGlyphs(const QFont &font) : raw(QRawFont::fromFont(font)) {}

    // Each answers false, drawing nothing, for a text with a character the font cannot
    // draw on its own; the caller draws that one as text.
    bool draw(QPainter &painter, const QPointF &baseline, const std::string &text)
    {
        if (!layOut(text))
            return false;
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.drawGlyphRun(baseline, run);
        return true;
    }
    bool addOutline(QPainterPath &path, const QPointF &baseline, const std::string &text)
    {
        if (!layOut(text))
            return false;
        for (int k = 0; k < indexes.size(); ++k) {
            unsigned char c = (unsigned char)text[(size_t)k];
            if (outlines[c].isEmpty())
                outlines[c] = raw.pathForGlyph(indexes[k]);
            path.addPath(outlines[c].translated(baseline + positions[k]));
        }
        return true;
    }

private:
    bool layOut(const std::string &text)
    {
        indexes.clear();
        positions.clear();
        if (!raw.isValid())
            return false;
        double x = 0;
        for (unsigned char c : text) {
            if (c >= 128)
                return false;
            if (!known[c]) {
                QVector<quint32> index = raw.glyphIndexesForString(QString(QChar(c)));
                glyph[c] = index.size() == 1 ? index[0] : 0;
                advance[c] = glyph[c] ? raw.advancesForGlyphIndexes(index).value(0).x() : 0;
                known[c] = true;
            }
            if (!glyph[c])
                return false;
            indexes.push_back(glyph[c]);
            positions.push_back(QPointF(x, 0));
            x += advance[c];
        }
        return true;
    }

    QRawFont raw;
    bool known[128] = {};
    quint32 glyph[128] = {};
    double advance[128] = {};
    QPainterPath outlines[128];
    QVector<quint32> indexes;
    QVector<QPointF> positions;
};

// Every record of a view's lists, in the order they were added.
template <typename T>
class AllRecords
{
public:
    using Lists = std::vector<std::shared_ptr<const std::vector<T>>>;
    class Iterator
    {
    public:
        Iterator(const Lists &lists, size_t list, size_t item) : lists(&lists), list(list), item(item) { skipEnded(); }
        const T &operator*() const { return (*(*lists)[list])[item]; }
        Iterator &operator++()
        {
            ++item;
            skipEnded();
            return *this;
        }
        bool operator!=(const Iterator &other) const { return list != other.list || item != other.item; }

    private:
        void skipEnded()
        {
            while (list < lists->size() && item >= (*lists)[list]->size()) {
                ++list;
                item = 0;
            }
        }
        const Lists *lists;
        size_t list, item;
    };
    explicit AllRecords(const Lists &lists) : lists(lists) {}
    Iterator begin() const { return Iterator(lists, 0, 0); }
    Iterator end() const { return Iterator(lists, lists.size(), 0); }

private:
    const Lists &lists;
};
template <typename T>
AllRecords<T> allOf(const std::vector<std::shared_ptr<const std::vector<T>>> &lists)
{
    return AllRecords<T>(lists);
}

// Texts are placed by the lower left corner of their line, on the unflipped painter:
// the baseline sits the font's descent above it.
QPointF baselineOf(const QPointF &lowerLeftUp, double viewHeight, const TextMetrics &metrics)
{
    return QPointF(lowerLeftUp.x(), viewHeight - lowerLeftUp.y() - metrics.descent);
}
} // namespace

PatternDrawingView::PatternDrawingView(const QRect &frame, QWidget *parent)
    : QWidget(parent), frameSize(frame.size()), appliedSize(frame.size())
{
    setGeometry(frame);
    // Every paint fills what it repaints with white first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PatternDrawingView::~PatternDrawingView() = default;

void PatternDrawingView::addSurfaceShapeData(const std::vector<SurfacePolygon> &polygons)
{
    addSurfaceShapeList(std::make_shared<const std::vector<SurfacePolygon>>(polygons));
}

void PatternDrawingView::addSurfaceShapeList(Shared<SurfacePolygon> polygons)
{
    if (polygons && !polygons->empty()) {
        // Each polygon's index on a log line of its own, all written at once.
        std::string indexes;
        indexes.reserve(polygons->size() * 7);
        firstPolygonOfCell.reserve(firstPolygonOfCell.size() + polygons->size());
        char digits[16];
        for (const SurfacePolygon &polygon : *polygons) {
            const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, polygon.index);
            indexes.append(digits, written.ptr);
            indexes += '\n';
            firstPolygonOfCell.emplace(polygon.originalIndex, &polygon);
        }
        SystemLog::logLines(indexes);
        surfacePolys.push_back(std::move(polygons));
    }
    drawingFinished = true;
}

void PatternDrawingView::addFoldLines(const std::vector<SurfaceLine> &lines)
{
    addFoldLineList(std::make_shared<const std::vector<SurfaceLine>>(lines));
}

void PatternDrawingView::addFoldLineList(Shared<SurfaceLine> lines)
{
    if (lines && !lines->empty())
        surfaceLines.push_back(std::move(lines));
}

std::vector<Numbering> PatternDrawingView::movedNumbering(std::vector<Numbering> numbers,
                                                          std::pair<double, double> packingMovement)
{
    for (Numbering &number : numbers)
        if (!number.pointList.empty()) {
            const Point2D anchor = number.pointList.front();
            number.pointList = {Point2D((float)((double)anchor.x - packingMovement.first),
                                        (float)((double)anchor.y - packingMovement.second), 0)};
        }
    return numbers;
}

void PatternDrawingView::addNumbering(const std::vector<Numbering> &numbers, std::pair<double, double> packingMovement)
{
    addMovedNumbering(std::make_shared<const std::vector<Numbering>>(movedNumbering(numbers, packingMovement)));
}

void PatternDrawingView::addMovedNumbering(Shared<Numbering> numbers)
{
    if (!numbers || numbers->empty())
        return;
    for (const Numbering &number : *numbers)
        longestNumber = std::max(longestNumber, number.text.size());
    numberingItems.push_back(std::move(numbers));
}

void PatternDrawingView::removeAllPatternRecords()
{
    surfacePolys.clear();
    surfaceLines.clear();
    numberingItems.clear();
    longestNumber = 0;
    regionBoundarys.clear();
    firstPolygonOfCell.clear();
    markedCells.clear();
    update();
}

void PatternDrawingView::setScaleAndOffset(const std::vector<float> &newScaleAndOffset)
{
    if (newScaleAndOffset.size() < 3)
        return;
    scaleAndOffset = newScaleAndOffset;
    scale = newScaleAndOffset[0];
    offsetX = newScaleAndOffset[1];
    offsetY = newScaleAndOffset[2];
    update();
}

void PatternDrawingView::zoomInAction()
{
    zoom(true);
}

void PatternDrawingView::zoomOutAction()
{
    zoom(false);
}

void PatternDrawingView::zoom(bool in)
{
    // Products and quotients in double, kept as float.
    auto zoomed = [in](float value) { return (float)(in ? (double)value * 1.2 : (double)value / 1.2); };
    scale = zoomed(scale);
    offsetX = zoomed(offsetX);
    offsetY = zoomed(offsetY);

    // The frame keeps its fractions between zooms unless it was resized from outside.
    if (size() != appliedSize)
        frameSize = QSizeF(size());
    frameSize = in ? frameSize * 1.5 : frameSize / 1.5;
    auto widgetLength = [](double length) {
        return (int)std::lround(std::clamp(length, 0.0, (double)QWIDGETSIZE_MAX));
    };
    appliedSize = QSize(widgetLength(frameSize.width()), widgetLength(frameSize.height()));
    resize(appliedSize);
    update();
}

void PatternDrawingView::hideNumbering()
{
    changeAndRedraw(numberingVisible, false);
}

void PatternDrawingView::showNumbering()
{
    changeAndRedraw(numberingVisible, true);
}

void PatternDrawingView::setNumberingFontSize(float size)
{
    changeAndRedraw(numberingFontSize, size);
}

void PatternDrawingView::showOriginalMesh(int flag)
{
    changeAndRedraw(meshOnFlag, flag);
}

void PatternDrawingView::paintInColor(int flag)
{
    changeAndRedraw(colorOnFlag, flag);
}

void PatternDrawingView::showConnectionsBetweenEachRegion(int flag)
{
    changeAndRedraw(connectionOnFlag, flag);
}

void PatternDrawingView::markSelected(const std::set<int> &cells)
{
    changeAndRedraw(markedCells, cells);
}

void PatternDrawingView::clearSelectionCells()
{
    markedCells.clear();
    update();
}

void PatternDrawingView::showRegionIndexNumber(const std::vector<std::set<int>> &pieces)
{
    for (const std::set<int> &piece : pieces)
        regionBoundarys.push_back(calculateCoordinateOfOneRegion(piece));
    update();
}

void PatternDrawingView::hideRegionIndexNumber() {}

std::vector<float> PatternDrawingView::calculateCoordinateOfOneRegion(const std::set<int> &cells) const
{
    // The maxima start at the smallest positive float, not the lowest one: pattern
    // coordinates are never negative.
    float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::min(), maxY = std::numeric_limits<float>::min();
    for (int cell : cells) {
        // The first three points of the cell's first polygon, when it has three.
        auto found = firstPolygonOfCell.find(cell);
        if (found == firstPolygonOfCell.end() || found->second->pointList.size() < 3)
            continue;
        const std::vector<Point2D> &points = found->second->pointList;
        for (size_t k = 0; k < 3; ++k) {
            const float x = points[k].x, y = points[k].y;
            if (x < minX)
                minX = x;
            if (x > maxX)
                maxX = x;
            if (y < minY)
                minY = y;
            if (y > maxY)
                maxY = y;
        }
    }
    return {minX, maxX, minY, maxY};
}

std::vector<float> PatternDrawingView::getPointsCoords(int cellId) const
{
    std::vector<float> coords;
    auto found = firstPolygonOfCell.find(cellId);
    if (found == firstPolygonOfCell.end())
        return coords;
    const std::vector<Point2D> &points = found->second->pointList;
    for (size_t k = 0; k < std::min<size_t>(3, points.size()); ++k)
        coords.insert(coords.end(), {points[k].x, points[k].y, points[k].z});
    return coords;
}

long long PatternDrawingView::findIndexOfClick(QPointF point) const
{
    double x[3] = {point.x(), point.y(), 0};
    // The face added last wins, so the list is searched from its end.
    for (auto list = surfacePolys.rbegin(); list != surfacePolys.rend(); ++list) {
        for (auto polygon = (*list)->rbegin(); polygon != (*list)->rend(); ++polygon) {
            if (polygon->polygonType == 1 || polygon->pointList.size() != 3)
                continue;
            const Point2D &a = polygon->pointList[0], &b = polygon->pointList[1], &c = polygon->pointList[2];
            // Only a face whose box holds the point can hold it. This also keeps a face
            // shrunk to a point (all three corners in one place), which the triangle test
            // takes to hold every point, from catching clicks all over the page.
            if (!(x[0] >= std::min({a.x, b.x, c.x}) && x[0] <= std::max({a.x, b.x, c.x}) &&
                  x[1] >= std::min({a.y, b.y, c.y}) && x[1] <= std::max({a.y, b.y, c.y})))
                continue;
            double p1[3] = {a.x, a.y, a.z}, p2[3] = {b.x, b.y, b.z}, p3[3] = {c.x, c.y, c.z};
            // Squared tolerance 0: a point on an edge counts as inside.
            if (vtkTriangle::PointInTriangle(x, p1, p2, p3, 0.0) == 1)
                return polygon->originalIndex;
        }
    }
    return -1;
}

void PatternDrawingView::mouseDown(QMouseEvent *event)
{
    // The press in the view's own y-up coordinates (the scroll position and the zoomed
    // frame are in the widget's position already), back through the drawing transform.
    const QPointF local = event->localPos();
    const double px = local.x(), py = height() - local.y();
    const float x = (float)((px - offsetX - 5) / scale);
    const float y = (float)((py - offsetY - 15) / scale);
    const long long cellId = findIndexOfClick(QPointF(x, y));

    Application *application = Application::shared();
    ApplicationDelegate *delegate = application ? application->delegate() : nullptr;
    if (!delegate)
        return;
    if (cellId == -1)
        delegate->clearMarkOnModelViewAndPatternView();
    else
        delegate->makeConnectionsBetweenModelViewAndPatternView(cellId);
}

void PatternDrawingView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        mouseDown(event);
    else
        QWidget::mousePressEvent(event);
}

void PatternDrawingView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    drawRect(painter, QRectF(dirty.x(), height() - dirty.y() - dirty.height(), dirty.width(), dirty.height()));
}

QPointF PatternDrawingView::transformed(const Point2D &point) const
{
    // Single precision, the offset first.
    const float x = (5.0f + offsetX) + scale * point.x;
    const float y = (15.0f + offsetY) + scale * point.y;
    return QPointF(x, y);
}

void PatternDrawingView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    const double W = width(), H = height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The view's frame is y-up: (0, 0) is the lower left corner.
    painter.translate(0, H);
    painter.scale(1, -1);

    painter.fillRect(dirtyRect, Qt::white);

    // Corner marks.
    painter.fillRect(QRectF(0, 10, 5, 5), QColor::fromRgbF(0, 0, 0));
    painter.fillRect(QRectF(W - 5, H - 5, 5, 5), QColor::fromRgbF(1, 0, 0));
    painter.fillRect(QRectF(0, H - 5, 5, 5), QColor::fromRgbF(0, 1, 0));
    painter.fillRect(QRectF(W - 5, 10, 5, 5), QColor::fromRgbF(0, 0, 1));

    // Page frame.
    QPainterPath frame;
    frame.addRect(QRectF(5, 15, W - 10, H - 20));
    painter.strokePath(frame, linePen(Qt::black, true));

    // Shapes wholly outside the dirty rectangle (with room for their outlines) would
    // leave no ink: they are not drawn.
    const QRectF inSight = dirtyRect.adjusted(-2, -2, 2, 2);
    painter.save();
    drawPolygons(painter, inSight);
    drawFoldLines(painter, inSight);
    painter.restore();
    painter.restore();

    // Later texts paint over earlier ones: labels over numbers, which paint over the
    // fold lines and polygons.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawTexts(painter, H, QRectF(dirtyRect.x(), H - dirtyRect.y() - dirtyRect.height(), dirtyRect.width(),
                                 dirtyRect.height()));
    painter.restore();
}

void PatternDrawingView::drawPolygons(QPainter &painter, const QRectF &inSight) const
{
    QPolygonF path;
    QPen outlinePen = linePen(Qt::black, false);
    for (const SurfacePolygon &polygon : allOf(surfacePolys)) {
        if (polygon.pointList.empty())
            continue;
        // While a piece is highlighted every other polygon, glue tabs included, is dimmed.
        double alpha = 1.0;
        if (!markedCells.empty())
            alpha = markedCells.count((int)polygon.originalIndex) ? 1.0 : 0.2;

        QColor fill, outline;
        if (colorOnFlag == 1) {
            fill = recordColour(polygon.rgbaColor, alpha);
            outline = meshOnFlag == 1 ? QColor::fromRgbF(1, 1, 1, alpha) : fill;
        } else if (polygon.polygonType == 1) {
            fill = outline = grey(0.7, alpha);
        } else {
            fill = grey(0.9, alpha);
            outline = grey(meshOnFlag == 1 ? 0.6 : 0.9, alpha);
        }

        path.resize((int)polygon.pointList.size());
        for (size_t k = 0; k < polygon.pointList.size(); ++k)
            path[(int)k] = transformed(polygon.pointList[k]);
        if (!overlaps(path.boundingRect(), inSight))
            continue;
        // The outline first, then the fill over its inner half.
        outlinePen.setColor(outline);
        painter.setPen(outlinePen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(path, Qt::WindingFill);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPolygon(path, Qt::WindingFill);
    }
}

void PatternDrawingView::drawFoldLines(QPainter &painter, const QRectF &inSight) const
{
    for (const SurfaceLine &line : allOf(surfaceLines)) {
        if (line.pointList.size() < 2)
            continue;
        const QPointF from = transformed(line.pointList[0]), to = transformed(line.pointList[1]);
        if (!overlaps(QRectF(from, to).normalized(), inSight))
            continue;
        // Concave folds (type 0) are dashed.
        painter.setPen(linePen(recordColour(line.rgbaColor, 1.0), line.lineType == 0));
        painter.drawLine(from, to);
    }
}

void PatternDrawingView::drawTexts(QPainter &painter, double height, const QRectF &dirty) const
{
    // A y-up view point (x, y) is (x, height - y) on this painter, so the glyphs stand upright.
    const QPaintDevice *device = painter.device();

    // Numbers, with the lower left corner of the text 5 left of and 5 below the
    // anchor. A size of 0 or below has no font to draw with.
    if (numberingVisible && numberingFontSize > 0) {
        painter.setFont(fontOfSize(numberFont(), numberingFontSize, device));
        const TextMetrics metrics(QFontMetricsF(painter.font(), device));
        AsciiGlyphs glyphs(painter.font());
        for (const Numbering &number : allOf(numberingItems)) {
            if (number.pointList.empty())
                continue;
            painter.setPen(recordColour(number.rgbaColor, 1.0));
            const QPointF corner =
                transformed(number.pointList.front()) - QPointF(textCornerOffset, textCornerOffset);
            const QPointF baseline = baselineOf(corner, height, metrics);
            if (!overlaps(textBound(baseline, number.text.size(), metrics), dirty))
                continue;
            if (!glyphs.draw(painter, baseline, number.text))
                painter.drawText(baseline, QString::fromStdString(number.text));
        }
    }

    // Piece labels at the centres of the pieces' boxes: white glyphs outlined in black.
    if (connectionOnFlag != 0 && !regionBoundarys.empty()) {
        const QFont labelFont = fontOfSize(QApplication::font(), labelFontSize, device);
        const TextMetrics metrics(QFontMetricsF(labelFont, device));
        // The outline is 5% of the font size wide.
        const QPen outline(Qt::black, labelOutlineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        AsciiGlyphs labelGlyphs(labelFont);
        for (size_t i = 0; i < regionBoundarys.size(); ++i) {
            const std::vector<float> &box = regionBoundarys[i];
            // A piece none of whose faces is drawn has no box and no label in sight.
            if (box.size() < 4 || box[0] > box[1] || box[2] > box[3])
                continue;
            const float cx = (float)((double)box[0] + ((double)box[1] - box[0]) / 2);
            const float cy = (float)((double)box[2] + ((double)box[3] - box[2]) / 2);
            const QPointF corner = transformed(Point2D(cx, cy, 0)) - QPointF(textCornerOffset, textCornerOffset);
            const QPointF baseline = baselineOf(corner, height, metrics);
            const QString text = QString::number(i);
            if (!overlaps(textBound(baseline, (size_t)text.size(), metrics), dirty))
                continue;
            QPainterPath glyphs;
            if (!labelGlyphs.addOutline(glyphs, baseline, text.toStdString()))
                glyphs.addText(baseline, labelFont, text);
            painter.fillPath(glyphs, Qt::white);
            painter.strokePath(glyphs, outline);
        }
    }

    painter.setFont(fontOfSize(numberFont(), 10, device));
    painter.setPen(QColor::fromRgbF(0, 0, 0, 1));
    painter.drawText(baselineOf(QPointF(8, 1), height, TextMetrics(QFontMetricsF(painter.font(), device))),
                     QString::fromLatin1(titleText));
}

void PatternDrawingView::drawPage(QPainter &painter)
{
    drawRect(painter, QRectF(0, 0, width(), height()));
}

QMarginsF PatternDrawingView::reachOfTexts(size_t numberCharacters, float numberSize, size_t labelCharacters)
{
    // Measured on an image, whose unit is the view's: the fonts are sized in view units
    // on any device.
    const QImage device(1, 1, QImage::Format_RGB32);
    QMarginsF reach;
    auto widen = [&](const QFont &font, size_t characters, double outline) {
        if (characters == 0)
            return;
        const QFontMetricsF metrics(font, &device);
        // The baseline lies the font's descent above the lower left corner of the line.
        const double corner = textCornerOffset;
        for (char digit = '0'; digit <= '9'; ++digit) {
            const QRectF ink = metrics.boundingRect(QString((int)characters, QChar(digit)));
            reach.setLeft(std::max(reach.left(), corner - ink.left() + outline));
            reach.setRight(std::max(reach.right(), ink.right() - corner + outline));
            reach.setTop(std::max(reach.top(), metrics.descent() - ink.top() - corner + outline));
            reach.setBottom(std::max(reach.bottom(), corner - metrics.descent() + ink.bottom() + outline));
        }
    };
    if (numberSize > 0)
        widen(fontOfSize(numberFont(), numberSize, &device), numberCharacters, 0);
    // Half the outline of a label lies outside its glyphs.
    widen(fontOfSize(QApplication::font(), labelFontSize, &device), labelCharacters, labelOutlineWidth / 2);
    return reach;
}

PatternDrawingView::ShownTexts PatternDrawingView::shownTexts() const
{
    ShownTexts texts;
    if (numberingVisible) {
        texts.numberCharacters = longestNumber;
        texts.numberSize = numberingFontSize;
    }
    // Piece i is labelled i: the longest label is that of the last piece.
    if (connectionOnFlag != 0 && !regionBoundarys.empty())
        texts.labelCharacters = std::to_string(regionBoundarys.size() - 1).size();
    return texts;
}
