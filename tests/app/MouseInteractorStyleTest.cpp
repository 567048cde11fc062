/*
 * Drives a real, shown 3D view through Qt mouse events and through direct calls on the pick style,
 * and checks what reaches the application and the renderer. PickScene builds a 320×320 view and
 * installs the style on that view's interactor with a chosen selection mode. It swaps a
 * RecordingDelegate onto the shared application and waits until one frame has been drawn. Presses
 * land on the screen position of a cube cell's centroid, and tests compare the delegate's recorded
 * ids and the captured stdout and stderr lines. Other tests call outline, colouring, hiding and
 * texture operations directly and inspect the renderer's actors, mappers, lookup tables and
 * textures. A frame counter on the render window's EndEvent shows whether an operation rendered
 * again.
 */
#include "GuiTest.h"
#include "AppTestSupport.h"
#include "app/BasicVTKView.h"
#include "app/MouseInteractorStyle.h"
#include "app/OriginalModelController.h"
#include "app/UserDefault.h"
#include "app/VTKActorGenerator.h"
#include "platform/Application.h"
#include "support/TestMeshes.h"

#include <QMouseEvent>
#include <QTest>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkCellData.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkImageData.h>
#include <vtkLookupTable.h>
#include <vtkMapper.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>
#include <vtkPointPicker.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkTexture.h>
#include <vtkVersion.h>
#include <vtkWindowToImageFilter.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>

namespace
{
using testmesh::Poly;
using apptest::Rgb;
using apptest::StreamCapture;
using apptest::tupleOf;
using apptest::centroid;


// Takes the calls the views make of the application controller.
struct RecordingDelegate : ApplicationDelegate
{
    // Ids are kept in call order with no merging, so two presses on one cell show as a repeated
    // entry, and an empty vector means nothing was handed over.
    std::vector<long long> picked;
    // Counts calls that clear the marks; the picking tests expect it to stay at zero.
    int cleared = 0;
    void makeConnectionsBetweenModelViewAndPatternView(long long cellId) override { picked.push_back(cellId); }
    void clearMarkOnModelViewAndPatternView() override { ++cleared; }
};

// A shown 3D view with the style installed on its own interactor, as the connection
// mode installs it, and a recording delegate on the application.
struct PickScene
{
    BasicVTKView view;
    vtkSmartPointer<MouseInteractorStyle> style = vtkSmartPointer<MouseInteractorStyle>::New();
    RecordingDelegate delegate;
    ApplicationDelegate *previous = nullptr;
    int frames = 0;
    vtkNew<vtkCallbackCommand> frameCounter;

    // The mode goes unchanged to setSelectionMode: the tests use 0 for picks reported to the
    // application, 1 and 2 for outlines and 3 for colouring.
    explicit PickScene(int mode)
    {
        // Settings are cleared and the user defaults set up again before the view is built, so
        // each scene starts from the same defaults.
        guitest::clearSettings();
        UserDefault().initData();
        view.resize(320, 320);
        view.initializeVTKSupport();
        vtkRenderWindowInteractor *interactor = view.getRendererInteractor();
        interactor->SetPicker(vtkSmartPointer<vtkPointPicker>::New());
        // The style is given the interactor and is also set as that interactor's style; a style
        // with no interactor has no view to work on (see the last case of
        // OperationsWithoutAModelChangeNothing).
        style->setInteractor(interactor);
        style->setSelectionMode(mode);
        interactor->SetInteractorStyle(style);
        // The callback receives &frames as client data and adds one for each EndEvent, that is,
        // for each finished render; tests read frames before an operation and compare afterwards.
        frameCounter->SetClientData(&frames);
        frameCounter->SetCallback([](vtkObject *, unsigned long, void *count, void *) { ++*static_cast<int *>(count); });
        view.renderWindow()->AddObserver(vtkCommand::EndEvent, frameCounter);
        // The application's delegate is saved here and put back by the destructor, so the
        // recording delegate never outlives its scene.
        previous = Application::shared()->delegate();
        Application::shared()->setDelegate(&delegate);
        view.show();
        // Waiting for the first frame means the view has drawn once before any actors are added or
        // any presses are sent.
        EXPECT_TRUE(guitest::waitUntil([&] { return frames > 0; })) << "the view never drew";
    }
    ~PickScene() { Application::shared()->setDelegate(previous); }

    vtkRenderer *renderer() { return view.getRenderer(); }

    // Shows the actors, looking at the unit cube from its +x, +y, +z side.
    void show(const std::vector<vtkSmartPointer<vtkActor>> &actors)
    {
        // Actors are added before the camera is set, so that ResetCamera can fit the camera to
        // their bounds.
        for (const auto &actor : actors)
            renderer()->AddActor(actor);
        vtkCamera *camera = renderer()->GetActiveCamera();
        // The view direction from the focal point is (2.5, 3.4, 4.1), positive on every axis, so
        // the cube's +x, +y and +z faces face the camera. ResetCamera keeps that direction and
        // only refits the distance.
        camera->SetFocalPoint(0.5, 0.5, 0.5);
        camera->SetPosition(3.0, 3.9, 4.6);
        camera->SetViewUp(0, 0, 1);
        renderer()->ResetCamera();
        // Rendering here makes the camera that widgetPoint later converts with the one actually on
        // screen.
        view.renderWindow()->Render();
    }

    // Where a world point shows in the widget (Qt's y runs down, VTK's up).
    QPoint widgetPoint(const std::array<double, 3> &world)
    {
        // The conversion uses the renderer's current camera, so it is only valid after show has
        // rendered.
        renderer()->SetWorldPoint(world[0], world[1], world[2], 1.0);
        renderer()->WorldToDisplay();
        double display[3];
        renderer()->GetDisplayPoint(display);
        // Display y counts up from the bottom row, so it is flipped: in the 320-pixel view,
        // display y 0 becomes widget y 319.
        return QPoint((int)std::lround(display[0]), view.height() - 1 - (int)std::lround(display[1]));
    }

    void press(QPoint at)
    {
        // Press and release at the same point, with no move in between, make a click and not a
        // drag.
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, at);
    }

    // A triangle's centroid lies inside the triangle, so a press there lands on that cell wherever
    // the cell is drawn whole.
    void pressOn(vtkPolyData *model, vtkIdType cell) { press(widgetPoint(centroid(model, cell))); }

    Rgb pixel(QPoint at)
    {
        // Renders first and then reads the back buffer (ReadFrontBufferOff), so the image holds
        // the scene as it stands now.
        view.renderWindow()->Render();
        vtkNew<vtkWindowToImageFilter> grab;
        grab->SetInput(view.renderWindow());
        grab->SetInputBufferTypeToRGB();
        grab->ReadFrontBufferOff();
        grab->Update();
        // The widget y is flipped back to VTK's bottom-up image rows; the RGB buffer gives three
        // bytes per pixel.
        auto *p = static_cast<unsigned char *>(
            grab->GetOutput()->GetScalarPointer(at.x(), view.height() - 1 - at.y(), 0));
        return {p[0], p[1], p[2]};
    }

    // Indices follow the renderer's actor collection, so the actor added last is at actorCount() -
    // 1.
    int actorCount() { return renderer()->GetActors()->GetNumberOfItems(); }
    vtkActor *actor(int i) { return vtkActor::SafeDownCast(renderer()->GetActors()->GetItemAsObject(i)); }
};

// Updates the mapper first so its input reflects the latest colouring, then returns that input's
// cell scalars. The result can be null, which callers assert against.
vtkDataArray *shownColors(vtkActor *actor)
{
    actor->GetMapper()->Update();
    return actor->GetMapper()->GetInputAsDataSet()->GetCellData()->GetScalars();
}


// The cells of the cube seen from the camera of the scene: top, right and back sides.
const vtkIdType visibleCells[] = {2, 3, 6, 7, 8, 9};

// Makes a style subclass in place of the style, to show that New asks the factory.
class CountingStyle : public MouseInteractorStyle
{
public:
    // Built directly with new plus InitializeObjectBase, the way VTK objects are created outside
    // the factory.
    vtkTypeMacro(CountingStyle, MouseInteractorStyle);
    static CountingStyle *New()
    {
        auto *style = new CountingStyle;
        style->InitializeObjectBase();
        return style;
    }
};

class StyleOverride : public vtkObjectFactory
{
public:
    vtkTypeMacro(StyleOverride, vtkObjectFactory);
    static StyleOverride *New()
    {
        auto *factory = new StyleOverride;
        factory->InitializeObjectBase();
        return factory;
    }
    // Returns the VTK version this test was compiled against; RegisterFactory compares it with the
    // library's own version.
    const char *GetVTKSourceVersion() override { return VTK_SOURCE_VERSION; }
    const char *GetDescription() override { return "test override of the pick style"; }

protected:
    StyleOverride()
    {
        // Any request for a MouseInteractorStyle yields a CountingStyle; the 1 enables the
        // override as soon as the factory is registered.
        RegisterOverride("MouseInteractorStyle", "CountingStyle", "test", 1,
                         []() -> vtkObject * { return CountingStyle::New(); });
    }
};
} // namespace

TEST(MouseInteractorStyle, FollowsVtksObjectPattern)
{
    // Checks the type macros: the class name, that the style is a trackball camera style but not a
    // joystick one, and that it is a vtkInteractorStyle.
    vtkSmartPointer<MouseInteractorStyle> style = vtkSmartPointer<MouseInteractorStyle>::New();
    EXPECT_STREQ(style->GetClassName(), "MouseInteractorStyle");
    EXPECT_TRUE(style->IsA("MouseInteractorStyle"));
    EXPECT_TRUE(style->IsA("vtkInteractorStyleTrackballCamera"));
    EXPECT_FALSE(style->IsA("vtkInteractorStyleJoystickCamera"));
    EXPECT_TRUE(MouseInteractorStyle::IsTypeOf("vtkInteractorStyle"));
    // NewInstance returns an object the caller owns, so Take wraps it without adding a reference.
    vtkSmartPointer<MouseInteractorStyle> another = vtkSmartPointer<MouseInteractorStyle>::Take(style->NewInstance());
    EXPECT_STREQ(another->GetClassName(), "MouseInteractorStyle");

    vtkNew<StyleOverride> factory;
    // The factory is registered only around the two creations. It is removed before the checks so
    // that the creation at the end, and every later test, get the real class.
    vtkObjectFactory::RegisterFactory(factory);
    vtkSmartPointer<MouseInteractorStyle> overridden = vtkSmartPointer<MouseInteractorStyle>::New();
    // VTK's instantiator entry goes through New() too.
    auto instantiated = vtkSmartPointer<vtkObject>::Take(vtkInstantiatorMouseInteractorStyleNew());
    vtkObjectFactory::UnRegisterFactory(factory);
    EXPECT_STREQ(overridden->GetClassName(), "CountingStyle");
    EXPECT_STREQ(instantiated->GetClassName(), "CountingStyle");
    auto plain = vtkSmartPointer<vtkObject>::Take(vtkInstantiatorMouseInteractorStyleNew());
    EXPECT_STREQ(plain->GetClassName(), "MouseInteractorStyle");
    // A reference count of 1 shows the instantiator hands back a newly owned object with no extra
    // reference left on it.
    EXPECT_EQ(plain->GetReferenceCount(), 1);
}

// A rendered cube picked through the view's own mouse events: every press on a face
// hands that model cell to the application, once per press.
TEST(MouseInteractorStyle, PressOnTheModelReportsTheModelCell)
{
    PickScene scene(0);
    Poly cube = testmesh::cube();
    scene.show({VTKActorGenerator().genereateActorFromPolydata(cube)});
    for (vtkIdType cell : visibleCells) {
        SCOPED_TRACE(cell);
        // Cleared for each cell so that exactly one entry is expected per press.
        scene.delegate.picked.clear();
        StreamCapture out(std::cout);
        scene.pressOn(cube, cell);
        EXPECT_EQ(scene.delegate.picked, (std::vector<long long>{cell}));
        // Both printed lines carry the model cell id; the second is checked only up to the comma
        // that follows the id.
        EXPECT_TRUE(out.has("Picking Cell id is: " + std::to_string(cell) + "\n")) << out.text.str();
        EXPECT_TRUE(out.has("Selected the cell : " + std::to_string(cell) + ", ")) << out.text.str();
    }
    scene.delegate.picked.clear();
    // Two presses on cell 7 give {7, 7}: repeated picks are each reported, and picking never calls
    // the clear method.
    scene.pressOn(cube, 7);
    scene.pressOn(cube, 7);
    EXPECT_EQ(scene.delegate.picked, (std::vector<long long>{7, 7}));
    EXPECT_EQ(scene.delegate.cleared, 0);
}

// After a cut into parts, or on a highlighted piece, the actor hit shows cells of its
// own numbering: the pick still names the model cell.
TEST(MouseInteractorStyle, PressOnACutActorReportsTheModelCell)
{
    Poly cube = testmesh::cube();
    // Holds the lines printed while the part is cut.
    StreamCapture out(std::cout);
    // Cut cells are renumbered in ascending model id, so {8, 3, 6} becomes 3, 6, 8 as local cells
    // 0, 1, 2. A press on model cell 6 hits local cell 1, yet model id 6 must be reported; model
    // cell 8 is local cell 2.
    vtkSmartPointer<vtkPolyData> part = generateSubPolydata(cube, {8, 3, 6});
    double pink[3] = {1.0, 0.2, 0.8};
    struct Case
    {
        const char *name;
        vtkSmartPointer<vtkActor> actor;
        vtkIdType cell;
    };
    const Case cases[] = {
        {"sub-model", VTKActorGenerator().genereateActorFromPolydata(part), 6},
        {"sub-model, last cell", VTKActorGenerator().genereateActorFromPolydata(part), 8},
        {"highlighted piece", VTKActorGenerator().genereateActorFromPolydataAndSet(cube, {2, 7, 9}, pink), 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scene, so the renderer holds only that case's actor.
        PickScene scene(0);
        scene.show({c.actor});
        scene.pressOn(cube, c.cell);
        EXPECT_EQ(scene.delegate.picked, (std::vector<long long>{c.cell}));
    }
}

// Flattened triangles and fold lines show no model cell: a press goes through them to
// the model behind.
TEST(MouseInteractorStyle, PressGoesThroughActorsThatShowNoModelCells)
{
    PickScene scene(0);
    Poly cube = testmesh::cube();
    StreamCapture out(std::cout);
    // The visible faces again, drawn in their own numbering a little towards the camera.
    auto triangles = vtkSmartPointer<TriangleData>::New();
    triangles->intialWithPolydata(cube);
    // Every point moves by (0.1, 0.13, 0.15). This is towards the camera direction (2.5, 3.4,
    // 4.1), so these triangles lie in front of the cube's faces and are hit before them.
    for (aTriangle &triangle : triangles->triangles)
        for (aPoint &p : triangle.points) {
            p.x += 0.1;
            p.y += 0.13;
            p.z += 0.15;
        }
    unsigned char grey[3] = {90, 90, 90}, white[3] = {255, 255, 255};
    OriginalModelController controller(cube);
    // The fold lines of the first part (the whole cube) are drawn in white over the cube's edges.
    const auto foldLines = controller.getFoldingLineVector();
    auto cubeTriangles = vtkSmartPointer<TriangleData>::New();
    cubeTriangles->intialWithPolydata(cube);
    scene.show({VTKActorGenerator().genereateActorFromPolydata(cube),
                VTKActorGenerator().generateTriangleActorFromTriangleDataSetWithColor(
                    triangles, {2, 3, 6, 7, 8, 9}, grey),
                VTKActorGenerator().generatFoldingLineFromTriangleDataWithColor(cubeTriangles, foldLines[0], white)});
    // The cube is the first actor; the pick must report its cells even though the grey triangles
    // lie nearer the camera.
    for (vtkIdType cell : visibleCells) {
        SCOPED_TRACE(cell);
        scene.delegate.picked.clear();
        scene.pressOn(cube, cell);
        EXPECT_EQ(scene.delegate.picked, (std::vector<long long>{cell}));
    }

    // Over nothing of the model: nothing is reported, as over the background.
    PickScene empty(0);
    // This scene holds only the flattened triangles 2 and 3, with no model actor.
    empty.show({VTKActorGenerator().generateTriangleActorFromTriangleDataSetWithColor(triangles, {2, 3}, grey)});
    StreamCapture lines(std::cout);
    empty.pressOn(cube, 2);
    EXPECT_TRUE(empty.delegate.picked.empty());
    // With no model cell under the press the printed id is -1 and the delegate gets nothing.
    EXPECT_TRUE(lines.has("Picking Cell id is: -1\n")) << lines.text.str();
}

TEST(MouseInteractorStyle, PressOnTheBackgroundReportsNothingAndStillRotates)
{
    PickScene scene(0);
    Poly cube = testmesh::cube();
    scene.show({VTKActorGenerator().genereateActorFromPolydata(cube)});
    double before[3];
    scene.renderer()->GetActiveCamera()->GetPosition(before);

    StreamCapture out(std::cout);
    // (4, 4) is near the top-left corner, away from the fitted cube, so the press starts over the
    // background.
    const QPoint corner(4, 4);
    QTest::mousePress(&scene.view, Qt::LeftButton, Qt::NoModifier, corner);
    for (int step = 1; step <= 5; ++step) {
        // Each move adds (12, 6) with the left button held, ending at (64, 34). sendEvent delivers
        // it straight away, so the interactor sees a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(corner + QPoint(12 * step, 6 * step)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.view, &move);
    }
    // The release at (64, 34) is where the last move ended.
    QTest::mouseRelease(&scene.view, Qt::LeftButton, Qt::NoModifier, corner + QPoint(60, 30));

    EXPECT_TRUE(scene.delegate.picked.empty());
    EXPECT_TRUE(out.has("Picking Cell id is: -1\n")) << out.text.str();
    EXPECT_TRUE(out.has("Selected the cell : -1, ")) << out.text.str();
    double after[3];
    scene.renderer()->GetActiveCamera()->GetPosition(after);
    // The summed coordinate change must exceed 0.1: a background press still hands the drag to the
    // trackball rotation.
    EXPECT_GT(std::fabs(after[0] - before[0]) + std::fabs(after[1] - before[1]) + std::fabs(after[2] - before[2]),
              0.1)
        << "the drag did not rotate the camera";
}

TEST(MouseInteractorStyle, OtherModesReportNothingToTheApplication)
{
    // Modes 1 to 3 and the unlisted 9 and -1 all print the selected cell, but none of them reports
    // it to the delegate.
    for (int mode : {1, 2, 3, 9, -1}) {
        SCOPED_TRACE(mode);
        PickScene scene(mode);
        Poly cube = testmesh::cube();
        scene.show({VTKActorGenerator().genereateActorFromPolydata(cube)});
        StreamCapture out(std::cout);
        scene.pressOn(cube, 3);
        EXPECT_TRUE(scene.delegate.picked.empty());
        EXPECT_TRUE(out.has("Selected the cell : 3, ")) << out.text.str();
        if (mode == 9 || mode == -1) {
            // For the unlisted modes nothing is added, so only the cube's actor remains.
            EXPECT_EQ(scene.actorCount(), 1);
        }
    }
    // Without a delegate the pick goes nowhere.
    PickScene scene(0);
    Poly cube = testmesh::cube();
    scene.show({VTKActorGenerator().genereateActorFromPolydata(cube)});
    // Set after the scene is built; the destructor still restores the delegate that was saved at
    // construction.
    Application::shared()->setDelegate(nullptr);
    StreamCapture out(std::cout);
    scene.pressOn(cube, 3);
    EXPECT_TRUE(out.has("Selected the cell : 3, "));
}

TEST(MouseInteractorStyle, OutlinesOfOnePickOrOfEveryPick)
{
    struct Case
    {
        int mode;
        int outlines;
    };
    // Mode 1 keeps only the newest outline and mode 2 keeps every outline, so two picks leave one
    // or two extra actors.
    for (const Case c : {Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.mode);
        PickScene scene(c.mode);
        Poly cube = testmesh::cube();
        scene.show({VTKActorGenerator().genereateActorFromPolydata(cube)});
        StreamCapture out(std::cout);
        scene.pressOn(cube, 2);
        const int seen = scene.frames;
        scene.pressOn(cube, 6);
        // The frame count grew, so the second outline was rendered.
        EXPECT_GT(scene.frames, seen);
        ASSERT_EQ(scene.actorCount(), 1 + c.outlines);
        // The newest outline: the three edges of the second triangle picked, in white.
        vtkActor *outline = scene.actor(scene.actorCount() - 1);
        vtkPolyData *edges = vtkPolyData::SafeDownCast(outline->GetMapper()->GetInputAsDataSet());
        ASSERT_EQ(edges->GetNumberOfLines(), 3);
        ASSERT_EQ(edges->GetNumberOfPoints(), 3);
        // The outline's points must equal cell 6's points exactly and in the cell's own order.
        for (vtkIdType k = 0; k < 3; ++k) {
            vtkIdType n = 0;
            const vtkIdType *ids = nullptr;
            cube->GetCellPoints(6, n, ids);
            double expected[3], seenPoint[3];
            cube->GetPoint(ids[k], expected);
            edges->GetPoint(k, seenPoint);
            EXPECT_EQ(std::vector<double>(seenPoint, seenPoint + 3), std::vector<double>(expected, expected + 3));
        }
        // Reads the colour of the third line.
        EXPECT_EQ(tupleOf(edges->GetCellData()->GetScalars(), 2), (Rgb{255, 255, 255}));
        // A press on the outline itself still names the model's triangle.
        scene.delegate.picked.clear();
        // The same style is switched to mode 0, and the press lands where the white outline now
        // lies over cell 6.
        scene.style->setSelectionMode(0);
        scene.pressOn(cube, 6);
        EXPECT_EQ(scene.delegate.picked, (std::vector<long long>{6}));
    }
}

TEST(MouseInteractorStyle, ColouringShowsPickedCellsInTheSelectedColour)
{
    PickScene scene(3);
    Poly cube = testmesh::cube();
    scene.show({VTKActorGenerator().genereateActorFromPolydata(cube),
                VTKActorGenerator().genereateActorFromPolydata(testmesh::tetrahedron())});
    StreamCapture out(std::cout);
    scene.pressOn(cube, 2);
    // The cube's picked cell is 2, and the default selected colour prints as 0,255,255 while the
    // colour map is empty.
    EXPECT_TRUE(out.has("Size of the selected cells for coloring : 1\nRGB : 0,255,255\ncolor map is empty.\n"
                        "coloring the cell. 2\n"))
        << out.text.str();
    ASSERT_EQ(scene.actorCount(), 1);
    vtkDataArray *colors = shownColors(scene.actor(0));
    ASSERT_NE(colors, nullptr);
    // The cube has cells 0 to 11: only cell 2 takes the selected colour, and every other cell is
    // white.
    for (vtkIdType c = 0; c < 12; ++c)
        EXPECT_EQ(tupleOf(colors, c), c == 2 ? (Rgb{0, 255, 255}) : (Rgb{255, 255, 255})) << "cell " << c;
    // On screen: the picked face cyan, another face of the same side white.
    const Rgb picked = scene.pixel(scene.widgetPoint(centroid(cube, 2)));
    const Rgb other = scene.pixel(scene.widgetPoint(centroid(cube, 3)));
    // The limits allow for lighting: cyan needs low red, high green, and green close to blue;
    // white needs high red and red close to green.
    EXPECT_LT(picked[0], 40);
    EXPECT_GT(picked[1], 120);
    EXPECT_NEAR(picked[1], picked[2], 3);
    EXPECT_GT(other[0], 120);
    EXPECT_NEAR(other[0], other[1], 3);

    // A second pick, on the coloured model, adds its cell.
    scene.pressOn(cube, 8);
    // Colours are read again because the mapper's input may have been replaced by the second
    // colouring.
    colors = shownColors(scene.actor(0));
    EXPECT_EQ(tupleOf(colors, 8), (Rgb{0, 255, 255}));
    EXPECT_EQ(tupleOf(colors, 2), (Rgb{0, 255, 255}));
    EXPECT_TRUE(out.has("Size of the selected cells for coloring : 2\n"));
}

TEST(MouseInteractorStyle, ColourMapWinsOverTheSelection)
{
    PickScene scene(3);
    Poly cube = testmesh::cube();
    scene.show({VTKActorGenerator().genereateActorFromPolydata(cube)});
    scene.style->setSelectedColor({1.0, 0.0});
    // After {1.0, 0.0} and {1.0, 0.5} the list is 1, 0, 1, 0.5, so the colour is (1, 0, 1),
    // printed as 255,0,255.
    scene.style->setSelectedColor({1.0, 0.5}); // appended: the first three count
    // Cell 2 is in both entries; 40 is past the cube's twelve cells, which produces the stderr
    // line checked below.
    scene.style->setColorsMap({{{1.0, 0.0, 0.0}, {2, 5}}, {{0.0, 0.0, 1.0}, {2, 9, 40}}});
    StreamCapture out(std::cout), err(std::cerr);
    // Cell 2 is covered by the map, while cell 6 is not and so takes the selected colour.
    scene.style->coloringCell({2, 6});
    EXPECT_TRUE(out.has("RGB : 255,0,255\n")) << out.text.str();
    EXPECT_FALSE(out.has("color map is empty."));
    EXPECT_TRUE(err.has("not cells of the model")) << err.text.str();
    vtkDataArray *colors = shownColors(scene.actor(0));
    EXPECT_EQ(tupleOf(colors, 2), (Rgb{0, 0, 255}));   // the later entry
    EXPECT_EQ(tupleOf(colors, 5), (Rgb{255, 0, 0}));
    EXPECT_EQ(tupleOf(colors, 6), (Rgb{255, 0, 255})); // the selection
    EXPECT_EQ(tupleOf(colors, 9), (Rgb{0, 0, 255}));
    // Cell 0 is neither mapped nor selected, so it stays white.
    EXPECT_EQ(tupleOf(colors, 0), (Rgb{255, 255, 255}));
}

TEST(MouseInteractorStyle, HidingGivesHiddenCellsAClearTableValue)
{
    struct Case
    {
        std::set<long long> hidden;
    };
    // One case hides nothing and the other hides cells 1 and 4.
    for (const Case &c : {Case{{}}, Case{{1, 4}}}) {
        PickScene scene(0);
        Poly cube = testmesh::cube();
        scene.show({VTKActorGenerator().genereateActorFromPolydata(cube)});
        vtkActor *before = scene.actor(0);
        const int seen = scene.frames;
        scene.style->hideSelectedCell(c.hidden);
        EXPECT_GT(scene.frames, seen);
        ASSERT_EQ(scene.actorCount(), 1);
        // The pointer differs, so hiding replaces the actor rather than changing it in place.
        EXPECT_NE(scene.actor(0), before);
        auto *table = vtkLookupTable::SafeDownCast(scene.actor(0)->GetMapper()->GetLookupTable());
        ASSERT_NE(table, nullptr);
        // There is one table value per cube cell. A hidden cell's value is all zero, alpha
        // included; every other value is (1, 1, 1, 1).
        ASSERT_EQ(table->GetNumberOfTableValues(), 12);
        for (vtkIdType i = 0; i < 12; ++i) {
            double rgba[4];
            table->GetTableValue(i, rgba);
            const double expected = c.hidden.count(i) ? 0.0 : 1.0;
            EXPECT_EQ(std::vector<double>(rgba, rgba + 4), std::vector<double>(4, expected)) << "value " << i;
        }
        // An upper scalar range of 11 maps cell value i onto table entry i.
        EXPECT_EQ(scene.actor(0)->GetMapper()->GetScalarRange()[1], 11.0);
    }
}

// With nothing to work on the operations say so and leave the view as it was.
TEST(MouseInteractorStyle, OperationsWithoutAModelChangeNothing)
{
    struct Case
    {
        const char *name;
        std::vector<vtkSmartPointer<vtkActor>> actors;
    };
    double pink[3] = {1.0, 0.2, 0.8};
    Poly cube = testmesh::cube();
    const Case cases[] = {
        {"empty view", {}},
        {"first actor shows cut cells", {VTKActorGenerator().genereateActorFromPolydataAndSet(cube, {1, 2}, pink)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PickScene scene(0);
        scene.show(c.actors);
        StreamCapture err(std::cerr), out(std::cout);
        // Each of the four operations prints its own message and adds no actor, so the actor count
        // stays at the number shown.
        scene.style->drawBoundaryOfCell(1, 1);
        scene.style->coloringCell({1});
        scene.style->hideSelectedCell({1});
        scene.style->textureMappingUsingVtkProbeFilter({});
        EXPECT_EQ(scene.actorCount(), (int)c.actors.size());
        for (const char *operation : {"Outline", "Colouring", "Hiding", "Probed image"})
            EXPECT_TRUE(err.has(std::string(operation) + ": the 3D view shows no poly data model.")) << err.text.str();
    }

    // An id that is not a triangle of the model outlines nothing.
    PickScene scene(2);
    scene.show({VTKActorGenerator().genereateActorFromPolydata(
        testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 1, 2, 3}}))});
    StreamCapture err(std::cerr);
    // -1, the quad 1, the absent 2 and 2^40 each outline nothing; only the quad's message is
    // checked.
    for (long long id : {-1LL, 1LL, 2LL, 1LL << 40})
        scene.style->drawBoundaryOfCell(id, 2);
    EXPECT_EQ(scene.actorCount(), 1);
    EXPECT_TRUE(err.has("Outline: cell 1 is not a triangle of the model.")) << err.text.str();
    // Triangle 0 is accepted and adds one outline actor.
    scene.style->drawBoundaryOfCell(0, 2);
    EXPECT_EQ(scene.actorCount(), 2);

    // A style that was given no interactor has no view at all.
    vtkSmartPointer<MouseInteractorStyle> alone = vtkSmartPointer<MouseInteractorStyle>::New();
    alone->coloringCell({1});
    // The texture call on this interactorless style is expected to add nothing to check; only the
    // colouring message is asserted.
    alone->textureMappingUsingPlaneQuad({}, vtkSmartPointer<vtkPoints>::New());
    EXPECT_TRUE(err.has("Colouring: there is no 3D view to work on."));
}

TEST(MouseInteractorStyle, TextureImagesAreFoundBesideTheProgram)
{
    for (const char *name : {"orvanelTexture.jpg", "textureSample7.jpg"}) {
        // A found path contains "textures/" followed by the name; a missing image gives an empty
        // string.
        const std::string path = textureImagePath(name);
        EXPECT_NE(path.find(std::string("textures/") + name), std::string::npos) << path;
    }
    EXPECT_EQ(textureImagePath("absent.jpg"), "");
}

TEST(MouseInteractorStyle, TextureOperations)
{
    {
        PickScene scene(0);
        scene.show({VTKActorGenerator().genereateActorFromPolydata(testmesh::cube())});
        StreamCapture out(std::cout);
        scene.style->textureSelections({}, {0.5f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        // Floats are printed in the stream's default format, so 1.0f shows as 1 and 0.0f as 0.
        EXPECT_EQ(out.text.str(), "Center : 0.5, 1, 0\nNormal : 0, 0, 1\n");
        ASSERT_EQ(scene.actorCount(), 1);
        vtkTexture *texture = scene.actor(0)->GetTexture();
        ASSERT_NE(texture, nullptr);
        // The texture's input algorithm is updated so that its image has dimensions to read.
        texture->GetInputAlgorithm()->Update();
        int *size = texture->GetInput()->GetDimensions();
        EXPECT_EQ(size[0], 128);
        EXPECT_EQ(size[1], 128);
    }
    {
        PickScene scene(0);
        Poly cube = testmesh::cube();
        scene.show({VTKActorGenerator().genereateActorFromPolydata(cube),
                    VTKActorGenerator().genereateActorFromPolydata(testmesh::tetrahedron())});
        // The tetrahedron is dropped: one actor remains, carrying the cube's points with point
        // scalars from the probe.
        scene.style->textureMappingUsingVtkProbeFilter({});
        ASSERT_EQ(scene.actorCount(), 1);
        vtkDataSet *probed = scene.actor(0)->GetMapper()->GetInputAsDataSet();
        EXPECT_EQ(probed->GetNumberOfPoints(), cube->GetNumberOfPoints());
        EXPECT_NE(probed->GetPointData()->GetScalars(), nullptr);
    }
    for (int corners : {4, 3, 5}) {
        SCOPED_TRACE(corners);
        PickScene scene(0);
        scene.show({VTKActorGenerator().genereateActorFromPolydata(testmesh::cube())});
        auto points = vtkSmartPointer<vtkPoints>::New();
        for (int i = 0; i < corners; ++i)
            points->InsertNextPoint(std::cos(i * 6.283 / corners), std::sin(i * 6.283 / corners), 1.5);
        const int seen = scene.frames;
        scene.style->textureMappingUsingPlaneQuad({}, points);
        EXPECT_GT(scene.frames, seen);
        // The textured polygon is added after the cube, as actor 1.
        ASSERT_EQ(scene.actorCount(), 2);
        vtkActor *quad = scene.actor(1);
        ASSERT_NE(quad->GetTexture(), nullptr);
        EXPECT_FALSE(quad->GetTexture()->GetRepeat());
        vtkPolyData *polygon = vtkPolyData::SafeDownCast(quad->GetMapper()->GetInputAsDataSet());
        EXPECT_EQ(polygon->GetNumberOfPolys(), 1);
        EXPECT_EQ(polygon->GetNumberOfPoints(), corners);
        vtkDataArray *coordinates = polygon->GetPointData()->GetTCoords();
        ASSERT_NE(coordinates, nullptr);
        EXPECT_STREQ(coordinates->GetName(), "TextureCoordinates");
        // Four texture coordinate tuples are expected whatever the corner count; tuple 2's
        // components sum to 2.
        EXPECT_EQ(coordinates->GetNumberOfTuples(), 4);
        EXPECT_EQ(coordinates->GetComponent(2, 0) + coordinates->GetComponent(2, 1), 2.0);
    }
}
