/*
 * Checks FilePanel's name filter and its real save panel, shown as a window-modal sheet. Also
 * checks ScriptedFilePanel, which plays back queued choices and records the options of each panel
 * run. vtkSaveOptions gives both save tests the same type, name and folder, and openSavePanel
 * finds the panel on the window.
 */
#include "GuiTest.h"
#include "ScriptedFilePanel.h"
#include "platform/FilePanel.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
FilePanel::SaveOptions vtkSaveOptions(const std::string &folder)
{
    FilePanel::SaveOptions options;
    options.allowedFileTypes = {"vtk"};
    options.nameFieldStringValue = "savedVTK.vtk";
    options.directory = folder;
    return options;
}

QFileDialog *openSavePanel(QWidget &window)
{
    QFileDialog *dialog = nullptr;
    // Waits until a visible QFileDialog is a child of the window; the test reads a null result as
    // the panel not appearing.
    guitest::waitUntil([&] {
        dialog = window.findChild<QFileDialog *>();
        return dialog && dialog->isVisible();
    });
    return dialog;
}
} // namespace

TEST(FilePanel, NameFilterListsTheAllowedTypes)
{
    // Each type becomes "*.type", joined by spaces inside "Files (...)"; an empty list allows all
    // files.
    EXPECT_EQ(FilePanel::nameFilter({"vtk", "stl", "ply", "xyz", "txt", "obj"}),
              "Files (*.vtk *.stl *.ply *.xyz *.txt *.obj)");
    EXPECT_EQ(FilePanel::nameFilter({}), "All files (*)");
}

// The save panel the program shows: a sheet on the window that offers the name in
// the folder and hands the confirmed path (or the cancel) to its completion.
TEST(FilePanel, SavePanelSheetReportsTheChosenPath)
{
    QTemporaryDir folder;
    QWidget window;
    window.show();
    std::vector<std::pair<bool, std::string>> answers;
    auto record = [&answers](bool confirmed, const std::string &path) { answers.push_back({confirmed, path}); };

    FilePanel::current().beginSavePanelSheet(vtkSaveOptions(folder.path().toStdString()), &window, record);
    QFileDialog *dialog = openSavePanel(window);
    ASSERT_NE(dialog, nullptr) << "the save panel did not appear";
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    // The sheet does not block, and the completion waits for the user's answer.
    EXPECT_TRUE(answers.empty());
    // Accepted through QDialog's public accept, which the file dialog overrides, with the offered
    // name in the folder.
    static_cast<QDialog *>(dialog)->accept();
    ASSERT_TRUE(guitest::waitUntil([&] { return answers.size() == 1; }));
    EXPECT_TRUE(answers[0].first);
    // cleanPath normalises the reported path so it compares with the temporary folder's own
    // spelling.
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(answers[0].second)), folder.filePath("savedVTK.vtk"));

    FilePanel::current().beginSavePanelSheet(vtkSaveOptions(folder.path().toStdString()), &window, record);
    dialog = openSavePanel(window);
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    ASSERT_TRUE(guitest::waitUntil([&] { return answers.size() == 2; }));
    EXPECT_FALSE(answers[1].first);
}

TEST(FilePanel, ScriptedPanelsPlayBackChoices)
{
    ScriptedFilePanel panels;
    panels.choose(std::string("/data/cube.stl"));
    // nullopt plays back a cancel; choices are used in order, the first by the open panel.
    panels.choose(std::nullopt);
    FilePanel::OpenOptions open;
    open.allowedFileTypes = {"vtk", "stl"};
    EXPECT_EQ(FilePanel::current().runOpenPanel(open, nullptr), std::vector<std::string>{"/data/cube.stl"});
    bool confirmed = true;
    FilePanel::current().beginSavePanelSheet(vtkSaveOptions("/tmp"), nullptr,
                                             [&](bool ok, const std::string &) { confirmed = ok; });
    // The scripted sheet calls its completion before returning, so no wait is needed.
    EXPECT_FALSE(confirmed);
    ASSERT_EQ(panels.openPanels().size(), 1u);
    EXPECT_EQ(panels.openPanels()[0].allowedFileTypes, open.allowedFileTypes);
    ASSERT_EQ(panels.savePanels().size(), 1u);
    EXPECT_EQ(panels.savePanels()[0].nameFieldStringValue, "savedVTK.vtk");
}
