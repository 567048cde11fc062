// The commands on tabs that the real actions filled: models opened through the open
// panel, patterns made by the pattern run, then the connection mode with real clicks,
// printing, saving and closing through the window's buttons.
// Before Qt: VTK's threading headers use a name that Qt defines as a macro.
#include <vtkSMPTools.h>

#include "AppTestSupport.h"
#include "MainWindowRoad.h"
#include "PdfPrintPanel.h"
#include "ViewProbe.h"
#include "app/MouseInteractorStyle.h"
#include "app/PatternDrawingView.h"
#include "app/SettingWindow.h"
#include "app/SettingWindowController.h"
#include "platform/Application.h"
#include "platform/SystemLog.h"
#include "platform/UserDefaults.h"
#include "support/PatternPipeline.h"
#include "support/TestMeshes.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <vtkCamera.h>
#include <vtkCellData.h>
#include <vtkCleanPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace
{
using apptest::centroid;
using apptest::isPink;
using apptest::Rgb;

// Two cubes side by side, three apart along x: two parts of twelve cells each, cell k of
// the second being cell k of the first moved.
testmesh::Poly twoCubes()
{
    auto move = vtkSmartPointer<vtkTransform>::New();
    move->Translate(-3, 0, 0);
    auto moved = vtkSmartPointer<vtkTransformPolyDataFilter>::New();
    moved->SetInputData(testmesh::cube());
    moved->SetTransform(move);
    moved->Update();
    return testmesh::join({testmesh::cube(), moved->GetOutput()});
}

PatternDrawingView *onScreenView(CurrentTabViewContentView *tab)
{
    return qobject_cast<PatternDrawingView *>(tab->getRightView()->widget());
}

// A view painted into an image.
QImage painted(QWidget *view)
{
    QImage image(view->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    view->render(&image);
    return image;
}

// The main window as the application's delegate, so that picks in its views reach it.
class CommandsRoad : public apptest::MainWindowRoad
{
protected:
    void SetUp() override
    {
        MainWindowRoad::SetUp();
        Application::shared()->setDelegate(app.get());
    }
    void TearDown() override
    {
        Application::shared()->setDelegate(nullptr);
        MainWindowRoad::TearDown();
    }

    // Opens the model (the two cubes unless given) and runs the pattern; the tab, or null
    // when that failed.
    CurrentTabViewContentView *openAndGenerate(testmesh::Poly model = twoCubes(), const std::string &name = "two-cubes.vtk")
    {
        open(testpipeline::writeModelFile(model, name));
        CurrentTabViewContentView *tab = selected();
        if (!tab || !generate() || console() != "Pattern generated successfully.")
            return nullptr;
        return tab;
    }

    QPushButton *button(const char *name) { return app->getWindow()->findChild<QPushButton *>(name); }
    void press(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

    // A run on a sphere of 1280 small faces, which it cuts into ten pieces or more (fewer
    // than a hundred), with the number size and the piece labels ("1" on) stored; the tab,
    // or null when that failed.
    CurrentTabViewContentView *sphereOfPieces(const char *numberSize, const char *labels)
    {
        UserDefaults::standardUserDefaults().setString("DefaultNumberSize", numberSize);
        UserDefaults::standardUserDefaults().setString("ShowRegionConnectionNumber", labels);
        // Over a thousand faces: the open offers to simplify; the answer goes on without.
        alerts.answer(Alert::ThirdButton);
        CurrentTabViewContentView *tab = openAndGenerate(testmesh::icosphere(3, 0.15, 11), "sphere.vtk");
        const size_t pieces = tab ? tab->getSeperatedCellIdsForEveryRegion().size() : 0;
        return pieces >= 11 && pieces <= 100 ? tab : nullptr;
    }
    // The fit of the tab's pattern into its print page with the room beyond it.
    static std::vector<float> printFit(CurrentTabViewContentView *tab, const QMarginsF &room)
    {
        return AppDelegate::calculateScaleAndOffset(QSizeF(tab->getHiddenView()->size()), tab->getCoordBoundary(), room);
    }

    // The numbering-size alert answered OK with the size typed.
    void setNumberSize(const char *size)
    {
        alerts.answer(Alert::FirstButton,
                      [size](Alert &alert) { qobject_cast<QLineEdit *>(alert.accessoryView())->setText(size); });
        press(button("NumberingSizeButton"));
    }
    // Save in a settings window opened as the settings button opens one, with the number
    // size typed (left empty: the stored size stays) and the piece labels on or off.
    void saveSettings(const char *numberSize, bool labels)
    {
        auto *controller = new SettingWindowController();
        auto *settings = static_cast<SettingWindow *>(controller->window());
        settings->loadUserDefault();
        settings->getDefaultNumberSize()->setText(numberSize);
        settings->getShowRegionConnectionNumbers()->setChecked(labels);
        settings->show();
        press(settings->findChild<QPushButton *>("saveButton"));
        delete settings;
    }
};

// Where the on-screen pattern view draws the middle of a cell's face, y down as in
// its painted image: the run fitted the pattern into the view.
QPoint faceMiddle(CurrentTabViewContentView *tab, long long cell)
{
    PatternDrawingView *view = onScreenView(tab);
    const std::vector<float> corners = view->getPointsCoords((int)cell);
    const std::vector<float> fit = AppDelegate::calculateScaleAndOffset(QSizeF(view->size()), tab->getCoordBoundary());
    if (corners.size() != 9 || fit.size() != 3)
        return QPoint(-1, -1);
    const double x = (corners[0] + corners[3] + corners[6]) / 3, y = (corners[1] + corners[4] + corners[7]) / 3;
    return QPoint((int)std::lround(5 + fit[1] + fit[0] * x), view->height() - 1 - (int)std::lround(15 + fit[2] + fit[0] * y));
}
} // namespace

// After a real run, connection on: a click on a face of the first cube through the 3D
// view's interactor shows its piece in pink and marks it in the pattern, the other
// cube staying as it was in 3D and dimmed in the pattern; connection off removes both.
TEST_F(CommandsRoad, ConnectionModeClickAfterARealRun)
{
    CurrentTabViewContentView *tab = openAndGenerate();
    ASSERT_NE(tab, nullptr) << console();
    vtkPolyData *model = tab->getCurrentPolyData();
    ASSERT_EQ(model->GetNumberOfCells(), 24);
    const std::vector<std::set<int>> pieces = tab->getSeperatedCellIdsForEveryRegion();
    auto pieceOf = [&](int cell) {
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i].count(cell))
                return (int)i;
        return -1;
    };
    ASSERT_NE(pieceOf(7), -1);
    ASSERT_NE(pieceOf(7), pieceOf(19)) << "the cubes are parts of their own";

    // Both cubes in sight from their +x, +y, +z side.
    BasicVTKView *view = tab->getLeftView();
    vtkCamera *camera = view->getRenderer()->GetActiveCamera();
    camera->SetFocalPoint(-1, 0.5, 0.5);
    camera->SetPosition(1.5, 3.9, 4.6);
    camera->SetViewUp(0, 0, 1);
    view->getRenderer()->ResetCamera();
    ASSERT_TRUE(guitest::waitUntil([&] { return view->getRendererInteractor()->GetInitialized() == 1; }));
    auto shown = [&](vtkIdType cell) { return apptest::renderedAt(view, apptest::shownAt(view, centroid(model, cell))); };
    const Rgb first = shown(7), second = shown(19);
    ASSERT_FALSE(isPink(first));
    const QImage before = painted(onScreenView(tab));
    const QPoint face7 = faceMiddle(tab, 7), face19 = faceMiddle(tab, 19);
    ASSERT_NE(before.pixel(face7), qRgb(255, 255, 255)) << "no face of cell 7 there";
    ASSERT_NE(before.pixel(face19), qRgb(255, 255, 255)) << "no face of cell 19 there";

    press(button("ConnectionButton"));
    EXPECT_EQ(console(), "OK to view connections by click on elements");
    ASSERT_TRUE(MouseInteractorStyle::SafeDownCast(view->getRendererInteractor()->GetInteractorStyle()));

    apptest::StreamCapture out(std::cout);
    apptest::leftClick(view, apptest::shownAt(view, centroid(model, 7)));
    EXPECT_TRUE(out.has("Picking Cell id is: 7\n")) << out.text.str().substr(0, 300);
    const Rgb picked = shown(7);
    EXPECT_TRUE(isPink(picked)) << picked[0] << " " << picked[1] << " " << picked[2];
    EXPECT_FALSE(isPink(shown(19)));
    const QImage marked = painted(onScreenView(tab));
    EXPECT_EQ(marked.pixel(face7), before.pixel(face7)) << "the piece is drawn as it was";
    EXPECT_NE(marked.pixel(face19), before.pixel(face19)) << "the other cube is dimmed";

    press(button("ConnectionButton"));
    EXPECT_EQ(shown(7), first);
    EXPECT_EQ(shown(19), second);
    EXPECT_EQ(painted(onScreenView(tab)).pixel(face19), before.pixel(face19));
    EXPECT_FALSE(MouseInteractorStyle::SafeDownCast(view->getRendererInteractor()->GetInteractorStyle()));
}

// Print after a real run: the print view through the print dialog, no margins, not
// centred, its page of 1654 x 2339 scaled to the printer's page. Rendered back from the
// PDF it is the print view's page: one page, the pattern's ink where the print view
// has it, and every part of the page on the paper, the corner marks in the paper's
// very corners.
TEST_F(CommandsRoad, PrintOfARealRunIsTheWholePrintPage)
{
    CurrentTabViewContentView *tab = openAndGenerate();
    ASSERT_NE(tab, nullptr) << console();
    QTemporaryDir folder;
    const QString pdf = folder.filePath("pattern.pdf");
    SystemLog::Capture log;
    {
        PdfPrintPanel printer(pdf.toStdString());
        press(button("PrinterButton"));
        ASSERT_EQ(printer.timesShown(), 1);
    }
    EXPECT_TRUE(log.contains(
        "info:{margins (top, left, bottom, right) = (0, 0, 0, 0); centred horizontally 0, vertically 0}"));
    // At 200 dots an inch an A4 page is 1654 x 2339 pixels, one for each point of the
    // print view.
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "200", "-png", pdf, folder.filePath("page")}), 0)
        << "pdftoppm (poppler-utils) could not render the PDF";
    const QStringList pages = QDir(folder.path()).entryList({"page*.png"});
    ASSERT_EQ(pages.size(), 1) << pages.join(' ').toStdString();
    const QImage page = QImage(folder.filePath(pages.front())).convertToFormat(QImage::Format_RGB32);
    const QImage expected = painted(tab->getHiddenView());
    ASSERT_EQ(expected.size(), QSize(1654, 2339));
    ASSERT_GE(page.width(), 1653);
    ASSERT_GE(page.height(), 2338);
    auto near = [&](QPoint at, QColor expected) {
        const QColor c = page.pixelColor(at);
        return std::abs(c.red() - expected.red()) < 60 && std::abs(c.green() - expected.green()) < 60 &&
               std::abs(c.blue() - expected.blue()) < 60;
    };
    // The corner marks, y down: green top left, red top right, black 10 above the
    // bottom left, blue 10 above the bottom right.
    const int w = page.width(), h = page.height();
    EXPECT_TRUE(near({2, 2}, Qt::green));
    EXPECT_TRUE(near({w - 3, 2}, Qt::red));
    EXPECT_TRUE(near({2, h - 13}, Qt::black));
    EXPECT_TRUE(near({w - 3, h - 13}, Qt::blue));

    // Compared in blocks of 16 x 16 pixels, which a fraction of a pixel of placement or
    // the two renderers' smoothing do not tell apart (the PDF renderer leaves a faint
    // seam where two filled shapes meet on a slant).
    const int block = 16;
    int inked = 0, differing = 0, coloured = 0;
    for (int by = 0; by + block <= 2338; by += block)
        for (int bx = 0; bx + block <= 1653; bx += block) {
            std::array<long, 3> a = {0, 0, 0}, b = {0, 0, 0};
            for (int y = by; y < by + block; ++y)
                for (int x = bx; x < bx + block; ++x) {
                    const QRgb p = page.pixel(x, y), e = expected.pixel(x, y);
                    a[0] += qRed(p), a[1] += qGreen(p), a[2] += qBlue(p);
                    b[0] += qRed(e), b[1] += qGreen(e), b[2] += qBlue(e);
                    coloured += std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 60;
                }
            const int n = block * block;
            int worst = 0;
            for (int k = 0; k < 3; ++k)
                worst = std::max(worst, (int)std::abs(a[(size_t)k] / n - b[(size_t)k] / n));
            inked += b[0] / n < 250 || b[1] / n < 250 || b[2] / n < 250;
            differing += worst > 40;
        }
    EXPECT_GT(inked, 100) << "the print view has the pattern";
    EXPECT_EQ(differing, 0);
    EXPECT_GT(coloured, 5000) << "the parts' colours are on the paper";
}

// After a real run, Fit gives both pattern views the frame, scale and offset the run
// fitted them to, whether zoom made the on-screen view larger or smaller: the same
// picture, and nothing to scroll to.
TEST_F(CommandsRoad, FitAfterZoomInOrOutIsTheFitOfTheRun)
{
    CurrentTabViewContentView *tab = openAndGenerate();
    ASSERT_NE(tab, nullptr) << console();
    PatternDrawingView *view = onScreenView(tab), *page = tab->getHiddenView();
    const QSize frame = view->size(), pageFrame = page->size();
    const std::vector<float> fit = view->getScaleAndOffset(), pageFit = page->getScaleAndOffset();
    EXPECT_EQ(frame, tab->getFrameOfRightView().size().toSize());
    const QImage shown = painted(view);

    for (const char *zoom : {"ZoomInButton", "ZoomOutButton"}) {
        SCOPED_TRACE(zoom);
        press(button(zoom));
        press(button(zoom));
        EXPECT_NE(view->size(), frame);
        EXPECT_NE(view->getScaleAndOffset(), fit);
        press(button("FitWindowButton"));
        EXPECT_EQ(view->size(), frame);
        EXPECT_EQ(view->getScaleAndOffset(), fit);
        EXPECT_EQ(page->size(), pageFrame);
        EXPECT_EQ(page->getScaleAndOffset(), pageFit);
        EXPECT_TRUE(painted(view) == shown) << "the view shows what the run showed";
        guitest::settle();
        EXPECT_EQ(tab->getRightView()->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(tab->getRightView()->verticalScrollBar()->maximum(), 0);
    }
}

namespace
{
// The print view's page as printed to a PDF through the print button and rendered back
// at one pixel for each point of the view, y down; a null image when that failed.
QImage printedPage(QAbstractButton *printButton)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("pattern.pdf");
    {
        PdfPrintPanel printer(pdf.toStdString());
        QTest::mouseClick(printButton, Qt::LeftButton);
        if (printer.timesShown() != 1)
            return QImage();
    }
    if (QProcess::execute("pdftoppm", {"-r", "200", "-png", "-singlefile", pdf, folder.filePath("page")}) != 0)
        return QImage();
    return QImage(folder.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
}
} // namespace

// The printed page of a pattern of many pieces, its numbers and piece labels on: no ink
// outside the dashed page frame but the corner marks and the title. The numbers run
// right and up from their anchors, and the labels from the pieces' centres; the page
// leaves room for them beyond the pattern, also when the labels are switched on and the
// numbers made larger after the run.
TEST_F(CommandsRoad, ThePrintedPageKeepsEveryNumberAndLabelInsideItsFrame)
{
    // Small faces, so that anchors lie close to the pattern's edges. Over a thousand of
    // them: the open offers to simplify; the answer goes on without.
    alerts.answer(Alert::ThirdButton);
    CurrentTabViewContentView *tab = openAndGenerate(testmesh::icosphere(4, 0.15, 11), "sphere.vtk");
    ASSERT_NE(tab, nullptr) << console();
    ASSERT_GT(tab->getSeperatedCellIdsForEveryRegion().size(), 10u);
    ASSERT_TRUE(button("ShowNumberButton")->isChecked());

    struct Change
    {
        const char *what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"labels on by Save", [&] { saveSettings("", true); }},
        {"numbers at 40 from the numbering-size alert", [&] { setNumberSize("40"); }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        const QImage page = printedPage(button("PrinterButton"));
        ASSERT_FALSE(page.isNull()) << "no page printed, or pdftoppm (poppler-utils) could not render it";
        ASSERT_GE(page.width(), 1653);
        ASSERT_GE(page.height(), 2338);
        const int w = 1654, h = 2339;
        // The frame runs 5 in from the sides and the top and 15 up from the bottom; the
        // corner marks fill 5 x 5 in the corners (the lower ones 10 up), the title starts
        // at 8 from the left in the bottom 15. A pixel or two of slack for the paper's size.
        const QRect frame(4, 4, w - 8, h - 18);
        const QRect furniture[] = {{0, 0, 7, 7}, {w - 7, 0, 7, 7}, {0, h - 18, 7, 10}, {w - 7, h - 18, 7, 10},
                                   {7, h - 17, 160, 17}};
        int outside = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < std::min(h, page.height()); ++y)
            for (int x = 0; x < std::min(w, page.width()); ++x) {
                const QPoint at(x, y);
                if (frame.contains(at) || std::any_of(std::begin(furniture), std::end(furniture),
                                                      [&](const QRect &r) { return r.contains(at); }))
                    continue;
                const QRgb p = page.pixel(x, y);
                if (std::min({qRed(p), qGreen(p), qBlue(p)}) < 200) {
                    if (outside++ == 0)
                        first = at;
                }
            }
        EXPECT_EQ(outside, 0) << "ink outside the frame, first at " << first.x() << ", " << first.y();

        // The page still has the pattern and its numbers: dark ink well inside the frame.
        int dark = 0;
        for (int y = 40; y < h - 40; y += 2)
            for (int x = 40; x < w - 40; x += 2)
                dark += qGray(page.pixel(x, y)) < 80;
        EXPECT_GT(dark, 500);
    }
}

// The print view of a run of ten pieces or more, its numbers small and its piece labels
// on: the page keeps room for labels of two digits, the longest the pieces have (piece 10
// and on), and the run's boundary is fitted into the page with that room
// (RoomForNumbersAndLabels works it out).
TEST_F(CommandsRoad, ThePrintedPageKeepsRoomForTheLongestPieceLabel)
{
    CurrentTabViewContentView *tab = sphereOfPieces("1", "1");
    ASSERT_NE(tab, nullptr) << console();
    EXPECT_EQ(tab->getHiddenView()->getScaleAndOffset(), printFit(tab, QMarginsF(0, 11.4, 12.4, 2.4)));
}

// After a run the print view is fitted again whenever the texts it draws change: the
// number size from the numbering-size alert or from Save in the settings window, the
// numbers hidden and shown with the Numbers button, and the piece labels switched on and
// off by Save. Each fit keeps the room that RoomForNumbersAndLabels works out for what the
// page draws then, the pattern's numbers having four digits and its labels two: at 16
// units a digit is 10 wide with 15 above the baseline and 4 below it, so the numbers need
// 40 - 5 + 2 - 5 = 32 on the right, 4 + 15 - 5 + 2 - 5 = 11 above and 2 below; at 40
// four digits are 99 wide with 38 above and 10 below, so 91 on the right and 40 above.
// Fit gives back the latest fit.
TEST_F(CommandsRoad, ThePrintViewIsFittedAgainWhenItsTextsChange)
{
    CurrentTabViewContentView *tab = sphereOfPieces("16", "0");
    ASSERT_NE(tab, nullptr) << console();
    PatternDrawingView *page = tab->getHiddenView();
    EXPECT_EQ(page->getScaleAndOffset(), printFit(tab, QMarginsF(0, 11, 32, 2))) << "the run's fit";

    struct Change
    {
        const char *what;
        std::function<void()> make;
        QMarginsF room; // left, top, right, bottom
    };
    const Change changes[] = {
        {"numbers at 40 from the numbering-size alert", [&] { setNumberSize("40"); }, QMarginsF(0, 40, 91, 2)},
        // Save applies the stored size, 16, as well.
        {"labels on by Save", [&] { saveSettings("", true); }, QMarginsF(0, 11.4, 32, 2.4)},
        {"numbers hidden", [&] { press(button("ShowNumberButton")); }, QMarginsF(0, 11.4, 12.4, 2.4)},
        {"numbers shown", [&] { press(button("ShowNumberButton")); }, QMarginsF(0, 11.4, 32, 2.4)},
        {"numbers at 40 and labels off by Save", [&] { saveSettings("40", false); }, QMarginsF(0, 40, 91, 2)},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        const std::vector<float> fit = printFit(tab, change.room);
        EXPECT_EQ(page->getScaleAndOffset(), fit);
        press(button("FitWindowButton"));
        EXPECT_EQ(page->getScaleAndOffset(), fit) << "Fit gives back the latest fit";
    }
}

// Numbers off on one tab's pattern, then a second model opened and its pattern made: the
// Numbers button shows the second tab's numbers on, and its first press hides them.
TEST_F(CommandsRoad, AfterARunTheNumbersButtonShowsItsTabsNumbers)
{
    CurrentTabViewContentView *first = openAndGenerate(testmesh::cube(), "cube.vtk");
    ASSERT_NE(first, nullptr) << console();
    QPushButton *numbers = button("ShowNumberButton");
    press(numbers);
    ASSERT_FALSE(first->numberingIsShown());

    CurrentTabViewContentView *second = openAndGenerate(testmesh::tetrahedron(), "tetrahedron.vtk");
    ASSERT_NE(second, nullptr) << console();
    ASSERT_TRUE(second->numberingIsShown());
    EXPECT_TRUE(numbers->isChecked());
    const QImage shown = painted(onScreenView(second));
    press(numbers);
    EXPECT_FALSE(second->numberingIsShown());
    EXPECT_FALSE(painted(onScreenView(second)) == shown) << "the press changed nothing seen";
    EXPECT_FALSE(first->numberingIsShown());
}

// Save after a real open: the file reads back equal to the tab's model cleaned, with
// its part colours.
TEST_F(CommandsRoad, SaveAfterARealOpenReadsBackTheCleanedModel)
{
    open(testpipeline::writeModelFile(twoCubes(), "two-cubes.vtk"));
    CurrentTabViewContentView *tab = selected();
    ASSERT_NE(tab, nullptr);
    auto cleaner = vtkSmartPointer<vtkCleanPolyData>::New();
    cleaner->SetInputData(tab->getCurrentPolyData());
    cleaner->Update();
    vtkPolyData *cleaned = cleaner->GetOutput();

    QTemporaryDir folder;
    const std::string path = folder.filePath("saved.vtk").toStdString();
    panel.choose(path);
    press(button("SaveFileButton"));

    auto reader = vtkSmartPointer<vtkPolyDataReader>::New();
    reader->SetFileName(path.c_str());
    reader->Update();
    vtkPolyData *read = reader->GetOutput();
    ASSERT_EQ(read->GetNumberOfCells(), 24);
    EXPECT_TRUE(apptest::sameGeometry(read, cleaned));
    vtkDataArray *colours = read->GetCellData()->GetArray("Colors");
    ASSERT_NE(colours, nullptr);
    EXPECT_NE(apptest::tupleOf(colours, 0), apptest::tupleOf(colours, 12)) << "one colour per part";
    EXPECT_EQ(apptest::tupleOf(colours, 12), apptest::tupleOf(cleaned->GetCellData()->GetArray("Colors"), 12));
}

// Closing after real opens: one of two model tabs leaves the other with one tab
// counted, the only model tab leaves an empty tab view and none counted.
TEST_F(CommandsRoad, ClosingOpenedTabs)
{
    open(testpipeline::writeModelFile(testmesh::cube(), "first.vtk"));
    open(testpipeline::writeModelFile(testmesh::tetrahedron(), "second.vtk"));
    ASSERT_EQ(tabs()->count(), 2);
    ASSERT_EQ(app->getCurrentTabIndex(), 2);

    press(button("CloseTabButton"));
    EXPECT_EQ(tabs()->count(), 1);
    EXPECT_EQ(app->getCurrentTabIndex(), 1);
    EXPECT_EQ(tabs()->tabText(0), "first.vtk");
    ASSERT_NE(selected(), nullptr);
    EXPECT_EQ(selected()->getCurrentPolyData()->GetNumberOfCells(), 12);

    press(button("CloseTabButton"));
    EXPECT_EQ(tabs()->count(), 0);
    EXPECT_EQ(app->getCurrentTabIndex(), 0);
}
