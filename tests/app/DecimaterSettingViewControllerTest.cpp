#include "GuiTest.h"
#include "app/DecimaterSettingViewController.h"
#include "platform/Application.h"
#include "platform/Sheet.h"
#include "platform/SystemLog.h"
#include "platform/Window.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
// Takes the simplification request of the sheet's Save.
struct RecordingDelegate : ApplicationDelegate
{
    struct Request
    {
        double targetReduction;
        int featureAngle;
        unsigned long long preserveToplogy;
        unsigned long long boundaryVertexDeletion;
    };
    std::vector<Request> requests;
    void doDecimationUsingTargetReduction(double targetReduction, int featureAngle, unsigned long long preserveToplogy,
                                          unsigned long long boundaryVertexDeletion) override
    {
        requests.push_back({targetReduction, featureAngle, preserveToplogy, boundaryVertexDeletion});
    }
};

class DecimaterSheetTest : public testing::Test
{
protected:
    void SetUp() override { Application::shared()->setDelegate(&delegate); }
    void TearDown() override
    {
        Application::shared()->setDelegate(nullptr);
        delete sheetWindow;
    }

    // The controller's view shown as a sheet window, the way the application shows it.
    void showSheet()
    {
        delete sheetWindow;
        sheetWindow = new Window;
        auto *layout = new QVBoxLayout(sheetWindow);
        layout->addWidget(controller.view());
        Sheet::beginSheet(sheetWindow, nullptr);
    }

    void type(QLineEdit *field, const QString &text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }
    void press(const char *button)
    {
        QTest::mouseClick(controller.view()->findChild<QPushButton *>(button), Qt::LeftButton);
    }

    RecordingDelegate delegate;
    DecimaterSettingViewController controller;
    QPointer<Window> sheetWindow;
};
} // namespace

// What Save hands on for what the user typed: an empty field or 0 (or text that is no
// number) stands for a target reduction of 0.9 and a feature angle of 15; the two
// checkboxes give 0 or 1. Save logs the parameters and ends the sheet.
TEST_F(DecimaterSheetTest, SavePassesTheTypedParametersWithTheirSubstitutes)
{
    struct Case
    {
        const char *reduction;
        const char *angle;
        bool preserve, boundary;
        double expectedReduction;
        int expectedAngle;
        const char *logLine;
    };
    const Case cases[] = {
        {"", "", false, false, 0.9, 15, "Decimater parameter : 0.900000, 15, 0, 0"},
        {"0.5", "30", true, false, 0.5, 30, "Decimater parameter : 0.500000, 30, 1, 0"},
        {"0", "0", false, true, 0.9, 15, "Decimater parameter : 0.900000, 15, 0, 1"},
        {"abc", "-20", true, true, 0.9, -20, "Decimater parameter : 0.900000, -20, 1, 1"},
        {" 0.25", "12.7", false, false, 0.25, 12, "Decimater parameter : 0.250000, 12, 0, 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.reduction) + " / " + c.angle);
        showSheet();
        type(controller.getTargetReductionTextField(), c.reduction);
        type(controller.getFeatureAngleTextField(), c.angle);
        controller.getPreserveToplogyButton()->setChecked(c.preserve);
        controller.getBoundaryVertexDeletionButton()->setChecked(c.boundary);
        EXPECT_TRUE(controller.checkTextField());

        delegate.requests.clear();
        SystemLog::Capture log;
        press("saveButton");
        ASSERT_EQ(delegate.requests.size(), 1u);
        EXPECT_EQ(delegate.requests[0].targetReduction, c.expectedReduction);
        EXPECT_EQ(delegate.requests[0].featureAngle, c.expectedAngle);
        EXPECT_EQ(delegate.requests[0].preserveToplogy, c.preserve ? 1u : 0u);
        EXPECT_EQ(delegate.requests[0].boundaryVertexDeletion, c.boundary ? 1u : 0u);
        EXPECT_TRUE(log.contains(c.logLine)) << log.lines().size();
        // The sheet is over; the view stays with its controller, holding what was typed.
        EXPECT_TRUE(sheetWindow.isNull() || !sheetWindow->isVisible());
        EXPECT_EQ(controller.view()->parentWidget(), nullptr);
        EXPECT_EQ(controller.getTargetReductionTextField()->text(), c.reduction);
    }
}

// A target reduction outside (0, 1) would remove no point or every point: Save refuses
// it with a message in the sheet, which stays open; nothing is handed on or logged.
// Fixed, the same sheet saves, and the next sheet opens without the message.
TEST_F(DecimaterSheetTest, SaveRefusesATargetReductionOutsideZeroToOne)
{
    showSheet();
    for (const char *refused : {"1.5", "1", "-0.2", "2e3"}) {
        SCOPED_TRACE(refused);
        type(controller.getTargetReductionTextField(), refused);
        type(controller.getFeatureAngleTextField(), "30");
        EXPECT_FALSE(controller.checkTextField());
        SystemLog::Capture log;
        press("saveButton");
        EXPECT_TRUE(delegate.requests.empty());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_TRUE(sheetWindow->isVisible());
        EXPECT_EQ(controller.getMessageTextField()->text(),
                  "Give a target reduction above 0 and below 1.");
        // Assistive technology reads what the message line says.
        EXPECT_EQ(guitest::accessibleName(controller.getMessageTextField()),
                  "Give a target reduction above 0 and below 1.");
    }
    type(controller.getTargetReductionTextField(), "0.999");
    press("saveButton");
    ASSERT_EQ(delegate.requests.size(), 1u);
    EXPECT_EQ(delegate.requests[0].targetReduction, 0.999);

    controller.setOriginalModelCellNumber(12, 8);
    EXPECT_TRUE(controller.getMessageTextField()->text().isEmpty());
}

// Cancel ends the sheet and hands nothing on; what was typed stays for the next sheet.
TEST_F(DecimaterSheetTest, CancelEndsTheSheetAndKeepsTheFields)
{
    showSheet();
    type(controller.getTargetReductionTextField(), "0.3");
    type(controller.getFeatureAngleTextField(), "45");
    controller.getBoundaryVertexDeletionButton()->setChecked(true);
    SystemLog::Capture log;
    press("cancelButton");
    EXPECT_TRUE(delegate.requests.empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(sheetWindow.isNull() || !sheetWindow->isVisible());

    showSheet();
    EXPECT_EQ(controller.getTargetReductionTextField()->text(), "0.3");
    EXPECT_EQ(controller.getFeatureAngleTextField()->text(), "45");
    EXPECT_TRUE(controller.getBoundaryVertexDeletionButton()->isChecked());
}

// The model's size line: made the first time (said in the log) across the top of the
// 369 x 240 view, and reused after.
TEST_F(DecimaterSheetTest, ShowsTheModelSizeOnALineMadeOnce)
{
    SystemLog::Capture log;
    EXPECT_EQ(controller.getOriginalModelInformation(), nullptr);
    controller.setOriginalModelCellNumber(2000, 1002);
    QLabel *line = controller.getOriginalModelInformation();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "Original model has 2000 triangles and 1002 points");
    EXPECT_EQ(guitest::accessibleName(line), "Original model has 2000 triangles and 1002 points");
    EXPECT_EQ(controller.view()->size(), QSize(369, 240));
    // The whole line shows inside the view, for a large model too.
    controller.setOriginalModelCellNumber(1234567, 617285);
    EXPECT_TRUE(QRect(QPoint(), controller.view()->size()).contains(line->geometry()));
    EXPECT_LE(line->heightForWidth(line->width()), line->height());
    EXPECT_EQ(line->parentWidget(), controller.view());

    controller.setOriginalModelCellNumber(5, 7);
    EXPECT_EQ(controller.getOriginalModelInformation(), line);
    EXPECT_EQ(line->text(), "Original model has 5 triangles and 7 points");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"setOriginalModel : Original model has 2000 triangles and 1002 points",
                                                     "originalModelInformation is nil ",
                                                     "setOriginalModel : Original model has 1234567 triangles and 617285 points",
                                                     "setOriginalModel : Original model has 5 triangles and 7 points"}));
}
