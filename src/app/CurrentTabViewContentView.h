#pragma once
// The view of one model tab. It owns the tab's three views: the 3D view, the on-screen
// pattern view inside its scroll area, and the print view (a pattern view of
// 1654 x 2339 that is never shown and is what printing prints). It keeps the tab's
// model data for the controller's actions, passes pattern operations on to the pattern
// views, links a selection between the 3D view and the on-screen pattern view, and
// finds which pieces of the pattern share an edge.
//
// Frames given to it are bottom-up, as the controller's layout computes them: x and y
// of the lower left corner in the content view, then width and height. The views keep
// their place from the lower left corner when the content view is resized.
#include "GeometricDataClasses/Numbering.h"
#include "GeometricDataClasses/SurfaceLine.h"
#include "GeometricDataClasses/SurfacePolygon.h"
#include "Projection/FoldingLineData.h"
#include "app/PatternDrawingView.h"

#include <QRect>
#include <QRectF>
#include <QWidget>
#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class BasicVTKView;
class ModelEdgeNeighbors;
class QScrollArea;
class vtkRenderer;

class CurrentTabViewContentView : public QWidget
{
    Q_OBJECT
public:
    // Makes the 3D view and the scroll area with its pattern view, both with empty
    // frames until the controller lays the tab out, and the print view.
    explicit CurrentTabViewContentView(const QRect &frame, QWidget *parent = nullptr);
    ~CurrentTabViewContentView() override;

    BasicVTKView *getLeftView() const { return leftView; }
    // The scroll area of the on-screen pattern view.
    QScrollArea *getRightView() const { return patternScrollView; }
    // The print view.
    PatternDrawingView *getHiddenView() const { return hiddenView.get(); }

    // Bottom-up frames. An empty frame hides the view.
    void setFrameOfLeftView(const QRectF &frame);
    // The on-screen pattern view is given the frame's size, its scroll area the frame.
    void setFrameOfRightView(const QRectF &frame);
    QRectF getFrameOfRightView() const { return rightViewFrame; }

    // The tab's split type: 0 the 3D view alone, 1 side by side, 2 the pattern alone.
    int getViewSplitFlag() const { return viewSplitedFlag; }
    void setViewSplitFlag(int flag) { viewSplitedFlag = flag; }
    bool getSplitFlag() const { return splitView; }
    void setSplitFlag(bool flag) { splitView = flag; }

    // The 3D view.
    // Remembers the actor in actorsList, adds it to the 3D view and redraws it.
    void addVTKActorToLeftView(vtkSmartPointer<vtkActor> actor);
    // Takes every actor out of the 3D view and forgets those of actorsList and the
    // fold-line actors, so that a later selection, its clearing or a pattern run that
    // puts the tab back as it was does not bring them back.
    void removeAllActorsFromLeftView();
    // Takes these actors out of the 3D view and out of actorsList.
    void removeVTKActorsFromLeftView(const std::vector<vtkSmartPointer<vtkActor>> &actors);
    // The fold-line actors of the last pattern run, which the next run replaces.
    void setFoldingLineActors(const std::vector<vtkSmartPointer<vtkActor>> &actors) { foldingLineActors = actors; }
    std::vector<vtkSmartPointer<vtkActor>> getFoldingLineActors() const { return foldingLineActors; }
    // Every actor in the 3D view: 0 surface without edges, 1 surface with edges,
    // 2 points; then a redraw (also for other modes, which change nothing).
    void setModelMeshVisible(int mode);
    // Looks at the model from the -x, +x, -y, +y, -z or +z axis (0 to 5) towards the
    // origin and fits the scene in sight; any other direction does nothing.
    void setModelViewDirection(long direction);

    // The pattern views. The "both" operations go to the on-screen view first, then
    // to the print view; both views hold the same records.
    void addPatternRegionsToRightView(const std::vector<SurfacePolygon> &polygons);
    void addPatternRegionListToRightView(PatternDrawingView::Shared<SurfacePolygon> polygons);
    void addFoldingLinesToRightView(const std::vector<SurfaceLine> &lines);
    void addFoldingLineListToRightView(PatternDrawingView::Shared<SurfaceLine> lines);
    void addNumberingItemsToRightView(const std::vector<Numbering> &numbers, std::pair<double, double> packingMovement);
    // Numbers already anchored less their packing movement (PatternDrawingView::movedNumbering).
    void addMovedNumberingItemsToRightView(PatternDrawingView::Shared<Numbering> numbers);
    void setTextActosHidden(bool hidden);
    // Whether the numbers are shown (both views show them alike).
    bool numberingIsShown() const;
    void setCurrentNumberingFontSize(float size);
    // The on-screen view's numbering size.
    float getCurrentNumberingFontSize() const;
    void paintRightViewInColor(int flag);
    void showOriginalMesh(int flag);
    void showRegionConnectionNumbers(int flag);
    // {scale, offsetX, offsetY} for one view; each view keeps the last triple it was
    // given this way as the one Fit gives back.
    void setScaleAndOffsetForHiddenView(const std::vector<float> &scaleAndOffset);
    void setScaleAndOffsetForRightView(const std::vector<float> &scaleAndOffset);
    // Gives each pattern view back the triple last set for it (print view first) and
    // the frame it had before any zoom: the page, and the size of the pattern half.
    // A view never given a triple keeps its scale.
    void fitPatternView();
    void zoominPatternView();
    void zoomoutPatternView();
    void redrawPatternView();
    // Empties both pattern views of the last run's records, and forgets its pieces and
    // their adjacency, so that a new run's pieces are numbered from 0.
    void removePatternFromRightView();
    // The tab's model was replaced (simplified, or meshed from its points). The pattern
    // on show stays until the next run, but its pieces name cells of the model before:
    // they are forgotten, with the pattern's marks, so that no pick highlights by them
    // and the views cannot be linked, as before a pattern exists. The next pattern run
    // puts everything back.
    void forgetPiecesOfFormerModel();
    // Whether the pattern on show was made for a model the tab no longer holds.
    bool patternIsOfFormerModel() const { return patternOfFormerModel; }

    // The tab's data. Setters copy, getters answer copies; the model itself is shared.
    void setWholePolyData(vtkSmartPointer<vtkPolyData> model) { wholePolydata = model; }
    vtkSmartPointer<vtkPolyData> getCurrentPolyData() const { return wholePolydata; }
    void setWholePolyDataSet(const std::vector<vtkSmartPointer<vtkPolyData>> &parts) { wholePolydataSet = parts; }
    std::vector<vtkSmartPointer<vtkPolyData>> getWholePolyDataSet() const { return wholePolydataSet; }
    void setFoldingLineVector(const std::vector<std::vector<FoldingLineData>> &lines) { foldingLineVector = lines; }
    std::vector<std::vector<FoldingLineData>> getFoldingLineVector() const { return foldingLineVector; }
    void setSeperatedRegionIds(const std::vector<std::vector<long long>> &ids) { seperatedRegionIds = ids; }
    std::vector<std::vector<long long>> getSeperatedRegionIds() const { return seperatedRegionIds; }
    // The pieces of the last pattern run, as whole-model cell ids.
    void setSeperatedCellIdsForEveryRegion(std::vector<std::set<int>> pieces);
    std::vector<std::set<int>> getSeperatedCellIdsForEveryRegion() const { return seperateCellIDIndexesForEveryRegion; }
    std::vector<std::set<int>> getNeighborRegionIndexesForAllRegions() const { return neighborRegionIndexesForAllRegions; }
    // {minX, maxX, minY, maxY} of the last pattern run.
    void setCoordBoundary(const std::vector<float> &boundary) { coordBoundary = boundary; }
    std::vector<float> getCoordBoundary() const { return coordBoundary; }
    // The edge-neighbour table of an analysis of the tab's model; the piece adjacency
    // takes it while the model is the one it is bound to, unchanged.
    void setModelEdgeNeighbors(std::shared_ptr<const ModelEdgeNeighbors> table) { modelEdgeNeighbors = std::move(table); }
    // 0, 1 or 2 as the user chose; -1 until then.
    void setCurrentModelType(int type) { modelType = type; }
    int getCurrentModelType() const { return modelType; }

    // Selection: every actor of actorsList dimmed to opacity 0.2, and the first piece
    // holding the cell marked in the on-screen pattern view and shown in pink on top in
    // the 3D view. A cell no piece holds leaves the pattern's marks as they were. While
    // the pattern on show is of a former model nothing changes.
    void updateSelectionsInLeftAndRightViewWithCellId(long long cellId);
    // Clears the pattern's marks and shows the actors of actorsList again, opaque,
    // without the highlight.
    void clearSelectionCells();
    // The cells cut from the tab's model in pink (1.0, 0.2, 0.8).
    vtkSmartPointer<vtkActor> generateSelectedActor(const std::set<long long> &cellIds);
    // 1 once the on-screen pattern view holds a drawing of the tab's model; otherwise -1
    // when the tab has no parts, 0 when it has.
    int lockBothViewForClick() const;
    // Appends, for every piece, the indexes of the other pieces that share an edge of
    // the model with it.
    void findConnectionsBetweenCellRegions();
    // The adjacency of the stored pieces, then the piece boxes of the given pieces in
    // both pattern views.
    void showRegionConnections(const std::vector<std::set<int>> &pieces);
    // The same for the stored pieces.
    void showRegionConnections();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places a view at a bottom-up frame of this view; an empty frame hides it.
    void placeView(QWidget *view, const QRectF &frame);
    // Every view of the 3D renderer taken out; null when the 3D view has no renderer.
    vtkRenderer *emptiedRenderer();
    // Both pattern views, the on-screen one first.
    std::vector<PatternDrawingView *> bothPatternViews() const;

    BasicVTKView *leftView = nullptr;
    QScrollArea *patternScrollView = nullptr;
    PatternDrawingView *patternView = nullptr;
    std::unique_ptr<PatternDrawingView> hiddenView;
    bool splitView = false;
    int viewSplitedFlag = 0;
    QRectF leftViewFrame;
    QRectF rightViewFrame;

    vtkSmartPointer<vtkPolyData> wholePolydata;
    std::vector<vtkSmartPointer<vtkPolyData>> wholePolydataSet;
    std::vector<std::vector<FoldingLineData>> foldingLineVector;
    std::vector<float> coordBoundary;
    // The triple Fit gives back to each pattern view.
    std::vector<float> hiddenViewFitScaleAndOffset;
    std::vector<float> rightViewFitScaleAndOffset;
    std::vector<std::vector<long long>> seperatedRegionIds;
    std::shared_ptr<const ModelEdgeNeighbors> modelEdgeNeighbors;
    std::vector<std::set<int>> seperateCellIDIndexesForEveryRegion;
    // The lowest piece holding each cell id of the pieces.
    std::unordered_map<int, int> pieceOfCell;
    std::vector<std::set<int>> neighborRegionIndexesForAllRegions;
    std::vector<vtkSmartPointer<vtkActor>> actorsList;
    std::vector<vtkSmartPointer<vtkActor>> foldingLineActors;
    vtkSmartPointer<vtkActor> selectedActor;
    bool patternOfFormerModel = false;
    int modelType = -1;
};
