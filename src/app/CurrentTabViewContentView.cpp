/*
 * Builds and drives one model tab's views: a 3D view whose actors are remembered in actorsList, an
 * on-screen pattern view inside a scroll area, and an unparented print view that receives the same
 * pattern operations. Layout goes through placeView, which turns bottom-up frames into Qt's
 * top-down geometry and is run again on every resize. Selection rests on pieceOfCell, rebuilt each
 * time the pieces are set: a picked cell leads to its piece, which is marked in the pattern view
 * and drawn in pink over the dimmed actors. Piece adjacency is read from an edge-neighbour table,
 * reused while it still describes the model, and is appended to until removePatternFromRightView
 * empties it. patternOfFormerModel, set when the model is replaced under a finished drawing, stops
 * selection and linking until the pattern is removed.
 */
#include "app/CurrentTabViewContentView.h"
#include "ModelFileIO/MeshModelData.h"
#include "app/BasicVTKView.h"
#include "app/ModelEdgeNeighbors.h"
#include "app/PatternDrawingView.h"
#include "app/VTKActorGenerator.h"
#include "platform/SystemLog.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <vtkActorCollection.h>
#include <vtkCamera.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <algorithm>

namespace
{
// The print page: the size the print view is laid out for.
const QRect printPage(0, 0, 1654, 2339);

// Where the camera sits and which way is up, looking at the origin from each axis.
struct CameraPlacement
{
    double position[3];
    double viewUp[3];
};
const CameraPlacement cameraPlacements[6] = {
    {{-1, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}},
    {{0, 1, 0}, {0, 0, 1}},  {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
};

// The actors of a renderer, in the order they were added.
std::vector<vtkActor *> actorsOf(vtkRenderer *renderer)
{
    // The collection is walked with a local iterator, so its own traversal position is left alone.
    std::vector<vtkActor *> actors;
    vtkActorCollection *collection = renderer->GetActors();
    vtkCollectionSimpleIterator position;
    collection->InitTraversal(position);
    while (vtkActor *actor = collection->GetNextActor(position))
        actors.push_back(actor);
    return actors;
}
} // namespace

CurrentTabViewContentView::CurrentTabViewContentView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);

    // The view is a child of this widget, which deletes it; its destructor releases the VTK
    // objects that set-up made.
    leftView = new BasicVTKView(this);
    leftView->initializeVTKSupport();
    // Only queues a render; it happens once control is back in the event loop.
    leftView->setNeedsDisplay();
    // leftViewFrame is still an empty QRectF here, so the view is placed but hidden until the
    // controller gives it a frame.
    placeView(leftView, leftViewFrame);

    // It has no parent widget, so it never appears on screen; the unique_ptr deletes it with this
    // view.
    hiddenView = std::make_unique<PatternDrawingView>(printPage);

    // Made without a parent; setWidget below makes the scroll area its parent and owner.
    patternView = new PatternDrawingView(QRect(0, 0, 0, 0));
    patternScrollView = new QScrollArea(this);
    patternScrollView->setFrameShape(QFrame::NoFrame);
    // Zoom enlarges the pattern view, and the scroll area lets the user move over it.
    patternScrollView->setWidgetResizable(false);
    patternScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    patternScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    patternScrollView->setWidget(patternView);
    // Puts the scroll area above the 3D view among this widget's children, so it is drawn on top
    // where their frames overlap.
    patternScrollView->raise();
    placeView(patternScrollView, rightViewFrame);
}

// Child widgets are deleted by Qt, and the print view by its unique_ptr.
CurrentTabViewContentView::~CurrentTabViewContentView() = default;

void CurrentTabViewContentView::placeView(QWidget *view, const QRectF &frame)
{
    // The flip from bottom-up to top-down: with a content height of 600 and a frame at y 100 and
    // height 200, the view's top edge lands at 600 - 100 - 200 = 300.
    const double top = height() - frame.y() - frame.height();
    view->setGeometry(QRectF(frame.x(), top, frame.width(), frame.height()).toRect());
    view->setVisible(!frame.isEmpty());
}

void CurrentTabViewContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The top edge depends on the current height, so both views are placed again with their stored
    // frames, keeping their distance from the bottom edge.
    placeView(leftView, leftViewFrame);
    placeView(patternScrollView, rightViewFrame);
}

void CurrentTabViewContentView::setFrameOfLeftView(const QRectF &frame)
{
    leftViewFrame = frame;
    placeView(leftView, frame);
}

void CurrentTabViewContentView::setFrameOfRightView(const QRectF &frame)
{
    rightViewFrame = frame;
    // Inside the scroll area the pattern view's place is the scroll position.
    patternView->resize(frame.size().toSize());
    placeView(patternScrollView, frame);
}

vtkRenderer *CurrentTabViewContentView::emptiedRenderer()
{
    vtkRenderer *renderer = leftView->getRenderer();
    // RemoveAllViewProps takes out every prop, the pink selection actor included, not just the
    // actors in actorsList.
    if (renderer)
        renderer->RemoveAllViewProps();
    return renderer;
}

void CurrentTabViewContentView::addVTKActorToLeftView(vtkSmartPointer<vtkActor> actor)
{
    if (!actor)
        return;
    // The actor is remembered even when there is no renderer, so that a later selection or its
    // clearing adds it.
    actorsList.push_back(actor);
    if (vtkRenderer *renderer = leftView->getRenderer())
        renderer->AddActor(actor);
    leftView->setNeedsDisplay();
}

void CurrentTabViewContentView::removeAllActorsFromLeftView()
{
    // Only the renderer is emptied; actorsList is cleared on the next line.
    emptiedRenderer();
    actorsList.clear();
    selectedActor = nullptr;
    // The fold lines shown were those of the model the view held.
    foldingLineActors.clear();
    leftView->setNeedsDisplay();
}

void CurrentTabViewContentView::removeVTKActorsFromLeftView(const std::vector<vtkSmartPointer<vtkActor>> &actors)
{
    vtkRenderer *renderer = leftView->getRenderer();
    for (const vtkSmartPointer<vtkActor> &actor : actors) {
        if (!actor)
            continue;
        if (renderer)
            renderer->RemoveActor(actor);
        // Erase-remove drops every copy of this actor in actorsList, not only the first.
        actorsList.erase(std::remove(actorsList.begin(), actorsList.end(), actor), actorsList.end());
    }
    leftView->setNeedsDisplay();
}

void CurrentTabViewContentView::setModelMeshVisible(int mode)
{
    if (vtkRenderer *renderer = leftView->getRenderer())
        for (vtkActor *actor : actorsOf(renderer)) {
            vtkProperty *property = actor->GetProperty();
            if (mode == 0 || mode == 1) {
                property->SetRepresentationToSurface();
                // Mode 0 hides the edges and mode 1 shows them; mode 2 below keeps whatever edge
                // visibility was last set.
                property->SetEdgeVisibility(mode == 1);
            } else if (mode == 2) {
                property->SetRepresentationToPoints();
            }
        }
    leftView->setNeedsDisplay();
}

void CurrentTabViewContentView::setModelViewDirection(long direction)
{
    vtkRenderer *renderer = leftView->getRenderer();
    if (direction < 0 || direction > 5 || !renderer)
        return;
    const CameraPlacement &placement = cameraPlacements[direction];
    vtkCamera *camera = renderer->GetActiveCamera();
    // The camera is put at unit distance along the chosen axis; ResetCamera then moves it along
    // that line until the scene's bounds are in sight, so only the direction and view-up count.
    camera->SetFocalPoint(0, 0, 0);
    camera->SetPosition(placement.position[0], placement.position[1], placement.position[2]);
    camera->SetViewUp(placement.viewUp[0], placement.viewUp[1], placement.viewUp[2]);
    renderer->ResetCamera();
    leftView->setNeedsDisplay();
}

std::vector<PatternDrawingView *> CurrentTabViewContentView::bothPatternViews() const
{
    return {patternView, hiddenView.get()};
}

void CurrentTabViewContentView::addPatternRegionsToRightView(const std::vector<SurfacePolygon> &polygons)
{
    // The vector is copied once into a shared read-only list, and the same list is handed to both
    // views.
    addPatternRegionListToRightView(std::make_shared<const std::vector<SurfacePolygon>>(polygons));
}

void CurrentTabViewContentView::addPatternRegionListToRightView(PatternDrawingView::Shared<SurfacePolygon> polygons)
{
    for (PatternDrawingView *view : bothPatternViews())
        view->addSurfaceShapeList(polygons);
}

void CurrentTabViewContentView::addFoldingLinesToRightView(const std::vector<SurfaceLine> &lines)
{
    addFoldingLineListToRightView(std::make_shared<const std::vector<SurfaceLine>>(lines));
}

void CurrentTabViewContentView::addFoldingLineListToRightView(PatternDrawingView::Shared<SurfaceLine> lines)
{
    for (PatternDrawingView *view : bothPatternViews())
        view->addFoldLineList(lines);
}

void CurrentTabViewContentView::addNumberingItemsToRightView(const std::vector<Numbering> &numbers,
                                                             std::pair<double, double> packingMovement)
{
    // The packing movement is applied once, here, before the result is shared with both views.
    addMovedNumberingItemsToRightView(
        std::make_shared<const std::vector<Numbering>>(PatternDrawingView::movedNumbering(numbers, packingMovement)));
}

void CurrentTabViewContentView::addMovedNumberingItemsToRightView(PatternDrawingView::Shared<Numbering> numbers)
{
    for (PatternDrawingView *view : bothPatternViews())
        view->addMovedNumbering(numbers);
}

void CurrentTabViewContentView::setTextActosHidden(bool hidden)
{
    for (PatternDrawingView *view : bothPatternViews())
        hidden ? view->hideNumbering() : view->showNumbering();
}

bool CurrentTabViewContentView::numberingIsShown() const
{
    // Only the on-screen view is asked, as both are set alike by setTextActosHidden.
    return patternView->numberingIsShown();
}

void CurrentTabViewContentView::setCurrentNumberingFontSize(float size)
{
    for (PatternDrawingView *view : bothPatternViews())
        view->setNumberingFontSize(size);
}

float CurrentTabViewContentView::getCurrentNumberingFontSize() const
{
    return patternView->getNumberingFontSize();
}

void CurrentTabViewContentView::paintRightViewInColor(int flag)
{
    for (PatternDrawingView *view : bothPatternViews())
        view->paintInColor(flag);
}

void CurrentTabViewContentView::showOriginalMesh(int flag)
{
    for (PatternDrawingView *view : bothPatternViews())
        view->showOriginalMesh(flag);
}

void CurrentTabViewContentView::showRegionConnectionNumbers(int flag)
{
    for (PatternDrawingView *view : bothPatternViews())
        view->showConnectionsBetweenEachRegion(flag);
}

void CurrentTabViewContentView::setScaleAndOffsetForHiddenView(const std::vector<float> &scaleAndOffset)
{
    hiddenView->setScaleAndOffset(scaleAndOffset);
    // A list the view does not take is not one Fit could give back.
    if (scaleAndOffset.size() >= 3)
        hiddenViewFitScaleAndOffset = scaleAndOffset;
}

void CurrentTabViewContentView::setScaleAndOffsetForRightView(const std::vector<float> &scaleAndOffset)
{
    patternView->setScaleAndOffset(scaleAndOffset);
    if (scaleAndOffset.size() >= 3)
        rightViewFitScaleAndOffset = scaleAndOffset;
}

void CurrentTabViewContentView::fitPatternView()
{
    SystemLog::log("fitPatternView");
    // Each view gets the triple that fits it (the print page's scale would not fit the
    // on-screen view, nor the other way round), and the frame that triple was fitted
    // to: zoom leaves the on-screen view larger or smaller than its half.
    hiddenView->resize(printPage.size());
    hiddenView->setScaleAndOffset(hiddenViewFitScaleAndOffset);
    patternView->resize(rightViewFrame.size().toSize());
    patternView->setScaleAndOffset(rightViewFitScaleAndOffset);
}

void CurrentTabViewContentView::zoominPatternView()
{
    patternView->zoomInAction();
}

void CurrentTabViewContentView::zoomoutPatternView()
{
    patternView->zoomOutAction();
}

void CurrentTabViewContentView::redrawPatternView()
{
    patternView->update();
}

void CurrentTabViewContentView::removePatternFromRightView()
{
    for (PatternDrawingView *view : bothPatternViews())
        view->removeAllPatternRecords();
    seperateCellIDIndexesForEveryRegion.clear();
    pieceOfCell.clear();
    neighborRegionIndexesForAllRegions.clear();
    // With no pattern left, nothing is of a former model, so selection and linking work again
    // after the next run.
    patternOfFormerModel = false;
}

void CurrentTabViewContentView::forgetPiecesOfFormerModel()
{
    patternView->clearSelectionCells();
    seperateCellIDIndexesForEveryRegion.clear();
    pieceOfCell.clear();
    // The adjacency stays: it is that of the pieces the pattern on show numbers.
    patternOfFormerModel = patternView->drawingIsFinished();
}

void CurrentTabViewContentView::setSeperatedCellIdsForEveryRegion(std::vector<std::set<int>> pieces)
{
    seperateCellIDIndexesForEveryRegion = std::move(pieces);
    // A cell belongs to the lowest piece that holds it: the first one seen.
    pieceOfCell.clear();
    size_t cells = 0;
    for (const std::set<int> &piece : seperateCellIDIndexesForEveryRegion)
        cells += piece.size();
    // The sum of the piece sizes is an upper bound on the distinct cells, as a cell may sit in
    // several pieces.
    pieceOfCell.reserve(cells);
    for (size_t i = 0; i < seperateCellIDIndexesForEveryRegion.size(); ++i)
        for (int cell : seperateCellIDIndexesForEveryRegion[i])
            pieceOfCell.emplace(cell, (int)i);
}

void CurrentTabViewContentView::updateSelectionsInLeftAndRightViewWithCellId(long long cellId)
{
    if (patternOfFormerModel)
        return;
    // Emptying the renderer also drops the pink actor of the last selection; the tab's actors are
    // then put back, dimmed.
    vtkRenderer *renderer = emptiedRenderer();
    if (renderer)
        for (const vtkSmartPointer<vtkActor> &actor : actorsList) {
            actor->GetProperty()->SetOpacity(0.2);
            renderer->AddActor(actor);
        }

    // Pieces hold their cells as ints.
    auto found = pieceOfCell.find((int)cellId);
    // An unknown cell leaves the actors dimmed and the pattern marks as they were; the former pink
    // actor stays out of the renderer, though selectedActor still holds it.
    if (found == pieceOfCell.end()) {
        leftView->setNeedsDisplay();
        return;
    }
    const std::set<int> &piece = seperateCellIDIndexesForEveryRegion[(size_t)found->second];
    patternView->markSelected(piece);
    // The ids are widened to long long, the form generateSelectedActor takes.
    selectedActor = generateSelectedActor(std::set<long long>(piece.begin(), piece.end()));
    if (renderer && selectedActor)
        renderer->AddActor(selectedActor);
    leftView->setNeedsDisplay();
}

void CurrentTabViewContentView::clearSelectionCells()
{
    patternView->clearSelectionCells();
    if (vtkRenderer *renderer = emptiedRenderer())
        for (const vtkSmartPointer<vtkActor> &actor : actorsList) {
            // The pink actor is left out of the renderer from here on because it is not in
            // actorsList.
            actor->GetProperty()->SetOpacity(1.0);
            renderer->AddActor(actor);
        }
    leftView->setNeedsDisplay();
}

vtkSmartPointer<vtkActor> CurrentTabViewContentView::generateSelectedActor(const std::set<long long> &cellIds)
{
    double pink[3] = {1.0, 0.2, 0.8};
    // The selected cells are cut from wholePolydata, the tab's whole model, so the ids must be ids
    // of that model.
    return VTKActorGenerator().genereateActorFromPolydataAndSet(wholePolydata, cellIds, pink);
}

int CurrentTabViewContentView::lockBothViewForClick() const
{
    // A drawing of a former model does not count: then the result falls back to -1 or 0 like a tab
    // without a drawing.
    if (patternView->drawingIsFinished() && !patternOfFormerModel)
        return 1;
    return wholePolydataSet.empty() ? -1 : 0;
}

void CurrentTabViewContentView::findConnectionsBetweenCellRegions()
{
    const vtkIdType cellCount = wholePolydata ? wholePolydata->GetNumberOfCells() : 0;
    // Per model cell, the cells across its edges; none without a model. The table of
    // the model's last analysis serves while the model is unchanged.
    std::shared_ptr<const ModelEdgeNeighbors> edgeNeighbors = modelEdgeNeighbors;
    // The cached table is reused only when it still describes the current model; otherwise a fresh
    // one is built from the model and cached, bound to it.
    if (cellCount > 0 && edgeNeighbors && edgeNeighbors->describes(wholePolydata)) {
        edgeNeighbors->reportAnalysis();
    } else if (cellCount > 0) {
        auto model = vtkSmartPointer<MeshModelData>::New();
        model->setMeshModelWithPolyData(wholePolydata);
        auto table = std::make_shared<ModelEdgeNeighbors>(*model);
        table->bindTo(wholePolydata);
        modelEdgeNeighbors = edgeNeighbors = table;
    } else {
        // Without cells an empty table is used, so the loop below skips every cell and each piece
        // gets an empty neighbour set.
        edgeNeighbors = std::make_shared<ModelEdgeNeighbors>();
    }

    for (size_t i = 0; i < seperateCellIDIndexesForEveryRegion.size(); ++i) {
        std::set<int> neighbors;
        for (int cell : seperateCellIDIndexesForEveryRegion[i]) {
            // Cells outside either the model or the table are skipped, so a table shorter than the
            // model is never read past its end.
            if (cell < 0 || cell >= cellCount || cell >= edgeNeighbors->cellCount())
                continue;
            for (const vtkIdType *neighbor = edgeNeighbors->begin(cell); neighbor != edgeNeighbors->end(cell);
                 ++neighbor) {
                auto found = pieceOfCell.find((int)*neighbor);
                // Only cells that belong to another piece count: if cell 5 of piece 0 has
                // neighbour cell 9, which maps to piece 2, then 2 is added for piece 0; a
                // neighbour in piece 0 itself is ignored.
                if (found != pieceOfCell.end() && found->second != (int)i)
                    neighbors.insert(found->second);
            }
        }
        // One set is appended per piece, after any sets from earlier calls.
        neighborRegionIndexesForAllRegions.push_back(std::move(neighbors));
    }
}

void CurrentTabViewContentView::showRegionConnections(const std::vector<std::set<int>> &pieces)
{
    // The adjacency always comes from the stored pieces, even when other pieces are given for the
    // numbers.
    findConnectionsBetweenCellRegions();
    for (PatternDrawingView *view : bothPatternViews())
        view->showRegionIndexNumber(pieces);
}

void CurrentTabViewContentView::showRegionConnections()
{
    showRegionConnections(seperateCellIDIndexesForEveryRegion);
}
