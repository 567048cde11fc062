#pragma once
// A segmenter whose working state the tests can read and set, bound to an analysed
// model; the analysis and the runs are kept off the test output unless asked for.
#include "ModelFileIO/MeshModelData.h"
#include "Segmentation/SharpEdgeBasedSegmentation.h"

#include <gtest/gtest.h>

#include "support/TestMeshes.h"

#include <cmath>
#include <cstdio>
#include <string>

struct SegmentationProbe : SharpEdgeBasedSegmentation
{
    using SharpEdgeBasedSegmentation::cellRecords;
    using SharpEdgeBasedSegmentation::connectedParts;
    using SharpEdgeBasedSegmentation::edgeNeighbors;
    using SharpEdgeBasedSegmentation::seedCells;
    using SharpEdgeBasedSegmentation::segmentationRegions;

    // Sets every cell's region id and the region list that matches them.
    void label(const std::vector<int> &ids)
    {
        segmentationRegions.clear();
        for (size_t c = 0; c < ids.size(); ++c) {
            cellRecords[c].regionId = ids[c];
            if (ids[c] < 0)
                continue;
            if (segmentationRegions.size() <= static_cast<size_t>(ids[c]))
                segmentationRegions.resize(static_cast<size_t>(ids[c]) + 1);
            segmentationRegions[static_cast<size_t>(ids[c])].insert(static_cast<vtkIdType>(c));
        }
    }

    // Every cell lies in at most one region and carries that region's position as its
    // id; a cell listed nowhere carries -1.
    void expectLabelsMatchRegions() const
    {
        std::vector<int> listedIn(cellRecords.size(), -1);
        for (size_t p = 0; p < segmentationRegions.size(); ++p)
            for (vtkIdType cell : segmentationRegions[p]) {
                ASSERT_GE(cell, 0);
                ASSERT_LT(static_cast<size_t>(cell), listedIn.size());
                ASSERT_EQ(listedIn[static_cast<size_t>(cell)], -1) << "cell " << cell << " listed twice";
                listedIn[static_cast<size_t>(cell)] = static_cast<int>(p);
            }
        for (size_t c = 0; c < cellRecords.size(); ++c) {
            ASSERT_EQ(cellRecords[c].cellId, static_cast<long long>(c));
            ASSERT_EQ(cellRecords[c].regionId, listedIn[c]) << "cell " << c;
        }
    }

    std::vector<int> regionIds() const
    {
        std::vector<int> ids;
        for (const OneCell &record : cellRecords)
            ids.push_back(record.regionId);
        return ids;
    }
};

// Owns the analysed model for as long as the segmenter uses it.
struct BoundSegmenter
{
    vtkSmartPointer<MeshModelData> model = vtkSmartPointer<MeshModelData>::New();
    SegmentationProbe segmenter;

    explicit BoundSegmenter(vtkSmartPointer<vtkPolyData> surface)
    {
        testing::internal::CaptureStdout();
        model->setMeshModelWithPolyData(surface);
        segmenter.initialTheModelData(model);
        testing::internal::GetCapturedStdout();
    }

    // Runs a step and returns what it printed on standard output.
    template <typename Step> std::string printed(Step step)
    {
        testing::internal::CaptureStdout();
        step(segmenter);
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }
};

// Two triangles on the x axis; the second is turned up out of the first one's plane by
// alpha degrees, so their normals differ by alpha (0 flat, near 180 pressed flat).
inline vtkSmartPointer<vtkPolyData> hinge(double alphaDegrees)
{
    const double a = alphaDegrees * std::acos(-1.0) / 180.0;
    return testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, {0.5, -std::cos(a), std::sin(a)}},
                               {{0, 1, 2}, {1, 0, 3}});
}
