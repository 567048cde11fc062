/*
 * Keeps each label as a number and an anchor, and on each request writes every label's
 * vtkVectorText glyphs into one shared point list and one polygon array, shifting each glyph's
 * point ids by the points already written so all labels index the same points.
 */
#include "Projection/NumberLabelSource.h"

#include "Projection/GlueArea.h"

#include <vtkCellArray.h>
#include <vtkIdList.h>
#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkObjectFactory.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkVectorText.h>

vtkStandardNewMacro(NumberLabelSource);

NumberLabelSource::NumberLabelSource()
{
    // The source reads no input; its output comes only from the stored labels.
    SetNumberOfInputPorts(0);
}

void NumberLabelSource::addLabel(long long number, const std::vector<double> &anchor)
{
    std::array<double, 3> at = {0, 0, 0};
    // Missing anchor coordinates stay zero and extra ones are ignored, so {2, 5} gives (2, 5, 0).
    for (size_t c = 0; c < 3 && c < anchor.size(); ++c)
        at[c] = anchor[c];
    labels.push_back({number, at});
    // Marks the filter out of date so the next Update rebuilds the texts.
    Modified();
}

void NumberLabelSource::setScale(double s)
{
    scale = s;
    Modified();
}

int NumberLabelSource::RequestData(vtkInformation *, vtkInformationVector **, vtkInformationVector *outputVector)
{
    vtkPolyData *output = vtkPolyData::GetData(outputVector);
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto polys = vtkSmartPointer<vtkCellArray>::New();
    vtkNew<vtkVectorText> text;
    vtkNew<vtkIdList> ids;
    for (const auto &[number, at] : labels) {
        char digits[72];
        text->SetText(itoa_glue(number, digits, 10));
        text->Update();
        vtkPolyData *glyphs = text->GetOutput();
        // Scaled by s about the text's origin, which lands on the anchor.
        const vtkIdType offset = points->GetNumberOfPoints();
        for (vtkIdType i = 0; i < glyphs->GetNumberOfPoints(); ++i) {
            double p[3];
            glyphs->GetPoint(i, p);
            points->InsertNextPoint(scale * p[0] + at[0], scale * p[1] + at[1], scale * p[2] + at[2]);
        }
        vtkCellArray *glyphPolys = glyphs->GetPolys();
        // If earlier labels wrote 40 points, this glyph's point id 0 becomes 40.
        for (glyphPolys->InitTraversal(); glyphPolys->GetNextCell(ids);) {
            for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k)
                ids->SetId(k, ids->GetId(k) + offset);
            polys->InsertNextCell(ids);
        }
    }
    output->SetPoints(points);
    output->SetPolys(polys);
    return 1;
}
