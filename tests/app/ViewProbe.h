#pragma once
// Looking at a 3D view and working it as a user does: where a model point shows, a
// left click there, and the colour rendered there.
#include "AppTestSupport.h"
#include "app/BasicVTKView.h"

#include <QPoint>
#include <QTest>
#include <vtkImageData.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkWindowToImageFilter.h>

#include <algorithm>
#include <cmath>

namespace apptest
{
// Where a model point shows in the view (Qt's y runs down, VTK's up).
inline QPoint shownAt(BasicVTKView *view, const std::array<double, 3> &world)
{
    vtkRenderer *renderer = view->getRenderer();
    renderer->SetWorldPoint(world[0], world[1], world[2], 1.0);
    renderer->WorldToDisplay();
    double display[3];
    renderer->GetDisplayPoint(display);
    return QPoint((int)std::lround(display[0]), view->height() - 1 - (int)std::lround(display[1]));
}

// A left press and release at the point of the view.
inline void leftClick(BasicVTKView *view, QPoint at)
{
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
}

// The colour the view renders at the point, rendered afresh.
inline Rgb renderedAt(BasicVTKView *view, QPoint at)
{
    view->renderWindow()->Render();
    vtkNew<vtkWindowToImageFilter> grab;
    grab->SetInput(view->renderWindow());
    grab->SetInputBufferTypeToRGB();
    grab->ReadFrontBufferOff();
    grab->Update();
    auto *p =
        static_cast<unsigned char *>(grab->GetOutput()->GetScalarPointer(at.x(), view->height() - 1 - at.y(), 0));
    return {p[0], p[1], p[2]};
}

// The highlight colour (1.0, 0.2, 0.8), however the light falls on the face.
inline bool isPink(const Rgb &c)
{
    return c[0] >= 60 && c[2] >= 0.5 * c[0] && c[2] <= c[0] && c[1] <= 0.35 * c[0];
}
} // namespace apptest
