#pragma once
// What the application tells its controller, and what the views and dialogs ask of
// it. Views reach the controller through Application::shared()->delegate(); a call
// the controller does not take does nothing.
class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate();

    // The main loop has started and the main window is loaded.
    virtual void applicationDidFinishLaunching() {}
    // The application is about to end; sent once.
    virtual void applicationWillTerminate() {}
    // Whether closing the last window ends the application.
    virtual bool applicationShouldTerminateAfterLastWindowClosed() { return true; }

    // A view reports the whole-model cell id of a picked face.
    virtual void makeConnectionsBetweenModelViewAndPatternView(long long cellId) {}
    // A view reports a pick that hit no face.
    virtual void clearMarkOnModelViewAndPatternView() {}
    // The stored settings changed and are to be applied.
    virtual void updateAccordingToUserSettings() {}
    // The simplification dialog asks for the current model to be simplified.
    virtual void doDecimationUsingTargetReduction(double targetReduction, int featureAngle,
                                                  unsigned long long preserveToplogy,
                                                  unsigned long long boundaryVertexDeletion)
    {
    }
};
