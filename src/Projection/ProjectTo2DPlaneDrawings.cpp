// The drawings of the flat layout: the unfolding tree and the face numbers, and the number
// text they are written with.
#include "Projection/ProjectTo2DPlane.h"

#include <vtkAppendPolyData.h>
#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>
#include <vtkVectorText.h>

#include <array>
#include <cstdlib>
#include <iostream>

namespace {

// The mean of a face's flat copies; false when it has none.
bool centreOf(const aTriangle &t, std::array<double, 3> &centre)
{
    if (t.points.empty())
        return false;
    centre = {0.0, 0.0, 0.0};
    for (const aPoint &p : t.points) {
        centre[0] += p.x;
        centre[1] += p.y;
        centre[2] += p.z;
    }
    for (double &c : centre)
        c /= static_cast<double>(t.points.size());
    return true;
}

vtkSmartPointer<vtkActor> actorOf(vtkPolyData *drawing, double r, double g, double b)
{
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(drawing);
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    actor->GetProperty()->SetColor(r, g, b);
    return actor;
}

} // namespace

void strreverse(char *begin, char *end)
{
    while (end > begin) {
        const char c = *end;
        *end-- = *begin;
        *begin++ = c;
    }
}

char *itoa(int value, char *buffer, int base)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    if (!buffer)
        return buffer;
    char *write = buffer;
    if (base < 2 || base > 35) {
        *write = '\0';
        return buffer;
    }
    // The magnitude in 64 bits, so that the most negative int has one too.
    long long magnitude = std::llabs(static_cast<long long>(value));
    do {
        *write++ = digits[magnitude % base];
        magnitude /= base;
    } while (magnitude > 0);
    if (value < 0)
        *write++ = '-';
    *write = '\0';
    strreverse(buffer, write - 1);
    return buffer;
}

vtkSmartPointer<vtkActor> ProjectTo2DPlane::generateMSTActor(const UnfoldingTree &tree)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    const std::vector<aTriangle> *faces = newTriangleData ? &newTriangleData->triangles : nullptr;
    for (const auto &[a, b] : tree) {
        std::array<double, 3> ca{}, cb{};
        // A pair naming a cell that is not a face of the part draws nothing.
        if (!faces || !isFace(a) || !isFace(b) || !centreOf((*faces)[static_cast<size_t>(a)], ca) ||
            !centreOf((*faces)[static_cast<size_t>(b)], cb))
            continue;
        const vtkIdType line[2] = {points->InsertNextPoint(ca.data()), points->InsertNextPoint(cb.data())};
        lines->InsertNextCell(2, line);
    }
    auto drawing = vtkSmartPointer<vtkPolyData>::New();
    drawing->SetPoints(points);
    drawing->SetLines(lines);
    vtkSmartPointer<vtkActor> actor = actorOf(drawing, 0.0, 1.0, 0.0);
    actor->GetProperty()->SetPointSize(5.0);
    return actor;
}

void ProjectTo2DPlane::printLabelingSize() const
{
    std::cout << "Size of elements for labeling: " << (newTriangleData ? newTriangleData->triangles.size() : 0)
              << std::endl;
}

vtkSmartPointer<vtkActor> ProjectTo2DPlane::drawLabelsOnTriangle()
{
    const double s = edgeLength / 10;
    const size_t count = newTriangleData ? newTriangleData->triangles.size() : 0;
    printLabelingSize();
    auto append = vtkSmartPointer<vtkAppendPolyData>::New();
    auto text = vtkSmartPointer<vtkVectorText>::New();
    auto place = vtkSmartPointer<vtkTransformPolyDataFilter>::New();
    place->SetInputConnection(text->GetOutputPort());
    int labels = 0;
    for (size_t k = 0; k < count; ++k) {
        std::array<double, 3> c{};
        if (!isFace(static_cast<int>(k)) || !centreOf(newTriangleData->triangles[k], c))
            continue;
        char number[16];
        text->SetText(itoa(static_cast<int>(k), number, 10));
        // The text scaled by s with its origin on the centre, written without dividing by s,
        // so that a part whose faces have no area gets labels of no size rather than NaN.
        auto transform = vtkSmartPointer<vtkTransform>::New();
        transform->Translate(c[0], c[1], c[2]);
        transform->Scale(s, s, s);
        place->SetTransform(transform);
        place->Update();
        auto label = vtkSmartPointer<vtkPolyData>::New();
        label->DeepCopy(place->GetOutput());
        append->AddInputData(label);
        ++labels;
    }
    auto drawing = vtkSmartPointer<vtkPolyData>::New();
    if (labels > 0) {
        append->Update();
        drawing->ShallowCopy(append->GetOutput());
    }
    return actorOf(drawing, 1.0, 0.0, 0.0);
}

vtkSmartPointer<vtkActor> ProjectTo2DPlane::getMSTActor()
{
    if (!mstActor)
        mstActor = generateMSTActor(foldingPathVector);
    return mstActor;
}

vtkSmartPointer<vtkActor> ProjectTo2DPlane::getLabelActor()
{
    if (!labelActor)
        labelActor = drawLabelsOnTriangle();
    return labelActor;
}
