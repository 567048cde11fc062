/*
 * Tests vtkMeanShiftClustering as a VTK poly-data filter: it is fed clouds of small blobs and
 * checked for the number and place of its cluster centres, each point's cluster index and the
 * per-point colours it adds to a copy of its input. Centres carry over from one run to the next,
 * so a second Update can absorb new points into earlier centres. A probe subclass lifts the
 * protected uniform and Gaussian centre computations into reach so their arithmetic can be checked
 * directly. The last tests cover the VTK object pattern: type queries, defaults, modification
 * time, Print, the instantiator and an object-factory override of New.
 */
#include "Segmentation/vtkMeanShiftClustering.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>
#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkLookupTable.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>
#include <vtkUnsignedCharArray.h>
#include <vtkVersionMacros.h>

#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;

// Nine points within 0.1 of each given centre, each with a vertex cell and a "Mass" value.
vtkSmartPointer<vtkPolyData> blobs(const std::vector<std::array<double, 3>> &centres)
{
    // A 3 x 3 grid with spacing 0.05 around each centre; the first point of each blob is at offset
    // (-0.05, -0.05).
    std::vector<std::array<double, 3>> points;
    for (const auto &c : centres)
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                points.push_back({c[0] + 0.05 * i, c[1] + 0.05 * j, c[2]});
    auto pd = testmesh::cloud(points);
    auto verts = vtkSmartPointer<vtkCellArray>::New();
    auto mass = vtkSmartPointer<vtkFloatArray>::New();
    mass->SetName("Mass");
    // One vertex cell per point, and Mass equal to the point index, so the test can see that the
    // input's arrays pass through.
    for (vtkIdType i = 0; i < pd->GetNumberOfPoints(); ++i) {
        verts->InsertNextCell(1, &i);
        mass->InsertNextValue(static_cast<float>(i));
    }
    pd->SetVerts(verts);
    pd->GetPointData()->AddArray(mass);
    return pd;
}

// The returned output belongs to the filter and stays valid only while the filter lives.
vtkPolyData *run(vtkMeanShiftClustering *filter, vtkPolyData *input)
{
    filter->SetInputData(input);
    filter->Update();
    return filter->GetOutput();
}

Rgb colorOf(vtkPolyData *out, vtkIdType i)
{
    // Reads the first three components of tuple i of the output's colour scalars as ints.
    auto *colors = vtkUnsignedCharArray::SafeDownCast(out->GetPointData()->GetScalars());
    return {colors->GetTypedComponent(i, 0), colors->GetTypedComponent(i, 1), colors->GetTypedComponent(i, 2)};
}

// Opens the centre computations to the tests.
class MeanShiftProbe : public vtkMeanShiftClustering
{
public:
    static MeanShiftProbe *New();
    vtkTypeMacro(MeanShiftProbe, vtkMeanShiftClustering);
    using vtkMeanShiftClustering::ComputeGaussianCenter;
    using vtkMeanShiftClustering::ComputeUniformCenter;
};
// vtkStandardNewMacro defines New, which asks the object factory first and otherwise constructs
// the class itself.
vtkStandardNewMacro(MeanShiftProbe);

} // namespace

TEST(vtkMeanShiftClustering, SeparateBlobsGetTheirOwnClusterAndColour)
{
    auto input = blobs({{0, 0, 0}, {5, 0, 0}});
    auto filter = vtkSmartPointer<vtkMeanShiftClustering>::New();
    testing::internal::CaptureStderr();
    vtkPolyData *out = run(filter, input);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // With the default window radius 0.5, the two blobs five apart each collapse to one centre
    // near their middle, in blob order.
    ASSERT_EQ(filter->GetClusterCenters().size(), 2u);
    EXPECT_NEAR(filter->GetClusterCenters()[0].GetX(), 0.0, 0.02);
    EXPECT_NEAR(filter->GetClusterCenters()[1].GetX(), 5.0, 0.02);
    // The first and the last colour of the table: red and blue.
    for (vtkIdType i = 0; i < 18; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(filter->GetPointAssociations()[i], i < 9 ? 0 : 1);
        EXPECT_EQ(colorOf(out, i), (i < 9 ? Rgb{255, 0, 0} : Rgb{0, 0, 255}));
    }

    // The output is the input with "Colors" point scalars added.
    EXPECT_EQ(out->GetNumberOfVerts(), 18);
    ASSERT_NE(out->GetPointData()->GetArray("Mass"), nullptr);
    EXPECT_STREQ(out->GetPointData()->GetScalars()->GetName(), "Colors");
    // The output is a separate object; only it gets the Colors scalars.
    EXPECT_EQ(input->GetPointData()->GetScalars(), nullptr) << "the input is left alone";

    std::ostringstream listing;
    filter->DisplayPointAssociations(listing);
    // rfind with position 0 is a prefix check.
    EXPECT_EQ(listing.str().rfind("Point cluster membership: \nPoint 0 belongs to cluster 0\n", 0), 0u);
    EXPECT_NE(listing.str().find("Point 17 belongs to cluster 1\n"), std::string::npos);
}

TEST(vtkMeanShiftClustering, OneClusterOneColour)
{
    auto filter = vtkSmartPointer<vtkMeanShiftClustering>::New();
    vtkPolyData *out = run(filter, blobs({{1, 2, 3}}));
    ASSERT_EQ(filter->GetClusterCenters().size(), 1u);
    for (vtkIdType i = 1; i < 9; ++i)
        EXPECT_EQ(colorOf(out, i), colorOf(out, 0));
}

TEST(vtkMeanShiftClustering, CentresCarryOverToTheNextRun)
{
    // A lone point stays put; a later candidate within a squared distance of 0.1 of an
    // earlier centre is absorbed by it.
    struct Case
    {
        double x;
        size_t centres;
    };
    // A second point at 0.3 is at squared distance 0.09, under 0.1, so it is absorbed; at 0.4 it
    // is at 0.16 and adds a centre; at 0.0 it coincides.
    for (const Case &c : {Case{0.3, 1}, Case{0.4, 2}, Case{0.0, 1}}) {
        SCOPED_TRACE(c.x);
        auto filter = vtkSmartPointer<vtkMeanShiftClustering>::New();
        run(filter, testmesh::cloud({{0, 0, 0}}));
        run(filter, testmesh::cloud({{c.x, 0, 0}}));
        EXPECT_EQ(filter->GetClusterCenters().size(), c.centres);
        // The lone point of the second run belongs to the last centre: index 0 when absorbed, 1
        // when new.
        EXPECT_EQ(filter->GetPointAssociations(), std::vector<int>{static_cast<int>(c.centres) - 1});
    }
}

TEST(vtkMeanShiftClustering, NoPointsOrEmptyWindowsAreHarmless)
{
    auto filter = vtkSmartPointer<vtkMeanShiftClustering>::New();
    testing::internal::CaptureStderr();
    vtkPolyData *out = run(filter, vtkSmartPointer<vtkPolyData>::New());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(out->GetNumberOfPoints(), 0);
    EXPECT_TRUE(filter->GetClusterCenters().empty());
    ASSERT_NE(out->GetPointData()->GetScalars(), nullptr);
    EXPECT_EQ(out->GetPointData()->GetScalars()->GetNumberOfTuples(), 0);

    // A window that holds no point leaves each point where it lies.
    filter->SetWindowRadius(std::numeric_limits<double>::quiet_NaN());
    run(filter, blobs({{0, 0, 0}, {5, 0, 0}}));
    ASSERT_EQ(filter->GetClusterCenters().size(), 2u);
    EXPECT_EQ(filter->GetClusterCenters()[0], vtkVector3d(-0.05, -0.05, 0));

    auto probe = vtkSmartPointer<MeanShiftProbe>::New();
    auto none = vtkSmartPointer<vtkPoints>::New();
    double centre[3] = {7, 8, 9}, query[3] = {1, 2, 3};
    // With no points the uniform centre is left untouched, while the Gaussian one comes back as
    // the query point.
    probe->ComputeUniformCenter(none, centre);
    EXPECT_EQ(std::vector<double>(centre, centre + 3), (std::vector<double>{7, 8, 9}));
    probe->ComputeGaussianCenter(none, centre, query);
    EXPECT_EQ(std::vector<double>(centre, centre + 3), (std::vector<double>{1, 2, 3}));
}

TEST(vtkMeanShiftClustering, CentreComputations)
{
    auto probe = vtkSmartPointer<MeanShiftProbe>::New();
    auto two = vtkSmartPointer<vtkPoints>::New();
    two->InsertNextPoint(0, 0, 0);
    two->InsertNextPoint(2, 0, 0);
    double centre[3], query[3] = {0, 0, 0};
    probe->ComputeUniformCenter(two, centre);
    EXPECT_DOUBLE_EQ(centre[0], 1.0);
    // Gaussian: the weighted offsets are divided by the point count, not by the weights.
    probe->ComputeGaussianCenter(two, centre, query);
    // The expected value takes the weight as exp(-d²/(2·variance)): d² = 4 and variance 10 give
    // exp(-0.2); the offset 2 times that, divided by two points, is about 0.819.
    EXPECT_DOUBLE_EQ(centre[0], std::exp(-4.0 / 20.0) * 2.0 / 2.0);
    probe->SetGaussianVariance(0.0);
    probe->ComputeGaussianCenter(two, centre, query);
    EXPECT_DOUBLE_EQ(centre[0], 0.0) << "a kernel without variance does not move";
}

TEST(vtkMeanShiftClustering, ObjectPattern)
{
    auto filter = vtkSmartPointer<vtkMeanShiftClustering>::New();
    EXPECT_STREQ(filter->GetClassName(), "vtkMeanShiftClustering");
    EXPECT_TRUE(filter->IsA("vtkPolyDataAlgorithm"));
    EXPECT_FALSE(filter->IsA("vtkImageAlgorithm"));

    EXPECT_EQ(filter->GetWindowRadius(), 0.5);
    EXPECT_EQ(filter->GetGaussianVariance(), 10.0);
    // The setter marks the object modified only when the value actually changes.
    const vtkMTimeType before = filter->GetMTime();
    filter->SetWindowRadius(0.5);
    EXPECT_EQ(filter->GetMTime(), before) << "the same value is no change";
    filter->SetWindowRadius(0.75);
    EXPECT_GT(filter->GetMTime(), before);
    EXPECT_EQ(filter->GetWindowRadius(), 0.75);

    std::ostringstream printed;
    filter->Print(printed);
    // Print writes these fields with no separator between them, so the check looks for the joined
    // run.
    EXPECT_NE(printed.str().find("WindowRadius: 0.75ConvergenceThreshold: 0.01MaxIterations: 100"
                                 "MinDistanceBetweenClusters: 0.1\n"),
              std::string::npos)
        << printed.str();

    // The instantiator function creates the class by name and returns it as a vtkObject the caller
    // must Delete.
    vtkObject *made = vtkInstantiatorvtkMeanShiftClusteringNew();
    EXPECT_TRUE(made->IsA("vtkMeanShiftClustering"));
    made->Delete();
}

namespace {

// A subclass that differs only in its class name, so the test can tell which New ran.
class OverridingMeanShift : public vtkMeanShiftClustering
{
public:
    static OverridingMeanShift *New();
    vtkTypeMacro(OverridingMeanShift, vtkMeanShiftClustering);
};
vtkStandardNewMacro(OverridingMeanShift);

class MeanShiftOverride : public vtkObjectFactory
{
public:
    static MeanShiftOverride *New();
    vtkTypeMacro(MeanShiftOverride, vtkObjectFactory);
    const char *GetVTKSourceVersion() override { return VTK_SOURCE_VERSION; }
    const char *GetDescription() override { return "mean shift override"; }

protected:
    MeanShiftOverride()
    {
        // The override is enabled (1), and its callback builds the replacement object.
        RegisterOverride("vtkMeanShiftClustering", "OverridingMeanShift", "mean shift override", 1,
                         []() -> vtkObject * { return OverridingMeanShift::New(); });
    }
};
vtkStandardNewMacro(MeanShiftOverride);

} // namespace

TEST(vtkMeanShiftClustering, NewAsksTheObjectFactoryFirst)
{
    vtkNew<MeanShiftOverride> factory;
    vtkObjectFactory::RegisterFactory(factory);
    auto overridden = vtkSmartPointer<vtkMeanShiftClustering>::New();
    // The factory is unregistered right after one New, so the next New, and any later test, gets
    // the plain class.
    vtkObjectFactory::UnRegisterFactory(factory);
    EXPECT_STREQ(overridden->GetClassName(), "OverridingMeanShift");
    auto plain = vtkSmartPointer<vtkMeanShiftClustering>::New();
    EXPECT_STREQ(plain->GetClassName(), "vtkMeanShiftClustering");
}
