#pragma once
// The main window for the preprocessing tests: the controller is the application's
// delegate (so that the simplification sheet's Save reaches it), models open through
// the Open button, and the buttons are pressed by their names.
#include "MainWindowRoad.h"
#include "app/DecimaterSettingViewController.h"
#include "platform/Application.h"
#include "support/PatternPipeline.h"
#include "support/TestMeshes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <string>
#include <vector>

namespace apptest
{
class PreprocessingWindow : public MainWindowRoad
{
protected:
    void SetUp() override
    {
        MainWindowRoad::SetUp();
        Application::shared()->setDelegate(app.get());
    }
    void TearDown() override
    {
        // Report windows are windows of their own.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "PatchesConnectionsWindowController")
                widget->close();
        Application::shared()->setDelegate(nullptr);
        MainWindowRoad::TearDown();
    }

    // Opens the model from a legacy VTK file of that name, going on without
    // simplification when it is offered; answers the new tab.
    CurrentTabViewContentView *openModel(vtkSmartPointer<vtkPolyData> model, const std::string &name)
    {
        if (model->GetNumberOfCells() > 1000)
            alerts.answer(Alert::ThirdButton);
        open(testpipeline::writeModelFile(model, name));
        return selected();
    }
    // Opens the points from a point-list file.
    CurrentTabViewContentView *openCloud(const std::vector<std::array<double, 3>> &points)
    {
        std::string text;
        for (const auto &p : points)
            text += std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + "\n";
        open(testmesh::writeTempFile("points.xyz", text));
        return selected();
    }

    void press(const char *button)
    {
        auto *control = app->getWindow()->findChild<QPushButton *>(button);
        ASSERT_NE(control, nullptr) << button;
        QTest::mouseClick(control, Qt::LeftButton);
    }

    static QWidget *visibleTopLevel(const QString &name)
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == name && widget->isVisible())
                return widget;
        return nullptr;
    }
    // The simplification sheet, while it is shown.
    static QWidget *shownSheet() { return visibleTopLevel("DecimaterSettingSheet"); }

    // Types the target reduction into the shown sheet and saves.
    void saveSheetWith(const QString &targetReduction)
    {
        ASSERT_NE(shownSheet(), nullptr) << "no simplification sheet";
        DecimaterSettingViewController *controller = app->decimaterSettingViewController();
        controller->getTargetReductionTextField()->setText(targetReduction);
        QTest::mouseClick(controller->view()->findChild<QPushButton *>("saveButton"), Qt::LeftButton);
    }
};
} // namespace apptest
