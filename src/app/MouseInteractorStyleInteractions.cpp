// The outline, colouring, hiding and texture operations of the interaction style.
#include "app/MouseInteractorStyle.h"

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkCleanPolyData.h>
#include <vtkFloatArray.h>
#include <vtkGeometryFilter.h>
#include <vtkJPEGReader.h>
#include <vtkLookupTable.h>
#include <vtkPlaneSource.h>
#include <vtkPointData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPolygon.h>
#include <vtkProbeFilter.h>
#include <vtkRenderer.h>
#include <vtkTexture.h>
#include <vtkTextureMapToPlane.h>
#include <vtkUnsignedCharArray.h>

#include <cstdio>
#include <iostream>

namespace
{
// The image shown by the textured plane and probed onto the model.
const char *const textureImageName = "orvanelTexture.jpg";
// The numbered texture samples; the number is the style's sample index.
const char *const textureSampleNamePattern = "textureSample%d.jpg";

// A colour of 0..1 values as bytes (each value times 255, truncated); a missing value
// counts as 0.
void colorBytes(const std::vector<double> &color, unsigned char *bytes)
{
    // With the default cyan {0, 1, 1} this gives 0, 255, 255; a value of 0.5 gives 127, since
    // 127.5 is truncated.
    for (size_t c = 0; c < 3; ++c)
        bytes[c] = (unsigned char)(int)((c < color.size() ? color[c] : 0.0) * 255);
}

template <typename T>
T valueOr0(const std::vector<T> &values, size_t i)
{
    // Missing entries read as zero, so a short centre or normal vector still gives three
    // coordinates, the absent ones 0.
    return i < values.size() ? values[i] : T(0);
}

// The installed image of the name, or empty after saying it is missing.
std::string imageOrReport(const std::string &name, const char *operation)
{
    std::string path = textureImagePath(name);
    // Callers treat an empty path as a missing image and stop; the message names the operation so
    // the user knows which action failed.
    if (path.empty())
        std::cerr << operation << ": the texture image " << name << " is not installed with the program." << std::endl;
    return path;
}

// Adds a new actor with the mapper (and the texture, if any) to the renderer.
void addActor(vtkRenderer *renderer, vtkMapper *mapper, vtkTexture *texture = nullptr)
{
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    if (texture)
        actor->SetTexture(texture);
    renderer->AddActor(actor);
}

vtkSmartPointer<vtkTexture> textureOf(const std::string &path)
{
    // The reader is not updated here; the texture pulls the image through the pipeline connection
    // when it is rendered.
    auto reader = vtkSmartPointer<vtkJPEGReader>::New();
    reader->SetFileName(path.c_str());
    auto texture = vtkSmartPointer<vtkTexture>::New();
    texture->SetInputConnection(reader->GetOutputPort());
    return texture;
}
} // namespace

// Type 1 keeps a single outline actor that is reused, and type 2 adds a new actor each call so
// that outlines pile up. Any other type builds the outline, adds nothing and still renders.
void MouseInteractorStyle::drawBoundaryOfCell(long long cellId, int type)
{
    vtkRenderer *renderer = viewRenderer("Outline");
    vtkPolyData *model = renderer ? firstModel(renderer, "Outline") : nullptr;
    if (!model)
        return;
    // The id range is checked first, so GetCellType is never asked about an id outside the model;
    // only triangles pass.
    if (cellId < 0 || cellId >= model->GetNumberOfCells() || model->GetCellType(cellId) != VTK_TRIANGLE) {
        std::cerr << "Outline: cell " << cellId << " is not a triangle of the model." << std::endl;
        return;
    }

    vtkIdType count = 0;
    const vtkIdType *ids = nullptr;
    model->GetCellPoints(cellId, count, ids);
    auto points = vtkSmartPointer<vtkPoints>::New();
    // Exactly three point ids are read, which the triangle check guarantees.
    for (vtkIdType k = 0; k < 3; ++k)
        points->InsertNextPoint(model->GetPoint(ids[k]));
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    auto colors = vtkSmartPointer<vtkUnsignedCharArray>::New();
    colors->SetNumberOfComponents(3);
    colors->SetName("Colors");
    // The three edges are index pairs into the three copied points, each made white through the
    // cell scalars.
    const vtkIdType edges[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto &edge : edges) {
        lines->InsertNextCell(2, edge);
        colors->InsertNextTuple3(255, 255, 255);
    }
    auto outline = vtkSmartPointer<vtkPolyData>::New();
    outline->SetPoints(points);
    outline->SetLines(lines);
    outline->GetCellData()->SetScalars(colors);
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(outline);

    if (type == 1) {
        // The one actor is created once and then removed and re-added with the new mapper, so the
        // previous outline is replaced, not kept.
        if (!boundaryActor)
            boundaryActor = vtkSmartPointer<vtkActor>::New();
        else
            renderer->RemoveActor(boundaryActor);
        boundaryActor->SetMapper(mapper);
        // An outline is not a model cell: picks go through it.
        boundaryActor->PickableOff();
        renderer->AddActor(boundaryActor);
    } else if (type == 2) {
        // Each call makes a new actor, stored in boundaryActors and remembered as the last one, so
        // earlier outlines stay on screen.
        lastBoundaryActor = vtkSmartPointer<vtkActor>::New();
        lastBoundaryActor->SetMapper(mapper);
        lastBoundaryActor->PickableOff();
        boundaryActors.push_back(lastBoundaryActor);
        renderer->AddActor(lastBoundaryActor);
    }
    render();
}

void MouseInteractorStyle::coloringCell(std::set<long long> cells)
{
    vtkRenderer *renderer = viewRenderer("Colouring");
    vtkSmartPointer<vtkPolyData> model = renderer ? firstModel(renderer, "Colouring") : nullptr;
    if (!model)
        return;
    if (selectedColor.empty())
        selectedColor = {0.0, 1.0, 1.0};
    // Every prop is cleared, so the coloured copy added below is the only actor left; the model
    // survives because it is held by a smart pointer.
    renderer->RemoveAllViewProps();

    unsigned char selected[3];
    colorBytes(selectedColor, selected);
    std::cout << "RGB : " << (int)selected[0] << "," << (int)selected[1] << "," << (int)selected[2] << std::endl;

    const vtkIdType cellCount = model->GetNumberOfCells();
    auto colors = vtkSmartPointer<vtkUnsignedCharArray>::New();
    colors->SetNumberOfComponents(3);
    colors->SetName("Colors");
    colors->SetNumberOfTuples(cellCount);
    const unsigned char white[3] = {255, 255, 255};
    // Cells in the selection get the selected colour and every other cell is white; with cells {2,
    // 5}, tuples 2 and 5 take the selected colour.
    for (vtkIdType i = 0; i < cellCount; ++i)
        colors->SetTypedTuple(i, cells.count(i) ? selected : white);
    // Entries of colorsMap then overwrite in map order, so a colour-map entry beats the selection
    // colour and a later entry wins for a cell listed twice. Ids outside 0..cellCount-1 are only
    // counted and reported.
    if (!colorsMap.empty()) {
        long long foreign = 0;
        for (const auto &entry : colorsMap) {
            unsigned char bytes[3];
            colorBytes(entry.first, bytes);
            for (long long id : entry.second) {
                if (id >= 0 && id < cellCount)
                    colors->SetTypedTuple(id, bytes);
                else
                    ++foreign;
            }
        }
        if (foreign > 0)
            std::cerr << "Colouring: " << foreign << " cell ids of the colour map are not cells of the model."
                      << std::endl;
    } else {
        std::cout << "color map is empty." << std::endl;
    }
    // The scalars are set on the model itself, so its cell data keeps this Colors array after the
    // call.
    model->GetCellData()->SetScalars(colors);

    auto geometry = vtkSmartPointer<vtkGeometryFilter>::New();
    geometry->SetInputData(model);
    geometry->Update();
    // coloredPolyData is created once and deep-copied on each call, so it holds the latest
    // colouring independently of the filter, whose output the mapper reads.
    if (!coloredPolyData)
        coloredPolyData = vtkSmartPointer<vtkPolyData>::New();
    coloredPolyData->DeepCopy(geometry->GetOutput());

    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(geometry->GetOutput());
    addActor(renderer, mapper);
    render();
}

void MouseInteractorStyle::hideSelectedCell(std::set<long long> cells)
{
    vtkRenderer *renderer = viewRenderer("Hiding");
    vtkPolyData *model = renderer ? firstModel(renderer, "Hiding") : nullptr;
    if (!model)
        return;
    // The renderer's first actor is taken before anything is added and removed at the end, so the
    // masked copy takes its place.
    vtkActor *first = vtkActor::SafeDownCast(renderer->GetActors()->GetItemAsObject(0));

    auto geometry = vtkSmartPointer<vtkGeometryFilter>::New();
    geometry->SetInputData(model);
    geometry->Update();
    auto clean = vtkSmartPointer<vtkCleanPolyData>::New();
    clean->SetInputConnection(geometry->GetOutputPort());
    clean->Update();
    vtkPolyData *cleaned = clean->GetOutput();

    const vtkIdType cellCount = cleaned->GetNumberOfCells();
    // There is one table entry per cell of the cleaned output. Selected ids get alpha 0 and
    // vanish, and all others are opaque white.
    auto table = vtkSmartPointer<vtkLookupTable>::New();
    table->SetNumberOfTableValues(cellCount);
    table->Build();
    for (vtkIdType i = 0; i < cellCount; ++i) {
        if (cells.count(i))
            table->SetTableValue(i, 0, 0, 0, 0);
        else
            table->SetTableValue(i, 1, 1, 1, 1);
    }
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(cleaned);
    // The range 0..cellCount-1 maps scalar value i onto entry i; 100 cells give the range 0..99
    // against 100 entries.
    mapper->SetScalarRange(0, (double)cellCount - 1);
    mapper->SetLookupTable(table);
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    renderer->RemoveActor(first);
    renderer->AddActor(actor);
    render();
}

void MouseInteractorStyle::textureSelections(std::set<long long> cells, std::vector<float> center,
                                             std::vector<float> normal)
{
    // Missing coordinates read as 0, so an empty normal becomes (0, 0, 0).
    const double c[3] = {valueOr0(center, 0), valueOr0(center, 1), valueOr0(center, 2)};
    const double n[3] = {valueOr0(normal, 0), valueOr0(normal, 1), valueOr0(normal, 2)};
    std::cout << "Center : " << c[0] << ", " << c[1] << ", " << c[2] << std::endl;
    std::cout << "Normal : " << n[0] << ", " << n[1] << ", " << n[2] << std::endl;
    vtkRenderer *renderer = viewRenderer("Textured plane");
    // The renderer is checked before the image is looked up, so a missing view also yields an
    // empty string and returns before the scene is touched.
    const std::string image = renderer ? imageOrReport(textureImageName, "Textured plane") : "";
    if (image.empty())
        return;
    renderer->RemoveAllViewProps();

    vtkSmartPointer<vtkTexture> texture = textureOf(image);
    auto plane = vtkSmartPointer<vtkPlaneSource>::New();
    plane->SetCenter(c[0], c[1], c[2]);
    plane->SetNormal(n[0], n[1], n[2]);
    // Generates texture coordinates for the plane's points, which the texture then reads to lay
    // the image onto it.
    auto map = vtkSmartPointer<vtkTextureMapToPlane>::New();
    map->SetInputConnection(plane->GetOutputPort());
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputConnection(map->GetOutputPort());
    addActor(renderer, mapper, texture);
    render();
}

void MouseInteractorStyle::textureMappingUsingVtkProbeFilter(std::set<long long> cells)
{
    vtkRenderer *renderer = viewRenderer("Probed image");
    vtkSmartPointer<vtkPolyData> model = renderer ? firstModel(renderer, "Probed image") : nullptr;
    // Each step depends on the one before: no renderer gives no model, and no model gives an empty
    // image. Any of these returns before the scene is cleared.
    const std::string image = model ? imageOrReport(textureImageName, "Probed image") : "";
    if (image.empty())
        return;
    renderer->RemoveAllViewProps();

    auto reader = vtkSmartPointer<vtkJPEGReader>::New();
    reader->SetFileName(image.c_str());
    // The probe interpolates the image's values at every point of the model, giving the model's
    // geometry point data taken from the image.
    auto probe = vtkSmartPointer<vtkProbeFilter>::New();
    probe->SetSourceConnection(reader->GetOutputPort());
    probe->SetInputData(model);
    probe->Update();
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputConnection(probe->GetOutputPort());
    addActor(renderer, mapper);
    render();
}

void MouseInteractorStyle::textureMappingUsingPlaneQuad(std::set<long long> cells, vtkSmartPointer<vtkPoints> corners)
{
    vtkRenderer *renderer = viewRenderer("Texture on a polygon");
    if (!renderer)
        return;
    if (!corners) {
        std::cerr << "Texture on a polygon: no corner points were given." << std::endl;
        return;
    }
    char name[64];
    // Builds the sample file name from textureSampleIndex; an index of 3 gives textureSample3.jpg.
    std::snprintf(name, sizeof name, textureSampleNamePattern, textureSampleIndex);
    const std::string image = imageOrReport(name, "Texture on a polygon");
    if (image.empty())
        return;

    auto points = vtkSmartPointer<vtkPoints>::New();
    auto polygon = vtkSmartPointer<vtkPolygon>::New();
    // One polygon runs through every corner in the given order, with ids 0..n-1 matching the
    // copied points.
    polygon->GetPointIds()->SetNumberOfIds(corners->GetNumberOfPoints());
    for (vtkIdType i = 0; i < corners->GetNumberOfPoints(); ++i) {
        points->InsertNextPoint(corners->GetPoint(i));
        polygon->GetPointIds()->SetId(i, i);
    }
    auto polygons = vtkSmartPointer<vtkCellArray>::New();
    polygons->InsertNextCell(polygon);
    auto quad = vtkSmartPointer<vtkPolyData>::New();
    quad->SetPoints(points);
    quad->SetPolys(polygons);

    auto textureCoordinates = vtkSmartPointer<vtkFloatArray>::New();
    textureCoordinates->SetNumberOfComponents(3);
    textureCoordinates->SetName("TextureCoordinates");
    // Four texture coordinates go to the first four points in order, mapping corners 0..3 to image
    // corners (0,0), (0,1), (1,1), (1,0), so corners are expected around the quad in that sense.
    const float corner[4][3] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    for (const auto &t : corner)
        textureCoordinates->InsertNextTuple(t);
    quad->GetPointData()->SetTCoords(textureCoordinates);

    vtkSmartPointer<vtkTexture> texture = textureOf(image);
    // With repeat off, the image is shown once across 0..1, with no tiling.
    texture->RepeatOff();
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(quad);
    addActor(renderer, mapper, texture);
    render();
}
