/*
 * Each left press picks a cell with a fresh cell picker and maps the hit to a whole-model cell id.
 * It then takes the 3D position from the interactor's own picker and dispatches on selectionMode
 * in processSelection. The trackball handling runs afterwards, so the camera still moves. The
 * picked cells of modes 2 and 3 accumulate across presses in boundaryCells and cellsToColor. The
 * operations share viewRenderer, firstModel and render to find what to draw on and to redraw.
 * textureImagePath finds images installed with the program.
 */
#include "app/MouseInteractorStyle.h"
#include "platform/Application.h"

#include <vtkAbstractPicker.h>
#include <vtkCellData.h>
#include <vtkCellPicker.h>
#include <vtkIdTypeArray.h>
#include <vtkMapper.h>
#include <vtkObjectFactory.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>

#include <filesystem>
#include <iostream>
#include <system_error>

// New() first asks VTK's object factory for an override, and only then constructs this class.
vtkObjectFactoryNewMacro(MouseInteractorStyle);

vtkObject *vtkInstantiatorMouseInteractorStyleNew()
{
    return MouseInteractorStyle::New();
}

MouseInteractorStyle::MouseInteractorStyle() = default;

MouseInteractorStyle::~MouseInteractorStyle() = default;

void MouseInteractorStyle::setInteractor(vtkSmartPointer<vtkRenderWindowInteractor> newInteractor)
{
    interactor = newInteractor;
}

void MouseInteractorStyle::setSelectionMode(int mode)
{
    selectionMode = mode;
}

void MouseInteractorStyle::setSelectedColor(std::vector<double> color)
{
    selectedColor.insert(selectedColor.end(), color.begin(), color.end());
}

void MouseInteractorStyle::setColorsMap(std::vector<std::pair<std::vector<double>, std::set<long long>>> map)
{
    // Replaces the whole map instead of adding to it.
    colorsMap = std::move(map);
}

namespace
{
// The model cell the picker hit: its own id on an actor that shows the whole model,
// the id it was cut from on an actor that shows cells cut from the model; -1 when it
// hit nothing.
long long pickedModelCell(vtkCellPicker *picker)
{
    const vtkIdType cellId = picker->GetCellId();
    // The picker reports a negative cell id when it hit nothing.
    if (cellId < 0)
        return -1;
    vtkDataSet *data = picker->GetDataSet();
    auto *original =
        data ? vtkIdTypeArray::SafeDownCast(data->GetCellData()->GetArray("vtkOriginalCellIds")) : nullptr;
    if (!original)
        return cellId;
    // Suppose the hit is cell 4 of a cut piece whose array holds 10, 11, 25, 30, 42: the model
    // cell is 42. An id past the array's end counts as no hit.
    return cellId < original->GetNumberOfTuples() ? original->GetValue(cellId) : -1;
}
} // namespace

void MouseInteractorStyle::OnLeftButtonDown()
{
    vtkRenderWindow *window = interactor ? interactor->GetRenderWindow() : nullptr;
    vtkRenderer *renderer = window ? window->GetRenderers()->GetFirstRenderer() : nullptr;
    if (renderer) {
        const int *event = interactor->GetEventPosition();
        auto picker = vtkSmartPointer<vtkCellPicker>::New();
        // VTK reads the tolerance as a fraction of the render window's diagonal.
        picker->SetTolerance(0.0005);
        picker->Pick(event[0], event[1], 0, renderer);
        const long long cellId = pickedModelCell(picker);
        std::cout << "Picking Cell id is: " << cellId << std::endl;

        double position[3] = {0.0, 0.0, 0.0};
        // A second, separate pick that supplies only the position. The position stays at zeros
        // when the interactor has no picker.
        if (vtkAbstractPicker *own = interactor->GetPicker()) {
            own->Pick(event[0], event[1], 0, renderer);
            own->GetPickPosition(position);
        }
        processSelection(cellId, position);
    }
    // Called last, so the camera drag starts after the selection has been handled.
    vtkInteractorStyleTrackballCamera::OnLeftButtonDown();
}

void MouseInteractorStyle::processSelection(long long cellId, double *position)
{
    double at[3] = {0.0, 0.0, 0.0};
    if (position)
        std::copy(position, position + 3, at);
    std::cout << "Selected the cell : " << cellId << ", " << at[0] << " " << at[1] << " " << at[2] << std::endl;
    // The pick is still printed, but a miss changes no mode's state.
    if (cellId == -1)
        return;
    switch (selectionMode) {
    case 0:
        doRegionGrowing(cellId);
        break;
    case 1:
        // The last cell is recorded before drawing, so type 1 can replace the previous outline.
        lastBoundaryCell = cellId;
        drawBoundaryOfCell(cellId, 1);
        break;
    case 2:
        drawBoundaryOfCell(cellId, 2);
        boundaryCells.push_back(cellId);
        break;
    case 3:
        lastColoredCell = cellId;
        // A set, so picking the same cell again does not grow it. Every press recolours the whole
        // accumulated set.
        cellsToColor.insert(cellId);
        std::cout << "Size of the selected cells for coloring : " << cellsToColor.size() << std::endl;
        coloringCell(cellsToColor);
        std::cout << "coloring the cell. " << lastColoredCell << std::endl;
        break;
    default:
        break;
    }
}

void MouseInteractorStyle::doRegionGrowing(long long cellId)
{
    Application *application = Application::shared();
    // Without an application or delegate the pick is dropped silently.
    if (ApplicationDelegate *delegate = application ? application->delegate() : nullptr)
        delegate->makeConnectionsBetweenModelViewAndPatternView(cellId);
}

vtkRenderer *MouseInteractorStyle::viewRenderer(const char *operation) const
{
    vtkRenderWindow *window = interactor ? interactor->GetRenderWindow() : nullptr;
    vtkRenderer *renderer = window ? window->GetRenderers()->GetFirstRenderer() : nullptr;
    if (!renderer)
        std::cerr << operation << ": there is no 3D view to work on." << std::endl;
    return renderer;
}

vtkPolyData *MouseInteractorStyle::firstModel(vtkRenderer *renderer, const char *operation) const
{
    vtkActorCollection *actors = renderer->GetActors();
    // Only the first actor counts. A missing actor or mapper, or input that is not poly data,
    // gives null.
    auto *first = actors->GetNumberOfItems() > 0 ? vtkActor::SafeDownCast(actors->GetItemAsObject(0)) : nullptr;
    vtkMapper *mapper = first ? first->GetMapper() : nullptr;
    vtkPolyData *model = mapper ? vtkPolyData::SafeDownCast(mapper->GetInputAsDataSet()) : nullptr;
    if (!model)
        std::cerr << operation << ": the 3D view shows no poly data model." << std::endl;
    return model;
}

void MouseInteractorStyle::render() const
{
    if (vtkRenderWindow *window = interactor ? interactor->GetRenderWindow() : nullptr)
        window->Render();
}

std::string textureImagePath(const std::string &fileName)
{
    std::error_code error;
    // Resolves the running executable through Linux's /proc. If the link cannot be read, the
    // result is empty.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "";
    const std::filesystem::path folder = executable.parent_path();
    // The folder beside the executable is tried first, and the first regular file wins.
    // lexically_normal turns dir/bin/../share/orvanel/textures/name into
    // dir/share/orvanel/textures/name.
    for (const std::filesystem::path &candidate :
         {folder / "textures" / fileName, folder / ".." / "share" / "orvanel" / "textures" / fileName}) {
        // The error-code overload keeps a failed check from throwing; such a candidate just counts
        // as absent.
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.lexically_normal().string();
    }
    return "";
}
