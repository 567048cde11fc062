#pragma once
// Keeps one whole model and cuts it into one sub-model per edge-connected part, or
// per segmentation region. A sub-model is a poly data of its own (own cell and point
// numbering) whose cell k is the model cell with the k-th smallest id of the list it
// was cut by; its "vtkOriginalCellIds" and "vtkOriginalPointIds" arrays name the model
// cell and point each of its cells and points comes from.
#include "Projection/FoldingLineData.h"

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <set>
#include <vector>

class OriginalModelController
{
public:
    explicit OriginalModelController(vtkSmartPointer<vtkPolyData> model);

    // Splits the model into its parts: their ascending cell ids and their sub-models.
    void doSeperatedRegionIds();
    // Takes the parts' ascending cell ids as a split of this same model found them
    // and cuts their sub-models, as a split of its own would go on.
    void cutSeperatedRegions(const std::vector<std::vector<long long>> &regionIds);
    // The parts' cell ids, computed first when there are none yet.
    std::vector<std::vector<long long>> getSeperatedRegionIds();
    // The parts' sub-models as computed so far (call getSeperatedRegionIds first).
    std::vector<vtkSmartPointer<vtkPolyData>> getSeperatedRegionPolys();
    // One sub-model per region, cut from the given model, in region order; the
    // controller's own lists are left alone.
    std::vector<vtkSmartPointer<vtkPolyData>>
    getSeperatedRegionPolysForSegmentationResult(vtkSmartPointer<vtkPolyData> model,
                                                 const std::vector<std::set<long long>> &regions);

    // The fold lines of every part, and an actor of each part's fold lines.
    void doGenerateFoldingLineVector();
    std::vector<std::vector<FoldingLineData>> getFoldingLineVector();
    std::vector<vtkSmartPointer<vtkActor>> getFoldingLineActors();

private:
    vtkSmartPointer<vtkPolyData> originalModel;
    std::vector<std::vector<long long>> separatedRegionIds;
    std::vector<vtkSmartPointer<vtkPolyData>> separatedRegionPolys;
    std::vector<std::vector<FoldingLineData>> foldingLineVector;
    std::vector<vtkSmartPointer<vtkActor>> foldingLineActors;
};

// Each set as a list of its ids in ascending order, the lists in the order of the sets.
std::vector<std::vector<long long>> transferSeperatedRegionIDsFromSetToVector(const std::vector<std::set<long long>> &sets);
// The sub-model of the listed cells. Ids outside the model are left out and each cell
// is taken once, in ascending id order whatever the order of the list. The work done
// grows with the list, not with the model, so cutting a model into many parts costs
// about one pass over it in all. A sub-model of every cell of a model whose cells use
// all its points holds the model's own points and cell lists, not copies: neither is
// changed in place once made.
vtkSmartPointer<vtkPolyData> generateSubPolydata(vtkSmartPointer<vtkPolyData> model, const std::vector<long long> &cellIds);
