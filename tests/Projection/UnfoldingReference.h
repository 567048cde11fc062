#pragma once
// The unfolding steps written the plain way, kept as the reference that the fast ones in
// the unfolder are compared with: a dense weight matrix and array Prim for the tree, every
// placed face measured against every face placed before it, a depth-first path search over
// the tree list, the cut loop recounting every path on every pass, and the recursive size
// sort. They take quadratic time and memory: small fixtures only.
#include "ModelFileIO/MeshModelData.h"
#include "ModelFileIO/TriangleData.h"
#include "Projection/ProjectTo2DPlane.h"

#include <set>
#include <utility>
#include <vector>

namespace reference {

// The unfolding tree grown from face 0 over the dense weight matrix.
UnfoldingTree tree(MeshModelData *model, int modelType);

// The order in which the walk from firstCell places the faces.
std::vector<int> placementOrder(const UnfoldingTree &tree, int firstCell, int cellCount);

// Every placed face tested against every face placed before it, in placement order; an
// overlap of more than 1e-6 square units is recorded. The unfolder lowers that bar on faces
// under 0.01 square units: compare the two on models whose faces are all larger.
std::vector<OverlapRecord> overlapRecords(TriangleData *flat, const std::vector<int> &placementOrder);

// The path from `to` back to `from` by depth-first search; empty when there is none.
std::vector<int> path(const UnfoldingTree &tree, int from, int to);

// The cut list for the given face pairs, recounting all remaining paths on every pass.
std::vector<std::pair<int, int>> cuts(const UnfoldingTree &tree, const std::vector<std::pair<int, int>> &pairs);

// The pieces left by the tree minus the cuts, sorted by the recursive quicksort.
std::vector<std::set<int>> pieces(const UnfoldingTree &tree, const std::vector<std::pair<int, int>> &cuts,
                                  int firstCell, int cellCount);

// The recursive size sort.
void quickSort(std::vector<std::set<int>> &v, int lo, int hi);

} // namespace reference
