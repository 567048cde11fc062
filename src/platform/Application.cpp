#include "platform/Application.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

#include <clocale>
#include <malloc.h>

namespace
{
Application *sharedApplication = nullptr;
}

Application::Application(int &argc, char **argv)
{
    // One heap for every thread: the large models' work moves between threads (open,
    // the pattern run's background work), and what one thread's step let go of is
    // then there for the next step on another thread, instead of staying held in a
    // heap of its own.
    mallopt(M_ARENA_MAX, 1);
    // The 3D views need VTK's OpenGL format before the QApplication exists, and one
    // context share group so a 3D view can move between windows and tabs.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setOrganizationName("Orvanel");
    QCoreApplication::setApplicationName("Orvanel");
    qtApplication = std::make_unique<QApplication>(argc, argv);
    // Qt takes the user's locale for numbers; files and settings are read in C.
    std::setlocale(LC_NUMERIC, "C");
    connect(qtApplication.get(), &QCoreApplication::aboutToQuit, this, &Application::willQuit);
    sharedApplication = this;
}

Application::~Application()
{
    if (sharedApplication == this)
        sharedApplication = nullptr;
}

Application *Application::shared()
{
    return sharedApplication;
}

int Application::main(int argc, char **argv, const std::function<std::unique_ptr<ApplicationDelegate>()> &loadMainInterface)
{
    Application application(argc, argv);
    std::unique_ptr<ApplicationDelegate> delegate = loadMainInterface();
    application.setDelegate(delegate.get());
    int result = application.run();
    application.setDelegate(nullptr);
    return result;
}

void Application::setDelegate(ApplicationDelegate *delegate)
{
    appDelegate = delegate;
    qtApplication->setQuitOnLastWindowClosed(!delegate || delegate->applicationShouldTerminateAfterLastWindowClosed());
}

int Application::run()
{
    terminating = false;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (appDelegate)
                appDelegate->applicationDidFinishLaunching();
        },
        Qt::QueuedConnection);
    return qtApplication->exec();
}

void Application::terminate()
{
    qtApplication->quit();
}

void Application::willQuit()
{
    if (terminating)
        return;
    terminating = true;
    if (appDelegate)
        appDelegate->applicationWillTerminate();
}
