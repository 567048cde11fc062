#pragma once
// Glue tabs and edge numbers of one unfolded part. An edge that is shared in 3D but
// cut apart in the flat layout gets one triangular tab on one of its two flat copies;
// the tab carries the number of the other face, which gets the same number at its
// centre, so the user knows what is glued under what.
#include "ModelFileIO/MeshModelData.h"
#include "ModelFileIO/TriangleData.h"
#include "Projection/FacePairSet.h"

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

// A number label: (kind, triangle id) and its anchor [x, y, z] in the part's flat,
// unpacked coordinates. Kind 0 is the number on a glue tab, 1 the number on a face;
// the triangle id is the number shown.
using NumberItem = std::pair<std::pair<int, long long>, std::vector<double>>;

class GlueArea
{
public:
    GlueArea(vtkSmartPointer<vtkPolyData> part, vtkSmartPointer<MeshModelData> model,
             vtkSmartPointer<TriangleData> flattened);

    // Finds the cut edges and builds their tabs; the actor returned is a new, empty one.
    vtkSmartPointer<vtkActor> generateGlueActor();
    // Makes the tabs clear of the part's faces and of each other (GlueTabClearance):
    // after generateGlueActor, before getGlueActors. A tab it drops keeps its number,
    // inside the face it sat on. Says on standard error how many it shortened and dropped.
    void clearTabsOfFacesAndTabs();
    // The actor of all tabs (its poly data holds one polygon per tab, in tab order);
    // also builds the tab-number texts and adds the tab number items: one per tab in
    // tab order, then one for each dropped tab.
    vtkSmartPointer<vtkActor> getGlueActors();
    // The actor of the face numbers; adds the face number items. Comes after getGlueActors.
    vtkSmartPointer<vtkActor> drawLabelsOnTriangleWithIndexSet();
    vtkSmartPointer<vtkActor> getTextActors() { return textActor; }
    // Tab numbers (those of the tabs in tab order, then those of dropped tabs), then
    // face numbers in ascending face id.
    std::vector<NumberItem> getNumberItems() const { return numberItems; }
    // The same items moved out: the glue area keeps none.
    std::vector<NumberItem> takeNumberItems() { return std::move(numberItems); }

    // The cut-edge search over the whole part.
    void getBoundaryElements(vtkSmartPointer<vtkPolyData> part, vtkSmartPointer<MeshModelData> model,
                             vtkSmartPointer<TriangleData> flattened);
    // The point ids of the edge shared by two faces whose flat copies coincide; builds
    // the tab when the faces share an edge in 3D that the flat layout cut.
    std::set<long long> compareTriangles(long long t1, long long t2, vtkSmartPointer<TriangleData> flattened);
    // Builds the tab for face t1 on t2's copy of their edge. first and second hold t1's
    // and t2's copies of [lower shared point, higher shared point, own vertex].
    double calculateNewPositionOfOneTriangleFrom(std::vector<std::vector<double>> first,
                                                 std::vector<std::vector<double>> second, long long t1, long long t2);
    // Recheck path: queues the cut edges of the given faces for a tab collision check
    // and answers the faces that have one.
    std::set<long long> getBoundaryElementsId(std::set<int> ids);
    // Whether a tab (nine values, three corners) overlaps any flat face.
    bool checkCollision(std::vector<double> values);

private:
    // compareTriangles on the flat copies: the number of common points whose two copies
    // coincide, each appended to coinciding when it is given; builds the tab as
    // compareTriangles does.
    size_t compareFlatCopies(long long t1, long long t2, const TriangleData &flattened,
                             std::vector<long long> *coinciding);
    // calculateNewPositionOfOneTriangleFrom on three corners each.
    void makeTab(const std::array<double, 3> *first, const std::array<double, 3> *second, long long t1, long long t2);

    std::vector<std::set<int>> recheckSets;
    vtkSmartPointer<MeshModelData> meshModelData;
    vtkSmartPointer<TriangleData> triangleData;
    std::set<std::set<long long>> pendingCollisionPairs;
    // ((t1, t2), the tab's three corners x, y, z): t1 is the face whose number the tab
    // carries and under which it is glued, t2 the face on whose edge it sits.
    std::vector<std::pair<std::pair<long long, long long>, std::vector<double>>> gluePolygons;
    // (t1, anchor) of every tab dropped because no tab on its edge could be clear.
    std::vector<std::pair<long long, std::vector<double>>> droppedTabNumbers;
    vtkSmartPointer<vtkActor> textActor;
    // The faces the tabs name, in tab order; sorted and made unique when the face numbers
    // are drawn.
    std::vector<long long> labelledTriangles;
    double edgeLength = 0.0;
    vtkSmartPointer<vtkPolyData> regionPolydata;
    FacePairSet cutPairs;
    // Scratch lists of compareFlatCopies, kept to spare an allocation per call.
    std::vector<long long> idsA, idsB, common;
    std::vector<NumberItem> numberItems;
};

// How close the two flat copies of an end of a shared edge of this length must lie for
// the edge to count as joined: 0.001, or a tenth of the edge when that is less.
double joinedDistanceOfEdge(double edgeLength);
// Angle between two vectors in radians; normalises both in place.
double calculateTheAngleBetweenTwoNormals_Glue(double *a, double *b);
// Turn of p0 -> p1 -> p2 in the xy-plane: +1 counter-clockwise, -1 clockwise; for
// collinear points -1 when p2 lies behind p0, +1 beyond p1, else 0.
int theccw_Glue(double *p0, double *p1, double *p2);
// Writes value in the given base (2..35; any other base writes the empty text) into
// text, which must hold 66 characters; answers text.
char *itoa_glue(long long value, char *text, int base);
// Reverses the characters from begin to end, both included.
void strreverse_glue(char *begin, char *end);
