#include "GuiTest.h"
#include "platform/ColorWell.h"
#include "platform/NamedImage.h"
#include "platform/Sheet.h"
#include "platform/Window.h"
#include "platform/WindowController.h"

#include <QApplication>
#include <QColorDialog>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(Window, ReportsResizeActivationAndClose)
{
    Window window;
    QSignalSpy resized(&window, &Window::didResize);
    QSignalSpy becameKey(&window, &Window::didBecomeKey);
    QSignalSpy closing(&window, &Window::willClose);
    window.setMinSize(750, 607);
    window.makeKeyAndOrderFront();
    EXPECT_EQ(window.minimumSize(), QSize(750, 607));
    window.resize(900, 700);
    ASSERT_TRUE(guitest::waitUntil([&] { return resized.count() > 0; }));
    ASSERT_TRUE(guitest::waitUntil([&] { return becameKey.count() > 0; })) << "the window never became active";
    window.close();
    EXPECT_EQ(closing.count(), 1);
}

TEST(WindowController, GoesAwayWithItsClosedWindow)
{
    auto *window = new Window;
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
    auto *sheet = new QWidget;
    Sheet::beginSheet(sheet, &window);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), &window);
    Sheet::endSheet(sheet);
    EXPECT_FALSE(sheet->isVisible());
}

TEST(ColorWell, KeepsTheExactColorAndTakesThePickersColor)
{
    ColorWell well;
    well.setColor({0.2, 0.3, 0.4, 1.0});
    EXPECT_DOUBLE_EQ(well.color().green, 0.3);
    well.show();
    well.click();
    QColorDialog *panel = well.colorPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isModal());
    panel->setCurrentColor(QColor(255, 0, 0));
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
        EXPECT_FALSE(image.pixmap(32, 24).isNull());
    }
    EXPECT_TRUE(NamedImage::imageNamed("NoSuchImage.png").isNull());
}
