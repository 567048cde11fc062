/*
 * Checks the cutting of sub-models and the controller that splits a model into parts and builds
 * their fold lines. generateSubPolydata is compared with a reference extraction over many id
 * lists, on a model carrying every poly data cell kind plus point, cell and field data.
 * OriginalModelController is checked to give ascending part id lists, sub-models whose cell k is
 * the k-th smallest listed id, and empty results for models without cells. It is also checked for
 * fold lines that match FoldingLineGenerator run on each part, and for results replaced rather
 * than appended when computed again. Printed lines are captured, and in one test checked.
 */
#include "AppTestSupport.h"
#include "app/OriginalModelController.h"
#include "Projection/FoldingLineGenerator.h"
#include "support/SubPolydataReference.h"
#include "support/TestMeshes.h"

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDoubleArray.h>
#include <vtkFieldData.h>
#include <vtkFloatArray.h>
#include <vtkIdTypeArray.h>
#include <vtkIntArray.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkUnsignedCharArray.h>

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using testmesh::Poly;
using apptest::StreamCapture;


// Two tetrahedra whose faces alternate in id order: the parts are the even and the
// odd cells.
Poly interleavedTetrahedra()
{
    // The second tetrahedron repeats the first one shifted by 5 in x.
    std::vector<std::array<double, 3>> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                                 {5, 0, 0}, {6, 0, 0}, {5, 1, 0}, {5, 0, 1}};
    const std::vector<std::vector<vtkIdType>> first = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    std::vector<std::vector<vtkIdType>> cells;
    for (const auto &face : first) {
        cells.push_back(face);
        // Indices are offset by 4 to reach the second tetrahedron's points. Face i of the first
        // goes to cell 2i and its copy to cell 2i + 1, giving parts {0, 2, 4, 6} and {1, 3, 5, 7}.
        cells.push_back({face[0] + 4, face[1] + 4, face[2] + 4});
    }
    return testmesh::fromLists(points, cells);
}

// Every kind of poly data cell, with point, cell and field data, in the given point
// type; the last point is used by no cell when there is one more.
Poly richModel(int pointType, int pointCount = 14)
{
    auto model = Poly::New();
    auto points = vtkSmartPointer<vtkPoints>::New();
    // The data type is set before any point is inserted, so coordinates are stored as float or
    // double.
    points->SetDataType(pointType);
    for (int i = 0; i < pointCount; ++i)
        points->InsertNextPoint(0.1 * i, 0.3 * i * i, 1.0 / (i + 1));
    model->SetPoints(points);
    auto cells = [](std::initializer_list<std::vector<vtkIdType>> list) {
        auto array = vtkSmartPointer<vtkCellArray>::New();
        for (const auto &cell : list)
            array->InsertNextCell((vtkIdType)cell.size(), cell.data());
        return array;
    };
    model->SetVerts(cells({{13}, {11, 12}}));             // cells 0, 1
    model->SetLines(cells({{9, 10}, {10, 11, 12}}));      // cells 2, 3
    // Cells 4 and 8 share the points {5, 1, 2}; this duplicate triangle is the case listed below.
    model->SetPolys(cells({{5, 1, 2}, {7, 8, 6}, {2, 1, 0}, {0, 6, 7, 8}, {5, 1, 2}, {0, 1, 2, 3, 4}})); // 4-9
    model->SetStrips(cells({{3, 4, 5, 6}}));              // cell 10
    const vtkIdType cellCount = model->GetNumberOfCells();

    auto colors = vtkSmartPointer<vtkUnsignedCharArray>::New();
    colors->SetName("Colors");
    colors->SetNumberOfComponents(3);
    for (vtkIdType c = 0; c < cellCount; ++c)
        colors->InsertNextTuple3(c, 2 * c, 3 * c);
    model->GetCellData()->SetScalars(colors);
    auto weight = vtkSmartPointer<vtkDoubleArray>::New();
    weight->SetName("weight");
    for (vtkIdType c = 0; c < cellCount; ++c)
        weight->InsertNextValue(0.5 * c);
    model->GetCellData()->AddArray(weight);

    auto normals = vtkSmartPointer<vtkFloatArray>::New();
    normals->SetName("Normals");
    normals->SetNumberOfComponents(3);
    auto tcoords = vtkSmartPointer<vtkFloatArray>::New();
    tcoords->SetName("TextureCoordinates");
    tcoords->SetNumberOfComponents(2);
    auto label = vtkSmartPointer<vtkIntArray>::New();
    label->SetName("label");
    for (int i = 0; i < pointCount; ++i) {
        // Each point carries a normal (0, 0, i), texture coordinates (i, -i) and a label of 100 +
        // i.
        normals->InsertNextTuple3(0, 0, i);
        tcoords->InsertNextTuple2(i, -i);
        label->InsertNextValue(100 + i);
    }
    model->GetPointData()->SetNormals(normals);
    model->GetPointData()->SetTCoords(tcoords);
    model->GetPointData()->AddArray(label);

    auto note = vtkSmartPointer<vtkIntArray>::New();
    note->SetName("note");
    note->InsertNextValue(7);
    model->GetFieldData()->AddArray(note);
    return model;
}

void expectCutLikeTheReference(vtkPolyData *model, const std::vector<long long> &ids)
{
    vtkSmartPointer<vtkPolyData> expected = testmesh::referenceSubPolydata(model, ids);
    StreamCapture quiet(std::cout);
    vtkSmartPointer<vtkPolyData> actual = generateSubPolydata(model, ids);
    // An empty difference string means the two poly data compare equal.
    EXPECT_EQ(testmesh::polyDataDifference(expected, actual), "");
}

// Cell k of the sub-model is the model cell with the k-th smallest id of the list.
void expectCellsInIdOrder(vtkPolyData *model, vtkPolyData *sub, const std::vector<long long> &ids)
{
    ASSERT_EQ(sub->GetNumberOfCells(), (vtkIdType)ids.size());
    // An empty list needs no vtkOriginalCellIds array, so nothing more is checked.
    if (ids.empty())
        return;
    auto *original = vtkIdTypeArray::SafeDownCast(sub->GetCellData()->GetArray("vtkOriginalCellIds"));
    ASSERT_NE(original, nullptr);
    for (size_t k = 0; k < ids.size(); ++k) {
        // The recorded original id must match, and every point of the cell must equal the model's
        // point exactly and in the same order. The ids are expected in ascending order.
        EXPECT_EQ(original->GetValue((vtkIdType)k), ids[k]);
        vtkIdType n = 0, m = 0;
        const vtkIdType *subPoints = nullptr, *modelPoints = nullptr;
        sub->GetCellPoints((vtkIdType)k, n, subPoints);
        model->GetCellPoints(ids[k], m, modelPoints);
        ASSERT_EQ(n, m);
        for (vtkIdType p = 0; p < n; ++p) {
            double a[3], b[3];
            sub->GetPoint(subPoints[p], a);
            model->GetPoint(modelPoints[p], b);
            EXPECT_TRUE(a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) << "cell " << k << " point " << p;
        }
    }
}
} // namespace

TEST(OriginalModelController, TransfersSetsToAscendingLists)
{
    // Each set becomes a sorted list, and an empty set stays an empty list.
    EXPECT_EQ(transferSeperatedRegionIDsFromSetToVector({{5, 1, 3}, {}, {2}}),
              (std::vector<std::vector<long long>>{{1, 3, 5}, {}, {2}}));
}

TEST(OriginalModelController, CutsLikeTheExtractionOnEveryKindOfList)
{
    struct Case
    {
        const char *name;
        std::vector<long long> ids;
    };
    const Case cases[] = {
        {"every cell", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"every point used, not every cell", {0, 1, 2, 3, 4, 5, 6, 7, 9, 10}},
        {"triangles only", {4, 6}},
        {"one of each kind", {0, 3, 7, 10}},
        {"duplicate triangles", {4, 8}},
        {"unsorted, repeated and foreign ids", {9, 2, -1, 99, 2, 5}},
        {"empty", {}},
    };
    // Two point types times two point counts times seven cases give 28 comparisons.
    for (int type : {VTK_FLOAT, VTK_DOUBLE}) {
        for (int pointCount : {14, 15}) {
            Poly model = richModel(type, pointCount);
            for (const Case &c : cases) {
                SCOPED_TRACE(std::string(c.name) + (type == VTK_FLOAT ? ", float points" : ", double points") +
                             (pointCount == 15 ? ", one unused" : ""));
                expectCutLikeTheReference(model, c.ids);
            }
        }
    }
}

// The application cuts on opening (parts) and after a segmentation (regions); here the
// parts and regions interleave in id order.
TEST(OriginalModelController, SubModelsKeepTheModelsCellOrderOnInterleavedParts)
{
    Poly model = interleavedTetrahedra();
    StreamCapture quiet(std::cout);
    OriginalModelController opened(model);
    const auto ids = opened.getSeperatedRegionIds();
    ASSERT_EQ(ids, (std::vector<std::vector<long long>>{{0, 2, 4, 6}, {1, 3, 5, 7}}));
    const auto parts = opened.getSeperatedRegionPolys();
    ASSERT_EQ(parts.size(), 2u);
    for (size_t p = 0; p < parts.size(); ++p) {
        expectCellsInIdOrder(model, parts[p], ids[p]);
        EXPECT_EQ(testmesh::polyDataDifference(testmesh::referenceSubPolydata(model, ids[p]), parts[p]), "");
    }

    Poly field = testmesh::heightField(60, 40, 0.4);
    std::vector<std::set<long long>> regions(4);
    for (long long c = 0; c < field->GetNumberOfCells(); ++c)
        regions[(size_t)(c * 7 % 3)].insert(c); // region 3 stays empty
    const auto subs = OriginalModelController(field).getSeperatedRegionPolysForSegmentationResult(field, regions);
    ASSERT_EQ(subs.size(), 4u);
    const auto lists = transferSeperatedRegionIDsFromSetToVector(regions);
    for (size_t r = 0; r < subs.size(); ++r) {
        SCOPED_TRACE(r);
        expectCellsInIdOrder(field, subs[r], lists[r]);
        EXPECT_EQ(testmesh::polyDataDifference(testmesh::referenceSubPolydata(field, lists[r]), subs[r]), "");
    }
    // An empty region still gives a sub-model, one with no cells.
    EXPECT_EQ(subs[3]->GetNumberOfCells(), 0);
}

TEST(OriginalModelController, ReportsEachCut)
{
    // Two separate triangles make a model with two parts, cell 0 and cell 1.
    Poly model = testmesh::join({testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}),
                                 testmesh::fromLists({{5, 0, 0}, {6, 0, 0}, {5, 1, 0}}, {{0, 1, 2}})});
    StreamCapture out(std::cout);
    OriginalModelController controller(model);
    // Part polys come from computing the ids: before that call the list is empty, and afterwards
    // it holds two parts.
    EXPECT_TRUE(controller.getSeperatedRegionPolys().empty()); // nothing computed yet
    EXPECT_EQ(controller.getSeperatedRegionIds(), (std::vector<std::vector<long long>>{{0}, {1}}));
    const auto parts = controller.getSeperatedRegionPolys();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->GetNumberOfCells(), 1);
    EXPECT_EQ(parts[1]->GetNumberOfCells(), 1);
    generateSubPolydata(model, {});
    controller.getSeperatedRegionPolysForSegmentationResult(model, {{0, 1}});
    // The cutting's own lines, without those of the part separation.
    std::istringstream lines(out.text.str());
    std::string cutting;
    // Only lines starting with "Size of" are kept.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Size of", 0) == 0)
            cutting += line + "\n";
    // Two one-cell parts, then the empty cut, then the segmentation's line for its region of two
    // cells followed by that region's cut.
    EXPECT_EQ(cutting, "Size of the Original polydata : 2  region id size : 1\n"
                              "Size of the return polydata : 1\n"
                              "Size of the Original polydata : 2  region id size : 1\n"
                              "Size of the return polydata : 1\n"
                              "Size of the Original polydata : 2  region id size : 0\n"
                              "Size of the return polydata : 0\n"
                              "Size of this region 2\n"
                              "Size of the Original polydata : 2  region id size : 2\n"
                              "Size of the return polydata : 2\n");
}

TEST(OriginalModelController, ModelWithoutCellsHasNoParts)
{
    StreamCapture quiet(std::cout);
    // A point cloud, an empty poly data and a null pointer.
    for (Poly model : {testmesh::cloud({{0, 0, 0}, {1, 1, 1}}), Poly::New(), Poly()}) {
        OriginalModelController controller(model);
        EXPECT_TRUE(controller.getSeperatedRegionIds().empty());
        // Asked a second time the ids are still empty.
        EXPECT_TRUE(controller.getSeperatedRegionIds().empty());
        EXPECT_TRUE(controller.getSeperatedRegionPolys().empty());
        EXPECT_TRUE(controller.getFoldingLineVector().empty());
        EXPECT_TRUE(controller.getFoldingLineActors().empty());
    }
    // A null model still yields an object, one with no cells.
    EXPECT_EQ(generateSubPolydata(nullptr, {0, 1})->GetNumberOfCells(), 0);
}

TEST(OriginalModelController, FoldLinesAndTheirActorsPerPart)
{
    Poly model = testmesh::join({testmesh::cube(), testmesh::tetrahedron()});
    StreamCapture quiet(std::cout);
    OriginalModelController controller(model);
    const auto lines = controller.getFoldingLineVector();
    const auto parts = controller.getSeperatedRegionPolys();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(parts.size(), 2u);
    for (size_t p = 0; p < parts.size(); ++p) {
        // Each part is run through FoldingLineGenerator on its own, and only the two cell ids of
        // each line are compared.
        FoldingLineGenerator generator(parts[p]);
        generator.generateFoldingLine();
        const auto expected = generator.getFoldingLineResult();
        ASSERT_EQ(lines[p].size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(lines[p][i].cellA, expected[i].cellA);
            EXPECT_EQ(lines[p][i].cellB, expected[i].cellB);
        }
    }
    EXPECT_EQ(lines[0].size(), 12u); // the cube's twelve edges; its face diagonals are flat
    EXPECT_EQ(lines[1].size(), 6u);
    const auto actors = controller.getFoldingLineActors();
    ASSERT_EQ(actors.size(), 2u);
    // Each fold line is drawn on both of its faces.
    EXPECT_EQ(vtkPolyData::SafeDownCast(actors[0]->GetMapper()->GetInput())->GetNumberOfLines(), 24);
    EXPECT_EQ(controller.getFoldingLineVector().size(), 2u); // not computed again
}

// Splitting and making the fold lines again replaces the lists rather than adding to
// them.
TEST(OriginalModelController, ComputingAgainReplacesTheLists)
{
    Poly model = testmesh::join({testmesh::cube(), testmesh::tetrahedron()});
    StreamCapture quiet(std::cout);
    OriginalModelController controller(model);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        // Splitting a second time still gives two lists, and two part polys.
        controller.doSeperatedRegionIds();
        EXPECT_EQ(controller.getSeperatedRegionIds().size(), 2u);
        EXPECT_EQ(controller.getSeperatedRegionPolys().size(), 2u);
    }
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        // Each run of the fold line computation keeps two lists, the cube's again holding 12
        // lines.
        controller.doGenerateFoldingLineVector();
        const auto lines = controller.getFoldingLineVector();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].size(), 12u);
        EXPECT_EQ(controller.getFoldingLineActors().size(), 2u);
    }
    // Making the fold lines again leaves the two part polys as they were.
    EXPECT_EQ(controller.getSeperatedRegionPolys().size(), 2u);
}
