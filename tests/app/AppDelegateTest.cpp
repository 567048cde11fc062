#include "AppTestSupport.h"
#include "GuiTest.h"
#include "app/AppDelegate.h"
#include "app/BasicVTKView.h"
#include "app/CurrentTabViewContentView.h"
#include "app/PatternDrawingView.h"
#include "app/SettingWindow.h"
#include "app/SettingWindowController.h"
#include "platform/Application.h"
#include "platform/ColorWell.h"
#include "platform/NamedImage.h"
#include "platform/SystemLog.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <vtkCallbackCommand.h>
#include <vtkImageData.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkWindowToImageFilter.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace
{
QWidget *visibleTopLevel(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    return nullptr;
}

// The main window as the program shows it after start-up, for tests that work its
// controls and tabs without running the main loop.
class MainWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        guitest::clearSettings();
        app = std::make_unique<AppDelegate>();
        app->applicationDidFinishLaunching();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app->getWindow()));
    }
    void TearDown() override
    {
        Application::shared()->setDelegate(nullptr);
        app.reset();
    }

    CurrentTabViewContentView *addModelTab(const QString &label) { return apptest::insertModelTab(*app, label); }

    // Presses a control of the main window as the user does.
    void press(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    std::unique_ptr<AppDelegate> app;
};

// The frame (x, y, width, height) given bottom-up in a tab of height h, as the tab's
// widgets place it.
QRect placed(double x, double y, double width, double height, double h)
{
    return QRectF(x, h - y - height, width, height).toRect();
}

bool showsImage(QToolButton *button, const char *name)
{
    const QSize size(32, 24);
    return button->icon().pixmap(size).toImage() == NamedImage::imageNamed(name).pixmap(size).toImage();
}

// A filled rectangle of the pattern in a colour of its own.
SurfacePolygon rectangle(float minX, float maxX, float minY, float maxY, std::vector<int> rgba)
{
    SurfacePolygon polygon(0, {{minX, minY, 0}, {maxX, minY, 0}, {maxX, maxY, 0}, {minX, maxY, 0}}, std::move(rgba), 0);
    polygon.setOriginalIndex(0);
    return polygon;
}

// The box {minX, minY, maxX, maxY} of the pixels of a colour in a painted view, y up.
std::array<int, 4> boxOfColour(QWidget *view, QColor colour)
{
    QImage image(view->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    view->render(&image);
    std::array<int, 4> box = {-1, -1, -1, -1};
    for (int row = 0; row < image.height(); ++row)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, row) != colour)
                continue;
            const int y = image.height() - 1 - row;
            box = box[0] < 0 ? std::array<int, 4>{x, y, x, y}
                             : std::array<int, 4>{std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                                                  std::max(box[3], y)};
        }
    return box;
}

PatternDrawingView *onScreenView(CurrentTabViewContentView *tab)
{
    return qobject_cast<PatternDrawingView *>(tab->getRightView()->widget());
}
} // namespace

// The application as the program runs it: the main loop starts, start-up greets the
// user, the settings window opens from its button, and closing the main window ends
// the loop (with a settings window still open).
TEST(AppDelegate, StartsGreetsAndQuitsWhenItsWindowCloses)
{
    guitest::clearSettings();
    UserDefaults::standardUserDefaults().setString("3DViewBackgroundColor", "1.000000 0.000000 0.000000 1.000000");
    SystemLog::Capture log;
    Application *application = Application::shared();
    auto delegate = std::make_unique<AppDelegate>();
    application->setDelegate(delegate.get());

    bool scriptDone = false;
    QTimer::singleShot(0, [&] {
        Window *window = delegate->getWindow();
        // Whatever the checks find, the window closes so the loop ends.
        struct Closer
        {
            Window *window;
            ~Closer() { window->close(); }
        } closer{window};

        ASSERT_TRUE(guitest::waitUntil(
            [&] { return delegate->getConsoleTextField()->text() == "Please load a 3D model."; }))
            << "console line: " << delegate->getConsoleTextField()->text().toStdString();
        EXPECT_EQ(window->minimumSize(), QSize(750, 607));
        EXPECT_EQ(delegate->getCurrentTabView()->count(), 1);
        EXPECT_EQ(delegate->getCurrentTabView()->currentIndex(), 0);
        EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("PaintInColor"), std::optional<std::string>("1"));
        EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("3DViewBackgroundColor"),
                  std::optional<std::string>("1.000000 0.000000 0.000000 1.000000"));
        vtkRenderer *renderer = delegate->getOriginalModelView()->getRenderer();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetBackground()[0], 1.0);
        EXPECT_EQ(renderer->GetBackground()[1], 0.0);
        EXPECT_TRUE(guitest::waitUntil(
            [&] { return delegate->getOriginalModelView()->getRendererInteractor()->GetInitialized() == 1; }))
            << "the start-up 3D view never drew";

        // Every control without text of its own has a name for assistive tools.
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            if (button->text().isEmpty() && !qobject_cast<QTabBar *>(button->parentWidget())) {
                EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
                EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
            }

        QTest::mouseClick(delegate->getSettingButton(), Qt::LeftButton);
        EXPECT_TRUE(guitest::waitUntil([] { return visibleTopLevel("SettingWindow") != nullptr; }))
            << "the settings window did not open";
        scriptDone = true;
    });
    int result = application->run();
    application->setDelegate(nullptr);

    EXPECT_TRUE(scriptDone);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(log.contains("Close app action."));
    // The settings window outlived the main loop; close it now.
    if (QWidget *settings = visibleTopLevel("SettingWindow"))
        settings->close();
}

// Every control of the main window sends an action the controller has, and the window
// holds them all at its minimum size. The pop-up items are listed in the order of
// their tags.
TEST_F(MainWindowTest, EveryControlIsWiredAndFitsTheMinimumSize)
{
    SystemLog::Capture log;
    AppDelegate second;
    second.applicationDidFinishLaunching();
    for (const std::string &line : log.lines())
        EXPECT_EQ(line.find("No action"), std::string::npos) << line;
    Window *window = second.getWindow();
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QTabBar *>(button->parentWidget()))
            EXPECT_FALSE(button->property("action").toString().isEmpty()) << button->objectName().toStdString();
    }
    for (QComboBox *popUp : window->findChildren<QComboBox *>())
        EXPECT_FALSE(popUp->property("action").toString().isEmpty()) << popUp->objectName().toStdString();

    const QSize least = window->layout()->minimumSize();
    EXPECT_LE(least.width(), 750);
    EXPECT_LE(least.height(), 607);

    struct PopUp
    {
        QComboBox *popUp;
        QStringList items;
    };
    for (const PopUp &p : {PopUp{second.getViewModelPopUpButton(), {"Surface", "Surface with edges", "Points"}},
                           PopUp{second.getViewDirectionPopUpButton(), {"-X", "+X", "-Y", "+Y", "-Z", "+Z"}}}) {
        ASSERT_EQ(p.popUp->count(), p.items.size());
        for (int tag = 0; tag < p.popUp->count(); ++tag) {
            EXPECT_EQ(p.popUp->itemText(tag), p.items[tag]);
            p.popUp->setCurrentIndex(tag);
            EXPECT_EQ(AppDelegate::selectedItemTag(p.popUp), tag);
        }
    }
    EXPECT_EQ(AppDelegate::selectedItemTag(second.getHelpButton()), -1);
}

// On the placeholder tab the layout, the split buttons, the settings and a resize do
// nothing, and the console line keeps its greeting.
TEST_F(MainWindowTest, PlaceholderTabTakesNoTabAction)
{
    SystemLog::Capture log;
    app->setSplitType(1);
    press(app->getShowLeftViewButton());
    press(app->getShowRightViewButton());
    app->updateAccordingToUserSettings();
    app->getWindow()->resize(900, 700);
    guitest::settle();

    EXPECT_EQ(app->getConsoleTextField()->text(), "Please load a 3D model.");
    EXPECT_TRUE(showsImage(app->getShowLeftViewButton(), "SplitWindow_left_selected.png"));
    EXPECT_TRUE(showsImage(app->getShowRightViewButton(), "SplitWindow_right_grey.png"));
    EXPECT_NE(app->getOriginalModelView(), nullptr);
    EXPECT_EQ(app->getCurrentTabView()->count(), 1);
    EXPECT_EQ(app->selectedContentView(), nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// The split layout table: the frames of the two halves and the images of the two
// buttons for the types 0, 1 and 2; another type is only stored. The buttons step
// through the types as the user presses them.
TEST_F(MainWindowTest, SplitLayoutTableAndButtons)
{
    CurrentTabViewContentView *tab = addModelTab("model.vtk");
    const double w = tab->width(), h = tab->height();
    ASSERT_GT(w, 300);

    struct Row
    {
        int type;
        QRectF left, right;
        const char *leftImage, *rightImage;
    };
    const Row table[] = {
        {0, {2, 2, w - 2, h - 2}, {}, "SplitWindow_left_selected.png", "SplitWindow_right_grey.png"},
        {1, {2, 2, w / 2 - 2, h - 2}, {w / 2 + 4, 2, w / 2 - 4, h - 2}, "SplitWindow_left_selected.png",
         "SplitWindow_right_selected.png"},
        {2, {}, {2, 2, w - 2, h - 2}, "SplitWindow_left_grey.png", "SplitWindow_right_selected.png"},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.type);
        app->setSplitType(row.type);
        EXPECT_EQ(tab->getViewSplitFlag(), row.type);
        EXPECT_EQ(tab->getLeftView()->isVisible(), !row.left.isEmpty());
        if (!row.left.isEmpty())
            EXPECT_EQ(tab->getLeftView()->geometry(),
                      placed(row.left.x(), row.left.y(), row.left.width(), row.left.height(), h));
        EXPECT_EQ(tab->getRightView()->isVisible(), !row.right.isEmpty());
        if (!row.right.isEmpty()) {
            EXPECT_EQ(tab->getRightView()->geometry(),
                      placed(row.right.x(), row.right.y(), row.right.width(), row.right.height(), h));
            EXPECT_EQ(onScreenView(tab)->size(), row.right.size().toSize());
        }
        EXPECT_TRUE(showsImage(app->getShowLeftViewButton(), row.leftImage));
        EXPECT_TRUE(showsImage(app->getShowRightViewButton(), row.rightImage));
    }

    // Type 5 leaves the frames and images of type 2 and is stored; neither button
    // knows what to do from it.
    const QRect right = tab->getRightView()->geometry();
    app->setSplitType(5);
    press(app->getShowLeftViewButton());
    press(app->getShowRightViewButton());
    EXPECT_EQ(tab->getViewSplitFlag(), 5);
    EXPECT_EQ(tab->getRightView()->geometry(), right);
    EXPECT_FALSE(tab->getLeftView()->isVisible());
    EXPECT_TRUE(showsImage(app->getShowLeftViewButton(), "SplitWindow_left_grey.png"));

    app->setSplitType(0);
    std::vector<int> seen;
    for (QToolButton *button : {app->getShowRightViewButton(), app->getShowRightViewButton(),
                                app->getShowLeftViewButton(), app->getShowLeftViewButton(),
                                app->getShowLeftViewButton(), app->getShowRightViewButton()}) {
        press(button);
        seen.push_back(tab->getViewSplitFlag());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 2, 1, 2, 0}));
}

// Two tabs of split types 0 and 1: a window resize lays each out by its own type for
// the new size (once per resize) and fits the pattern of the side-by-side tab into
// its half; selecting a tab lays it out by its type and shows its images.
TEST_F(MainWindowTest, TwoTabsKeepTheirSplitTypesThroughResizeAndSwitch)
{
    CurrentTabViewContentView *first = addModelTab("first.vtk");
    app->setSplitType(0);
    CurrentTabViewContentView *second = addModelTab("second.vtk");
    EXPECT_EQ(second->getViewSplitFlag(), 0);
    app->setSplitType(1);
    // A pattern of 100 x 50 whose box fills its boundary.
    second->setCoordBoundary({0, 100, 0, 50});
    second->addPatternRegionsToRightView({rectangle(0, 100, 0, 50, {10, 120, 200, 1})});
    second->paintRightViewInColor(1);

    SystemLog::Capture log;
    app->getWindow()->resize(1300, 850);
    ASSERT_TRUE(guitest::waitUntil([&] { return log.lines().size() > 0; })) << "no resize reached the tabs";
    guitest::settle();
    std::vector<std::string> scaled;
    for (const std::string &line : log.lines())
        if (line.rfind("calculateScaleAndOffset : Boundary", 0) == 0)
            scaled.push_back(line);
    EXPECT_EQ(scaled, (std::vector<std::string>{
                          "calculateScaleAndOffset : Boundary 0.000000, 100.000000, 0.000000, 50.000000"}));

    const double w = second->width(), h = second->height();
    EXPECT_EQ(first->size(), second->size()) << "the hidden tab has the size of the shown one";
    EXPECT_EQ(first->getViewSplitFlag(), 0);
    EXPECT_EQ(second->getViewSplitFlag(), 1);
    EXPECT_EQ(second->getRightView()->geometry(), placed(w / 2 + 4, 2, w / 2 - 4, h - 2, h));
    EXPECT_EQ(first->getLeftView()->geometry(), placed(2, 2, w - 2, h - 2, h));
    EXPECT_TRUE(showsImage(app->getShowRightViewButton(), "SplitWindow_right_selected.png"));

    // The pattern's lower left corner lands at (20, 20) and it fills the width or the
    // height of its half less 30.
    const std::array<int, 4> box = boxOfColour(onScreenView(second), QColor(10, 120, 200));
    EXPECT_NEAR(box[0], 20, 1);
    EXPECT_NEAR(box[1], 20, 1);
    const double rightWidth = w / 2 - 4, rightHeight = h - 2;
    const double scale = std::min((rightWidth - 30) / 100, (rightHeight - 30) / 50);
    EXPECT_NEAR(box[2], 20 + 100 * scale, 2);
    EXPECT_NEAR(box[3], 20 + 50 * scale, 2);
    // Zoomed and fitted again, the pattern is back where the resize fitted it.
    second->zoominPatternView();
    EXPECT_NE(boxOfColour(onScreenView(second), QColor(10, 120, 200)), box);
    second->fitPatternView();
    const std::array<int, 4> fitted = boxOfColour(onScreenView(second), QColor(10, 120, 200));
    EXPECT_EQ(fitted, box);

    app->getCurrentTabView()->setCurrentIndex(0);
    EXPECT_TRUE(first->getLeftView()->isVisible());
    EXPECT_FALSE(first->getRightView()->isVisible());
    EXPECT_TRUE(showsImage(app->getShowRightViewButton(), "SplitWindow_right_grey.png"));
    app->getCurrentTabView()->setCurrentIndex(1);
    EXPECT_EQ(second->getViewSplitFlag(), 1);
    EXPECT_TRUE(second->getRightView()->isVisible());
    EXPECT_TRUE(showsImage(app->getShowRightViewButton(), "SplitWindow_right_selected.png"));
}

// The scale and offsets that fit a boundary into a view: the worked example, with room
// kept free around it, a view whose height decides, a boundary without extent, and no
// boundary (empty, or as a run that placed no net leaves it) at all.
TEST(AppDelegateScale, CalculateScaleAndOffset)
{
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        QSizeF size;
        std::vector<float> boundary;
        std::vector<float> expected;
        const char *printed; // null: nothing printed or logged
        QMarginsF room = QMarginsF();
    };
    const Case cases[] = {
        {{1654, 2339}, {0, 100, 0, 50}, {16.24f, 15, 5}, "16.24 ; 15 , 5\n"},
        // Room left free beyond the boundary: 10 on the left, 20 above, 30 on the right
        // and 40 below; the boundary's corner moves right by 10 and up by 40.
        {{1654, 2339}, {0, 100, 0, 50}, {15.84f, 25, 45}, "15.84 ; 25 , 45\n", QMarginsF(10, 20, 30, 40)},
        {{500, 300}, {10, 20, 0, 100}, {2.7f, 15 - 2.7f * 10, 5}, "2.7 ; -12 , 5\n"},
        {{500, 300}, {3, 3, 4, 4}, {1, 12, 1}, "1 ; 12 , 1\n"},
        {{500, 300}, {}, {1, 0, 0}, nullptr},
        {{500, 300}, {infinity, 0, infinity, 0}, {1, 0, 0}, nullptr},
        {{500, 300}, {5, 2, 0, 1}, {1, 0, 0}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.boundary.empty() ? std::string("empty") : std::to_string(c.boundary[0]));
        SystemLog::Capture log;
        apptest::StreamCapture out(std::cout);
        std::vector<float> result = AppDelegate::calculateScaleAndOffset(c.size, c.boundary, c.room);
        ASSERT_EQ(result.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(std::isfinite(result[k]));
            EXPECT_FLOAT_EQ(result[k], c.expected[k]) << k;
        }
        EXPECT_EQ(out.text.str(), c.printed ? c.printed : "");
        EXPECT_EQ(log.lines().size(), c.printed ? 1u : 0u);
    }
}

// The room the printed page keeps beyond the pattern for the numbers (drawn from 5 left
// of and 5 below their anchors) and the piece labels (from 5 left of and 5 below their
// pieces' centres), worked out from the font: the boxes Qt gives a digit string of DejaVu
// Sans (Verdana's stand-in) are 10 wide a digit at 16 units with 15 above the baseline
// and 4 below it, and 74 wide for three digits at 40 units with 38 above and 10 below.
// A label's outline reaches 0.4 beyond its glyphs; the ink keeps 2 clear of the frame,
// which lies 15 left of the boundary and 5 beyond its other sides. So a label of one
// digit needs 10 - 5 + 0.4 + 2 - 5 = 2.4 on the right, 4 + 15 - 5 + 0.4 + 2 - 5 = 11.4
// above and 5 - 4 + 4 + 0.4 + 2 - 5 = 2.4 below, and each further digit 10 more on the
// right; nothing on the left.
TEST(AppDelegateScale, RoomForNumbersAndLabels)
{
    struct Case
    {
        size_t numberCharacters;
        float numberSize;
        size_t labelCharacters;
        QMarginsF room; // left, top, right, bottom
    };
    const Case cases[] = {
        {0, 0, 0, QMarginsF(0, 0, 0, 0)},
        {0, 0, 1, QMarginsF(0, 11.4, 2.4, 2.4)},
        {0, 0, 2, QMarginsF(0, 11.4, 12.4, 2.4)},
        {0, 0, 3, QMarginsF(0, 11.4, 22.4, 2.4)},
        // Numbers this small reach less far than the labels.
        {4, 1, 2, QMarginsF(0, 11.4, 12.4, 2.4)},
        // Large numbers reach further: 74 - 5 + 2 - 5 on the right, 10 + 38 - 5 + 2 - 5 above.
        {3, 40, 1, QMarginsF(0, 40, 66, 2.4)},
        // A size of 0 draws no numbers.
        {3, 0, 0, QMarginsF(0, 0, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.numberCharacters) + " at " + std::to_string(c.numberSize) + ", label " +
                     std::to_string(c.labelCharacters));
        const QMarginsF room = AppDelegate::roomForTexts(c.numberCharacters, c.numberSize, c.labelCharacters);
        EXPECT_NEAR(room.left(), c.room.left(), 1e-3);
        EXPECT_NEAR(room.top(), c.room.top(), 1e-3);
        EXPECT_NEAR(room.right(), c.room.right(), 1e-3);
        EXPECT_NEAR(room.bottom(), c.room.bottom(), 1e-3);
    }
}

// Save in the settings window applies the settings to the selected tab: the 3D view's
// background as rendered, and the flags and number size of both pattern views.
TEST_F(MainWindowTest, SettingsSavedApplyToTheSelectedTab)
{
    CurrentTabViewContentView *tab = addModelTab("model.vtk");
    app->setSplitType(1);
    tab->addPatternRegionsToRightView({rectangle(0, 10, 0, 10, {0, 160, 0, 1})});
    tab->setScaleAndOffsetForRightView({2, 0, 0});
    tab->setScaleAndOffsetForHiddenView({2, 0, 0});
    Application::shared()->setDelegate(app.get());

    int frames = 0;
    vtkNew<vtkCallbackCommand> frameCounter;
    frameCounter->SetClientData(&frames);
    frameCounter->SetCallback([](vtkObject *, unsigned long, void *count, void *) { ++*static_cast<int *>(count); });
    tab->getLeftView()->renderWindow()->AddObserver(vtkCommand::EndEvent, frameCounter);

    auto *controller = new SettingWindowController();
    auto *settings = static_cast<SettingWindow *>(controller->window());
    settings->loadUserDefault();
    settings->getBackgroundColorWell()->setColor({1, 1, 1, 1});
    settings->getShowOriginalMesh()->setChecked(true);
    settings->getPaintInColor()->setChecked(false);
    settings->getDefaultNumberSize()->setText("14");
    settings->getShowRegionConnectionNumbers()->setChecked(true);
    settings->show();
    SystemLog::Capture log;
    const int seen = frames;
    QTest::mouseClick(settings->findChild<QPushButton *>("saveButton"), Qt::LeftButton);
    delete settings;

    // The window's empty threshold field stored an empty threshold.
    EXPECT_TRUE(log.contains("AppDelegate : 1.000000 1.000000 1.000000 1.000000  1 1 0 14"))
        << (log.lines().empty() ? "" : log.lines().back());
    ASSERT_TRUE(guitest::waitUntil([&] { return frames > seen; })) << "the 3D view was not redrawn";
    vtkNew<vtkWindowToImageFilter> grab;
    grab->SetInput(tab->getLeftView()->renderWindow());
    grab->SetInputBufferTypeToRGB();
    grab->ReadFrontBufferOff();
    grab->Update();
    int *dimensions = grab->GetOutput()->GetDimensions();
    auto *pixel =
        static_cast<unsigned char *>(grab->GetOutput()->GetScalarPointer(dimensions[0] / 2, dimensions[1] / 2, 0));
    EXPECT_EQ((apptest::Rgb{pixel[0], pixel[1], pixel[2]}), (apptest::Rgb{255, 255, 255}));

    EXPECT_EQ(tab->getCurrentNumberingFontSize(), 14.0f);
    EXPECT_EQ(tab->getHiddenView()->getNumberingFontSize(), 14.0f);
    // In grey, with the mesh edges drawn darker than the fill around it.
    for (QWidget *view : std::vector<QWidget *>{onScreenView(tab), tab->getHiddenView()}) {
        QImage image(view->size(), QImage::Format_ARGB32);
        view->render(&image);
        auto at = [&](int x, int y) { return image.pixelColor(x, image.height() - 1 - y); };
        EXPECT_EQ(at(10, 20), QColor(230, 230, 230)) << "the fill, from (5, 15) on";
        EXPECT_LT(at(4, 20).red(), 220) << "the edge left of the fill";
    }

    // A stored size the settings window would refuse leaves the tab's size.
    UserDefaults::standardUserDefaults().setString("DefaultNumberSize", "12pt");
    app->updateAccordingToUserSettings();
    EXPECT_EQ(tab->getCurrentNumberingFontSize(), 14.0f);
    EXPECT_EQ(tab->getHiddenView()->getNumberingFontSize(), 14.0f);
}
