// The pattern generation run: fold lines on the main thread, the unfolding, glue tabs,
// packing and pattern records in the background, and the results applied to the
// views of the tab the run was started on.
#include "GeometricDataClasses/PatternGeometryData.h"
#include "ModelFileIO/MeshModelData.h"
#include "ModelFileIO/PolyDataCellKind.h"
#include "ModelFileIO/TriangleData.h"
#include "Projection/FoldingLineGenerator.h"
#include "Projection/GlueArea.h"
#include "Projection/PackingPolydata.h"
#include "Projection/ProjectTo2DPlane.h"
#include "app/AppDelegate.h"
#include "app/BasicVTKView.h"
#include "app/CurrentTabViewContentView.h"
#include "app/PatternDrawingView.h"
#include "app/VTKActorGenerator.h"
#include "platform/Dispatch.h"
#include "platform/Sheet.h"
#include "platform/SystemLog.h"
#include "platform/Window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <vtkActorCollection.h>
#include <vtkAppendPolyData.h>
#include <vtkCellData.h>
#include <vtkLookupTable.h>
#include <vtkPointData.h>
#include <vtkMapper.h>
#include <vtkRenderer.h>

#include <charconv>
#include <future>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>

// What one run reads, copied from the tab on the main thread before it starts, and
// what it makes for the views. The background work owns it while it computes.
struct AppDelegate::PatternRun
{
    // The tab's parts (a copy of one that is the tab's model), the model cell id of each
    // part cell and the model type, taken on the main thread. The background work finds
    // the fold lines per part first.
    std::vector<vtkSmartPointer<vtkPolyData>> parts;
    std::vector<std::vector<long long>> regionIds;
    std::vector<std::vector<FoldingLineData>> foldLines;
    int modelType = -1;
    // Expires when the controller goes away: the run then stops between parts.
    std::weak_ptr<int> controllerAlive;

    // The records of one placed part net, as both pattern views will hold them; the
    // numbers are anchored less the movement packing gave the net.
    struct PlacedNet
    {
        PatternDrawingView::Shared<SurfacePolygon> polygons;
        PatternDrawingView::Shared<SurfaceLine> foldLines;
        PatternDrawingView::Shared<Numbering> numbers;
    };
    std::vector<PlacedNet> placed;
    // Every piece of every unfolded part, as model cell ids.
    std::vector<std::set<int>> pieces;
    // minX, maxX, minY, maxY over the placed nets.
    std::vector<float> boundary;
    // Face polygons over all placed nets: none means there is no pattern.
    size_t faceCount = 0;
};

namespace
{
const char *const noPatternMessage = "No pattern: the model has no faces to unfold.";

// Whether the part has faces. Vertex and line cells (a point cloud or polylines kept
// in a mesh file) are cells too, but there is nothing in them to fold or lay flat.
bool hasFaces(vtkPolyData *part)
{
    return part && part->GetNumberOfPolys() > 0;
}

// A part the run can unfold: it has faces, and a model cell id for each of its cells.
bool canUnfold(const std::vector<vtkSmartPointer<vtkPolyData>> &parts,
               const std::vector<std::vector<long long>> &regionIds, size_t p)
{
    vtkPolyData *part = parts[p];
    return hasFaces(part) && p < regionIds.size() && (vtkIdType)regionIds[p].size() == part->GetNumberOfCells();
}

// The poly data an actor draws, whatever its mapper; null for none.
vtkPolyData *polyDataOf(vtkActor *actor)
{
    vtkMapper *mapper = actor ? actor->GetMapper() : nullptr;
    return mapper ? vtkPolyData::SafeDownCast(mapper->GetInputDataObject(0, 0)) : nullptr;
}

// Calls f with each VTK object a poly data holds that a reader on another thread may
// find changing under it: its points and their array, its cell lists with cells (an
// empty one may be VTK's one shared empty list) and their arrays, and every array of its
// point, cell and field data.
template <typename F>
void forEachHeldObject(vtkPolyData *model, F f)
{
    if (!model)
        return;
    if (vtkPoints *points = model->GetPoints()) {
        f(points);
        if (points->GetData())
            f(points->GetData());
    }
    for (const PolyDataCellKind &kind : PolyDataCellKind::of(model))
        if (kind.cells && kind.cells->GetNumberOfCells() > 0) {
            f(kind.cells);
            f(kind.cells->GetOffsetsArray());
            f(kind.cells->GetConnectivityArray());
        }
    for (vtkFieldData *data : {(vtkFieldData *)model->GetPointData(), (vtkFieldData *)model->GetCellData(),
                               model->GetFieldData()})
        if (data)
            for (int a = 0; a < data->GetNumberOfArrays(); ++a)
                if (vtkAbstractArray *array = data->GetAbstractArray(a))
                    f(array);
}

// The part colours of count placed nets: a default lookup table over (0, count).
vtkSmartPointer<vtkLookupTable> partColours(int count)
{
    auto table = vtkSmartPointer<vtkLookupTable>::New();
    table->SetTableRange(0.0, (double)count);
    table->Build();
    return table;
}

// The colour of part p in the table of part colours, its 0..1 components made bytes by
// truncation.
void partColour(vtkLookupTable *table, int p, unsigned char colour[3])
{
    double rgb[3];
    table->GetColor((double)p, rgb);
    for (int k = 0; k < 3; ++k)
        colour[k] = (unsigned char)(rgb[k] * 255.0);
}

// The faces of a part net are the part's cells that were laid flat as triangles, in
// cell order: cells of other kinds (quads, polygons, lines) are left out of the
// unfolding and so of the net. Gives the model cell of each net face, and the part's
// fold lines between two net faces with their faces renumbered as net faces. For a
// part of triangles only, these are the part's own lists.
void facesOfNet(const TriangleData &flattened, const std::vector<long long> &regionIds,
                const std::vector<FoldingLineData> &foldLines, std::vector<long long> &netRegionIds,
                std::vector<FoldingLineData> &netFoldLines)
{
    std::vector<long long> netFace(flattened.triangles.size(), -1);
    for (size_t c = 0; c < flattened.triangles.size() && c < regionIds.size(); ++c)
        if (flattened.triangles[c].points.size() == 3) {
            netFace[c] = (long long)netRegionIds.size();
            netRegionIds.push_back(regionIds[c]);
        }
    auto faceOf = [&](long long cell) { return cell >= 0 && (size_t)cell < netFace.size() ? netFace[(size_t)cell] : -1; };
    for (FoldingLineData fold : foldLines) {
        fold.cellA = faceOf(fold.cellA);
        fold.cellB = faceOf(fold.cellB);
        if (fold.cellA >= 0 && fold.cellB >= 0)
            netFoldLines.push_back(fold);
    }
}

// The progress sheet stays until the run ends it: closed from the window manager
// (its close button, Alt+F4) it would let go of the window while the run computes.
class ProgressSheet : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

// The progress sheet of a main window W x H: a third of its width and a sixth of its
// height, an indeterminate bar above "Processing Model...".
QWidget *makeProgressSheet(QWidget *window)
{
    const int w = window->width(), h = window->height();
    auto *sheet = new ProgressSheet(nullptr, Qt::Dialog);
    sheet->setObjectName("progressSheet");
    sheet->setWindowTitle("Processing Model...");
    sheet->setFixedSize(w / 3, h / 6);
    // The controls' frames are given from the sheet's bottom edge.
    auto *indicator = new QProgressBar(sheet);
    indicator->setObjectName("progressIndicator");
    indicator->setGeometry(w / 12, h / 6 - 74 - 20, w / 6, 20);
    indicator->setTextVisible(false);
    auto *text = new QLabel("Processing Model...", sheet);
    text->setObjectName("progressText");
    text->setGeometry(w / 12, h / 6 - 24 - 20, w / 6, 20);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    return sheet;
}

// Puts the indicator into indeterminate mode and starts it.
void startIndicator(QWidget *sheet)
{
    if (auto *indicator = sheet->findChild<QProgressBar *>("progressIndicator"))
        indicator->setRange(0, 0);
}
} // namespace

void AppDelegate::generateButtonPressed(QObject *sender)
{
    CurrentTabViewContentView *tab = selectedContentView();
    if (!tab || progressSheet)
        return;

    // A model without faces (a point cloud not meshed yet, or points and lines kept as
    // cells of a mesh file) has nothing to unfold: the tab stays as it is.
    const std::vector<vtkSmartPointer<vtkPolyData>> parts = tab->getWholePolyDataSet();
    const std::vector<std::vector<long long>> regionIds = tab->getSeperatedRegionIds();
    bool anyFaces = false;
    for (size_t p = 0; p < parts.size(); ++p)
        anyFaces = anyFaces || canUnfold(parts, regionIds, p);
    if (!anyFaces) {
        showConsoleMessage(noPatternMessage);
        return;
    }

    patternRunTab = tab;
    splitTypeBeforeRun = tab->getViewSplitFlag();
    foldingLinesBeforeRun = tab->getFoldingLineVector();
    foldingLineActorsBeforeRun = tab->getFoldingLineActors();

    // The fold lines are found in the background, first, and shown in the tab's 3D
    // view as soon as their actors are made, while the parts are unfolded.
    setSplitType(1);

    progressSheet = makeProgressSheet(window.get());
    Sheet::beginSheet(progressSheet, window.get());
    startIndicator(progressSheet);

    // The parts are read from two threads while the run computes, and the 3D view may
    // draw the model meanwhile: the run takes parts of its own (the tab's list is not
    // changed while the sheet is up).
    auto run = std::make_shared<PatternRun>();
    run->parts = partsForRun(tab);
    run->regionIds = regionIds;
    run->modelType = tab->getCurrentModelType();
    run->controllerAlive = aliveToken;

    // The results come back to this controller only while it is alive.
    AppDelegate *controller = this;
    QPointer<QObject> context(this);
    Dispatch::async([run, controller, context] {
        run->foldLines = findFoldingLines(run->parts);
        // The fold-line actors are made beside the unfolding, which only reads the
        // parts and their fold lines too.
        std::future<void> foldLineActors = std::async(std::launch::async, [run, controller, context] {
            std::vector<vtkSmartPointer<vtkActor>> actors = makeFoldingLineActors(run->parts, run->foldLines);
            if (!run->controllerAlive.expired())
                Dispatch::asyncOnMain(
                    [run, controller, actors] { controller->showPatternRunFoldingLines(run->foldLines, actors); },
                    context);
        });
        processingModel(*run);
        foldLineActors.wait();
        if (!run->controllerAlive.expired())
            Dispatch::asyncOnMain([run, controller] { controller->applyPatternRun(*run); }, context);
    });
}

std::vector<vtkSmartPointer<vtkPolyData>> AppDelegate::partsForRun(CurrentTabViewContentView *tab)
{
    if (!tab)
        return {};
    std::unordered_set<const vtkObject *> shownObjects;
    auto addShown = [&](vtkPolyData *model) {
        forEachHeldObject(model, [&](const vtkObject *object) { shownObjects.insert(object); });
    };
    addShown(tab->getCurrentPolyData());
    if (vtkRenderer *renderer = tab->getLeftView() ? tab->getLeftView()->getRenderer() : nullptr) {
        vtkActorCollection *actors = renderer->GetActors();
        vtkCollectionSimpleIterator at;
        actors->InitTraversal(at);
        while (vtkActor *actor = actors->GetNextActor(at))
            addShown(polyDataOf(actor));
    }

    const std::vector<vtkSmartPointer<vtkPolyData>> parts = tab->getWholePolyDataSet();
    std::vector<vtkSmartPointer<vtkPolyData>> taken;
    taken.reserve(parts.size());
    for (const vtkSmartPointer<vtkPolyData> &part : parts) {
        vtkSmartPointer<vtkPolyData> own = part;
        if (!part) {
            taken.push_back(own);
            continue;
        }
        bool copy = false;
        forEachHeldObject(part, [&](const vtkObject *object) { copy = copy || shownObjects.count(object) > 0; });
        for (const PolyDataCellKind &kind : PolyDataCellKind::of(part))
            copy = copy || (kind.cells && kind.cells->GetNumberOfCells() > 0 && !kind.cells->IsStorage64Bit());
        if (copy) {
            own = vtkSmartPointer<vtkPolyData>::New();
            own->DeepCopy(part);
            for (const PolyDataCellKind &kind : PolyDataCellKind::of(own))
                if (kind.cells && kind.cells->GetNumberOfCells() > 0)
                    kind.cells->ConvertTo64BitStorage();
        }
        if (own->NeedToBuildCells())
            own->BuildCells();
        taken.push_back(own);
    }
    return taken;
}

std::vector<std::vector<FoldingLineData>> AppDelegate::findFoldingLines(
    const std::vector<vtkSmartPointer<vtkPolyData>> &parts)
{
    std::vector<std::vector<FoldingLineData>> lines;
    lines.reserve(parts.size());
    for (const vtkSmartPointer<vtkPolyData> &part : parts) {
        lines.emplace_back();
        // A part without faces has no fold lines to find or show.
        if (hasFaces(part)) {
            FoldingLineGenerator generator(part);
            generator.generateFoldingLine();
            lines.back() = generator.getFoldingLineResult();
        }
    }
    return lines;
}

std::vector<vtkSmartPointer<vtkActor>> AppDelegate::makeFoldingLineActors(
    const std::vector<vtkSmartPointer<vtkPolyData>> &parts, const std::vector<std::vector<FoldingLineData>> &foldLines)
{
    std::vector<vtkSmartPointer<vtkActor>> actors;
    for (size_t p = 0; p < parts.size() && p < foldLines.size(); ++p)
        if (hasFaces(parts[p])) {
            unsigned char white[3] = {255, 255, 255};
            auto triangles = vtkSmartPointer<TriangleData>::New();
            triangles->intialWithPolydata(parts[p]);
            actors.push_back(VTKActorGenerator().generatFoldingLineFromTriangleDataWithColor(triangles, foldLines[p], white));
        }
    return actors;
}

void AppDelegate::showPatternRunFoldingLines(const std::vector<std::vector<FoldingLineData>> &lines,
                                             const std::vector<vtkSmartPointer<vtkActor>> &actors)
{
    if (CurrentTabViewContentView *tab = patternRunTab)
        showFoldingLines(tab, lines, actors);
}

void AppDelegate::showFoldingLines(CurrentTabViewContentView *tab, const std::vector<std::vector<FoldingLineData>> &lines,
                                   const std::vector<vtkSmartPointer<vtkActor>> &actors)
{
    // The part being processed last leaves its fold lines in the scratch list.
    foldingLines = lines.empty() ? std::vector<FoldingLineData>() : lines.back();
    foldingLineVector.clear();
    // The new fold lines take the place of the previous run's in the 3D view.
    tab->removeVTKActorsFromLeftView(tab->getFoldingLineActors());
    for (const vtkSmartPointer<vtkActor> &actor : actors)
        tab->addVTKActorToLeftView(actor);
    tab->setFoldingLineActors(actors);
    tab->setFoldingLineVector(lines);
}

void AppDelegate::generateFoldingLines()
{
    CurrentTabViewContentView *tab = selectedContentView();
    if (!tab)
        return;
    const std::vector<vtkSmartPointer<vtkPolyData>> parts = tab->getWholePolyDataSet();
    const std::vector<std::vector<FoldingLineData>> lines = findFoldingLines(parts);
    showFoldingLines(tab, lines, makeFoldingLineActors(parts, lines));
}

void AppDelegate::processingModel(PatternRun &run)
{
    SystemLog::log("Size of the polydata vector : %lu", (unsigned long)run.parts.size());
    // Every region id of a part on one line, all written at once.
    std::string ids = "print the regionIDIndexes : \n";
    char digits[24];
    for (const std::vector<long long> &list : run.regionIds) {
        ids.reserve(ids.size() + list.size() * 8 + 1);
        for (long long id : list) {
            ids.append(digits, std::to_chars(digits, digits + sizeof digits, id).ptr);
            ids += '\t';
        }
        ids += '\n';
    }
    std::cout << ids << std::flush;

    // Each part is unfolded by an unfolder of its own, let go as soon as its pieces and
    // flat faces are taken: what it holds of the part (its copies of the neighbour
    // tables, the part's triangles in 3D, the tree) is not needed by the glue work, nor
    // held beside the next part's unfolding. Nothing of one part's unfolding reaches the
    // next. Parts that cannot be unfolded are passed over; a net keeps the position of
    // its part in the tab's lists.
    std::vector<vtkSmartPointer<vtkPolyData>> nets;
    std::vector<size_t> partOfNet;
    std::vector<std::pair<long long, long long>> netCounts;
    std::vector<std::vector<NumberItem>> numberItems;
    // Per net, the model cell of each of its faces and the fold lines between them.
    std::vector<std::vector<long long>> netRegionIds;
    std::vector<std::vector<FoldingLineData>> netFoldLines;
    unsigned char white[3] = {255, 255, 255};
    for (size_t p = 0; p < run.parts.size(); ++p) {
        if (run.controllerAlive.expired())
            return;
        if (!canUnfold(run.parts, run.regionIds, p))
            continue;
        const vtkSmartPointer<vtkPolyData> &part = run.parts[p];
        SystemLog::log("Size of the polydata part : %llu", (unsigned long long)part->GetNumberOfCells());

        auto model = vtkSmartPointer<MeshModelData>::New();
        model->setMeshModelWithPolyData(part);
        auto unfolder = std::make_unique<ProjectTo2DPlane>();
        unfolder->initializeProjectionData(model);
        unfolder->setModelType(run.modelType);
        unfolder->startProjection();
        for (std::set<int> &piece : modifyRegionIDOf(unfolder->getRegionsSetAfterCollisionDetection(), run.regionIds[p]))
            run.pieces.push_back(std::move(piece));
        vtkSmartPointer<TriangleData> flattened = unfolder->getTheNewTriangleData();
        unfolder.reset();

        // The glue tabs and numbers only read the flattened triangles, and so does the
        // face actor: it is made once the glue work has let go of what it held, and of
        // the analysis of the part, so that they are not held at the same time.
        vtkSmartPointer<vtkActor> tabActor;
        {
            GlueArea glue(part, model, flattened);
            glue.generateGlueActor();
            glue.clearTabsOfFacesAndTabs();
            tabActor = glue.getGlueActors();
            glue.drawLabelsOnTriangleWithIndexSet();
            glue.getTextActors();
            numberItems.push_back(glue.getNumberItems());
        }
        model = nullptr;
        vtkSmartPointer<vtkActor> faceActor =
            VTKActorGenerator().generatTriangleActorFromTriangleDataWithColor(flattened, white);

        // The part net: its flat faces, then its glue tabs.
        vtkPolyData *faces = polyDataOf(faceActor);
        vtkPolyData *tabs = polyDataOf(tabActor);
        vtkNew<vtkAppendPolyData> join;
        join->AddInputData(faces);
        if (tabs && tabs->GetNumberOfCells() > 0)
            join->AddInputData(tabs);
        join->Update();
        auto net = vtkSmartPointer<vtkPolyData>::New();
        net->ShallowCopy(join->GetOutput());
        nets.push_back(net);
        partOfNet.push_back(p);
        netCounts.emplace_back(faces ? faces->GetNumberOfCells() : 0, tabs ? tabs->GetNumberOfCells() : 0);
        netRegionIds.emplace_back();
        netFoldLines.emplace_back();
        facesOfNet(*flattened, run.regionIds[p], p < run.foldLines.size() ? run.foldLines[p] : std::vector<FoldingLineData>(),
                   netRegionIds.back(), netFoldLines.back());
    }
    if (run.controllerAlive.expired())
        return;

    auto packer = std::make_unique<PackingPolydata>();
    packer->setTheSourcePolydatas(nets);
    std::vector<vtkSmartPointer<TriangleData>> packed = packer->packing();
    const std::vector<long long> sources = packer->getRegionIndexAfterPacking();
    const std::vector<std::pair<double, double>> movements = packer->getPackingMovement();
    SystemLog::log("Size of the region boundary coords is : %lu", (unsigned long)packer->getOutputBoxes().size());
    // The moved nets are what the records are made from.
    packer.reset();
    const size_t netCount = nets.size();
    nets.clear();

    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = 0, maxY = 0;
    const size_t placedCount = std::min(packed.size(), std::min(sources.size(), movements.size()));
    const vtkSmartPointer<vtkLookupTable> colours = partColours((int)placedCount);
    for (size_t k = 0; k < placedCount; ++k) {
        const size_t net = (size_t)sources[k];
        if (net >= netCount)
            continue;
        const size_t p = partOfNet[net];
        unsigned char colour[3];
        partColour(colours, (int)p, colour);
        PatternGeometryData records(packed[k], netCounts[net].first, netCounts[net].second, colour, netRegionIds[net]);
        PatternRun::PlacedNet placed;
        placed.polygons = std::make_shared<const std::vector<SurfacePolygon>>(records.getSurfacePolydata());
        for (const SurfacePolygon &polygon : *placed.polygons)
            run.faceCount += polygon.polygonType == 0 ? 1 : 0;
        const std::vector<float> box = records.getBoundary();
        minX = std::min(minX, box[0]);
        minY = std::min(minY, box[1]);
        maxX = std::max(maxX, box[2]);
        maxY = std::max(maxY, box[3]);
        std::cout << "minX: " << minX << "  maxX : " << maxX << " minY : " << minY << " maxY : " << maxY << std::endl;
        placed.foldLines =
            std::make_shared<const std::vector<SurfaceLine>>(records.generateFoldingLine(packed[k], netFoldLines[net]));
        placed.numbers = std::make_shared<const std::vector<Numbering>>(
            PatternDrawingView::movedNumbering(records.getNumbering(numberItems[net]), movements[k]));
        run.placed.push_back(std::move(placed));
        packed[k] = nullptr;
    }
    run.boundary = {minX, maxX, minY, maxY};
}

void AppDelegate::applyPatternRun(PatternRun &run)
{
    QPointer<QWidget> sheet = progressSheet;
    progressSheet = nullptr;
    CurrentTabViewContentView *tab = patternRunTab;
    patternRunTab = nullptr;

    if (tab && run.faceCount == 0) {
        restoreTabBeforePatternRun(tab);
        showConsoleMessage(noPatternMessage);
    } else if (tab) {
        // The new pattern takes the place of the previous run's; a selection made on the
        // old pieces goes with them.
        tab->clearSelectionCells();
        tab->removePatternFromRightView();
        for (const PatternRun::PlacedNet &net : run.placed) {
            tab->addPatternRegionListToRightView(net.polygons);
            tab->addFoldingLineListToRightView(net.foldLines);
            tab->addMovedNumberingItemsToRightView(net.numbers);
        }
        // The pieces go to the tab, which keeps them.
        tab->setSeperatedCellIdsForEveryRegion(std::move(run.pieces));
        tab->showRegionConnections();
        tab->setCoordBoundary(run.boundary);
        // The on-screen view's fit is taken for the size of its frame now: the window may
        // have been resized while the run computed.
        tab->setScaleAndOffsetForRightView(calculateScaleAndOffset(tab->getFrameOfRightView().size(), run.boundary));
        tab->redrawPatternView();
        // The settings go to the run's tab, whichever tab is selected now; the print view
        // is fitted for the number size and the labels they give.
        applyUserSettingsTo(tab);
    }

    if (sheet) {
        Sheet::endSheet(sheet);
        sheet->deleteLater();
    }
    foldingLinesBeforeRun.clear();
    foldingLineActorsBeforeRun.clear();
    if (tab && run.faceCount > 0)
        showConsoleMessage("Pattern generated successfully.");
    showStateOfSelectedTab();
}

void AppDelegate::restoreTabBeforePatternRun(CurrentTabViewContentView *tab)
{
    tab->removeVTKActorsFromLeftView(tab->getFoldingLineActors());
    for (const vtkSmartPointer<vtkActor> &actor : foldingLineActorsBeforeRun)
        tab->addVTKActorToLeftView(actor);
    tab->setFoldingLineActors(foldingLineActorsBeforeRun);
    tab->setFoldingLineVector(foldingLinesBeforeRun);
    if (selectedContentView() == tab)
        setSplitType(splitTypeBeforeRun);
    else
        tab->setViewSplitFlag(splitTypeBeforeRun);
}

std::vector<std::set<int>> AppDelegate::modifyRegionIDOf(const std::vector<std::set<int>> &pieces,
                                                         const std::vector<long long> &regionIds)
{
    std::vector<std::set<int>> mapped;
    mapped.reserve(pieces.size());
    for (const std::set<int> &piece : pieces) {
        // Region ids ascend with the local ids, so the mapped ids mostly come in order:
        // each is tried at the end first.
        std::set<int> cells;
        for (int local : piece)
            if (local >= 0 && (size_t)local < regionIds.size())
                cells.insert(cells.end(), (int)regionIds[(size_t)local]);
        mapped.push_back(std::move(cells));
    }
    return mapped;
}
