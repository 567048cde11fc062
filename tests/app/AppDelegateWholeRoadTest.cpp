// The whole road through the real main window, as a user walks it: open a mesh, simplify
// it through the sheet the open offers, segment it, choose a model type, generate the
// pattern, pick a face in the 3D view and one in the pattern, open the patch-connection
// report, print to a PDF, save the model and open the saved file again. Each stage is
// saved as an image under build/test-artifacts/ for a person to look at.
#include "PdfPrintPanel.h"
#include "PreprocessingWindow.h"
#include "ViewProbe.h"
#include "app/PatchesConnectionsWindowController.h"
#include "app/PatternDrawingView.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <vtkCamera.h>
#include <vtkMapper.h>

#include <array>
#include <cmath>

namespace
{
using apptest::centroid;
using testmesh::Poly;

// The camera above and aside the box: three sides in sight, the top one too.
void lookFromAboveAndAside(BasicVTKView *view)
{
    vtkCamera *camera = view->getRenderer()->GetActiveCamera();
    camera->SetFocalPoint(0, 0, 0);
    camera->SetPosition(2.5, -3.5, 4.5);
    camera->SetViewUp(0, 0, 1);
    view->getRenderer()->ResetCamera();
    view->setNeedsDisplay();
}

PatternDrawingView *onScreenView(CurrentTabViewContentView *tab)
{
    return qobject_cast<PatternDrawingView *>(tab->getRightView()->widget());
}

// The cell of the top side nearest its middle, in sight of the camera that looks down on
// the box.
vtkIdType topMiddleCell(vtkPolyData *model)
{
    vtkIdType best = -1;
    double nearest = 1e9;
    for (vtkIdType cell = 0; cell < model->GetNumberOfCells(); ++cell) {
        const std::array<double, 3> c = centroid(model, cell);
        const double off = c[0] * c[0] + c[1] * c[1];
        if (c[2] > 0.999 && off < nearest) {
            best = cell;
            nearest = off;
        }
    }
    return best;
}

// Where the on-screen pattern view shows the middle of the first face of a cell, in the
// view's widget coordinates (y down).
QPoint shownInPattern(CurrentTabViewContentView *tab, long long cell)
{
    PatternDrawingView *view = onScreenView(tab);
    const std::vector<float> corners = view->getPointsCoords((int)cell);
    const std::vector<float> fit = AppDelegate::calculateScaleAndOffset(QSizeF(view->size()), tab->getCoordBoundary());
    if (corners.size() != 9)
        return {-1, -1};
    const double x = (corners[0] + corners[3] + corners[6]) / 3, y = (corners[1] + corners[4] + corners[7]) / 3;
    return {(int)std::lround(5 + fit[1] + fit[0] * x), view->height() - (int)std::lround(15 + fit[2] + fit[0] * y)};
}

// The number of cells the highlight actor of a tab shows: the last actor of its 3D view
// once a piece is selected.
vtkIdType highlightedCells(CurrentTabViewContentView *tab)
{
    vtkActorCollection *actors = tab->getLeftView()->getRenderer()->GetActors();
    vtkActor *last = vtkActor::SafeDownCast(actors->GetItemAsObject(actors->GetNumberOfItems() - 1));
    if (!last || !last->GetMapper())
        return 0;
    last->GetMapper()->Update();
    return last->GetMapper()->GetInput()->GetNumberOfCells();
}

class WholeRoad : public apptest::PreprocessingWindow
{
protected:
    void SetUp() override
    {
        PreprocessingWindow::SetUp();
        folder = QString::fromUtf8(ORVANEL_TEST_ARTIFACTS_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    // The window (or another top-level widget) as the user sees it now.
    void screenshot(QWidget *widget, const char *name)
    {
        guitest::settle();
        EXPECT_TRUE(widget->grab().save(folder + "/whole-road-" + name + ".png")) << name;
    }

    QString folder;
};
} // namespace

TEST_F(WholeRoad, OpenSimplifySegmentGeneratePickReportPrintSaveAndReopen)
{
    Window *window = app->getWindow();
    window->resize(1200, 760);
    guitest::settle();

    // Open: 2,028 triangles are too many; "Decimate" shows the simplification sheet.
    alerts.answer(Alert::FirstButton);
    open(testpipeline::writeModelFile(testmesh::tiledBox(13), "box.vtk"));
    CurrentTabViewContentView *tab = selected();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(console(), "File \"box.vtk\" is loaded.");
    ASSERT_EQ(tab->getCurrentPolyData()->GetNumberOfCells(), 2028);
    const vtkIdType openedPoints = tab->getCurrentPolyData()->GetNumberOfPoints();
    BasicVTKView *view = tab->getLeftView();
    lookFromAboveAndAside(view);
    screenshot(window, "1-opened");
    QWidget *sheet = shownSheet();
    ASSERT_NE(sheet, nullptr) << "the Decimate answer shows the sheet";
    DecimaterSettingViewController *decimater = app->decimaterSettingViewController();
    EXPECT_EQ(decimater->getOriginalModelInformation()->text().toStdString(),
              "Original model has 2028 triangles and " + std::to_string(openedPoints) + " points");
    decimater->getTargetReductionTextField()->setText("0.5");
    screenshot(sheet, "2-simplify-sheet");

    // Simplify: half the points go; one part, shown without edges.
    saveSheetWith("0.5");
    EXPECT_EQ(shownSheet(), nullptr);
    Poly simplified = tab->getCurrentPolyData();
    EXPECT_EQ(simplified->GetNumberOfPoints(), openedPoints / 2);
    EXPECT_LT(simplified->GetNumberOfCells(), 2028);
    EXPECT_EQ(tab->getWholePolyDataSet().size(), 1u);
    screenshot(window, "3-simplified");

    // Segment: the six flat sides.
    press("SharpEdgeButton");
    EXPECT_EQ(tab->getWholePolyDataSet().size(), 6u);
    screenshot(window, "4-segmented");

    // Model type, then the pattern of the six sides.
    alerts.answer(Alert::SecondButton);
    press("ModelTypeButton");
    EXPECT_EQ(tab->getCurrentModelType(), 1);
    ASSERT_TRUE(generate());
    EXPECT_EQ(console(), "Pattern generated successfully.");
    EXPECT_EQ(tab->getFoldingLineVector().size(), 6u);
    const std::vector<std::set<int>> pieces = tab->getSeperatedCellIdsForEveryRegion();
    size_t placed = 0;
    for (const std::set<int> &piece : pieces)
        placed += piece.size();
    EXPECT_EQ(placed, (size_t)simplified->GetNumberOfCells());
    screenshot(window, "5-pattern");

    // A pick in the 3D view: the top side's middle face, in sight from above.
    ASSERT_TRUE(guitest::waitUntil([&] { return view->getRendererInteractor()->GetInitialized() == 1; }));
    const vtkIdType top = topMiddleCell(simplified);
    ASSERT_GE(top, 0);
    press("ConnectionButton");
    EXPECT_EQ(console(), "OK to view connections by click on elements");
    {
        apptest::StreamCapture out(std::cout);
        apptest::leftClick(view, apptest::shownAt(view, centroid(simplified, top)));
        EXPECT_TRUE(out.has("Picking Cell id is: ")) << out.text.str().substr(0, 300);
    }
    const apptest::Rgb picked = apptest::renderedAt(view, apptest::shownAt(view, centroid(simplified, top)));
    EXPECT_TRUE(apptest::isPink(picked)) << picked[0] << " " << picked[1] << " " << picked[2];
    screenshot(window, "6-picked-in-3d");

    // A pick in the pattern: a face of another piece marks that piece in the 3D view.
    size_t other = 0;
    while (other < pieces.size() && pieces[other].count((int)top))
        ++other;
    ASSERT_LT(other, pieces.size());
    const int face = *pieces[other].begin();
    const QPoint at = shownInPattern(tab, face);
    ASSERT_TRUE(onScreenView(tab)->rect().contains(at));
    QTest::mouseClick(onScreenView(tab), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(highlightedCells(tab), (vtkIdType)pieces[other].size());
    screenshot(window, "7-picked-in-pattern");

    // The patch-connection report: the six sides, each next to four others.
    press("PatchConnectionsButton");
    QWidget *report = visibleTopLevel("PatchesConnectionsWindowController");
    ASSERT_NE(report, nullptr);
    const QString text = report->findChild<PatchesConnectionsWindowController *>()->getPatchesConnectionInfo()->toPlainText();
    EXPECT_TRUE(text.startsWith("Check region connection result:\ni = 0 : ")) << text.toStdString();
    EXPECT_EQ(text.count('\n'), (int)pieces.size() + 1);
    screenshot(report, "8-patch-connections");

    // Print to a PDF, its page rendered for a look.
    QTemporaryDir scratch;
    const QString pdf = scratch.filePath("pattern.pdf");
    {
        PdfPrintPanel printer(pdf.toStdString());
        press("PrinterButton");
        ASSERT_EQ(printer.timesShown(), 1);
    }
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "60", "-png", "-singlefile", pdf, folder + "/whole-road-9-printed"}), 0)
        << "pdftoppm (poppler-utils) could not render the PDF";
    const QImage page(folder + "/whole-road-9-printed.png");
    ASSERT_FALSE(page.isNull());
    int coloured = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            coloured += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60;
        }
    EXPECT_GT(coloured, 500) << "the sides' colours are on the paper";

    // Save, then open the saved file again: the simplified model in a tab of its own.
    const std::string saved = scratch.filePath("box-simplified.vtk").toStdString();
    panel.choose(saved);
    press("SaveFileButton");
    if (simplified->GetNumberOfCells() > 1000)
        alerts.answer(Alert::ThirdButton);
    open(saved);
    ASSERT_EQ(tabs()->count(), 2);
    EXPECT_EQ(console(), "File \"box-simplified.vtk\" is loaded.");
    ASSERT_NE(selected(), tab);
    EXPECT_EQ(selected()->getCurrentPolyData()->GetNumberOfCells(), simplified->GetNumberOfCells());
    EXPECT_EQ(selected()->getCurrentPolyData()->GetNumberOfPoints(), simplified->GetNumberOfPoints());
    lookFromAboveAndAside(selected()->getLeftView());
    screenshot(window, "10-reopened");
}
