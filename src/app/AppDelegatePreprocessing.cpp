// Preparing the selected tab's model before a pattern run: simplification, meshing a
// point cloud, segmentation along sharp edges, the model type, and the report of the
// pieces that share an edge.
#include "app/AppDelegate.h"

void AppDelegate::decimationButtonPressed(QObject *sender)
{
    // Filled in with the preprocessing actions.
}

DecimaterSettingViewController *AppDelegate::decimaterSettingViewController()
{
    // Filled in with the preprocessing actions.
    return decimaterSettingViewControllerObject.get();
}

void AppDelegate::setDecimaterSettingViewController(std::shared_ptr<DecimaterSettingViewController> controller)
{
    decimaterSettingViewControllerObject = std::move(controller);
}

void AppDelegate::doDecimationUsingTargetReduction(double targetReduction, int featureAngle,
                                                   unsigned long long preserveToplogy,
                                                   unsigned long long boundaryVertexDeletion)
{
    // Filled in with the preprocessing actions.
}

void AppDelegate::generateMeshButtonPressed(QObject *sender)
{
    // Filled in with the preprocessing actions.
}

vtkSmartPointer<vtkPolyData> AppDelegate::assignColorToMesh(vtkSmartPointer<vtkPolyData> mesh)
{
    // Filled in with the preprocessing actions.
    return nullptr;
}

void AppDelegate::sharpEdgeButtonPressed(QObject *sender)
{
    // Filled in with the preprocessing actions.
}

bool AppDelegate::checkModelAvailable()
{
    // Filled in with the preprocessing actions.
    return false;
}

std::vector<vtkSmartPointer<vtkPolyData>>
AppDelegate::seperateWholePolydata(vtkSmartPointer<vtkPolyData> model, const std::vector<std::set<long long>> &regions)
{
    // Filled in with the preprocessing actions.
    return {};
}

void AppDelegate::setModeltype(QObject *sender)
{
    // Filled in with the preprocessing actions.
}

void AppDelegate::setModelTypeID(int type)
{
    // Filled in with the preprocessing actions.
}

void AppDelegate::showConnectionsBetweenPatches(QObject *sender)
{
    // Filled in with the preprocessing actions.
}

void AppDelegate::meanShiftButtonPressed(QObject *sender)
{
    // Filled in with the preprocessing actions.
}

void AppDelegate::clearSegmentationResult(QObject *sender)
{
    // Filled in with the preprocessing actions.
}
