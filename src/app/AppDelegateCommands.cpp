// The commands on the selected tab: how the model and the pattern are shown, the
// selection linked between the two views, the settings window, printing, saving,
// closing a tab and help.
#include "app/AppDelegate.h"
#include "app/BasicVTKView.h"
#include "app/CurrentTabViewContentView.h"
#include "app/PatternDrawingView.h"
#include "app/SettingWindowController.h"
#include "platform/Alert.h"
#include "platform/FilePanel.h"
#include "platform/PrintInfo.h"
#include "platform/PrintOperation.h"
#include "platform/SystemLog.h"
#include "platform/Window.h"
#include "ui_MainWindow.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSaveFile>
#include <QTabWidget>
#include <vtkErrorCode.h>
#include <vtkPointPicker.h>
#include <vtkPolyDataWriter.h>

#include <cstdio>

void AppDelegate::setModelViewOption(QObject *sender)
{
    CurrentTabViewContentView *tab = selectedContentView();
    const int tag = selectedItemTag(sender);
    if (tab && tag >= 0 && tag <= 2)
        tab->setModelMeshVisible(tag);
}

void AppDelegate::setModelViewDirection(QObject *sender)
{
    CurrentTabViewContentView *tab = selectedContentView();
    const int tag = selectedItemTag(sender);
    if (tab && tag >= 0 && tag <= 5)
        tab->setModelViewDirection(tag);
}

void AppDelegate::showNumberingButtonPressed(QObject *sender)
{
    CurrentTabViewContentView *tab = selectedContentView();
    if (!tab) {
        // No numbers to show or hide: the button shows what a new tab starts with.
        showStateOfSelectedTab();
        return;
    }
    tab->setTextActosHidden(!ui->ShowNumberButton->isChecked());
    fitPrintView(tab);
}

std::optional<std::string> AppDelegate::askNumberingSize(float currentSize)
{
    const std::string current = SystemLog::format("%.1f", currentSize);
    QLineEdit field(QString::fromStdString(current));
    field.setGeometry(0, 0, 200, 24);
    field.setFixedSize(200, 24);

    Alert alert;
    alert.setMessageText("Input font size (should be >0): ");
    alert.addButtonWithTitle("OK");
    alert.addButtonWithTitle("Cancel");
    alert.setInformativeText(SystemLog::format("Current numbering size is : %@", current));
    alert.setAccessoryView(&field);
    if (alert.runModal(window.get()) != Alert::FirstButton)
        return std::nullopt;
    return field.text().toStdString();
}

void AppDelegate::changeNumberingSizeButtonPressed(QObject *sender)
{
    CurrentTabViewContentView *tab = selectedContentView();
    if (!tab)
        return;
    SystemLog::log("Show font size input window...");
    const std::optional<std::string> entered = askNumberingSize(tab->getCurrentNumberingFontSize());
    if (!entered) {
        SystemLog::log("User cancelled");
        return;
    }
    SystemLog::log("User entered: %@", *entered);
    // Numbers of no size cannot be read: such a size, or text that is no number,
    // is refused and the size stays.
    const std::optional<float> size = numberSizeOf(*entered);
    if (!size) {
        showConsoleMessage(SystemLog::format(
            "The numbering size \"%@\" was not changed: the size should be a number above 0.", *entered));
        return;
    }
    tab->setCurrentNumberingFontSize(*size);
    fitPrintView(tab);
}

void AppDelegate::zoominButtonPressed(QObject *sender)
{
    if (CurrentTabViewContentView *tab = selectedContentView())
        tab->zoominPatternView();
}

void AppDelegate::zoomOutButtonPressed(QObject *sender)
{
    if (CurrentTabViewContentView *tab = selectedContentView())
        tab->zoomoutPatternView();
}

void AppDelegate::fitWindowButtonPressed(QObject *sender)
{
    if (CurrentTabViewContentView *tab = selectedContentView())
        tab->fitPatternView();
}

void AppDelegate::connection3DAnd2DButtonPressed(QObject *sender)
{
    auto *button = qobject_cast<QAbstractButton *>(sender);
    if (!button)
        button = ui->ConnectionButton;
    CurrentTabViewContentView *tab = selectedContentView();
    if (!tab || !tab->getRightView()) {
        // No model tab to link: the mode stays off, and the button shows it.
        showStateOfSelectedTab();
        return;
    }

    const int state = tab->lockBothViewForClick();
    if (state != 1) {
        showConsoleMessage(SystemLog::format("Fail to lock both view becase of the state : %d", state));
        endConnectionModeIn(tab);
        showStateOfSelectedTab();
        return;
    }
    showConsoleMessage("OK to view connections by click on elements");

    if (button->isChecked()) {
        SystemLog::log("Enter selection mode....");
        // The view keeps its own interactor, which Qt feeds with the view's mouse
        // events; only its style changes, to the pick handler.
        BasicVTKView *view = tab->getLeftView();
        vtkRenderWindowInteractor *interactor = view ? view->getRendererInteractor() : nullptr;
        if (!interactor)
            return;
        mouseStyle = vtkSmartPointer<MouseInteractorStyle>::New();
        mouseStyle->setInteractor(interactor);
        mouseStyle->setSelectionMode(0);
        backupStyle.install(view, mouseStyle);
    } else {
        SystemLog::log("Back to normal state....");
        endConnectionModeIn(tab);
        clearMarkOnModelViewAndPatternView();
    }
}

void AppDelegate::endConnectionModeIn(CurrentTabViewContentView *tab)
{
    BasicVTKView *view = tab ? tab->getLeftView() : nullptr;
    if (!view || !backupStyle.contains(view))
        return;
    // The tab loses the marks its clicks left, and its view gets its own style back.
    tab->clearSelectionCells();
    backupStyle.restore(view);
    if (mouseStyle && mouseStyle->GetInteractor() == nullptr)
        mouseStyle = nullptr;
    showStateOfSelectedTab();
}

bool AppDelegate::inConnectionMode(CurrentTabViewContentView *tab) const
{
    return tab && tab->getLeftView() && backupStyle.contains(tab->getLeftView());
}

void AppDelegate::makeConnectionsBetweenModelViewAndPatternView(long long cellId)
{
    if (CurrentTabViewContentView *tab = selectedContentView())
        tab->updateSelectionsInLeftAndRightViewWithCellId(cellId);
}

void AppDelegate::clearMarkOnModelViewAndPatternView()
{
    if (CurrentTabViewContentView *tab = selectedContentView())
        tab->clearSelectionCells();
}

void AppDelegate::settingButtonPressed(QObject *sender)
{
    // A new window on every press; it goes away with its controller when closed.
    auto *controller = new SettingWindowController();
    controller->showWindow(window.get());
}

void AppDelegate::printerButtonPressed(QObject *sender)
{
    CurrentTabViewContentView *tab = selectedContentView();
    if (!tab)
        return;
    // The print view is laid out for the whole page: no margins, from the top left.
    PrintInfo &info = PrintInfo::sharedPrintInfo();
    info.topMargin = info.leftMargin = info.bottomMargin = info.rightMargin = 0;
    info.horizontallyCentered = false;
    info.verticallyCentered = false;
    PrintOperation operation(tab->getHiddenView(), info);
    SystemLog::log("info:%@", info.description());
    operation.runOperationModalForWindow(window.get());
}

bool AppDelegate::writeModel(vtkPolyData *model, const std::string &path)
{
    // The file is made whole in memory, then written to a temporary file of its own
    // unique name beside the chosen one, which replaces that file only once complete:
    // a failed write leaves neither a partial file nor a damaged earlier one and
    // touches no other file. A link at the path is written through, and an earlier
    // file keeps its permissions.
    auto writer = vtkSmartPointer<vtkPolyDataWriter>::New();
    writer->WriteToOutputStringOn();
    writer->SetInputData(model);
    if (writer->Write() != 1 || writer->GetErrorCode() != vtkErrorCode::NoError)
        return false;
    const std::string &text = writer->GetOutputStdString();
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text.data(), (qint64)text.size()) != (qint64)text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void AppDelegate::saveButtonPressed(QObject *sender)
{
    CurrentTabViewContentView *tab = selectedContentView();
    if (!tab || !tab->getCurrentPolyData())
        return;
    // Cleaning keeps only the points that cells use: a point cloud, which has no
    // cells, would lose every point, and is saved as it is.
    vtkSmartPointer<vtkPolyData> cleaned = tab->getCurrentPolyData();
    if (cleaned->GetNumberOfCells() > 0)
        cleaned = cleanedModel(cleaned);

    FilePanel::SaveOptions options;
    options.allowedFileTypes = {"vtk"};
    options.nameFieldStringValue = "savedVTK.vtk";
    options.directory = "/tmp";
    // The controller outlives the sheet on its main window.
    FilePanel::current().beginSavePanelSheet(options, window.get(),
                                             [this, cleaned](bool confirmed, const std::string &path) {
                                                 if (!confirmed)
                                                     return;
                                                 SystemLog::log("save to  the path : %@", path);
                                                 if (!writeModel(cleaned, path))
                                                     showConsoleMessage(SystemLog::format(
                                                         "Could not save the model to \"%@\".", path));
                                             });
}

void AppDelegate::closeTabButtonPressed(QObject *sender)
{
    QTabWidget *tabView = ui->currentTabView;
    // The placeholder tab is never closed.
    QWidget *page = tabView->currentWidget();
    CurrentTabViewContentView *tab = contentViewOf(page);
    if (!tab)
        return;
    // The pick style holds the interactor of the view it is on: the view gets its own
    // style back before it goes.
    // The mode ends with the tab it was on in.
    endConnectionModeIn(tab);
    tabView->removeTab(tabView->indexOf(page));
    currentTabIndex = std::max(0, currentTabIndex - 1);
    delete page;
    // The tab view selects the next tab, if there is one, and the buttons follow it;
    // the last tab leaves none selected.
    showStateOfSelectedTab();
}

void AppDelegate::helpButtonPressed(QObject *sender) {}

AppDelegate::ConnectedViews::~ConnectedViews()
{
    restoreAll();
}

void AppDelegate::ConnectedViews::install(BasicVTKView *view, vtkInteractorObserver *style)
{
    vtkRenderWindowInteractor *interactor = view ? view->getRendererInteractor() : nullptr;
    if (!interactor)
        return;
    if (!contains(view))
        saved.push_back({view, interactor->GetInteractorStyle(), interactor->GetPicker()});
    interactor->SetPicker(vtkSmartPointer<vtkPointPicker>::New());
    interactor->SetInteractorStyle(style);
}

void AppDelegate::ConnectedViews::putBack(const Saved &entry)
{
    vtkRenderWindowInteractor *interactor = entry.view ? entry.view->getRendererInteractor() : nullptr;
    if (!interactor)
        return;
    interactor->SetInteractorStyle(entry.ownStyle);
    interactor->SetPicker(entry.ownPicker);
}

void AppDelegate::ConnectedViews::restoreAll()
{
    for (const Saved &entry : saved)
        putBack(entry);
    saved.clear();
}

void AppDelegate::ConnectedViews::restore(BasicVTKView *view)
{
    for (auto entry = saved.begin(); entry != saved.end(); ++entry)
        if (entry->view == view) {
            putBack(*entry);
            saved.erase(entry);
            return;
        }
}

bool AppDelegate::ConnectedViews::contains(BasicVTKView *view) const
{
    for (const Saved &entry : saved)
        if (entry.view == view)
            return true;
    return false;
}
