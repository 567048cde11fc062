#pragma once
// The application and its main loop on Qt. Making one prepares OpenGL for the 3D
// views, makes the QApplication and puts numbers in the C locale. run() tells the
// delegate that launching has finished and runs the main loop until terminate() or
// the last window closes.
#include "platform/ApplicationDelegate.h"

#include <QObject>

#include <functional>
#include <memory>

class QApplication;

class Application : public QObject
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    ~Application() override;

    // The one application of the process; null before it is made.
    static Application *shared();

    // The program's entry: makes the application, loads the main interface (which
    // makes the delegate), runs the main loop and answers its exit code.
    static int main(int argc, char **argv, const std::function<std::unique_ptr<ApplicationDelegate>()> &loadMainInterface);

    // The delegate is not owned; it must outlive the main loop.
    void setDelegate(ApplicationDelegate *delegate);
    ApplicationDelegate *delegate() const { return appDelegate; }

    int run();
    void terminate();

private:
    void willQuit();

    std::unique_ptr<QApplication> qtApplication;
    ApplicationDelegate *appDelegate = nullptr;
    bool terminating = false;
};
