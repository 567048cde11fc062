/*
 * Controls the main window. The constructor builds the window from the generated UI class, wires
 * its actions, closing and tab selection to this object, and shows it; start-up wiring then adds
 * resizing, stored settings and the start-up 3D view. Each model tab keeps its own split type.
 * Selecting or resizing a tab lays out its two halves from that type through one shared table of
 * frames and button images. For a visible pattern half, the tab's boundary is fitted into the
 * half's size as {scale, offsetX, offsetY}. Stored settings are applied to the selected tab, and
 * its print page is fitted again with room for the texts it draws.
 */
#include "app/AppDelegate.h"
#include "app/BasicVTKView.h"
#include "app/CurrentTabViewContentView.h"
#include "app/PatternDrawingView.h"
#include "platform/ActionWiring.h"
#include "platform/Application.h"
#include "platform/NamedImage.h"
#include "platform/StringValue.h"
#include "platform/SystemLog.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "ui_MainWindow.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

namespace
{
// The frames of the two halves of a tab for a split type, bottom-up in a content view
// of size (w, h), and the images of the two split buttons.
struct SplitLayout
{
    QRectF left;
    QRectF right;
    const char *leftImage;
    const char *rightImage;
};

// Worked example for type 1 in an 800 by 600 view: left is (2,2,398,598) and right is
// (404,2,396,598). Types 0 and 2 give the hidden half a zero frame, and any other type returns
// false with the layout untouched.
bool splitLayout(int type, double w, double h, SplitLayout &layout)
{
    switch (type) {
    case 0:
        layout = {{2, 2, w - 2, h - 2}, {0, 0, 0, 0}, "SplitWindow_left_selected.png", "SplitWindow_right_grey.png"};
        return true;
    case 1:
        layout = {{2, 2, w / 2 - 2, h - 2},
                  {w / 2 + 4, 2, w / 2 - 4, h - 2},
                  "SplitWindow_left_selected.png",
                  "SplitWindow_right_selected.png"};
        return true;
    case 2:
        layout = {{0, 0, 0, 0}, {2, 2, w - 2, h - 2}, "SplitWindow_left_grey.png", "SplitWindow_right_selected.png"};
        return true;
    default:
        return false;
    }
}
} // namespace

std::string AppDelegate::storedSetting(const char *key, const char *defaultValue)
{
    // A missing key falls back to the given default; the stored value itself is not checked.
    return UserDefaults::standardUserDefaults().stringForKey(key).value_or(defaultValue);
}

AppDelegate::AppDelegate() : window(std::make_unique<Window>()), ui(std::make_unique<Ui::MainWindow>())
{
    // setupUi must run before the generated members, such as the start-up 3D view, are read.
    ui->setupUi(window.get());
    originalModelView = ui->originalModelView;
    ActionWiring::connectActions(window.get(), this);
    connect(window.get(), &Window::willClose, this, &AppDelegate::windowWillClose);
    // currentChanged sends -1 when the tab view becomes empty, which would give a null page.
    connect(ui->currentTabView, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0)
            tabViewDidSelectTabViewItem(ui->currentTabView->widget(index));
    });
    window->show();
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    // UniqueConnection keeps a second call from connecting the resize handler twice.
    connect(window.get(), &Window::didResize, this, &AppDelegate::windowDidResize, Qt::UniqueConnection);

    userDefault = std::make_unique<UserDefault>();
    userDefault->initData();

    if (originalModelView) {
        originalModelView->initializeVTKSupport();
        originalModelView->setNeedsDisplay();
    }

    showConsoleMessage("Please load a 3D model.");
    window->setMinSize(750, 607);
    // Counting of model tabs restarts at 0: the placeholder tab holds no model.
    currentTabIndex = 0;
}

void AppDelegate::applicationWillTerminate()
{
    SystemLog::log("Close app action.");
}

bool AppDelegate::applicationShouldTerminateAfterLastWindowClosed()
{
    return true;
}

void AppDelegate::windowDidResize()
{
    resizeTabViews();
}

void AppDelegate::windowWillClose()
{
    if (Application *application = Application::shared())
        application->terminate();
}

void AppDelegate::tabViewDidSelectTabViewItem(QWidget *tabPage)
{
    // The selected tab is laid out by the split type it stored itself, and then the toggle buttons
    // show that tab's state.
    if (CurrentTabViewContentView *tab = contentViewOf(tabPage))
        setSplitType(tab->getViewSplitFlag());
    showStateOfSelectedTab();
}

void AppDelegate::showStateOfSelectedTab()
{
    CurrentTabViewContentView *tab = selectedContentView();
    const std::pair<QAbstractButton *, bool> shown[] = {
        {ui->ConnectionButton, inConnectionMode(tab)},
        {ui->ShowNumberButton, !tab || tab->numberingIsShown()},
    };
    for (const auto &[button, on] : shown) {
        // The blocker stops setChecked from sending the button's signals, so the connected actions
        // do not run.
        const QSignalBlocker quiet(button);
        button->setChecked(on);
    }
}

void AppDelegate::showConsoleMessage(const std::string &message)
{
    ui->ConsoleTextField->setText(QString::fromStdString(message));
}

CurrentTabViewContentView *AppDelegate::contentViewOf(QWidget *tabPage)
{
    if (!tabPage)
        return nullptr;
    if (auto *tab = qobject_cast<CurrentTabViewContentView *>(tabPage))
        return tab;
    // Only the page itself or one of its direct children is found; a content view nested deeper
    // gives null.
    return tabPage->findChild<CurrentTabViewContentView *>(QString(), Qt::FindDirectChildrenOnly);
}

CurrentTabViewContentView *AppDelegate::selectedContentView() const
{
    return contentViewOf(ui->currentTabView->currentWidget());
}

int AppDelegate::selectedItemTag(QObject *sender)
{
    auto *popUp = qobject_cast<QComboBox *>(sender);
    // A combo box with no current item answers -1, the same as a sender that is no combo box.
    return popUp ? popUp->currentIndex() : -1;
}

QSizeF AppDelegate::layOutTab(CurrentTabViewContentView *tab, int type)
{
    SplitLayout layout;
    if (!tab || !splitLayout(type, tab->width(), tab->height(), layout))
        return QSizeF();
    tab->setFrameOfLeftView(layout.left);
    tab->setFrameOfRightView(layout.right);
    // For type 0 this is the size of the zero right frame, and a null tab or unknown type gives an
    // invalid QSizeF.
    return layout.right.size();
}

void AppDelegate::showSplitButtonImages(int type)
{
    SplitLayout layout;
    // The sizes do not matter here: only the image names of the type are read.
    if (!splitLayout(type, 0, 0, layout))
        return;
    ui->showLeftViewButton->setIcon(NamedImage::imageNamed(layout.leftImage));
    ui->showRightViewButton->setIcon(NamedImage::imageNamed(layout.rightImage));
}

void AppDelegate::setSplitType(int type)
{
    CurrentTabViewContentView *tab = selectedContentView();
    if (!tab)
        return;
    layOutTab(tab, type);
    showSplitButtonImages(type);
    // The type is stored only after the layout and images succeed; setSplitType runs these steps
    // on the selected tab only.
    tab->setViewSplitFlag(type);
}

void AppDelegate::showLeftViewButtonPressed(QObject *sender)
{
    CurrentTabViewContentView *tab = selectedContentView();
    if (!tab || !tab->getLeftView() || !tab->getRightView())
        return;
    // The left button moves 0 or 1 to 2 and 2 to 1. Any other stored type does nothing, as does a
    // tab missing either view.
    const int type = tab->getViewSplitFlag();
    if (type == 0 || type == 1)
        setSplitType(2);
    else if (type == 2)
        setSplitType(1);
}

void AppDelegate::showRightViewButtonPressed(QObject *sender)
{
    CurrentTabViewContentView *tab = selectedContentView();
    if (!tab || !tab->getLeftView() || !tab->getRightView())
        return;
    // The right button moves 0 to 1 and 1 or 2 to 0.
    const int type = tab->getViewSplitFlag();
    if (type == 0)
        setSplitType(1);
    else if (type == 1 || type == 2)
        setSplitType(0);
}

void AppDelegate::resizeTabViews()
{
    // While the start-up 3D view is in the window no model is open and no tab has
    // anything to lay out.
    if (originalModelView && originalModelView->window() == window.get())
        return;

    QTabWidget *tabView = ui->currentTabView;
    // The tab view resizes only the page it shows; every page has the size of that one.
    const QSize pageSize = tabView->currentWidget() ? tabView->currentWidget()->size() : QSize();
    for (int index = 0; index < tabView->count(); ++index) {
        QWidget *page = tabView->widget(index);
        CurrentTabViewContentView *tab = contentViewOf(page);
        if (!tab)
            continue;
        if (page->size() != pageSize && pageSize.isValid())
            page->resize(pageSize);
        const int type = tab->getViewSplitFlag();
        const QSizeF right = layOutTab(tab, type);
        // The pattern scale is computed again only when the pattern half is visible; type 0 leaves
        // the right half at zero size.
        if (type == 1 || type == 2) {
            tab->setScaleAndOffsetForRightView(calculateScaleAndOffset(right, tab->getCoordBoundary()));
            tab->redrawPatternView();
        }
        // Every tab's 3D camera is refitted, not only the selected tab's.
        resetCameraView(tab->getLeftView());
    }
    if (CurrentTabViewContentView *selected = selectedContentView())
        showSplitButtonImages(selected->getViewSplitFlag());
}

void AppDelegate::resetCameraView(BasicVTKView *view)
{
    // Views without a renderer are skipped, so a view with no scene set up yet is left alone.
    if (!view || !view->getRenderer())
        return;
    view->getRenderer()->ResetCamera();
    view->setNeedsDisplay();
}

std::vector<float> AppDelegate::calculateScaleAndOffset(QSizeF size, const std::vector<float> &boundary,
                                                        const QMarginsF &room)
{
    // No net placed leaves the boundary empty, or inverted (minX at +infinity above
    // maxX at 0): nothing to fit.
    if (boundary.size() < 4 || !(boundary[0] <= boundary[1]) || !(boundary[2] <= boundary[3]) ||
        !std::isfinite(boundary[0]) || !std::isfinite(boundary[1]) || !std::isfinite(boundary[2]) ||
        !std::isfinite(boundary[3]))
        return {1, 0, 0};
    const float minX = boundary[0], maxX = boundary[1], minY = boundary[2], maxY = boundary[3];
    SystemLog::log("calculateScaleAndOffset : Boundary %f, %f, %f, %f", minX, maxX, minY, maxY);

    // The differences in float, the divisions in double, each ratio kept as float.
    const double width = size.width() - 30 - room.left() - room.right();
    const double height = size.height() - 30 - room.top() - room.bottom();
    // Worked example: for a 430 by 330 view, boundary {0,100,0,50} and no room, width is 400 and
    // height 300. scaleX is 4 and scaleY is 6, so scale is 4, and the offsets are 15 and 5. With
    // minX 10, offsetX becomes 15 - 40 = -25, which puts minX at 15.
    const float scaleX = (float)(width / (double)(maxX - minX));
    const float scaleY = (float)(height / (double)(maxY - minY));
    // When only one extent is zero, its ratio is infinite and min picks the finite one.
    float scale = std::min(scaleX, scaleY);
    // A boundary without width and height (one point) fits at any scale: keep 1.
    if (!std::isfinite(scale))
        scale = 1;
    const float offsetX = (float)(15 + room.left()) - scale * minX;
    const float offsetY = (float)(5 + room.bottom()) - scale * minY;
    std::cout << scale << " ; " << offsetX << " , " << offsetY << std::endl;
    return {scale, offsetX, offsetY};
}

QMarginsF AppDelegate::roomForTexts(size_t numberCharacters, float numberSize, size_t labelCharacters)
{
    // The fit leaves 15 between the boundary and the page frame on the left and 5 on
    // the other sides; the ink keeps 2 more clear of the frame's line.
    const QMarginsF reach = PatternDrawingView::reachOfTexts(numberCharacters, numberSize, labelCharacters);
    const double clear = 2;
    // Worked example: a left reach of 20 needs 20 + 2 - 15 = 7 of room, and a top reach of 3 gives
    // 3 + 2 - 5 = 0. Negative room is clamped to 0, so the fit never moves the box outward.
    return QMarginsF(std::max(0.0, reach.left() + clear - 15), std::max(0.0, reach.top() + clear - 5),
                     std::max(0.0, reach.right() + clear - 5), std::max(0.0, reach.bottom() + clear - 5));
}

void AppDelegate::fitPrintView(CurrentTabViewContentView *tab)
{
    if (!tab || tab->getCoordBoundary().empty())
        return;
    // The page leaves room beyond the pattern for the numbers and the piece labels it
    // draws, so that no ink runs past its frame.
    PatternDrawingView *page = tab->getHiddenView();
    const PatternDrawingView::ShownTexts texts = page->shownTexts();
    const QMarginsF room = roomForTexts(texts.numberCharacters, texts.numberSize, texts.labelCharacters);
    // Fitted to the hidden print view's own size, not to the size of the pattern half shown on
    // screen.
    tab->setScaleAndOffsetForHiddenView(calculateScaleAndOffset(page->size(), tab->getCoordBoundary(), room));
}

void AppDelegate::updateAccordingToUserSettings()
{
    applyUserSettingsTo(selectedContentView());
}

void AppDelegate::applyUserSettingsTo(CurrentTabViewContentView *tab)
{
    using namespace settingkeys;
    if (!tab)
        return;

    const std::string background = storedSetting(backgroundColor, backgroundColorDefault);
    const std::array<float, 4> rgba = backgroundColorComponents(background);
    if (BasicVTKView *view = tab->getLeftView()) {
        if (vtkRenderer *renderer = view->getRenderer())
            renderer->SetBackground(rgba[0], rgba[1], rgba[2]);
        view->setNeedsDisplay();
    }

    // Stored and shown in the settings window, but they drive nothing.
    const std::string threshold = storedSetting(sharpEdgeThreshold, sharpEdgeThresholdDefault);
    const int foldingEdge = StringValue::intValue(storedSetting(showFoldingEdge, showFoldingEdgeDefault));

    const int originalMesh = StringValue::intValue(storedSetting(showOriginalMesh, showOriginalMeshDefault));
    const int inColor = StringValue::intValue(storedSetting(paintInColor, paintInColorDefault));
    const std::string numberSize = storedSetting(defaultNumberSize, defaultNumberSizeDefault);
    const int connectionNumbers =
        StringValue::intValue(storedSetting(showRegionConnectionNumber, showRegionConnectionNumberDefault));
    // The mesh and colour options act on the pattern view, so a tab without one skips them.
    if (tab->getRightView()) {
        tab->showOriginalMesh(originalMesh);
        tab->paintRightViewInColor(inColor);
    }
    // A stored size the rule of the settings window refuses (written by hand, or by an
    // earlier version) leaves the tab's size as it is.
    if (const std::optional<float> size = numberSizeOf(numberSize))
        tab->setCurrentNumberingFontSize(*size);
    if (tab->getRightView())
        tab->showRegionConnectionNumbers(connectionNumbers);
    SystemLog::log("AppDelegate : %@ %@ %d %d %d %@", background, threshold, foldingEdge, originalMesh, inColor,
                   numberSize);
    // The number size and the piece labels are texts of the printed page.
    fitPrintView(tab);
}

// The QPointer turns null once the start-up view is deleted, so callers must check it.
BasicVTKView *AppDelegate::getOriginalModelView() const { return originalModelView; }
QLabel *AppDelegate::getConsoleTextField() const { return ui->ConsoleTextField; }
QTabWidget *AppDelegate::getCurrentTabView() const { return ui->currentTabView; }
Window *AppDelegate::getWindow() const { return window.get(); }
QPushButton *AppDelegate::getOpenFileButton() const { return ui->OpenFileButton; }
QPushButton *AppDelegate::getSaveFileButton() const { return ui->SaveFileButton; }
QPushButton *AppDelegate::getGeneratePatternButton() const { return ui->GeneratePatternButton; }
QPushButton *AppDelegate::getShowNumberButton() const { return ui->ShowNumberButton; }
QPushButton *AppDelegate::getZoomInButton() const { return ui->ZoomInButton; }
QPushButton *AppDelegate::getZoomOutButton() const { return ui->ZoomOutButton; }
QPushButton *AppDelegate::getFitWindowButton() const { return ui->FitWindowButton; }
QPushButton *AppDelegate::getSettingButton() const { return ui->SettingButton; }
QPushButton *AppDelegate::getPrinterButton() const { return ui->PrinterButton; }
QPushButton *AppDelegate::getHelpButton() const { return ui->HelpButton; }
QComboBox *AppDelegate::getViewModelPopUpButton() const { return ui->ViewModelPopUpButton; }
QComboBox *AppDelegate::getViewDirectionPopUpButton() const { return ui->ViewDirectionPopUpButton; }
QToolButton *AppDelegate::getShowLeftViewButton() const { return ui->showLeftViewButton; }
QToolButton *AppDelegate::getShowRightViewButton() const { return ui->showRightViewButton; }
