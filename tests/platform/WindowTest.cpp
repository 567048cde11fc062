/*
 * Drives the platform window layer with real widgets. It covers window signals and controller
 * lifetime, then sheets as window-modal children of their window. It also covers where sheets,
 * alerts and controller windows appear over a placed main window, then the colour well's picker
 * and the bundled images. Effects that arrive through later events are awaited with
 * guitest::waitUntil or qWaitForWindowExposed rather than checked at once.
 */
#include "GuiTest.h"
#include "platform/Alert.h"
#include "platform/ColorWell.h"
#include "platform/NamedImage.h"
#include "platform/Sheet.h"
#include "platform/Window.h"
#include "platform/WindowController.h"

#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>


#include <gtest/gtest.h>

TEST(Window, ReportsResizeActivationAndClose)
{
    Window window;
    QSignalSpy resized(&window, &Window::didResize);
    QSignalSpy becameKey(&window, &Window::didBecomeKey);
    QSignalSpy closing(&window, &Window::willClose);
    // Set before showing and read back through the widget's own minimumSize.
    window.setMinSize(750, 607);
    window.makeKeyAndOrderFront();
    EXPECT_EQ(window.minimumSize(), QSize(750, 607));
    window.resize(900, 700);
    // Resize and activation arrive as later events and are awaited. The willClose count is checked
    // straight after close().
    ASSERT_TRUE(guitest::waitUntil([&] { return resized.count() > 0; }));
    ASSERT_TRUE(guitest::waitUntil([&] { return becameKey.count() > 0; })) << "the window never became active";
    window.close();
    EXPECT_EQ(closing.count(), 1);
}

TEST(WindowController, GoesAwayWithItsClosedWindow)
{
    auto *window = new Window;
    // QPointer turns null once the controller is deleted, which is how the test sees it go with
    // its closed window.
    QPointer<WindowController> controller(new WindowController(window));
    controller->showWindow();
    ASSERT_TRUE(guitest::waitUntil([&] { return window->isVisible(); }));
    window->close();
    EXPECT_TRUE(guitest::waitUntil([&] { return controller.isNull(); }));
}

TEST(Sheet, IsModalForItsWindowUntilEnded)
{
    Window window;
    window.show();
    // Heap-allocated because beginSheet makes the window its parent, as the test checks below.
    auto *sheet = new QWidget;
    Sheet::beginSheet(sheet, &window);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), &window);
    Sheet::endSheet(sheet);
    EXPECT_FALSE(sheet->isVisible());
}

namespace
{
// A main window away from the screen's top left corner, shown where it was put.
struct PlacedWindow
{
    Window window;
    PlacedWindow()
    {
        // Placed away from the origin, so a dialog left at the screen's top left corner fails
        // liesOver.
        window.setGeometry(400, 300, 900, 700);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ::testing::AssertionResult holds(QWidget *small, bool atTop) { return guitest::liesOver(small, &window, atTop); }
};
} // namespace

// Sheets, alerts and the small windows a window opens show over it, not at the screen's
// top left corner where a virtual display without a window manager would put them.
TEST(Window, SheetsAlertsAndSmallWindowsOpenOverTheirWindow)
{
    PlacedWindow main;

    auto *sheet = new QWidget;
    sheet->resize(369, 240);
    Sheet::beginSheet(sheet, &main.window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    // With atTop true, liesOver checks that the sheet lies over the window at its top.
    EXPECT_TRUE(main.holds(sheet, true));
    Sheet::endSheet(sheet);

    // A sheet given no size takes its own.
    auto *sized = new QWidget;
    // The sheet itself is never resized, so a width of at least 250 shows that beginSheet sized it
    // to fit this child.
    auto *line = new QLineEdit(sized);
    line->setMinimumWidth(250);
    Sheet::beginSheet(sized, &main.window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sized));
    EXPECT_GE(sized->width(), 250);
    EXPECT_TRUE(main.holds(sized, true));
    Sheet::endSheet(sized);

    auto *report = new Window;
    report->resize(400, 300);
    QPointer<WindowController> controller(new WindowController(report));
    // Given the main window, showWindow places the report over it, checked with atTop false.
    controller->showWindow(&main.window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(report));
    EXPECT_TRUE(main.holds(report, false));
    report->close();

    Alert alert;
    alert.setMessageText("There are too many cells in this model : 1001.");
    alert.addButtonWithTitle("OK");
    bool checked = false;
    // runModal blocks in its own event loop, so the check and the click are queued with a
    // zero-delay timer that fires inside that loop.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = nullptr;
        ASSERT_TRUE(guitest::waitUntil([&] {
            dialog = QApplication::activeModalWidget();
            return dialog && dialog->isVisible();
        })) << "the alert did not appear";
        EXPECT_TRUE(main.holds(dialog, false));
        checked = true;
        // The click on the button named alertButton1 is expected to end runModal with FirstButton.
        dialog->findChild<QPushButton *>("alertButton1")->click();
    });
    EXPECT_EQ(alert.runModal(&main.window), Alert::FirstButton);
    // Shows the timer body really ran before runModal returned.
    EXPECT_TRUE(checked);
}

TEST(ColorWell, KeepsTheExactColorAndTakesThePickersColor)
{
    ColorWell well;
    // Components are doubles from 0 to 1, and 0.3 is expected back exactly.
    well.setColor({0.2, 0.3, 0.4, 1.0});
    EXPECT_DOUBLE_EQ(well.color().green, 0.3);
    well.show();
    well.click();
    QColorDialog *panel = well.colorPanel();
    ASSERT_NE(panel, nullptr);
    // The picker is expected not to be modal; its colour change reaches the well without the
    // dialog being closed.
    EXPECT_FALSE(panel->isModal());
    panel->setCurrentColor(QColor(255, 0, 0));
    // QColor(255, 0, 0) is read back as red 1.0, green 0.0 and alpha 1.0.
    EXPECT_DOUBLE_EQ(well.color().red, 1.0);
    EXPECT_DOUBLE_EQ(well.color().green, 0.0);
    EXPECT_DOUBLE_EQ(well.color().alpha, 1.0);
}

TEST(NamedImage, SplitButtonImagesAreInTheResources)
{
    for (const char *name : {"SplitWindow_left_selected.png", "SplitWindow_left_grey.png",
                             "SplitWindow_right_selected.png", "SplitWindow_right_grey.png"}) {
        SCOPED_TRACE(name);
        QIcon image = NamedImage::imageNamed(name);
        ASSERT_FALSE(image.isNull());
        // A non-null icon is also drawn at 32 by 24 to check that it yields a pixmap.
        EXPECT_FALSE(image.pixmap(32, 24).isNull());
    }
    // An unknown name gives a null icon.
    EXPECT_TRUE(NamedImage::imageNamed("NoSuchImage.png").isNull());
}
