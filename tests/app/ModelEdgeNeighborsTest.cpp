#include "AppTestSupport.h"
#include "ModelFileIO/MeshModelData.h"
#include "app/ModelEdgeNeighbors.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>

#include <iostream>

// The table holds the analysis' neighbour lists cell by cell, a stand-in for a new
// analysis writes the very lines the analysis wrote, and the table describes only the
// model it was bound to, while that model is unchanged.
TEST(ModelEdgeNeighbors, KeepsTheAnalysisOfOneUnchangedModel)
{
    // A strip of four triangles and a lone vertex cell, which has no edges.
    testmesh::Poly model = testmesh::fromLists({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}},
                                               {{0, 2, 1}, {1, 2, 3}, {2, 4, 3}, {3, 4, 5}});
    auto analysed = vtkSmartPointer<MeshModelData>::New();
    std::string analysisLines;
    {
        apptest::StreamCapture out(std::cout);
        analysed->setMeshModelWithPolyData(model);
        analysisLines = out.text.str();
    }
    ModelEdgeNeighbors table(*analysed);
    ASSERT_EQ(table.cellCount(), 4);
    for (vtkIdType cell = 0; cell < 4; ++cell) {
        const CellNeighborTable::List expected = analysed->edgeNeighborsRef()[(size_t)cell];
        EXPECT_EQ(std::vector<vtkIdType>(table.begin(cell), table.end(cell)),
                  std::vector<vtkIdType>(expected.begin(), expected.end()))
            << "cell " << cell;
    }
    {
        apptest::StreamCapture out(std::cout);
        table.reportAnalysis();
        EXPECT_EQ(out.text.str(), analysisLines);
    }

    EXPECT_FALSE(table.describes(model)) << "not bound yet";
    table.bindTo(model);
    EXPECT_TRUE(table.describes(model));
    EXPECT_FALSE(table.describes(testmesh::cube())) << "another model";
    EXPECT_FALSE(table.describes(nullptr));
    model->Modified();
    EXPECT_FALSE(table.describes(model)) << "the model changed";
    EXPECT_EQ(ModelEdgeNeighbors().cellCount(), 0);
}
