#pragma once
// The patch-connection report: a window of its own (PatchesConnectionsWindowController.ui)
// listing, for every piece of the pattern, the pieces that share an edge with it. A new
// one for every report; it goes away when its window is closed.
#include "platform/WindowController.h"

#include <QPointer>

#include <set>
#include <vector>

#include <QPlainTextEdit>

class PatchesConnectionsWindowController : public WindowController
{
    Q_OBJECT
public:
    PatchesConnectionsWindowController();

    // The report of the adjacency (entry i: the pieces next to piece i), written to
    // the log and shown in the window:
    //   "Check region connection result:\n", then per piece "i = <i> : " and every
    //   neighbour followed by a tab, and a line break.
    void setConnectionInfo(const std::vector<std::set<int>> &adjacency);

    QPlainTextEdit *getPatchesConnectionInfo() const { return patchesConnectionInfo; }
    void setPatchesConnectionInfo(QPlainTextEdit *field) { patchesConnectionInfo = field; }

private:
    QPointer<QPlainTextEdit> patchesConnectionInfo;
};
