#include "GuiTest.h"
#include "app/AppDelegate.h"
#include "app/BasicVTKView.h"
#include "platform/Application.h"
#include "platform/SystemLog.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <vtkRenderer.h>

#include <gtest/gtest.h>

namespace
{
QWidget *visibleTopLevel(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    return nullptr;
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
