#pragma once
// The interaction style of the 3D view in the connection mode: the trackball camera
// (rotate, pan, zoom), plus a pick on every left press, acted on by the selection mode:
//   0 the picked model cell goes to the application's delegate, which marks its piece
//     in both views;
//   1 the picked triangle is outlined (one outline at a time);
//   2 the picked triangles are outlined (every outline stays);
//   3 the picked cells are coloured.
// A pick names a cell of the whole model: on an actor that shows cells cut from the
// model, the cell's "vtkOriginalCellIds" entry; actors that show no model cells (fold
// lines, flattened triangles, outlines) are not pickable, so the pick goes through them.
//
// The style works on the interactor given by setInteractor (its event position, its
// picker and the first renderer of its render window). The outline, colouring, hiding
// and texture operations work on that renderer and, except the textured plane and the
// texture on a polygon, on the model shown by the renderer's first actor; with no such
// renderer or model they say so on standard error and change nothing.
#include <vtkActor.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkSmartPointer.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

class vtkRenderer;

class MouseInteractorStyle : public vtkInteractorStyleTrackballCamera
{
public:
    static MouseInteractorStyle *New();
    vtkTypeMacro(MouseInteractorStyle, vtkInteractorStyleTrackballCamera);

    void setInteractor(vtkSmartPointer<vtkRenderWindowInteractor> newInteractor);
    void setSelectionMode(int mode);
    // Appends the values (red, green, blue in 0..1) to the colour of mode 3; the first
    // three count.
    void setSelectedColor(std::vector<double> color);
    // Fixed colours for cell sets in mode 3; later entries win over earlier ones.
    void setColorsMap(std::vector<std::pair<std::vector<double>, std::set<long long>>> map);

    // Picks the cell under the pointer, acts on it, then goes on as the trackball does.
    void OnLeftButtonDown() override;
    // Acts on one picked model cell (-1: nothing was picked).
    void processSelection(long long cellId, double *position);
    // Hands the cell to the application's delegate.
    void doRegionGrowing(long long cellId);

    // Outlines one triangle of the model: type 1 keeps only the newest outline, type 2
    // keeps them all.
    void drawBoundaryOfCell(long long cellId, int type);
    // Shows the model alone, the given cells in the selected colour (cyan by default),
    // the colour map's cells in theirs and every other cell white.
    void coloringCell(std::set<long long> cells);
    // Replaces the model's actor by one whose given cells are transparent black.
    void hideSelectedCell(std::set<long long> cells);
    // Shows only a plane through the centre with the normal, textured with the image.
    void textureSelections(std::set<long long> cells, std::vector<float> center, std::vector<float> normal);
    // Shows only the model, its points carrying the image values found where they lie.
    void textureMappingUsingVtkProbeFilter(std::set<long long> cells);
    // Adds a polygon over the corners textured with the numbered sample image.
    void textureMappingUsingPlaneQuad(std::set<long long> cells, vtkSmartPointer<vtkPoints> corners);

protected:
    MouseInteractorStyle();
    ~MouseInteractorStyle() override;

private:
    MouseInteractorStyle(const MouseInteractorStyle &) = delete;
    void operator=(const MouseInteractorStyle &) = delete;

    // The first renderer of the interactor's render window, or null (reported).
    vtkRenderer *viewRenderer(const char *operation) const;
    // The poly data shown by the renderer's first actor, or null (reported).
    vtkPolyData *firstModel(vtkRenderer *renderer, const char *operation) const;
    void render() const;

    int textureSampleIndex = 7;
    vtkSmartPointer<vtkRenderWindowInteractor> interactor;
    int selectionMode = 0;
    std::set<long long> cellsToColor;
    std::vector<double> selectedColor;
    long long lastColoredCell = -1;
    std::vector<std::pair<std::vector<double>, std::set<long long>>> colorsMap;
    vtkSmartPointer<vtkPolyData> coloredPolyData;
    long long lastBoundaryCell = -1;
    std::vector<long long> boundaryCells;
    vtkSmartPointer<vtkActor> boundaryActor;
    vtkSmartPointer<vtkActor> lastBoundaryActor;
    std::vector<vtkSmartPointer<vtkActor>> boundaryActors;
};

// The texture image of the given file name among the images installed with the
// program: in "textures" beside the executable, or in "../share/orvanel/textures" from
// it. Empty when it is in neither.
std::string textureImagePath(const std::string &fileName);

// VTK's instantiator entry for the class: a new object from New().
vtkObject *vtkInstantiatorMouseInteractorStyleNew();
