#include "app/BasicVTKView.h"
#include "app/UserDefault.h"
#include "platform/UserDefaults.h"

#include <QVTKInteractor.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

BasicVTKView::BasicVTKView(QWidget *parent) : QVTKOpenGLNativeWidget(parent) {}

BasicVTKView::~BasicVTKView()
{
    cleanUpVTKSupport();
}

void BasicVTKView::initializeVTKSupport()
{
    vtkRenderer *newRenderer = vtkRenderer::New();
    vtkGenericOpenGLRenderWindow *renderWindow = vtkGenericOpenGLRenderWindow::New();
    // Qt's interactor: its timers run on Qt's event loop, not on a loop of its own.
    renWinInt = QVTKInteractor::New();

    auto stored = UserDefaults::standardUserDefaults().stringForKey(settingkeys::backgroundColor);
    std::array<float, 4> rgba = backgroundColorComponents(stored.value_or(""));
    newRenderer->SetBackground(rgba[0], rgba[1], rgba[2]);

    if (!newRenderer || !renderWindow || !renWinInt)
        return;
    ownRenderer = newRenderer;
    ownRenderWindow = renderWindow;

    renderWindow->AddRenderer(newRenderer);
    renWinInt->SetRenderWindow(renderWindow);
    // The widget draws the render window and passes its events to our interactor.
    setRenderWindow(renderWindow);
    setRenderer(newRenderer);
}

void BasicVTKView::paintGL()
{
    if (renWinInt && !renWinInt->GetInitialized())
        renWinInt->Initialize();
    QVTKOpenGLNativeWidget::paintGL();
}

void BasicVTKView::setNeedsDisplay()
{
    // The widget's own paint only shows the last rendered frame: render once, after
    // the changes queued so far, however many times the view was marked.
    if (renderPending)
        return;
    renderPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            renderPending = false;
            if (vtkRenderWindow *window = renderWindow())
                window->Render();
        },
        Qt::QueuedConnection);
}

void BasicVTKView::cleanUpVTKSupport()
{
    // Released in the order renderer, render window, interactor; only what set-up made.
    const bool showsOwnWindow = ownRenderWindow && renderWindow() == ownRenderWindow;
    if (ownRenderer)
        ownRenderer->Delete();
    if (ownRenderWindow)
        ownRenderWindow->Delete();
    if (renWinInt)
        renWinInt->Delete();
    ownRenderer = nullptr;
    ownRenderWindow = nullptr;
    renWinInt = nullptr;
    setRenderer(nullptr);
    if (showsOwnWindow)
        setRenderWindow(static_cast<vtkGenericOpenGLRenderWindow *>(nullptr));
}
