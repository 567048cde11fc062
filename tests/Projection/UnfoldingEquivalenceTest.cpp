// The fast unfolding steps give exactly what the plain ones give, on fixtures full of ties:
// a regular icosphere (all edges of a few lengths, all angles alike), a jittered one, and a
// wavy height field. The spheres are doubled in size (exactly, ties kept) so that every
// face is over 0.01 square units, where the unfolder's overlap bar is the plain 1e-6.
#include "Projection/ProjectTo2DPlane.h"
#include "Projection/UnfoldingReference.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>

#include <vtkTriangle.h>

#include <ostream>
#include <random>
#include <string>

namespace {

// A named mesh maker; the name labels failure messages and the generated test names.
struct Fixture
{
    const char *name;
    testmesh::Poly (*make)();
};

// gtest calls PrintTo to show a parameter in failure output, so a fixture shows as its name rather
// than as raw bytes.
void PrintTo(const Fixture &fixture, std::ostream *out)
{
    *out << fixture.name;
}

// Scaling by 2.0 is exact in binary floating point, so edges of equal length stay equal and every
// tie survives.
const Fixture fixtures[] = {
    {"regular icosphere", [] { return testmesh::scaled(testmesh::icosphere(3), 2.0); }},
    {"jittered icosphere", [] { return testmesh::scaled(testmesh::icosphere(3, 0.08, 7), 2.0); }},
    {"wavy height field", [] { return testmesh::heightField(32, 20, 1.6); }},
};

// Builds the model through setMeshModelWithPolyData, which the unfolder needs before
// initializeProjectionData.
vtkSmartPointer<MeshModelData> analysed(testmesh::Poly poly)
{
    auto model = vtkSmartPointer<MeshModelData>::New();
    model->setMeshModelWithPolyData(poly);
    return model;
}

class UnfoldingEquivalence : public ::testing::TestWithParam<std::tuple<Fixture, int>>
{
};

TEST_P(UnfoldingEquivalence, FastStepsMatchThePlainOnes)
{
    const Fixture fixture = std::get<0>(GetParam());
    const int modelType = std::get<1>(GetParam());
    // Stdout is captured so the unfolder's printing stays out of the log; it is released after
    // every step has run and before the checks.
    testing::internal::CaptureStdout();
    auto model = analysed(fixture.make());
    const int n = static_cast<int>(model->getNumberOfElements());

    UnfoldingPathGenerator generator;
    generator.setModelType(modelType);
    const UnfoldingTree tree = generator.generateMinimumSpanningTree(model);
    const UnfoldingTree expectedTree = reference::tree(model, modelType);

    ProjectTo2DPlane unfolder;
    unfolder.initializeProjectionData(model);
    // The fast steps run in order: flatten along the tree from face 0 over n faces, record
    // overlaps, choose separated pairs, cut into pieces. Each reference step is fed the fast
    // step's own input, so a mismatch points at a single step.
    ASSERT_EQ(unfolder.flattenAlongTree(tree, 0, n), 0);
    // Every flat face must exceed 0.01 in area, where the overlap bar is plain 1e-6; a smaller
    // face would test a different rule.
    for (const aTriangle &face : unfolder.getTheNewTriangleData()->triangles) {
        double p[3][3];
        for (size_t k = 0; k < 3; ++k)
            p[k][0] = face.points[k].x, p[k][1] = face.points[k].y, p[k][2] = face.points[k].z;
        ASSERT_GT(vtkTriangle::TriangleArea(p[0], p[1], p[2]), 0.01) << fixture.name << ": a face too small";
    }
    unfolder.recordOverlaps();
    const std::vector<int> expectedOrder = reference::placementOrder(tree, 0, n);
    const std::vector<OverlapRecord> expectedRecords =
        reference::overlapRecords(unfolder.getTheNewTriangleData(), expectedOrder);
    const auto pairs = unfolder.processCollisionAreaWithCellIndexes(unfolder.getCollisionAreas());
    const auto pieces = unfolder.cutIntoPieces(tree, 0, n);
    const auto expectedCuts = reference::cuts(tree, pairs);
    const auto expectedPieces = reference::pieces(tree, expectedCuts, 0, n);
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(tree, expectedTree);
    EXPECT_EQ(unfolder.getPlacementOrder(), expectedOrder);
    ASSERT_EQ(unfolder.getCollisionAreas().size(), expectedRecords.size());
    for (size_t k = 0; k < expectedRecords.size(); ++k) {
        EXPECT_EQ(unfolder.getCollisionAreas()[k].first, expectedRecords[k].first) << k;
        // Bit for bit.
        EXPECT_EQ(unfolder.getCollisionAreas()[k].second, expectedRecords[k].second) << k;
    }
    // Collision paths accumulate in the unfolder, so back() is the path just computed for this
    // pair.
    for (const auto &pair : pairs) {
        unfolder.getPathBetweenTwoPoints(tree, pair.first, pair.second);
        ASSERT_FALSE(unfolder.getCollisionPaths().empty());
        EXPECT_EQ(unfolder.getCollisionPaths().back(), reference::path(tree, pair.first, pair.second));
    }
    EXPECT_EQ(unfolder.getCutEdges(), expectedCuts);
    EXPECT_EQ(pieces, expectedPieces);
    // The fixtures must exercise the threshold and the cuts, not only agree on nothing.
    if (modelType == 0) {
        EXPECT_GT(pairs.size(), 10u) << fixture.name;
        EXPECT_GT(pieces.size(), 1u) << fixture.name;
    }
}

// Each fixture runs with model types 0, 1 and 2, nine cases; spaces become underscores because
// gtest names take only letters, digits and underscores, e.g. "regular_icosphere_type0".
INSTANTIATE_TEST_SUITE_P(TieFixtures, UnfoldingEquivalence,
                         ::testing::Combine(::testing::ValuesIn(fixtures), ::testing::Values(0, 1, 2)),
                         [](const auto &info) {
                             std::string name = std::get<0>(info.param).name;
                             for (char &c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name + "_type" + std::to_string(std::get<1>(info.param));
                         });

TEST(UnfoldingEquivalence, SizeSortKeepsTheRecursiveOrderOfEqualPieces)
{
    // Seed 3 makes the 200 rounds repeat exactly. Each round makes up to 60 pieces sized 1 to
    // round % 5 + 1, so many share a size; ids count up, so every piece differs and any reordering
    // of equal-size pieces shows.
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        std::uniform_int_distribution<int> count(0, 60), size(1, round % 5 + 1);
        std::vector<std::set<int>> pieces(static_cast<size_t>(count(random)));
        int id = 0;
        for (auto &piece : pieces)
            for (int k = size(random); k > 0; --k)
                piece.insert(id++);
        std::vector<std::set<int>> expected = pieces;
        // An empty vector gives both sorts the range 0 to -1.
        reference::quickSort(expected, 0, static_cast<int>(expected.size()) - 1);
        QuickSort(pieces, 0, static_cast<int>(pieces.size()) - 1);
        ASSERT_EQ(pieces, expected) << "round " << round;
    }
}

} // namespace
