// The main road through the application's own code: a model file opened through the
// main window's Open button (the panel and the too-many-cells alert answered by the test
// stand-ins), then Generate pressed and the pattern waited for until the console line
// reports it. Models: generated closed meshes of about 10,000 and 100,000 faces, and a
// model of 1,000 separate small cubes. Needs an X server (xvfb-run). One line per phase:
//   open        Open pressed until it returns: read, clean, parts, their actor
//   open_draw   the 3D view's first frame of the model
//   run_start   Generate pressed until it returns: fold lines and their actors, the
//               progress sheet, the copies of the parts
//   background  the background work until the packing is done
//   records     packing done until the results reach the main thread (pattern records)
//   apply       the results applied to both pattern views, adjacency, settings
//   draw        one full paint of the main window with the pattern
//   total       Open pressed until the pattern is applied
// A point cloud of 20,000 points kept as vertex cells of a legacy VTK file opens as one
// part per point; its lines are open, open_draw and refused (Generate pressed until the
// console line says there are no faces to unfold).
// peak_mb is the peak of the process so far; give a case name (closed_10k, parts_1000,
// closed_100k, vertices_20k) to run one case alone. The run's progress lines go to
// /dev/null.
#include "BenchReport.h"
#include "ScriptedAlerts.h"
#include "ScriptedFilePanel.h"
#include "app/AppDelegate.h"
#include "app/BasicVTKView.h"
#include "app/CurrentTabViewContentView.h"
#include "platform/Application.h"
#include "platform/SystemLog.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "support/PatternPipeline.h"
#include "support/TestMeshes.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <iterator>
#include <vtkCallbackCommand.h>
#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkRenderWindow.h>

#include <cstdio>
#include <algorithm>
#include <fcntl.h>
#include <iterator>
#include <mutex>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
// Standard output and standard error go to /dev/null while it lives.
class Quiet
{
public:
    Quiet()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        const int null = open("/dev/null", O_WRONLY);
        for (int fd : {1, 2}) {
            saved[fd - 1] = dup(fd);
            dup2(null, fd);
        }
        close(null);
    }
    ~Quiet()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        for (int fd : {1, 2}) {
            dup2(saved[fd - 1], fd);
            close(saved[fd - 1]);
        }
    }

private:
    int saved[2];
};

// When the first log line of a kind came, after a start.
struct LogClock
{
    std::mutex mutex;
    double backgroundStart = 0, packed = 0, firstRecord = 0;
    void line(const std::string &text)
    {
        const double at = benchNow();
        std::lock_guard<std::mutex> lock(mutex);
        if (text.rfind("Size of the polydata vector", 0) == 0 && backgroundStart == 0)
            backgroundStart = at;
        else if (text.rfind("Size of the region boundary coords is", 0) == 0)
            packed = at;
        // The first polygon index logged by a pattern view opens the applying.
        else if (packed > 0 && firstRecord == 0 && !text.empty() &&
                 text.find_first_not_of("0123456789") == std::string::npos)
            firstRecord = at;
    }
};

bool waitFor(const std::function<bool()> &condition, double seconds)
{
    const double end = benchNow() + seconds;
    while (!condition()) {
        if (benchNow() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

// n small cubes on a grid, none touching another.
testmesh::Poly separateCubes(int n)
{
    std::vector<testmesh::Poly> cubes;
    const int side = 32;
    for (int k = 0; k < n; ++k) {
        testmesh::Poly cube = testmesh::cube(0.5);
        for (vtkIdType i = 0; i < cube->GetNumberOfPoints(); ++i) {
            double p[3];
            cube->GetPoint(i, p);
            cube->GetPoints()->SetPoint(i, p[0] + k % side, p[1] + k / side, p[2]);
        }
        cubes.push_back(cube);
    }
    return testmesh::join(cubes);
}

// n points on a grid of varied heights, each a vertex cell of its own.
testmesh::Poly vertexCloud(int n)
{
    auto cloud = vtkSmartPointer<vtkPolyData>::New();
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto vertices = vtkSmartPointer<vtkCellArray>::New();
    for (vtkIdType i = 0; i < n; ++i) {
        points->InsertNextPoint((double)(i % 200), (double)(i / 200), 0.1 * (double)((i * 7919) % 13));
        vertices->InsertNextCell(1, &i);
    }
    cloud->SetPoints(points);
    cloud->SetVerts(vertices);
    return cloud;
}

// The main window, started, 1200 x 800, with the panel answering a file of the model
// (written under the case's name; the model is let go once written) and the
// too-many-cells alert answered "Continue without decimation".
struct BenchWindow
{
    ScriptedFilePanel panel;
    ScriptedAlerts alerts;
    AppDelegate app;
    long long cells = 0;

    BenchWindow(const std::string &name, testmesh::Poly model) : cells(model->GetNumberOfCells())
    {
        panel.choose(testpipeline::writeModelFile(model, name + ".vtk"));
        if (cells > 1000)
            alerts.answer(Alert::ThirdButton);
        app.applicationDidFinishLaunching();
        app.getWindow()->resize(1200, 800);
        waitFor([] { return false; }, 0.3);
    }
};

// Open pressed until it returns, the model's first frame in the tab's 3D view, and the
// seconds these took.
struct OpenTimes
{
    double open = 0, draw = 0;
};
OpenTimes openAndDraw(AppDelegate &app)
{
    OpenTimes times;
    double start = benchNow();
    app.getOpenFileButton()->click();
    times.open = benchNow() - start;
    start = benchNow();
    int frames = 0;
    vtkNew<vtkCallbackCommand> counter;
    counter->SetClientData(&frames);
    counter->SetCallback([](vtkObject *, unsigned long, void *count, void *) { ++*static_cast<int *>(count); });
    BasicVTKView *view = app.selectedContentView() ? app.selectedContentView()->getLeftView() : nullptr;
    if (view) {
        view->renderWindow()->AddObserver(vtkCommand::EndEvent, counter);
        view->setNeedsDisplay();
        waitFor([&] { return frames > 0; }, 60);
    }
    times.draw = benchNow() - start;
    return times;
}

void runRefused(const std::string &name, testmesh::Poly model)
{
    BenchWindow window(name, std::move(model));
    AppDelegate &app = window.app;
    const long long cells = window.cells;

    OpenTimes opened;
    double refused = 0;
    bool done = false;
    {
        Quiet quiet;
        opened = openAndDraw(app);
        const double start = benchNow();
        app.getGeneratePatternButton()->click();
        done = waitFor(
            [&] { return app.getConsoleTextField()->text() == "No pattern: the model has no faces to unfold."; }, 600);
        refused = benchNow() - start;
    }
    if (!done) {
        std::printf("# %s: Generate was not refused: %s\n", name.c_str(),
                    app.getConsoleTextField()->text().toStdString().c_str());
        return;
    }
    benchReport(name + "_open", cells, opened.open);
    benchReport(name + "_open_draw", cells, opened.draw);
    benchReport(name + "_refused", cells, refused);
    CurrentTabViewContentView *tab = app.selectedContentView();
    std::printf("# %s: %zu parts\n", name.c_str(), tab ? tab->getWholePolyDataSet().size() : 0);
    std::fflush(stdout);
}

void run(const std::string &name, testmesh::Poly model)
{
    BenchWindow window(name, std::move(model));
    AppDelegate &app = window.app;
    const long long faces = window.cells;

    LogClock clock;
    SystemLog::setSink([&](const std::string &line) { clock.line(line); });
    double opened = 0, drawn = 0, started = 0, pressed = 0, applied = 0, painted = 0, start = 0;
    bool done = false;
    {
        Quiet quiet;
        start = benchNow();
        const OpenTimes times = openAndDraw(app);
        opened = start + times.open;
        drawn = opened + times.draw;

        started = benchNow();
        app.getGeneratePatternButton()->click();
        pressed = benchNow();
        done = waitFor([&] { return app.getConsoleTextField()->text() == "Pattern generated successfully."; }, 600);
        applied = benchNow();
        app.getWindow()->repaint();
        painted = benchNow();
    }
    SystemLog::setSink({});
    if (!done) {
        std::printf("# %s: the run did not end: %s\n", name.c_str(),
                    app.getConsoleTextField()->text().toStdString().c_str());
        return;
    }
    const std::string prefix = name + "_";
    benchReport(prefix + "open", faces, opened - start);
    benchReport(prefix + "open_draw", faces, drawn - opened);
    benchReport(prefix + "run_start", faces, pressed - started);
    // The background, records and apply phases are told apart by the run's log lines.
    if (clock.backgroundStart == 0 || clock.packed == 0 || clock.firstRecord == 0) {
        std::printf("# %s: a log line that splits the run was missing; phases not split\n", name.c_str());
    } else {
        benchReport(prefix + "background", faces, clock.packed - clock.backgroundStart);
        benchReport(prefix + "records", faces, clock.firstRecord - clock.packed);
        benchReport(prefix + "apply", faces, applied - clock.firstRecord);
    }
    benchReport(prefix + "draw", faces, painted - applied);
    benchReport(prefix + "total", faces, applied - start);
    CurrentTabViewContentView *tab = app.selectedContentView();
    std::printf("# %s: %zu parts, %zu pieces\n", name.c_str(), tab ? tab->getWholePolyDataSet().size() : 0,
                tab ? tab->getSeperatedCellIdsForEveryRegion().size() : 0);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    Application application(argc, argv);
    QTemporaryDir settings;
    UserDefaults::useStore(settings.filePath("settings.ini"));
    const std::string only = argc > 1 ? argv[1] : "";
    const std::string cases[] = {"closed_10k", "parts_1000", "closed_100k", "vertices_20k"};
    if (!only.empty() && std::find(std::begin(cases), std::end(cases), only) == std::end(cases)) {
        std::fprintf(stderr, "usage: %s [closed_10k | parts_1000 | closed_100k | vertices_20k]\n", argv[0]);
        return 2;
    }
    if (only.empty() || only == "closed_10k")
        run("closed_10k", testmesh::closedMeshOfAbout(10000));
    if (only.empty() || only == "parts_1000")
        run("parts_1000", separateCubes(1000));
    if (only.empty() || only == "closed_100k")
        run("closed_100k", testmesh::closedMeshOfAbout(100000));
    if (only.empty() || only == "vertices_20k")
        runRefused("vertices_20k", vertexCloud(20000));
    return 0;
}
