// The commands of the main window on tabs filled as opening a cube and a pattern run
// leave them: view options and directions, numbering, the connection mode with real
// clicks in the 3D view, saving the model and closing tabs. Printing, and the commands
// after the real actions, are in AppDelegateCommandsRoadTest.cpp.
#include "AppTestSupport.h"
#include "ViewProbe.h"
#include "GuiTest.h"
#include "PdfPrintPanel.h"
#include "ScriptedAlerts.h"
#include "ScriptedFilePanel.h"
#include "app/AppDelegate.h"
#include "app/BasicVTKView.h"
#include "app/CurrentTabViewContentView.h"
#include "app/MouseInteractorStyle.h"
#include "app/PatternDrawingView.h"
#include "app/VTKActorGenerator.h"
#include "platform/Application.h"
#include "platform/SystemLog.h"
#include "platform/Window.h"
#include "support/TestMeshes.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <vtkActorCollection.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkCleanPolyData.h>
#include <vtkImageData.h>
#include <vtkPointPicker.h>
#include <vtkPolyDataReader.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkWindowToImageFilter.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

namespace
{
using apptest::Rgb;
using apptest::centroid;
using apptest::isPink;

// The cells of the cube seen from the camera the tests place: its top, right and back.
const vtkIdType visibleCells[] = {2, 3, 6, 7, 8, 9};

PatternDrawingView *onScreenView(CurrentTabViewContentView *tab)
{
    return qobject_cast<PatternDrawingView *>(tab->getRightView()->widget());
}

// A pattern view painted into an image, read bottom-up as the view draws.
struct Painted
{
    QImage image;
    explicit Painted(QWidget *view) : image(view->size(), QImage::Format_ARGB32)
    {
        image.fill(Qt::white);
        view->render(&image);
    }
    QColor at(int x, int y) const { return image.pixelColor(x, image.height() - 1 - y); }
    int count(QColor colour) const
    {
        return count([&](QColor c) { return c == colour; });
    }
    int count(const std::function<bool(QColor)> &matches) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += matches(image.pixelColor(x, y));
        return n;
    }
};

// The pattern of the tabs: one triangle per cube cell, side by side, cell k covering x
// from 10k to 10k + 8 and y from 0 to 8, in the colour (200, 20k, 0).
// The numbers are teal, a colour nothing else of the page has.
bool isNumberInk(QColor c)
{
    return c.red() < 80 && c.green() > 100 && c.blue() > 100 && std::abs(c.green() - c.blue()) < 40;
}
QColor cellColour(int cell)
{
    return QColor(200, 20 * cell, 0);
}
// Where the inside of cell k's triangle is drawn at scale 2 and no offset.
QPoint insideCell(int cell)
{
    return QPoint(5 + 20 * cell + 4, 15 + 4);
}

// The main window after start-up, as the application's delegate, with model tabs
// filled as opening a cube and a pattern run leave them.
class CommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        guitest::clearSettings();
        app = std::make_unique<AppDelegate>();
        app->applicationDidFinishLaunching();
        Application::shared()->setDelegate(app.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app->getWindow()));
    }
    void TearDown() override
    {
        Application::shared()->setDelegate(nullptr);
        app.reset();
    }

    enum class Fill
    {
        Nothing,    // a tab as made, without parts
        Parts,      // the cube opened: its model, one part, its actor
        Pattern,    // and a pattern run: pieces {0..5} and {6..11}, their pattern drawn
    };

    // A new selected model tab shown side by side (the first takes the placeholder's
    // place), its camera looking at the cube from its +x, +y, +z side.
    CurrentTabViewContentView *addTab(Fill fill, const QString &label = "cube.vtk")
    {
        CurrentTabViewContentView *tab = apptest::insertModelTab(*app, label);
        app->setSplitType(1);
        if (fill == Fill::Nothing)
            return tab;

        tab->setWholePolyData(cube);
        tab->setWholePolyDataSet({cube});
        std::set<long long> all;
        for (long long cell = 0; cell < 12; ++cell)
            all.insert(cell);
        tab->setSeperatedRegionIds({std::vector<long long>(all.begin(), all.end())});
        tab->addVTKActorToLeftView(VTKActorGenerator().genereateActorFromPolydataWithRegions(cube, {all}));
        vtkRenderer *renderer = tab->getLeftView()->getRenderer();
        vtkCamera *camera = renderer->GetActiveCamera();
        camera->SetFocalPoint(0.5, 0.5, 0.5);
        camera->SetPosition(3.0, 3.9, 4.6);
        camera->SetViewUp(0, 0, 1);
        renderer->ResetCamera();
        if (fill == Fill::Parts)
            return tab;

        std::vector<SurfacePolygon> row;
        for (int k = 0; k < 12; ++k) {
            const float x = 10.0f * k;
            SurfacePolygon face(k, {{x, 0, 0}, {x + 8, 0, 0}, {x, 8, 0}}, {200, 20 * k, 0, 1}, 0);
            face.setOriginalIndex(k);
            row.push_back(face);
        }
        tab->addPatternRegionsToRightView(row);
        tab->addNumberingItemsToRightView({Numbering(0, {{40, 30, 0}}, {0, 160, 160, 1}, "88")}, {0, 0});
        tab->setSeperatedCellIdsForEveryRegion({{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}});
        tab->setCoordBoundary({0, 118, 0, 8});
        tab->setScaleAndOffsetForHiddenView(AppDelegate::calculateScaleAndOffset({1654, 2339}, {0, 118, 0, 8}));
        tab->setScaleAndOffsetForRightView({2, 0, 0});
        tab->paintRightViewInColor(1);
        return tab;
    }

    // Waits until the tab's 3D view has drawn, then renders it as it stands.
    void drawn(CurrentTabViewContentView *tab)
    {
        BasicVTKView *view = tab->getLeftView();
        ASSERT_TRUE(guitest::waitUntil([&] { return view->getRendererInteractor()->GetInitialized() == 1; }))
            << "the 3D view never drew";
        view->renderWindow()->Render();
    }

    // A left click on a cell of the cube in the tab's 3D view, as the user makes it.
    void clickCell(CurrentTabViewContentView *tab, vtkIdType cell)
    {
        apptest::leftClick(tab->getLeftView(), apptest::shownAt(tab->getLeftView(), centroid(cube, cell)));
    }

    // The colour the tab's 3D view shows where the cell's centre is.
    Rgb pixelOfCell(CurrentTabViewContentView *tab, vtkIdType cell)
    {
        BasicVTKView *view = tab->getLeftView();
        return apptest::renderedAt(view, apptest::shownAt(view, centroid(cube, cell)));
    }

    QPushButton *connectionButton() { return app->getWindow()->findChild<QPushButton *>("ConnectionButton"); }
    QPushButton *button(const char *name) { return app->getWindow()->findChild<QPushButton *>(name); }
    void press(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    std::string console() { return app->getConsoleTextField()->text().toStdString(); }

    testmesh::Poly cube = testmesh::cube();
    std::unique_ptr<AppDelegate> app;
};

vtkInteractorObserver *styleOf(CurrentTabViewContentView *tab)
{
    return tab->getLeftView()->getRendererInteractor()->GetInteractorStyle();
}

bool inConnectionMode(CurrentTabViewContentView *tab)
{
    return MouseInteractorStyle::SafeDownCast(styleOf(tab)) != nullptr;
}
} // namespace

// Before a model is opened every command but the settings button does nothing: no
// alert, panel or print, no log line, the console keeps its greeting and the
// placeholder tab stays.
TEST_F(CommandsTest, PlaceholderTabRefusesEveryCommand)
{
    ScriptedAlerts alerts;
    ScriptedFilePanel panels;
    QTemporaryDir folder;
    PdfPrintPanel printer(folder.filePath("page.pdf").toStdString());
    SystemLog::Capture log;

    emit app->getViewModelPopUpButton()->activated(2);
    emit app->getViewDirectionPopUpButton()->activated(4);
    for (const char *name : {"ShowNumberButton", "NumberingSizeButton", "ZoomInButton", "ZoomOutButton",
                             "FitWindowButton", "ConnectionButton", "PrinterButton", "SaveFileButton",
                             "CloseTabButton", "HelpButton"})
        press(button(name));
    app->makeConnectionsBetweenModelViewAndPatternView(3);
    app->clearMarkOnModelViewAndPatternView();

    EXPECT_EQ(console(), "Please load a 3D model.");
    EXPECT_FALSE(connectionButton()->isChecked()) << "no mode to show";
    EXPECT_TRUE(button("ShowNumberButton")->isChecked()) << "no numbers to hide";
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(alerts.shown().empty());
    EXPECT_TRUE(panels.savePanels().empty());
    EXPECT_EQ(printer.timesShown(), 0);
    EXPECT_EQ(app->getCurrentTabView()->count(), 1);
    EXPECT_NE(app->getOriginalModelView(), nullptr);
    EXPECT_EQ(app->getCurrentTabIndex(), 0);

    // The settings window opens in every state, a new one on every press, over the
    // main window.
    app->getWindow()->move(300, 200);
    press(button("SettingButton"));
    press(button("SettingButton"));
    std::vector<QWidget *> settings;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "SettingWindow" && widget->isVisible())
            settings.push_back(widget);
    EXPECT_EQ(settings.size(), 2u);
    for (QWidget *window : settings) {
        EXPECT_TRUE(guitest::liesOver(window, app->getWindow(), false));
        window->close();
    }
}

// The model view option pop-up: tag 2 draws every actor of the 3D view as points, tag
// 1 as surfaces with edges, a tag beyond the table changes nothing; the direction
// pop-up looks along the chosen axis, and a tag beyond it changes nothing either.
TEST_F(CommandsTest, ViewOptionsAndDirections)
{
    CurrentTabViewContentView *tab = addTab(Fill::Pattern);
    tab->addVTKActorToLeftView(VTKActorGenerator().genereateActorFromPolydata(cube));
    tab->updateSelectionsInLeftAndRightViewWithCellId(7); // the pink piece is an actor too
    vtkRenderer *renderer = tab->getLeftView()->getRenderer();
    auto representations = [&] {
        std::vector<std::pair<int, int>> seen;
        vtkActorCollection *actors = renderer->GetActors();
        actors->InitTraversal();
        while (vtkActor *actor = actors->GetNextActor())
            seen.emplace_back(actor->GetProperty()->GetRepresentation(), actor->GetProperty()->GetEdgeVisibility());
        return seen;
    };
    ASSERT_EQ(representations().size(), 3u);

    QComboBox *options = app->getViewModelPopUpButton();
    options->setCurrentIndex(2);
    emit options->activated(2);
    for (auto [representation, edges] : representations())
        EXPECT_EQ(representation, VTK_POINTS);

    options->setCurrentIndex(1);
    emit options->activated(1);
    const auto withEdges = representations();
    for (auto [representation, edges] : withEdges) {
        EXPECT_EQ(representation, VTK_SURFACE);
        EXPECT_EQ(edges, 1);
    }
    // A fourth item, of tag 3, is no option.
    QComboBox longer;
    longer.addItems({"a", "b", "c", "d"});
    longer.setCurrentIndex(3);
    app->setModelViewOption(&longer);
    EXPECT_EQ(representations(), withEdges);

    QComboBox *directions = app->getViewDirectionPopUpButton();
    directions->setCurrentIndex(4);
    emit directions->activated(4);
    double direction[3], up[3];
    renderer->GetActiveCamera()->GetDirectionOfProjection(direction);
    renderer->GetActiveCamera()->GetViewUp(up);
    EXPECT_NEAR(direction[2], 1.0, 1e-9) << "from (0, 0, -1) towards the origin";
    EXPECT_NEAR(up[1], 1.0, 1e-9);
    longer.addItems({"e", "f", "g"});
    longer.setCurrentIndex(6);
    double position[3];
    renderer->GetActiveCamera()->GetPosition(position);
    app->setModelViewDirection(&longer);
    double unchanged[3];
    renderer->GetActiveCamera()->GetPosition(unchanged);
    EXPECT_EQ(std::vector<double>(position, position + 3), std::vector<double>(unchanged, unchanged + 3));
}

// The numbers button hides and shows the numbers of both pattern views, and zoom and
// Fit reach the on-screen view.
TEST_F(CommandsTest, NumberingButtonZoomAndFit)
{
    CurrentTabViewContentView *tab = addTab(Fill::Pattern);
    QPushButton *numbers = button("ShowNumberButton");
    ASSERT_TRUE(numbers->isChecked());
    for (QWidget *view : std::vector<QWidget *>{onScreenView(tab), tab->getHiddenView()})
        EXPECT_GT(Painted(view).count(isNumberInk), 0);
    press(numbers);
    EXPECT_FALSE(numbers->isChecked());
    for (QWidget *view : std::vector<QWidget *>{onScreenView(tab), tab->getHiddenView()})
        EXPECT_EQ(Painted(view).count(isNumberInk), 0);
    press(numbers);
    for (QWidget *view : std::vector<QWidget *>{onScreenView(tab), tab->getHiddenView()})
        EXPECT_GT(Painted(view).count(isNumberInk), 0);

    const QSize size = onScreenView(tab)->size();
    const int cellPixels = Painted(onScreenView(tab)).count(cellColour(3));
    press(button("ZoomInButton"));
    EXPECT_NEAR(onScreenView(tab)->width(), size.width() * 1.5, 1);
    EXPECT_NEAR(onScreenView(tab)->height(), size.height() * 1.5, 1);
    EXPECT_GT(Painted(onScreenView(tab)).count(cellColour(3)), cellPixels);
    press(button("ZoomOutButton"));
    press(button("ZoomOutButton"));
    EXPECT_LT(Painted(onScreenView(tab)).count(cellColour(3)), cellPixels);
    SystemLog::Capture log;
    press(button("FitWindowButton"));
    EXPECT_TRUE(log.contains("fitPatternView"));
    EXPECT_EQ(Painted(onScreenView(tab)).at(insideCell(3).x(), insideCell(3).y()), cellColour(3));
}

// The Numbers button shows whether the selected tab's numbers are shown: a tab opened or
// selected, or selected when another closes, shows its own; with no tab left it shows
// them on, as a new tab's start, and a press there leaves it so. One press always
// toggles the numbers seen.
TEST_F(CommandsTest, TheNumbersButtonFollowsTheSelectedTab)
{
    QPushButton *numbers = button("ShowNumberButton");
    auto numbersSeen = [](CurrentTabViewContentView *tab) {
        return Painted(onScreenView(tab)).count(isNumberInk) > 0;
    };
    CurrentTabViewContentView *first = addTab(Fill::Pattern, "first.vtk");
    press(numbers);
    ASSERT_FALSE(numbersSeen(first));

    CurrentTabViewContentView *second = addTab(Fill::Pattern, "second.vtk");
    EXPECT_TRUE(numbers->isChecked());
    ASSERT_TRUE(numbersSeen(second));
    press(numbers);
    EXPECT_FALSE(numbersSeen(second)) << "the first press hides the second tab's numbers";
    press(numbers);
    EXPECT_TRUE(numbersSeen(second));

    QTabWidget *tabs = app->getCurrentTabView();
    tabs->setCurrentWidget(first);
    EXPECT_FALSE(numbers->isChecked());
    press(numbers);
    EXPECT_TRUE(numbersSeen(first)) << "the first press shows the first tab's numbers again";
    press(numbers);
    tabs->setCurrentWidget(second);
    EXPECT_TRUE(numbers->isChecked());

    press(button("CloseTabButton"));
    ASSERT_EQ(app->selectedContentView(), first);
    EXPECT_FALSE(numbers->isChecked());
    press(button("CloseTabButton"));
    ASSERT_EQ(tabs->count(), 0);
    EXPECT_TRUE(numbers->isChecked());
    press(numbers);
    EXPECT_TRUE(numbers->isChecked()) << "no tab's numbers to hide";

    CurrentTabViewContentView *third = addTab(Fill::Pattern, "third.vtk");
    EXPECT_TRUE(numbers->isChecked());
    press(numbers);
    EXPECT_FALSE(numbersSeen(third)) << "the first press hides the new tab's numbers";
}

// The numbering-size alert shows the current size and offers it in its field; a size
// above 0 goes to both pattern views, text that is no number and sizes of 0 or below
// are refused in the console line, and Cancel changes nothing.
TEST_F(CommandsTest, NumberingSizeAlert)
{
    CurrentTabViewContentView *tab = addTab(Fill::Pattern);
    struct Case
    {
        Alert::Response answer;
        const char *typed;
        float expected;
        const char *console; // null: the console keeps what it had
        const char *logged;
    };
    const Case cases[] = {
        {Alert::FirstButton, "14", 14, nullptr, "User entered: 14"},
        {Alert::FirstButton, " 9.5 ", 9.5f, nullptr, "User entered:  9.5 "},
        {Alert::FirstButton, "abc", 9.5f, "The numbering size \"abc\" was not changed: the size should be a number above 0.",
         "User entered: abc"},
        {Alert::FirstButton, "-1", 9.5f, "The numbering size \"-1\" was not changed: the size should be a number above 0.",
         "User entered: -1"},
        {Alert::FirstButton, "0", 9.5f, "The numbering size \"0\" was not changed: the size should be a number above 0.",
         "User entered: 0"},
        {Alert::FirstButton, "12pt", 9.5f,
         "The numbering size \"12pt\" was not changed: the size should be a number above 0.", "User entered: 12pt"},
        {Alert::SecondButton, "20", 9.5f, nullptr, "User cancelled"},
    };
    std::string offered = "10.0";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedAlerts alerts;
        std::string fieldText;
        QSize fieldSize;
        alerts.answer(c.answer, [&](Alert &alert) {
            auto *field = qobject_cast<QLineEdit *>(alert.accessoryView());
            ASSERT_NE(field, nullptr);
            fieldText = field->text().toStdString();
            fieldSize = field->size();
            field->setText(c.typed);
        });
        app->showConsoleMessage("before");
        SystemLog::Capture log;
        press(button("NumberingSizeButton"));

        ASSERT_EQ(alerts.shown().size(), 1u);
        EXPECT_EQ(alerts.shown()[0].messageText, "Input font size (should be >0): ");
        EXPECT_EQ(alerts.shown()[0].informativeText, "Current numbering size is : " + offered);
        EXPECT_EQ(alerts.shown()[0].buttonTitles, (std::vector<std::string>{"OK", "Cancel"}));
        EXPECT_EQ(fieldText, offered);
        EXPECT_EQ(fieldSize, QSize(200, 24));
        // A size taken fits the print view again, for numbers of that size.
        std::vector<std::string> logged = {"Show font size input window...", c.logged};
        if (c.answer == Alert::FirstButton && !c.console)
            logged.push_back("calculateScaleAndOffset : Boundary 0.000000, 118.000000, 0.000000, 8.000000");
        EXPECT_EQ(log.lines(), logged);
        EXPECT_EQ(tab->getCurrentNumberingFontSize(), c.expected);
        EXPECT_EQ(tab->getHiddenView()->getNumberingFontSize(), c.expected);
        EXPECT_EQ(console(), c.console ? c.console : "before");
        offered = SystemLog::format("%.1f", c.expected);
    }
}

// The connection mode refuses to start before a pattern was drawn: with state -1 on a
// tab without parts and 0 on a tab with parts; the button goes back off. The mode is
// each tab's own: a tab opened while it is on in another shows the button off, and a
// refusal there leaves the other tab in the mode, which shows it again when selected.
TEST_F(CommandsTest, ConnectionRefusedBeforeAPattern)
{
    CurrentTabViewContentView *withPattern = addTab(Fill::Pattern);
    press(connectionButton());
    ASSERT_TRUE(inConnectionMode(withPattern));

    struct Case
    {
        Fill fill;
        const char *message;
    };
    for (const Case &c : {Case{Fill::Nothing, "Fail to lock both view becase of the state : -1"},
                          Case{Fill::Parts, "Fail to lock both view becase of the state : 0"}}) {
        SCOPED_TRACE(c.message);
        CurrentTabViewContentView *tab = addTab(c.fill);
        EXPECT_FALSE(connectionButton()->isChecked()) << "the new tab is not in the mode";
        vtkInteractorObserver *own = styleOf(tab);
        SystemLog::Capture log;
        press(connectionButton());
        EXPECT_FALSE(connectionButton()->isChecked());
        EXPECT_EQ(console(), c.message);
        EXPECT_EQ(styleOf(tab), own);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
    EXPECT_TRUE(inConnectionMode(withPattern));
    app->getCurrentTabView()->setCurrentWidget(withPattern);
    EXPECT_TRUE(connectionButton()->isChecked());
}

// After a pattern run, connection on: a real click on a face of the cube in the 3D view
// shows its piece in pink there and marks it in the pattern; connection off removes
// both and gives the view its own style back.
TEST_F(CommandsTest, ConnectionModeClickHighlightsThePieceInBothViews)
{
    CurrentTabViewContentView *tab = addTab(Fill::Pattern);
    drawn(tab);
    vtkRenderWindowInteractor *interactor = tab->getLeftView()->getRendererInteractor();
    vtkInteractorObserver *own = styleOf(tab);
    const Rgb before = pixelOfCell(tab, 7);
    ASSERT_FALSE(isPink(before)) << before[0] << " " << before[1] << " " << before[2];

    SystemLog::Capture log;
    press(connectionButton());
    EXPECT_TRUE(connectionButton()->isChecked());
    EXPECT_EQ(console(), "OK to view connections by click on elements");
    EXPECT_TRUE(log.contains("Enter selection mode...."));
    ASSERT_TRUE(inConnectionMode(tab));
    EXPECT_EQ(tab->getLeftView()->renderWindow()->GetInteractor(), interactor) << "the view keeps its interactor";
    EXPECT_TRUE(vtkPointPicker::SafeDownCast(interactor->GetPicker()));

    apptest::StreamCapture out(std::cout);
    clickCell(tab, 7);
    EXPECT_TRUE(out.has("Picking Cell id is: 7\n")) << out.text.str();
    const Rgb selected = pixelOfCell(tab, 7);
    EXPECT_TRUE(isPink(selected)) << selected[0] << " " << selected[1] << " " << selected[2];
    {
        Painted pattern(onScreenView(tab));
        EXPECT_EQ(pattern.at(insideCell(7).x(), insideCell(7).y()), cellColour(7)) << "the piece is drawn opaque";
        EXPECT_NE(pattern.at(insideCell(2).x(), insideCell(2).y()), cellColour(2)) << "other pieces are dimmed";
    }
    // Every cell of the piece is a cell of the pink actor: a click on another of them
    // names its own model cell.
    clickCell(tab, 9);
    EXPECT_TRUE(out.has("Picking Cell id is: 9\n")) << out.text.str();
    EXPECT_TRUE(isPink(pixelOfCell(tab, 9)));
    EXPECT_FALSE(isPink(pixelOfCell(tab, 2)));

    press(connectionButton());
    EXPECT_FALSE(connectionButton()->isChecked());
    EXPECT_TRUE(log.contains("Back to normal state...."));
    EXPECT_EQ(styleOf(tab), own);
    EXPECT_FALSE(vtkPointPicker::SafeDownCast(interactor->GetPicker()));
    EXPECT_EQ(pixelOfCell(tab, 7), before);
    Painted pattern(onScreenView(tab));
    EXPECT_EQ(pattern.at(insideCell(2).x(), insideCell(2).y()), cellColour(2));
    // The view's own style is back: a click picks nothing any more.
    apptest::StreamCapture quiet(std::cout);
    clickCell(tab, 7);
    EXPECT_FALSE(quiet.has("Picking Cell id is")) << quiet.text.str();
    EXPECT_FALSE(isPink(pixelOfCell(tab, 7)));
}

// "Link views" shows the selected tab's own mode on every tab switch. Switched on in a
// second tab it is on there, and clicks there mark that tab's pieces only; switched off
// in one tab it ends there alone, whose view gets its own style back and whose marks go.
// Each 3D view keeps its own interactor throughout.
TEST_F(CommandsTest, LinkViewsShowsTheSelectedTabsMode)
{
    CurrentTabViewContentView *first = addTab(Fill::Pattern, "first.vtk");
    vtkInteractorObserver *firstOwn = styleOf(first);
    press(connectionButton());
    ASSERT_TRUE(inConnectionMode(first));
    QTabWidget *tabs = app->getCurrentTabView();

    CurrentTabViewContentView *second = addTab(Fill::Pattern, "second.vtk");
    vtkInteractorObserver *secondOwn = styleOf(second);
    ASSERT_NE(firstOwn, secondOwn);
    EXPECT_FALSE(connectionButton()->isChecked());
    press(connectionButton());
    EXPECT_TRUE(connectionButton()->isChecked());
    EXPECT_TRUE(inConnectionMode(second));
    EXPECT_TRUE(inConnectionMode(first));
    drawn(second);
    clickCell(second, 8);
    EXPECT_TRUE(isPink(pixelOfCell(second, 8)));
    EXPECT_EQ(Painted(onScreenView(first)).at(insideCell(2).x(), insideCell(2).y()), cellColour(2));

    tabs->setCurrentWidget(first);
    EXPECT_TRUE(connectionButton()->isChecked());
    drawn(first);
    const Rgb unmarked = pixelOfCell(first, 7);
    clickCell(first, 7);
    ASSERT_TRUE(isPink(pixelOfCell(first, 7)));
    press(connectionButton());
    EXPECT_FALSE(connectionButton()->isChecked());
    EXPECT_EQ(styleOf(first), firstOwn);
    EXPECT_EQ(pixelOfCell(first, 7), unmarked);
    EXPECT_EQ(Painted(onScreenView(first)).at(insideCell(2).x(), insideCell(2).y()), cellColour(2));
    EXPECT_TRUE(inConnectionMode(second));

    tabs->setCurrentWidget(second);
    EXPECT_TRUE(connectionButton()->isChecked());
    press(connectionButton());
    EXPECT_FALSE(connectionButton()->isChecked());
    EXPECT_EQ(styleOf(second), secondOwn);
    EXPECT_FALSE(isPink(pixelOfCell(second, 8)));
    for (CurrentTabViewContentView *tab : {first, second})
        EXPECT_EQ(tab->getLeftView()->renderWindow()->GetInteractor(), tab->getLeftView()->getRendererInteractor());
}

// "Link views" and "Numbers" act the same through the accessibility interface as by
// mouse: its toggle switches the connection mode and the numbers, not the box alone;
// "Zoom in" pressed through it zooms.
TEST_F(CommandsTest, ButtonsActThroughTheAccessibilityInterface)
{
    CurrentTabViewContentView *tab = addTab(Fill::Pattern);
    const QString toggle = QAccessibleActionInterface::toggleAction();

    ASSERT_TRUE(guitest::accessibleAction(connectionButton(), toggle));
    EXPECT_TRUE(connectionButton()->isChecked());
    EXPECT_TRUE(inConnectionMode(tab));
    EXPECT_EQ(console(), "OK to view connections by click on elements");
    ASSERT_TRUE(guitest::accessibleAction(connectionButton(), toggle));
    EXPECT_FALSE(connectionButton()->isChecked());
    EXPECT_FALSE(inConnectionMode(tab));

    QPushButton *numbers = button("ShowNumberButton");
    ASSERT_TRUE(numbers->isChecked());
    ASSERT_TRUE(guitest::accessibleAction(numbers, toggle));
    EXPECT_FALSE(numbers->isChecked());
    EXPECT_EQ(Painted(onScreenView(tab)).count(isNumberInk), 0);
    ASSERT_TRUE(guitest::accessibleAction(numbers, toggle));
    EXPECT_GT(Painted(onScreenView(tab)).count(isNumberInk), 0);

    const int width = onScreenView(tab)->width();
    ASSERT_TRUE(guitest::accessibleAction(button("ZoomInButton"), QAccessibleActionInterface::pressAction()));
    EXPECT_TRUE(guitest::waitUntil([&] { return onScreenView(tab)->width() > width; })) << "the press never zoomed";

    // A refused mode turns the box back off, as by mouse.
    CurrentTabViewContentView *withoutPattern = addTab(Fill::Parts);
    ASSERT_TRUE(guitest::accessibleAction(connectionButton(), toggle));
    EXPECT_FALSE(connectionButton()->isChecked());
    EXPECT_FALSE(inConnectionMode(withoutPattern));
    EXPECT_EQ(console(), "Fail to lock both view becase of the state : 0");
}

// Closing a tab while its view is in the mode gives the view its own style back first,
// so the view's interactor goes with the tab; the mode ends and the button shows it.
TEST_F(CommandsTest, ClosingATabInConnectionModeReleasesItsInteractor)
{
    addTab(Fill::Pattern, "first.vtk");
    CurrentTabViewContentView *second = addTab(Fill::Pattern, "second.vtk");
    press(connectionButton());
    ASSERT_TRUE(inConnectionMode(second));
    bool deleted = false;
    vtkNew<vtkCallbackCommand> onDelete;
    onDelete->SetClientData(&deleted);
    onDelete->SetCallback([](vtkObject *, unsigned long, void *flag, void *) { *static_cast<bool *>(flag) = true; });
    second->getLeftView()->getRendererInteractor()->AddObserver(vtkCommand::DeleteEvent, onDelete);

    press(button("CloseTabButton"));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(app->getCurrentTabView()->count(), 1);
    EXPECT_FALSE(connectionButton()->isChecked()) << "the mode ended with its tab";
}

// Save: a save panel offering "savedVTK.vtk" in "/tmp" for type vtk; the tab's model,
// cleaned, written as an ASCII legacy VTK file that reads back equal to the cleaned
// model; an earlier file keeps its permissions, a link is written through and no
// other file in the folder is touched. A path that cannot be written is reported in
// the console line and leaves no file; a cancelled panel writes nothing; a point cloud is saved whole; a tab without a
// model saves nothing.
TEST_F(CommandsTest, SaveWritesTheCleanedModel)
{
    // Two cubes in one place: their points coincide, and cleaning merges them.
    testmesh::Poly twice = testmesh::join({cube, cube});
    CurrentTabViewContentView *tab = addTab(Fill::Nothing);
    tab->setWholePolyData(twice);
    std::set<long long> all;
    for (long long cell = 0; cell < twice->GetNumberOfCells(); ++cell)
        all.insert(cell);
    // The open action leaves the part colours on the model.
    tab->addVTKActorToLeftView(VTKActorGenerator().genereateActorFromPolydataWithRegions(twice, {all}));
    auto cleaner = vtkSmartPointer<vtkCleanPolyData>::New();
    cleaner->SetInputData(twice);
    cleaner->Update();
    vtkPolyData *cleaned = cleaner->GetOutput();
    ASSERT_LT(cleaned->GetNumberOfPoints(), twice->GetNumberOfPoints());

    QTemporaryDir folder;
    const std::string path = folder.filePath("model.vtk").toStdString();
    {
        std::ofstream(path) << "an older file";
        // A file of the user's own beside it, named as a temporary file might be.
        std::ofstream(path + ".part") << "the user's own";
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    ScriptedFilePanel panels;
    panels.choose(path);
    SystemLog::Capture log;
    app->showConsoleMessage("before");
    press(button("SaveFileButton"));

    ASSERT_EQ(panels.savePanels().size(), 1u);
    EXPECT_EQ(panels.savePanels()[0].allowedFileTypes, std::vector<std::string>{"vtk"});
    EXPECT_EQ(panels.savePanels()[0].nameFieldStringValue, "savedVTK.vtk");
    EXPECT_EQ(panels.savePanels()[0].directory, "/tmp");
    EXPECT_TRUE(log.contains("save to  the path : " + path));
    EXPECT_EQ(console(), "before");
    std::ifstream file(path);
    std::string header, title, format;
    std::getline(file, header);
    std::getline(file, title);
    std::getline(file, format);
    EXPECT_EQ(header.rfind("# vtk DataFile Version", 0), 0u) << header;
    EXPECT_EQ(format, "ASCII");

    auto reader = vtkSmartPointer<vtkPolyDataReader>::New();
    reader->SetFileName(path.c_str());
    reader->Update();
    vtkPolyData *read = reader->GetOutput();
    EXPECT_TRUE(apptest::sameGeometry(read, cleaned));
    ASSERT_NE(read->GetCellData()->GetArray("Colors"), nullptr);
    EXPECT_EQ(apptest::tupleOf(read->GetCellData()->GetArray("Colors"), 5),
              apptest::tupleOf(cleaned->GetCellData()->GetArray("Colors"), 5));
    // The earlier file's permissions stay, and no other file is touched.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    std::string own;
    std::getline(std::ifstream(path + ".part"), own);
    EXPECT_EQ(own, "the user's own");

    // A link at the chosen path is written through: the file it names gets the model.
    const std::string link = folder.filePath("link.vtk").toStdString();
    std::filesystem::create_symlink(path, link);
    std::filesystem::remove(path);
    panels.choose(link);
    press(button("SaveFileButton"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    reader->SetFileName(path.c_str());
    reader->Update();
    EXPECT_TRUE(apptest::sameGeometry(reader->GetOutput(), cleaned));

    // Where no file can be made: a folder that does not exist, or a folder's own path.
    for (const std::string &bad : {folder.filePath("missing/model.vtk").toStdString(), folder.path().toStdString()}) {
        SCOPED_TRACE(bad);
        panels.choose(bad);
        press(button("SaveFileButton"));
        EXPECT_EQ(console(), "Could not save the model to \"" + bad + "\".");
    }
    EXPECT_FALSE(std::filesystem::exists(folder.filePath("missing").toStdString()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System, QDir::Name),
              (QStringList{"link.vtk", "model.vtk", "model.vtk.part"}));

    // Cancelled: nothing is written.
    const std::string other = folder.filePath("other.vtk").toStdString();
    panels.choose(std::nullopt);
    press(button("SaveFileButton"));
    EXPECT_FALSE(std::filesystem::exists(other));

    // A point cloud, which has no cells to clean by, keeps every point.
    addTab(Fill::Nothing)->setWholePolyData(testmesh::cloud({{0, 0, 0}, {1, 2, 3}, {1, 2, 3}, {4, 5, 6}}));
    const std::string points = folder.filePath("points.vtk").toStdString();
    panels.choose(points);
    press(button("SaveFileButton"));
    reader->SetFileName(points.c_str());
    reader->Update();
    EXPECT_EQ(reader->GetOutput()->GetNumberOfPoints(), 4);
    EXPECT_DOUBLE_EQ(reader->GetOutput()->GetPoint(3)[2], 6);

    // A tab without a model offers no panel.
    addTab(Fill::Nothing);
    press(button("SaveFileButton"));
    EXPECT_EQ(panels.savePanels().size(), 6u);
}

// Closing: the placeholder tab stays; of two model tabs the selected one goes with its
// views and the other is laid out by its own split type; the last model tab leaves an
// empty tab view.
TEST_F(CommandsTest, ClosingTabs)
{
    press(button("CloseTabButton"));
    EXPECT_EQ(app->getCurrentTabView()->count(), 1);
    EXPECT_NE(app->getOriginalModelView(), nullptr);

    CurrentTabViewContentView *first = addTab(Fill::Parts, "first.vtk");
    app->setSplitType(2);
    QPointer<CurrentTabViewContentView> second = addTab(Fill::Pattern, "second.vtk");
    ASSERT_EQ(app->getCurrentTabView()->count(), 2);
    press(button("CloseTabButton"));
    EXPECT_TRUE(second.isNull()) << "the closed tab's views and data go with it";
    EXPECT_EQ(app->getCurrentTabView()->count(), 1);
    EXPECT_EQ(app->selectedContentView(), first);
    EXPECT_FALSE(first->getLeftView()->isVisible());
    EXPECT_TRUE(first->getRightView()->isVisible());
    EXPECT_EQ(app->getCurrentTabIndex(), 0);

    press(button("CloseTabButton"));
    EXPECT_EQ(app->getCurrentTabView()->count(), 0);
    EXPECT_EQ(app->getCurrentTabIndex(), 0);
    // With no tab left every command does nothing.
    press(button("CloseTabButton"));
    press(button("ZoomInButton"));
    EXPECT_EQ(app->selectedContentView(), nullptr);
}
