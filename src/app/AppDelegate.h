#pragma once
// The application controller. It loads the main window from MainWindow.ui, where every
// control names the action it sends here, and is the delegate of the application, of
// the main window and of its tab view for the whole run.
//
// One tab holds one model; its page is the tab's content view
// (CurrentTabViewContentView). Before the first model is opened the tab view shows
// the placeholder tab with the start-up 3D view, and every action that works on the
// selected tab does nothing there.
//
// The actions are spread over one source file per group:
//   AppDelegate.cpp               start-up, the window and tab view, the split layout,
//                                 the scale of a pattern view, the settings
//   AppDelegateOpen.cpp           opening a model
//   AppDelegatePattern.cpp        the pattern generation run
//   AppDelegateCommands.cpp       view, selection, print, save, close and help commands
//   AppDelegatePreprocessing.cpp  simplification, point-cloud meshing, segmentation,
//                                 the model type and the patch-connection report
#include "Projection/FoldingLineData.h"
#include "app/MouseInteractorStyle.h"
#include "app/UserDefault.h"
#include "platform/ApplicationDelegate.h"

#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkAbstractPicker.h>
#include <vtkInteractorObserver.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkSmartPointer.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class BasicVTKView;
class CurrentTabViewContentView;
class DecimaterSettingViewController;
class ModelEdgeNeighbors;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class Window;
namespace Ui
{
class MainWindow;
}

class AppDelegate : public QObject, public ApplicationDelegate
{
    Q_OBJECT
public:
    // Loads and shows the main window and wires its controls and its tab view here.
    AppDelegate();
    ~AppDelegate() override;

    // ---- Start-up, window, tab view, layout and settings (AppDelegate.cpp) ----

    // Start-up: follows the window's resizing, writes the missing settings, sets up
    // the start-up 3D view, greets the user and fixes the window's minimum size.
    void applicationDidFinishLaunching() override;
    // Writes "Close app action." to the log; nothing is saved.
    void applicationWillTerminate() override;
    bool applicationShouldTerminateAfterLastWindowClosed() override;
    // The tab view selected the tab of this page: lays it out by its own split type.
    void tabViewDidSelectTabViewItem(QWidget *tabPage);

    // Shows the text in the console line of the main window.
    void showConsoleMessage(const std::string &message);
    // Lays the selected tab out for the split type (0 the 3D view alone, 1 side by
    // side, 2 the pattern alone), shows the split buttons' images for it and stores
    // it in the tab; another type only stores it.
    void setSplitType(int type);
    // Lays every model tab out again after the window was resized.
    void resizeTabViews();
    // Fits the camera of the view's renderer to its scene.
    void resetCameraView(BasicVTKView *view);
    // {scale, offsetX, offsetY} that fit the pattern boundary {minX, maxX, minY, maxY}
    // into a view of that size, its lower left corner at (20, 20). No boundary, or
    // one without a placed net (minX above maxX), gives {1, 0, 0}. Room, in view units,
    // is kept free beyond the boundary on each side as well (left, above, right, below),
    // the boundary's corner moving right and up by the room on the left and below.
    static std::vector<float> calculateScaleAndOffset(QSizeF size, const std::vector<float> &boundary,
                                                      const QMarginsF &room = QMarginsF());
    // The room a page must leave beyond the pattern's box so that numbers of up to
    // numberCharacters characters drawn at numberSize, and piece labels of up to
    // labelCharacters, anchored inside the box, stay inside the page frame.
    static QMarginsF roomForTexts(size_t numberCharacters, float numberSize, size_t labelCharacters);
    // Applies the stored settings to the selected tab.
    void updateAccordingToUserSettings() override;

    // The content view of the selected tab; null on the placeholder tab and when the
    // tab view holds no tab.
    CurrentTabViewContentView *selectedContentView() const;
    // The content view of a tab's page (the page itself, or the content view it holds);
    // null for the placeholder tab.
    static CurrentTabViewContentView *contentViewOf(QWidget *tabPage);
    // The tag of a pop-up button's selected item (an item's tag is its position in the
    // pop-up); -1 when the sender is no pop-up button or nothing is selected.
    static int selectedItemTag(QObject *sender);
    // VTK's cleaning filter with its default settings: duplicate points merged, unused
    // points and degenerate cells dropped. Used on every model that is opened, made or
    // saved.
    static vtkSmartPointer<vtkPolyData> cleanedModel(vtkPolyData *model);

    // ---- Opening a model (AppDelegateOpen.cpp) ----

    // Each set's ids in ascending order, the lists in the order of the sets.
    std::vector<std::vector<long long>> transferSeperatedRegionIDsFromSetToVector(
        const std::vector<std::set<long long>> &sets);
    // One poly data per edge-connected part of the model, in part order.
    std::vector<vtkSmartPointer<vtkPolyData>> seperateTheWholeModel(vtkSmartPointer<vtkPolyData> model);

    // ---- The pattern generation run (AppDelegatePattern.cpp) ----

    // What one pattern run reads (copied from the tab before it starts) and what it
    // makes for the views.
    struct PatternRun;
    // The fold lines of every part of the selected tab, shown in its 3D view in the
    // place of the previous run's.
    void generateFoldingLines();
    // The fold lines of each part (none for a part without faces), and the fold-line
    // actor of each part with faces; both compute only, on any thread.
    static std::vector<std::vector<FoldingLineData>> findFoldingLines(
        const std::vector<vtkSmartPointer<vtkPolyData>> &parts);
    static std::vector<vtkSmartPointer<vtkActor>> makeFoldingLineActors(
        const std::vector<vtkSmartPointer<vtkPolyData>> &parts,
        const std::vector<std::vector<FoldingLineData>> &foldLines);
    // The tab's parts as the run's background threads read them, side by side: a part
    // that holds points, a cell list or a data array of a model the tab shows (its model
    // and what its 3D view draws, which the main thread may draw or pick while the run
    // computes) is a copy, and so is one whose cell lists keep 32-bit ids (reading them
    // writes a look-up buffer of the list's own). Cells are built in each, so that
    // nothing is left to build on first use.
    static std::vector<vtkSmartPointer<vtkPolyData>> partsForRun(CurrentTabViewContentView *tab);
    // The background half of the run: computes only, from the run's own copies, and
    // touches no view, tab or controller data.
    static void processingModel(PatternRun &run);
    // Each piece with every part-local cell id replaced by the part's region id of it;
    // an id without a region id is left out.
    static std::vector<std::set<int>> modifyRegionIDOf(const std::vector<std::set<int>> &pieces,
                                                       const std::vector<long long> &regionIds);

    // ---- View, selection, print, save and close commands (AppDelegateCommands.cpp) ----

    // A view names the whole-model cell of a pick: its piece is marked in both views.
    void makeConnectionsBetweenModelViewAndPatternView(long long cellId) override;
    // A view reports a pick that hit no face: the marks are removed from both views.
    void clearMarkOnModelViewAndPatternView() override;

    // ---- Preprocessing (AppDelegatePreprocessing.cpp) ----

    // The simplification sheet's controller, made on first use and kept.
    DecimaterSettingViewController *decimaterSettingViewController();
    void setDecimaterSettingViewController(std::shared_ptr<DecimaterSettingViewController> controller);
    // The simplification dialog's Save: simplifies the current model.
    void doDecimationUsingTargetReduction(double targetReduction, int featureAngle, unsigned long long preserveToplogy,
                                          unsigned long long boundaryVertexDeletion) override;
    // The mesh with its elevation along z as point scalars.
    vtkSmartPointer<vtkPolyData> assignColorToMesh(vtkSmartPointer<vtkPolyData> mesh);
    // Whether there is a current model with cells.
    bool checkModelAvailable();
    // One sub-model per region of the model, in region order.
    std::vector<vtkSmartPointer<vtkPolyData>> seperateWholePolydata(vtkSmartPointer<vtkPolyData> model,
                                                                    const std::vector<std::set<long long>> &regions);
    // Stores the model type (0, 1 or 2) in the selected tab.
    void setModelTypeID(int type);

    // ---- Accessors ----

    // The window and its controls are read only: they are built from MainWindow.ui and
    // wired to their actions when the controller loads the window, so a control put in
    // from outside would be in no window and send no action.
    // Null once the start-up 3D view has left the window.
    BasicVTKView *getOriginalModelView() const;
    QLabel *getConsoleTextField() const;
    QTabWidget *getCurrentTabView() const;
    Window *getWindow() const;
    QPushButton *getOpenFileButton() const;
    QPushButton *getSaveFileButton() const;
    QPushButton *getGeneratePatternButton() const;
    QPushButton *getShowNumberButton() const;
    QPushButton *getZoomInButton() const;
    QPushButton *getZoomOutButton() const;
    QPushButton *getFitWindowButton() const;
    QPushButton *getSettingButton() const;
    QPushButton *getPrinterButton() const;
    QPushButton *getHelpButton() const;
    QComboBox *getViewModelPopUpButton() const;
    QComboBox *getViewDirectionPopUpButton() const;
    QToolButton *getShowLeftViewButton() const;
    QToolButton *getShowRightViewButton() const;
    // The model most recently opened or simplified; null before the first open.
    vtkSmartPointer<vtkPolyData> getInitialPolyData() const { return initialPolyData; }
    // The number of tabs that hold a model.
    int getCurrentTabIndex() const { return currentTabIndex; }

public slots:
    void windowDidResize();
    // Closing the main window ends the application.
    void windowWillClose();
    // The split buttons: the 3D half and the pattern half of the selected tab shown or
    // hidden in turn.
    void showLeftViewButtonPressed(QObject *sender);
    void showRightViewButtonPressed(QObject *sender);

    // Opening a model (AppDelegateOpen.cpp).
    void openFileButtonPressed(QObject *sender);

    // The pattern generation run (AppDelegatePattern.cpp).
    void generateButtonPressed(QObject *sender);

    // View, selection, print, save and close commands (AppDelegateCommands.cpp).
    void setModelViewOption(QObject *sender);
    void setModelViewDirection(QObject *sender);
    void showNumberingButtonPressed(QObject *sender);
    void changeNumberingSizeButtonPressed(QObject *sender);
    void zoominButtonPressed(QObject *sender);
    void zoomOutButtonPressed(QObject *sender);
    void fitWindowButtonPressed(QObject *sender);
    void connection3DAnd2DButtonPressed(QObject *sender);
    void settingButtonPressed(QObject *sender);
    void printerButtonPressed(QObject *sender);
    void saveButtonPressed(QObject *sender);
    void closeTabButtonPressed(QObject *sender);
    void helpButtonPressed(QObject *sender);

    // Preprocessing (AppDelegatePreprocessing.cpp).
    void decimationButtonPressed(QObject *sender);
    void generateMeshButtonPressed(QObject *sender);
    void sharpEdgeButtonPressed(QObject *sender);
    void setModeltype(QObject *sender);
    void showConnectionsBetweenPatches(QObject *sender);
    void meanShiftButtonPressed(QObject *sender);
    void clearSegmentationResult(QObject *sender);

private:
    // ---- Start-up, window, tab view, layout and settings ----

    // Gives the tab's views the frames of the split type and answers the size of the
    // pattern half; another type changes nothing.
    QSizeF layOutTab(CurrentTabViewContentView *tab, int type);
    // The split buttons' images for the split type; another type changes nothing.
    void showSplitButtonImages(int type);
    // Applies the stored settings to the tab; none (null) changes nothing.
    void applyUserSettingsTo(CurrentTabViewContentView *tab);
    // The stored setting of the key, or its default.
    static std::string storedSetting(const char *key, const char *defaultValue);
    // The two-state buttons show the selected tab's state: "Link views" whether the
    // connection mode is on in it, "Numbers" whether its numbers are shown. Showing a
    // state does not act on it. With no model tab selected the mode shows off and the
    // numbers on, as a new tab's start.
    void showStateOfSelectedTab();
    // Fits the tab's pattern into the print page with room beyond it for the texts the
    // page draws now, at their size; a tab without a pattern run keeps its fit.
    void fitPrintView(CurrentTabViewContentView *tab);

    std::unique_ptr<Window> window;
    std::unique_ptr<Ui::MainWindow> ui;
    // The start-up 3D view; null once it has left the window and was deleted.
    QPointer<BasicVTKView> originalModelView;
    std::unique_ptr<UserDefault> userDefault;

    // ---- Shared by the action groups ----

    // The current model: the one most recently opened or simplified.
    vtkSmartPointer<vtkPolyData> initialPolyData;
    // The number of tabs holding a model, which is the index of the next opened tab.
    int currentTabIndex = 0;

    // ---- Opening a model ----

    // The new tab's content view in the place of the placeholder tab (the first model)
    // or after the last tab, selected and laid out with its 3D view filling it.
    CurrentTabViewContentView *addTabForModel(const std::string &label);
    // The parts of a model already split by the analysis given (its ascending id lists),
    // cut as seperateTheWholeModel cuts them, with the same lines written.
    static std::vector<vtkSmartPointer<vtkPolyData>> seperateTheWholeModel(
        vtkSmartPointer<vtkPolyData> model, const std::vector<std::vector<long long>> &regionIds,
        const ModelEdgeNeighbors &analysis);
    // Writes each part's cell count on standard output and gives the parts back.
    static std::vector<vtkSmartPointer<vtkPolyData>> reportedParts(std::vector<vtkSmartPointer<vtkPolyData>> parts);

    // ---- The pattern generation run ----

    // The fold lines of the part being processed, and per part, built up part by part.
    std::vector<FoldingLineData> foldingLines;
    std::vector<std::vector<FoldingLineData>> foldingLineVector;
    // The fold lines per part and their actors given to a tab: the actors take the
    // place of the tab's previous fold-line actors in its 3D view.
    void showFoldingLines(CurrentTabViewContentView *tab, const std::vector<std::vector<FoldingLineData>> &lines,
                          const std::vector<vtkSmartPointer<vtkActor>> &actors);
    // The same for the tab of the run computing now, if it is still there.
    void showPatternRunFoldingLines(const std::vector<std::vector<FoldingLineData>> &lines,
                                    const std::vector<vtkSmartPointer<vtkActor>> &actors);
    // The results of a finished run applied to its tab, on the main thread; what the
    // tab keeps is moved out of the run.
    void applyPatternRun(PatternRun &run);
    // What the tab showed before the run: put back when the run gives no pattern.
    void restoreTabBeforePatternRun(CurrentTabViewContentView *tab);
    // The run computing now: its progress sheet (null while no run computes), its tab,
    // and that tab's split type, fold lines and fold-line actors before the run.
    QPointer<QWidget> progressSheet;
    QPointer<CurrentTabViewContentView> patternRunTab;
    int splitTypeBeforeRun = 0;
    std::vector<std::vector<FoldingLineData>> foldingLinesBeforeRun;
    std::vector<vtkSmartPointer<vtkActor>> foldingLineActorsBeforeRun;
    // Alive as long as the controller: a run whose controller is gone stops between
    // parts.
    std::shared_ptr<int> aliveToken = std::make_shared<int>(0);

    // ---- View, selection, print, save and close commands ----

    // The 3D views the connection mode is on in, each with the interactor style and
    // picker of its own interactor, put back when the mode ends there. The pick style
    // holds the interactor it is installed on, so each view gets its own back before
    // it goes: when its tab closes, or with the controller.
    class ConnectedViews
    {
    public:
        ConnectedViews() = default;
        ConnectedViews(const ConnectedViews &) = delete;
        ConnectedViews &operator=(const ConnectedViews &) = delete;
        ~ConnectedViews();

        // Installs the style on the view's interactor with a new point picker; what the
        // view had is kept the first time only.
        void install(BasicVTKView *view, vtkInteractorObserver *style);
        // Puts back what each view had (views gone are skipped) and forgets them.
        void restoreAll();
        // The same for one view, if the mode is on in it.
        void restore(BasicVTKView *view);
        bool contains(BasicVTKView *view) const;

    private:
        struct Saved
        {
            QPointer<BasicVTKView> view;
            vtkSmartPointer<vtkInteractorObserver> ownStyle;
            vtkSmartPointer<vtkAbstractPicker> ownPicker;
        };
        static void putBack(const Saved &saved);
        std::vector<Saved> saved;
    };

    // Ends the connection mode in the tab's view, if it is on there: the view gets its
    // own style back, the tab's marks are cleared, and the button shows the mode off when
    // the tab is the selected one. The mode is each tab's own.
    void endConnectionModeIn(CurrentTabViewContentView *tab);
    bool inConnectionMode(CurrentTabViewContentView *tab) const;
    // Asks for a numbering size with the alert; answers the text typed, or nothing
    // when cancelled.
    std::optional<std::string> askNumberingSize(float currentSize);
    // Writes the model as a legacy VTK file at the path; false when it could not be
    // written, and then no file of it is left at the path.
    static bool writeModel(vtkPolyData *model, const std::string &path);

    // The pick handler of the connection mode: a new one each time the mode is switched
    // on in a view, the last one made; null once the mode is off in its view.
    vtkSmartPointer<MouseInteractorStyle> mouseStyle;
    ConnectedViews backupStyle;

    // ---- Preprocessing ----

    std::shared_ptr<DecimaterSettingViewController> decimaterSettingViewControllerObject;
    // The tab's model was replaced: the pattern on show no longer names its cells.
    void modelReplacedIn(CurrentTabViewContentView *tab);
};
