#pragma once
// The application controller. It loads the main window from MainWindow.ui, receives
// the actions of the window's controls, and is the delegate of the application and
// of the main window for the whole run.
#include "app/UserDefault.h"
#include "platform/ApplicationDelegate.h"

#include <QObject>

#include <memory>
#include <string>

class BasicVTKView;
class QLabel;
class QPushButton;
class QTabWidget;
class Window;
namespace Ui
{
class MainWindow;
}

class AppDelegate : public QObject, public ApplicationDelegate
{
    Q_OBJECT
public:
    AppDelegate();
    ~AppDelegate() override;

    // Start-up: follows the window's resizing, writes the missing settings, sets up
    // the start-up 3D view, greets the user and fixes the window's minimum size.
    void applicationDidFinishLaunching() override;
    void applicationWillTerminate() override;
    bool applicationShouldTerminateAfterLastWindowClosed() override;

    // Shows the text in the console line of the main window.
    void showConsoleMessage(const std::string &message);
    // Lays the model tabs out again after the window was resized.
    void resizeTabViews();

    BasicVTKView *getOriginalModelView() const;
    QLabel *getConsoleTextField() const;
    QTabWidget *getCurrentTabView() const;
    Window *getWindow() const;
    QPushButton *getSettingButton() const;

public slots:
    void windowDidResize();
    void windowWillClose();
    void settingButtonPressed(QObject *sender);

private:
    int currentTabIndex = 0;
    std::unique_ptr<UserDefault> userDefault;

    std::unique_ptr<Window> window;
    std::unique_ptr<Ui::MainWindow> ui;
};
