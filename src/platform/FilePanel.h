#pragma once
// Open and save panels. The program shows Qt's file dialogs; a test installs a
// stand-in that plays back scripted choices and records what was offered.
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class FilePanel
{
public:
    struct OpenOptions
    {
        std::vector<std::string> allowedFileTypes; // extensions without the dot; empty: any file
        bool canChooseFiles = true;
        bool canChooseDirectories = false;
        bool allowsMultipleSelection = false;
    };
    struct SaveOptions
    {
        std::vector<std::string> allowedFileTypes; // the first is added to a name without one
        std::string nameFieldStringValue;
        std::string directory;
    };
    // Called once when the panel ends: confirmed with the chosen path, or cancelled.
    using SaveCompletion = std::function<void(bool confirmed, const std::string &path)>;

    virtual ~FilePanel();

    // Runs an open panel modally; answers the chosen paths, none when cancelled.
    virtual std::vector<std::string> runOpenPanel(const OpenOptions &options, QWidget *window) = 0;
    // Shows a save panel as a sheet on the window and returns; the completion runs
    // on the main thread when the user confirms or cancels.
    virtual void beginSavePanelSheet(const SaveOptions &options, QWidget *window, SaveCompletion completion) = 0;

    // The panels in use: the installed ones, or Qt's file dialogs.
    static FilePanel &current();
    // Installs panels (not owned); null puts Qt's file dialogs back.
    static void install(FilePanel *panel);

    // The name filter for the types: "Files (*.vtk *.stl)", or all files when empty.
    static QString nameFilter(const std::vector<std::string> &allowedFileTypes);
};
