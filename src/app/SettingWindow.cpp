/*
 * Moves the application's settings between the stored user defaults and the window's controls.
 * becomeKeyWindow and the Cancel slot both call loadUserDefault, which replaces the UserDefault
 * object and fills every control from its two groups of values. The Save slot calls
 * updateUserSetting, which writes each control back under its settings key. Only after a complete
 * write does Save tell the application delegate to apply the settings. The getters hand out
 * widgets owned by the generated form, so they stay valid for as long as the window does.
 */
#include "app/SettingWindow.h"
#include "platform/ActionWiring.h"
#include "platform/Application.h"
#include "platform/ColorWell.h"
#include "platform/StringValue.h"
#include "platform/SystemLog.h"
#include "ui_SettingWindow.h"

namespace
{
std::string checkboxValue(const QCheckBox *checkbox)
{
    // Flags are stored as "1" or "0", which loadUserDefault reads back through
    // StringValue::intValue and treats any non-zero value as checked.
    return checkbox->isChecked() ? "1" : "0";
}
} // namespace

SettingWindow::SettingWindow(QWidget *parent) : Window(parent), ui(std::make_unique<Ui::SettingWindow>())
{
    ui->setupUi(this);
    ActionWiring::connectActions(this, this);
}

SettingWindow::~SettingWindow() = default;

void SettingWindow::becomeKeyWindow()
{
    SystemLog::log("Setting window become key window.");
    // Reloading here means each activation shows what is stored and drops unsaved edits made
    // before the window lost focus.
    loadUserDefault();
}

void SettingWindow::loadUserDefault()
{
    // A fresh object per load replaces any earlier one. The group getters rerun initData, so the
    // lists below always have three and four items, which the fixed index reads rely on.
    userDefault = std::make_unique<UserDefault>();
    userDefault->initData();

    std::vector<std::string> modelView = userDefault->getModelViewDefaultValue();
    // With the default "0.2 0.3 0.4 1.0" this gives {0.2, 0.3, 0.4, 1.0}. A value with fewer items
    // leaves the missing components at 0.
    std::array<float, 4> rgba = backgroundColorComponents(modelView[0]);
    ui->backgroundColorWell->setColor({rgba[0], rgba[1], rgba[2], rgba[3]});
    ui->sharpEdgeThreshold->setPlaceholderText(QString::fromStdString(modelView[1]));
    ui->showFoldingEdge->setChecked(StringValue::intValue(modelView[2]) != 0);

    std::vector<std::string> patternView = userDefault->getPatternModelViewDefaultValue();
    ui->showOriginalMesh->setChecked(StringValue::intValue(patternView[0]) != 0);
    ui->paintInColor->setChecked(StringValue::intValue(patternView[1]) != 0);
    ui->defaultNumberSize->setPlaceholderText(QString::fromStdString(patternView[2]));
    ui->showRegionConnectionNumbers->setChecked(StringValue::intValue(patternView[3]) != 0);

    // Logs the loaded text values and the resulting checkbox states in one line.
    SystemLog::log(" %@ %@ %d %d %d %@ %d", modelView[0], modelView[1], ui->showFoldingEdge->isChecked() ? 1 : 0,
                   ui->showOriginalMesh->isChecked() ? 1 : 0, ui->paintInColor->isChecked() ? 1 : 0, patternView[2],
                   ui->showRegionConnectionNumbers->isChecked() ? 1 : 0);
}

bool SettingWindow::updateUserSetting()
{
    using namespace settingkeys;
    // An empty field means "keep the stored size"; any other text must be wholly a
    // number above 0, the rule of the numbering-size alert too.
    std::string numberSize = ui->defaultNumberSize->text().toStdString();
    bool keepNumberSize = numberSize.empty();
    if (!keepNumberSize && !numberSizeOf(numberSize))
        return false;
    // Save can be pressed before the window has ever loaded, so the object may still be missing
    // here.
    if (!userDefault)
        userDefault = std::make_unique<UserDefault>();

    ColorWell::Color color = ui->backgroundColorWell->color();
    // The four components are joined with single spaces, the format that backgroundColorComponents
    // splits on load.
    userDefault->updateUserDefaultItem(backgroundColor, StringValue::fixed(color.red) + " " + StringValue::fixed(color.green) +
                                                            " " + StringValue::fixed(color.blue) + " " +
                                                            StringValue::fixed(color.alpha));
    // The threshold text is stored exactly as typed, and an empty field stores an empty string.
    userDefault->updateUserDefaultItem(sharpEdgeThreshold, ui->sharpEdgeThreshold->text().toStdString());
    userDefault->updateUserDefaultItem(showFoldingEdge, checkboxValue(ui->showFoldingEdge));
    userDefault->updateUserDefaultItem(showOriginalMesh, checkboxValue(ui->showOriginalMesh));
    userDefault->updateUserDefaultItem(paintInColor, checkboxValue(ui->paintInColor));
    if (!keepNumberSize)
        userDefault->updateUserDefaultItem(defaultNumberSize, numberSize);
    userDefault->updateUserDefaultItem(showRegionConnectionNumber, checkboxValue(ui->showRegionConnectionNumbers));
    return true;
}

void SettingWindow::saveButtonPressed(QObject *sender)
{
    // A rejected number size leaves every stored value as it was and skips notifying the delegate.
    if (!updateUserSetting()) {
        ui->infoTextField->setText(tr("The number size must be a number above 0; nothing was saved."));
        return;
    }
    ui->infoTextField->setText("Setting Saved");
    // The delegate is told only when both the application and its delegate exist, and only after
    // all items are written.
    if (Application *application = Application::shared())
        if (ApplicationDelegate *delegate = application->delegate())
            delegate->updateAccordingToUserSettings();
}

void SettingWindow::cancelButtonPressed(QObject *sender)
{
    // Restores the controls from storage, which also discards a colour picked but not yet saved.
    loadUserDefault();
}

QLineEdit *SettingWindow::getSharpEdgeThreshold() const { return ui->sharpEdgeThreshold; }
QCheckBox *SettingWindow::getShowFoldingEdge() const { return ui->showFoldingEdge; }
ColorWell *SettingWindow::getBackgroundColorWell() const { return ui->backgroundColorWell; }
QCheckBox *SettingWindow::getShowOriginalMesh() const { return ui->showOriginalMesh; }
QCheckBox *SettingWindow::getPaintInColor() const { return ui->paintInColor; }
QLineEdit *SettingWindow::getDefaultNumberSize() const { return ui->defaultNumberSize; }
QCheckBox *SettingWindow::getShowRegionConnectionNumbers() const { return ui->showRegionConnectionNumbers; }
QLabel *SettingWindow::getInfoTextField() const { return ui->infoTextField; }
