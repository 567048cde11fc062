/*
 * Tests that a BasicVTKView shows the stored background colour, sets up its renderer and
 * interactor, joins several redraw marks into one render, passes mouse presses to a replaced
 * interactor style, and can be released twice. ShownView builds, sizes and shows a view, counts
 * the frames its render window finishes, and reads back the centre pixel. Each test except the
 * last clears the settings and calls UserDefault().initData() before building a view, so a colour
 * stored by an earlier case does not carry into the next one.
 */
#include "GuiTest.h"
#include "app/BasicVTKView.h"
#include "app/UserDefault.h"
#include "platform/UserDefaults.h"

#include <QTest>
#include <vtkCallbackCommand.h>
#include <vtkImageData.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkObjectFactory.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkWindowToImageFilter.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
using Rgb = std::array<int, 3>;

// A shown 3D view and the number of frames its render window has drawn.
struct ShownView
{
    BasicVTKView view;
    int frames = 0;
    // The callback gets the address of frames as client data, so each EndEvent of the render
    // window adds one to frames.
    vtkNew<vtkCallbackCommand> frameCounter;

    ShownView()
    {
        view.resize(200, 150);
        view.initializeVTKSupport();
        frameCounter->SetClientData(&frames);
        frameCounter->SetCallback([](vtkObject *, unsigned long, void *count, void *) { ++*static_cast<int *>(count); });
        view.renderWindow()->AddObserver(vtkCommand::EndEvent, frameCounter);
        view.show();
    }

    // Returns whether frames goes above seen within guitest::waitUntil; passing 0 waits for the
    // first draw.
    bool waitForFrameAfter(int seen)
    {
        return guitest::waitUntil([&] { return frames > seen; });
    }

    // The colour in the middle of the rendered image.
    Rgb centre()
    {
        vtkNew<vtkWindowToImageFilter> grab;
        grab->SetInput(view.renderWindow());
        // This reads the back buffer as three bytes per pixel. On the 200 by 150 view the sampled
        // pixel is (100, 75).
        grab->SetInputBufferTypeToRGB();
        grab->ReadFrontBufferOff();
        grab->Update();
        vtkImageData *image = grab->GetOutput();
        int *size = image->GetDimensions();
        auto *pixel = static_cast<unsigned char *>(image->GetScalarPointer(size[0] / 2, size[1] / 2, 0));
        return {pixel[0], pixel[1], pixel[2]};
    }
};

void expectNear(const Rgb &seen, const Rgb &expected)
{
    // Each channel may be off by 2, to allow for rounding when a stored 0 to 1 colour becomes a
    // byte.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(seen[i], expected[i], 2) << "channel " << i << " of (" << seen[0] << ", " << seen[1] << ", "
                                             << seen[2] << ")";
}

// Records the left presses that reach it.
class PressRecorder : public vtkInteractorStyleTrackballCamera
{
public:
    static PressRecorder *New();
    vtkTypeMacro(PressRecorder, vtkInteractorStyleTrackballCamera);
    int presses = 0;
    // Counts the press, then calls the base class so the trackball camera still reacts as usual.
    void OnLeftButtonDown() override
    {
        ++presses;
        vtkInteractorStyleTrackballCamera::OnLeftButtonDown();
    }
};
vtkStandardNewMacro(PressRecorder);
} // namespace

TEST(BasicVTKView, NewViewShowsTheStoredBackground)
{
    struct Case
    {
        const char *stored; // null: the first-run default
        Rgb expected;
    };
    // With no stored string the first-run default shows (51, 77, 102). A string of two numbers
    // shows green, and a string with no numbers shows black.
    const Case cases[] = {
        {nullptr, {51, 77, 102}},
        {"1.000000 0.000000 0.000000 1.000000", {255, 0, 0}},
        {"0 1", {0, 255, 0}},
        {"blue sky", {0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "default");
        guitest::clearSettings();
        // With a null stored string nothing is written, so initData falls back to the default.
        if (c.stored)
            UserDefaults::standardUserDefaults().setString("3DViewBackgroundColor", c.stored);
        UserDefault().initData();
        ShownView shown;
        ASSERT_TRUE(shown.waitForFrameAfter(0)) << "the view never drew";
        expectNear(shown.centre(), c.expected);
    }
}

TEST(BasicVTKView, FirstDrawInitialisesTheInteractorAndMarksRender)
{
    guitest::clearSettings();
    UserDefault().initData();
    BasicVTKView unshown;
    // Before initializeVTKSupport the view has no renderer.
    EXPECT_EQ(unshown.getRenderer(), nullptr);
    unshown.initializeVTKSupport();
    ASSERT_NE(unshown.getRenderer(), nullptr);
    EXPECT_EQ(unshown.getRenderer()->GetRenderWindow(), unshown.renderWindow());
    EXPECT_EQ(unshown.renderWindow()->GetInteractor(), unshown.getRendererInteractor());
    // The interactor stays uninitialised until the view first draws.
    EXPECT_EQ(unshown.getRendererInteractor()->GetInitialized(), 0);

    ShownView shown;
    ASSERT_TRUE(shown.waitForFrameAfter(0));
    EXPECT_EQ(shown.view.getRendererInteractor()->GetInitialized(), 1);

    // A change shows after the view is marked for redrawing; marks made together
    // give one render.
    int seen = shown.frames;
    shown.view.getRenderer()->SetBackground(0, 1, 0);
    for (int i = 0; i < 3; ++i)
        shown.view.setNeedsDisplay();
    ASSERT_TRUE(shown.waitForFrameAfter(seen)) << "marking the view drew nothing";
    // Any render still queued from the three marks would run here, so frames must then be exactly
    // seen + 1.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.frames, seen + 1);
    expectNear(shown.centre(), {0, 255, 0});
}

TEST(BasicVTKView, ReplacedInteractorStyleReceivesTheViewsMouse)
{
    guitest::clearSettings();
    UserDefault().initData();
    ShownView shown;
    ASSERT_TRUE(shown.waitForFrameAfter(0));
    vtkNew<PressRecorder> recorder;
    // The style is swapped only after the first frame, once the interactor is initialised.
    shown.view.getRendererInteractor()->SetInteractorStyle(recorder);
    // (100, 75) is the middle of the 200 by 150 view.
    QTest::mousePress(&shown.view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 75));
    QTest::mouseRelease(&shown.view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 75));
    EXPECT_TRUE(guitest::waitUntil([&] { return recorder->presses == 1; }));
}

TEST(BasicVTKView, ReleasingNeverTouchesWhatSetUpDidNotMake)
{
    // A view that was never set up shows the widget's own render window: going away
    // must leave that to the widget.
    {
        BasicVTKView neverSetUp;
    }
    // Released by hand, then again when the view goes away.
    BasicVTKView view;
    view.initializeVTKSupport();
    view.cleanUpVTKSupport();
    // After cleanUpVTKSupport the renderer and the interactor both read as null, so calling it a
    // second time must work.
    EXPECT_EQ(view.getRenderer(), nullptr);
    EXPECT_EQ(view.getRendererInteractor(), nullptr);
    view.cleanUpVTKSupport();
}
