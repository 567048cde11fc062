// The pattern generation run: fold lines on the main thread, the unfolding, glue tabs,
// packing and pattern records in the background, and the results applied to the
// selected tab's views.
#include "app/AppDelegate.h"

void AppDelegate::generateButtonPressed(QObject *sender)
{
    // Filled in with the pattern generation run.
}

void AppDelegate::generateFoldingLines()
{
    // Filled in with the pattern generation run.
}

void AppDelegate::processingModel()
{
    // Filled in with the pattern generation run.
}

std::vector<std::set<int>> AppDelegate::modifyRegionIDOf(const std::vector<std::set<int>> &pieces,
                                                         const std::vector<long long> &regionIds)
{
    // Filled in with the pattern generation run.
    return {};
}
