#include "app/AppDelegate.h"
#include "app/BasicVTKView.h"
#include "app/SettingWindowController.h"
#include "platform/ActionWiring.h"
#include "platform/Application.h"
#include "platform/SystemLog.h"
#include "platform/Window.h"
#include "ui_MainWindow.h"

AppDelegate::AppDelegate() : window(std::make_unique<Window>()), ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(window.get());
    ActionWiring::connectActions(window.get(), this);
    connect(window.get(), &Window::willClose, this, &AppDelegate::windowWillClose);
    window->show();
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    connect(window.get(), &Window::didResize, this, &AppDelegate::windowDidResize, Qt::UniqueConnection);

    userDefault = std::make_unique<UserDefault>();
    userDefault->initData();

    ui->originalModelView->initializeVTKSupport();
    ui->originalModelView->setNeedsDisplay();

    showConsoleMessage("Please load a 3D model.");
    window->setMinSize(750, 607);
    currentTabIndex = 0;
}

void AppDelegate::applicationWillTerminate()
{
    SystemLog::log("Close app action.");
}

bool AppDelegate::applicationShouldTerminateAfterLastWindowClosed()
{
    return true;
}

void AppDelegate::windowDidResize()
{
    resizeTabViews();
}

void AppDelegate::windowWillClose()
{
    if (Application *application = Application::shared())
        application->terminate();
}

void AppDelegate::showConsoleMessage(const std::string &message)
{
    ui->ConsoleTextField->setText(QString::fromStdString(message));
}

void AppDelegate::resizeTabViews()
{
    // While the start-up 3D view is in the window no model is open and no tab has
    // anything to lay out.
    if (ui->originalModelView && ui->originalModelView->window() == window.get())
        return;
}

void AppDelegate::settingButtonPressed(QObject *sender)
{
    // A new window on every press; it goes away with its controller when closed.
    auto *controller = new SettingWindowController();
    controller->showWindow();
}

BasicVTKView *AppDelegate::getOriginalModelView() const { return ui->originalModelView; }
QLabel *AppDelegate::getConsoleTextField() const { return ui->ConsoleTextField; }
QTabWidget *AppDelegate::getCurrentTabView() const { return ui->currentTabView; }
Window *AppDelegate::getWindow() const { return window.get(); }
QPushButton *AppDelegate::getSettingButton() const { return ui->SettingButton; }
