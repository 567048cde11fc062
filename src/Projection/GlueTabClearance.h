#pragma once
// Keeps the glue tabs of one part net off its paper: a tab must not lie over a face of
// the net or over another tab, or the pattern cannot be cut out as printed.
//
// The tabs are taken in order. A tab that overlaps nothing stays exactly as it is. One
// that overlaps a face, or a tab kept before it, is replaced by the largest smaller
// tab on the same base edge and the same side that is clear: first the same tab lowered,
// then one whose base corners are pulled in along the edge (lowered as well where it
// must be). Every smaller tab lies inside the tab it replaces, so it takes no room the
// layout did not give the tab. When none of them is clear the tab is dropped; its number
// is then placed inside the face it sat on, beside the cut edge.
//
// Candidates are found with a uniform grid over the net, so the work grows with the
// number of faces and tabs, not with their pairs.
#include "ModelFileIO/TriangleData.h"

#include <cstddef>
#include <utility>
#include <vector>

class GlueTabClearance
{
public:
    // A tab as the glue-tab code keeps it: ((t1, t2), its three corners x, y, z), the
    // first two on t2's flat copy of the cut edge, the third the apex.
    using Tab = std::pair<std::pair<long long, long long>, std::vector<double>>;
    // The number of a dropped tab: t1 and where its text is anchored.
    using DroppedNumber = std::pair<long long, std::vector<double>>;

    // Two polygons overlap when they share more than this part of the tab's area.
    static constexpr double tinyShare = 1e-4;

    // faces: the part's flat faces, face t at position t. Faces without three vertex
    // copies are not laid out and take no room.
    explicit GlueTabClearance(const std::vector<aTriangle> &faces);

    // Makes every tab clear: shortened in place, or taken out of the list with its
    // number kept in dropped (in tab order).
    void clearTabs(std::vector<Tab> &tabs, std::vector<DroppedNumber> &dropped);

    size_t shortenedCount() const { return shortened; }
    size_t droppedCount() const { return droppedTabs; }

    // The area that two convex polygons of the plane share (x, y pairs, either winding).
    static double sharedArea(const std::vector<double> &a, const std::vector<double> &b);
    // The nine values of the tab on the same edge and side whose base runs from a to b
    // (fractions of the edge from its first corner) and whose height is f times the tab's.
    static std::vector<double> smallerTab(const std::vector<double> &tab, double a, double b, double f);

private:
    const std::vector<aTriangle> &faces;
    size_t shortened = 0;
    size_t droppedTabs = 0;
};
