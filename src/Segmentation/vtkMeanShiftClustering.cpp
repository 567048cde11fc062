/*
 * Runs mean shift over the input poly data's points and colours them by cluster. RequestData
 * builds a k-d tree over the input points once. Each point then moves repeatedly to the uniform or
 * Gaussian centre of the input points within WindowRadius of it, until a step is no longer than
 * ConvergenceThreshold or MaxIterations steps are done. An end position is added to ClusterCenters
 * unless an earlier centre is close enough to it. A second k-d tree over those centres gives each
 * input point its nearest centre index in PointAssociations, and a lookup table turns the indices
 * into the "Colors" scalars of a shallow copy of the input.
 */
#include "Segmentation/vtkMeanShiftClustering.h"

#include <vtkIdList.h>
#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkKdTreePointLocator.h>
#include <vtkLookupTable.h>
#include <vtkMath.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkUnsignedCharArray.h>

#include <cmath>

// New() goes through the VTK object factory, so an override registered with the factory is made in
// place of this class.
vtkObjectFactoryNewMacro(vtkMeanShiftClustering);

vtkObject *vtkInstantiatorvtkMeanShiftClusteringNew()
{
    return vtkMeanShiftClustering::New();
}

vtkMeanShiftClustering::vtkMeanShiftClustering() = default;

void vtkMeanShiftClustering::PrintSelf(ostream &os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
    os << indent << "WindowRadius: " << WindowRadius << "ConvergenceThreshold: " << ConvergenceThreshold
       << "MaxIterations: " << MaxIterations << "MinDistanceBetweenClusters: " << MinDistanceBetweenClusters
       << std::endl;
}

void vtkMeanShiftClustering::SetPositionArray(vtkSmartPointer<vtkPoints> positions)
{
    PositionArray = positions;
}

void vtkMeanShiftClustering::DisplayPointAssociations(std::ostream &stream)
{
    stream << "Point cluster membership: " << std::endl;
    for (size_t i = 0; i < PointAssociations.size(); ++i)
        stream << "Point " << i << " belongs to cluster " << PointAssociations[i] << std::endl;
}

int vtkMeanShiftClustering::RequestData(vtkInformation *, vtkInformationVector **inputVector,
                                        vtkInformationVector *outputVector)
{
    vtkPolyData *input = vtkPolyData::GetData(inputVector[0], 0);
    vtkPolyData *output = vtkPolyData::GetData(outputVector, 0);
    if (!input || !output)
        return 0;

    const vtkIdType pointCount = input->GetNumberOfPoints();
    // Holds one slot per input point, and every slot is rewritten below when there are points,
    // because the first point always adds a centre to an empty list. With no points the vector is
    // emptied.
    PointAssociations.resize(static_cast<size_t>(pointCount));

    if (pointCount > 0) {
        auto locator = vtkSmartPointer<vtkKdTreePointLocator>::New();
        locator->SetDataSet(input);
        // The tree holds the unmoved input points; the moving positions only query it, so each
        // window counts original points and never moved ones.
        locator->BuildLocator();
        auto windowIds = vtkSmartPointer<vtkIdList>::New();

        // Move every point uphill until its shift is short enough, then keep where it
        // ended as a centre unless an earlier centre lies close enough to absorb it.
        for (vtkIdType i = 0; i < pointCount; ++i) {
            double x[3];
            input->GetPoint(i, x);
            unsigned int shifts = 0;
            double shiftLength = 0.0;
            do {
                locator->FindPointsWithinRadius(WindowRadius, x, windowIds);
                // An empty window has nothing to move towards: the point stays.
                if (windowIds->GetNumberOfIds() == 0)
                    break;
                auto window = vtkSmartPointer<vtkPoints>::New();
                input->GetPoints()->GetPoints(windowIds, window);
                double center[3];
                // The centre starts at the current position, so a kernel that finds no points
                // leaves the point where it is.
                AssignBtoA(center, x);
                if (KernelType == 0)
                    ComputeUniformCenter(window, center);
                else
                    ComputeGaussianCenter(window, center, x);
                double shift[3];
                vtkMath::Subtract(center, x, shift);
                shiftLength = vtkMath::Norm(shift);
                // x takes the new centre before the loop test, which reads the length of this
                // step, so a converged point ends at the last centre computed.
                AssignBtoA(x, center);
                ++shifts;
            } while (shifts < MaxIterations && shiftLength > ConvergenceThreshold);

            const vtkVector3d candidate(x[0], x[1], x[2]);
            bool absorbed = false;
            // Distance is squared: with MinDistanceBetweenClusters at 0.1, a candidate within
            // about 0.316 of any centre already listed, including centres kept from an earlier
            // run, is dropped.
            for (const vtkVector3d &known : ClusterCenters)
                if (Distance(known, candidate) < MinDistanceBetweenClusters) {
                    absorbed = true;
                    break;
                }
            if (!absorbed)
                ClusterCenters.push_back(candidate);
        }
    }

    auto colors = vtkSmartPointer<vtkUnsignedCharArray>::New();
    colors->SetName("Colors");
    colors->SetNumberOfComponents(3);
    // With no centres there is no point to colour and no table range to set.
    if (pointCount > 0 && !ClusterCenters.empty()) {
        auto centerPoints = vtkSmartPointer<vtkPoints>::New();
        for (const vtkVector3d &c : ClusterCenters)
            centerPoints->InsertNextPoint(c.GetData());
        auto centers = vtkSmartPointer<vtkPolyData>::New();
        centers->SetPoints(centerPoints);
        auto nearest = vtkSmartPointer<vtkKdTreePointLocator>::New();
        nearest->SetDataSet(centers);
        nearest->BuildLocator();
        // A point belongs to the centre nearest to where it lies, not to where it ended.
        for (vtkIdType i = 0; i < pointCount; ++i)
            PointAssociations[static_cast<size_t>(i)] = static_cast<int>(nearest->FindClosestPoint(input->GetPoint(i)));

        auto table = vtkSmartPointer<vtkLookupTable>::New();
        // The range spreads the cluster indices over the whole table: for example, three centres
        // give 0..2, and index 1 takes the middle colour.
        table->SetTableRange(0, static_cast<double>(ClusterCenters.size() - 1));
        table->Build();
        colors->SetNumberOfTuples(pointCount);
        for (vtkIdType i = 0; i < pointCount; ++i) {
            double rgb[3];
            table->GetColor(PointAssociations[static_cast<size_t>(i)], rgb);
            for (int k = 0; k < 3; ++k)
                colors->SetTypedComponent(i, k, static_cast<unsigned char>(rgb[k] * 255 / 1));
        }
    }

    // The shallow copy shares the input's arrays, and then only the output's scalars are replaced.
    // With no points, the colour array stays empty.
    output->ShallowCopy(input);
    output->GetPointData()->SetScalars(colors);
    return 1;
}

void vtkMeanShiftClustering::ComputeUniformCenter(vtkPoints *points, double center[3])
{
    const vtkIdType n = points ? points->GetNumberOfPoints() : 0;
    if (n == 0)
        return;
    double sum[3] = {0.0, 0.0, 0.0};
    for (vtkIdType i = 0; i < n; ++i)
        vtkMath::Add(sum, points->GetPoint(i), sum);
    // The plain mean of the window: for example, (0,0,0) and (2,0,0) give (1,0,0).
    vtkMath::MultiplyScalar(sum, 1.0 / static_cast<double>(n));
    AssignBtoA(center, sum);
}

void vtkMeanShiftClustering::ComputeGaussianCenter(vtkPoints *points, double center[3], double query[3])
{
    AssignBtoA(center, query);
    const vtkIdType n = points ? points->GetNumberOfPoints() : 0;
    if (n == 0)
        return;
    double sum[3] = {0.0, 0.0, 0.0};
    for (vtkIdType i = 0; i < n; ++i) {
        double offset[3];
        vtkMath::Subtract(points->GetPoint(i), query, offset);
        const double d2 = vtkMath::Dot(offset, offset);
        // A kernel without variance weighs the query's own position only.
        double weight = d2 == 0.0 ? 1.0 : 0.0;
        if (GaussianVariance > 0.0)
            weight = std::exp(-d2 / (2.0 * GaussianVariance));
        vtkMath::MultiplyScalar(offset, weight);
        vtkMath::Add(sum, offset, sum);
    }
    // Divided by the point count, not by the sum of the weights.
    vtkMath::MultiplyScalar(sum, 1.0 / static_cast<double>(n));
    // The result is the query plus the mean weighted offset, so a window holding only the query
    // itself gives no move.
    vtkMath::Add(query, sum, center);
}

void vtkMeanShiftClustering::AssignBtoA(double *a, double *b)
{
    a[0] = b[0];
    a[1] = b[1];
    a[2] = b[2];
}

double vtkMeanShiftClustering::Distance(vtkVector3d a, vtkVector3d b)
{
    // Returns the squared Euclidean distance: for example, (0,0,0) to (3,4,0) gives 25, not 5.
    return vtkMath::Distance2BetweenPoints(a.GetData(), b.GetData());
}
