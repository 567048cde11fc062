#include "app/PatchesConnectionsWindowController.h"
#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

// The report lists every piece with its neighbours, each followed by a tab; a piece
// without neighbours has its line alone, and no pieces leave the heading alone. The
// same text goes to the log and into the window's text field. Closing the window
// takes its controller with it.
TEST(PatchesConnectionsWindowController, ReportsEveryPieceWithItsNeighbours)
{
    struct Case
    {
        std::vector<std::set<int>> adjacency;
        const char *report;
    };
    const Case cases[] = {
        {{{1}, {0, 2}, {1}}, "Check region connection result:\ni = 0 : 1\t\ni = 1 : 0\t2\t\ni = 2 : 1\t\n"},
        {{{}, {3, 2}}, "Check region connection result:\ni = 0 : \ni = 1 : 2\t3\t\n"},
        {{}, "Check region connection result:\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.report);
        auto *controller = new PatchesConnectionsWindowController();
        QPointer<PatchesConnectionsWindowController> alive(controller);
        controller->showWindow();
        SystemLog::Capture log;
        controller->setConnectionInfo(c.adjacency);
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.report});
        ASSERT_NE(controller->getPatchesConnectionInfo(), nullptr);
        EXPECT_EQ(controller->getPatchesConnectionInfo()->toPlainText().toStdString(), c.report);
        EXPECT_TRUE(controller->window()->isVisible());
        EXPECT_EQ(controller->window()->objectName(), "PatchesConnectionsWindowController");

        controller->window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
    }
}
