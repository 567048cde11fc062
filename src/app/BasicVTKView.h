#pragma once
// The view that shows a model in 3D: one renderer, one render window drawn into this
// widget, and one interactor that takes the widget's mouse and key events. The
// background comes from the "3DViewBackgroundColor" setting at set-up. Users add
// their actors through getRenderer() and then mark the view for redrawing; several
// marks before the next paint give one render.
#include <QVTKOpenGLNativeWidget.h>

class vtkRenderer;
class vtkRenderWindow;
class vtkRenderWindowInteractor;

class BasicVTKView : public QVTKOpenGLNativeWidget
{
    Q_OBJECT
public:
    explicit BasicVTKView(QWidget *parent = nullptr);
    ~BasicVTKView() override;

    // Makes the renderer, the render window and the interactor; the owner calls it
    // once right after making the view.
    void initializeVTKSupport();
    // Releases the three; the view then draws nothing of VTK's.
    void cleanUpVTKSupport();

    vtkRenderer *getRenderer() const { return renderer; }
    // Replaces the renderer the view hands out (no reference is taken).
    void setRenderer(vtkRenderer *newRenderer) { renderer = newRenderer; }
    // The view's own interactor; its interactor style may be replaced.
    vtkRenderWindowInteractor *getRendererInteractor() const { return renWinInt; }

    // Marks the view for redrawing: the render window renders once when the events
    // queued so far are done, however often it was marked before.
    void setNeedsDisplay();

protected:
    // Initialises the interactor on the first draw, then renders.
    void paintGL() override;

private:
    vtkRenderer *renderer = nullptr;
    vtkRenderWindowInteractor *renWinInt = nullptr;
    // What set-up made and the view releases; the widget's own default render window
    // (before set-up) is the widget's, never ours to release.
    vtkRenderer *ownRenderer = nullptr;
    vtkRenderWindow *ownRenderWindow = nullptr;
    bool renderPending = false;
};
