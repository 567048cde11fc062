#pragma once
// Clusters the points of a poly data by mean shift: each point climbs towards the
// kernel-weighted centre of the points in a window around it until it stops moving,
// the end positions merge into cluster centres, each point takes the centre nearest to
// it, and the output is the input coloured by cluster ("Colors" point scalars).
#include <vtkPoints.h>
#include <vtkPolyDataAlgorithm.h>
#include <vtkSmartPointer.h>
#include <vtkVector.h>

#include <ostream>
#include <vector>

class vtkMeanShiftClustering : public vtkPolyDataAlgorithm
{
public:
    static vtkMeanShiftClustering *New();
    vtkTypeMacro(vtkMeanShiftClustering, vtkPolyDataAlgorithm);
    void PrintSelf(ostream &os, vtkIndent indent) override;

    vtkSetMacro(WindowRadius, double);
    vtkGetMacro(WindowRadius, double);
    vtkSetMacro(GaussianVariance, double);
    vtkGetMacro(GaussianVariance, double);

    // Stored only; the run reads the input points.
    void SetPositionArray(vtkSmartPointer<vtkPoints> positions);

    // One line per input point with the index of its cluster.
    void DisplayPointAssociations(std::ostream &stream);

    // The cluster of each point and the centres found; both carry over to the next run.
    const std::vector<int> &GetPointAssociations() const { return PointAssociations; }
    const std::vector<vtkVector3d> &GetClusterCenters() const { return ClusterCenters; }

protected:
    vtkMeanShiftClustering();
    ~vtkMeanShiftClustering() override = default;

    int RequestData(vtkInformation *request, vtkInformationVector **inputVector,
                    vtkInformationVector *outputVector) override;

    // The mean of the points; the centre is left as it was when there are none.
    void ComputeUniformCenter(vtkPoints *points, double center[3]);
    // The query moved by the Gaussian-weighted offsets of the points, summed and divided
    // by their count; the query itself when there are none.
    void ComputeGaussianCenter(vtkPoints *points, double center[3], double query[3]);
    void AssignBtoA(double *a, double *b);
    // Squared distance.
    double Distance(vtkVector3d a, vtkVector3d b);

private:
    vtkMeanShiftClustering(const vtkMeanShiftClustering &) = delete;
    void operator=(const vtkMeanShiftClustering &) = delete;

    std::vector<int> PointAssociations;
    std::vector<vtkVector3d> ClusterCenters;
    int KernelType = 1; // 0 uniform, 1 Gaussian
    vtkSmartPointer<vtkPoints> PositionArray;
    double WindowRadius = 0.5;
    double ConvergenceThreshold = 0.01;
    unsigned int MaxIterations = 100;
    // Compared with the squared distance between two centres.
    double MinDistanceBetweenClusters = 0.1;
    double GaussianVariance = 10.0;
};

// The object-factory entry for this class.
vtkObject *vtkInstantiatorvtkMeanShiftClusteringNew();
