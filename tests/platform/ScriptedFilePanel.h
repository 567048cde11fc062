#pragma once
// Stands in for the open and save panels while it lives: every panel is recorded
// and answered with the next scripted choice (a path, or a cancel).
#include "platform/FilePanel.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class ScriptedFilePanel : public FilePanel
{
public:
    ScriptedFilePanel();
    ~ScriptedFilePanel() override;

    // The next panel chooses the path; with no path it is cancelled.
    void choose(std::optional<std::string> path);

    const std::vector<OpenOptions> &openPanels() const { return opened; }
    const std::vector<SaveOptions> &savePanels() const { return saved; }

    std::vector<std::string> runOpenPanel(const OpenOptions &options, QWidget *window) override;
    // Answers at once: the completion runs before this returns.
    void beginSavePanelSheet(const SaveOptions &options, QWidget *window, SaveCompletion completion) override;

private:
    std::optional<std::string> nextChoice(const std::string &panel);

    std::deque<std::optional<std::string>> choices;
    std::vector<OpenOptions> opened;
    std::vector<SaveOptions> saved;
};
