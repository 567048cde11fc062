#pragma once
// The number texts of a pattern as one poly data: each number written in decimal
// with vtkVectorText, scaled and placed with its origin at its anchor. The texts are
// built when the output is first asked for (a render or an Update), not when the
// labels are added: a large part has hundreds of thousands of labels that nothing
// may ever look at.
#include <vtkPolyDataAlgorithm.h>

#include <array>
#include <utility>
#include <vector>

class NumberLabelSource : public vtkPolyDataAlgorithm
{
public:
    static NumberLabelSource *New();
    vtkTypeMacro(NumberLabelSource, vtkPolyDataAlgorithm);

    void addLabel(long long number, const std::vector<double> &anchor);
    // Text height factor: the texts are vtkVectorText's glyphs times this.
    void setScale(double s);

protected:
    NumberLabelSource();
    ~NumberLabelSource() override = default;
    int RequestData(vtkInformation *, vtkInformationVector **, vtkInformationVector *) override;

private:
    NumberLabelSource(const NumberLabelSource &) = delete;
    void operator=(const NumberLabelSource &) = delete;

    std::vector<std::pair<long long, std::array<double, 3>>> labels;
    double scale = 1.0;
};
