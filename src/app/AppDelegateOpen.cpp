// Opening a model: the open panel, a tab for the model, reading, cleaning and
// splitting it into its parts, and the offer to simplify a large model.
#include "app/AppDelegate.h"

void AppDelegate::openFileButtonPressed(QObject *sender)
{
    // Filled in with the open action.
}

std::vector<std::vector<long long>> AppDelegate::transferSeperatedRegionIDsFromSetToVector(
    const std::vector<std::set<long long>> &sets)
{
    // Filled in with the open action.
    return {};
}

std::vector<vtkSmartPointer<vtkPolyData>> AppDelegate::seperateTheWholeModel(vtkSmartPointer<vtkPolyData> model)
{
    // Filled in with the open action.
    return {};
}
