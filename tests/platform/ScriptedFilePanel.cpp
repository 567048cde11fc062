/*
 * Replaces the file panel for its lifetime and answers open and save panels from one shared queue
 * of choices, in call order. The options of each panel are recorded first. Choices still left when
 * it is destroyed fail the test.
 */
#include "ScriptedFilePanel.h"

#include <gtest/gtest.h>

ScriptedFilePanel::ScriptedFilePanel()
{
    FilePanel::install(this);
}

ScriptedFilePanel::~ScriptedFilePanel()
{
    FilePanel::install(nullptr);
    EXPECT_TRUE(choices.empty()) << choices.size() << " scripted panel choices were not used";
}

void ScriptedFilePanel::choose(std::optional<std::string> path)
{
    choices.push_back(std::move(path));
}

std::optional<std::string> ScriptedFilePanel::nextChoice(const std::string &panel)
{
    if (choices.empty()) {
        ADD_FAILURE() << "a " << panel << " panel came without a scripted choice";
        // An unscripted panel counts as cancelled once the failure is recorded.
        return std::nullopt;
    }
    auto choice = choices.front();
    choices.pop_front();
    return choice;
}

std::vector<std::string> ScriptedFilePanel::runOpenPanel(const OpenOptions &options, QWidget *window)
{
    opened.push_back(options);
    auto choice = nextChoice("open");
    if (!choice)
        return {};
    // A chosen path becomes a one-item list, and a cancel gives an empty list.
    return {*choice};
}

void ScriptedFilePanel::beginSavePanelSheet(const SaveOptions &options, QWidget *window, SaveCompletion completion)
{
    saved.push_back(options);
    auto choice = nextChoice("save");
    // A cancel passes false with an empty path, and a choice passes true with its path.
    if (completion)
        completion(choice.has_value(), choice.value_or(""));
}
