/*
 * Open and save panels shown as QFileDialogs, used unless a test installs another FilePanel. The
 * open panel runs modal and returns the chosen paths. The save panel returns at once, deletes
 * itself when closed, and reports the outcome through its completion.
 */
#include "platform/FilePanel.h"
#include "platform/ServiceSlot.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace
{
class DialogFilePanel : public FilePanel
{
public:
    std::vector<std::string> runOpenPanel(const OpenOptions &options, QWidget *window) override
    {
        // window() gives the top-level window, so the dialog is parented there even when it is
        // given a child widget.
        QFileDialog dialog(window ? window->window() : nullptr);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Directory mode is used only when directories but not files may be chosen; otherwise
        // existing files are chosen.
        if (options.canChooseDirectories && !options.canChooseFiles)
            dialog.setFileMode(QFileDialog::Directory);
        else
            dialog.setFileMode(options.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog.setNameFilter(nameFilter(options.allowedFileTypes));
        // A cancelled dialog answers an empty list.
        std::vector<std::string> chosen;
        if (dialog.exec() == QDialog::Accepted)
            for (const QString &path : dialog.selectedFiles())
                chosen.push_back(path.toStdString());
        return chosen;
    }

    void beginSavePanelSheet(const SaveOptions &options, QWidget *window, SaveCompletion completion) override
    {
        auto *dialog = new QFileDialog(window ? window->window() : nullptr);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setNameFilter(nameFilter(options.allowedFileTypes));
        // The first allowed type is appended to a name typed without a suffix: with types stl and
        // obj, "part" is saved as "part.stl".
        if (!options.allowedFileTypes.empty())
            dialog->setDefaultSuffix(QString::fromStdString(options.allowedFileTypes.front()));
        if (!options.directory.empty())
            dialog->setDirectory(QString::fromStdString(options.directory));
        dialog->selectFile(QString::fromStdString(options.nameFieldStringValue));
        dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
        // finished fires on accept and on cancel alike. The completion gets true and the first
        // selected path only when the dialog was accepted with a file, else false and an empty
        // string.
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog, completion](int result) {
            QStringList files = dialog->selectedFiles();
            bool confirmed = result == QDialog::Accepted && !files.isEmpty();
            if (completion)
                completion(confirmed, confirmed ? files.front().toStdString() : std::string());
        });
        // open() does not block; the dialog is window modal when a window is given, and
        // application modal otherwise.
        dialog->open();
    }
};

DialogFilePanel dialogPanel;
} // namespace

FilePanel::~FilePanel() = default;

FilePanel &FilePanel::current()
{
    return ServiceSlot<FilePanel>::current(dialogPanel);
}

void FilePanel::install(FilePanel *panel)
{
    ServiceSlot<FilePanel>::install(panel);
}

QString FilePanel::nameFilter(const std::vector<std::string> &allowedFileTypes)
{
    // An empty list of types means any file may be chosen.
    if (allowedFileTypes.empty())
        return QObject::tr("All files (*)");
    QStringList patterns;
    for (const auto &type : allowedFileTypes)
        patterns << "*." + QString::fromStdString(type);
    return QObject::tr("Files (%1)").arg(patterns.join(' '));
}
