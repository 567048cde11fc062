#pragma once
// The settings window: shows the stored settings in its controls (the two text
// fields show them as placeholders), stores the controls' values on Save and puts
// the stored values back on Cancel. It reloads each time it becomes the active
// window; coming back from its own colour panel is not becoming active anew, so a
// colour picked there stays in the well until Save. The layout and the wiring of Save and Cancel are in SettingWindow.ui.
#include "app/UserDefault.h"
#include "platform/Window.h"

#include <memory>

class ColorWell;
class QCheckBox;
class QLabel;
class QLineEdit;
namespace Ui
{
class SettingWindow;
}

class SettingWindow : public Window
{
    Q_OBJECT
public:
    explicit SettingWindow(QWidget *parent = nullptr);
    ~SettingWindow() override;

    void loadUserDefault();
    // Stores the controls' values. Refuses (storing nothing, answering false) when
    // the number size is not wholly a number above 0 (numberSizeOf); an empty
    // number-size field keeps the stored size.
    bool updateUserSetting();

    QLineEdit *getSharpEdgeThreshold() const;
    QCheckBox *getShowFoldingEdge() const;
    ColorWell *getBackgroundColorWell() const;
    QCheckBox *getShowOriginalMesh() const;
    QCheckBox *getPaintInColor() const;
    QLineEdit *getDefaultNumberSize() const;
    QCheckBox *getShowRegionConnectionNumbers() const;
    QLabel *getInfoTextField() const;

public slots:
    void saveButtonPressed(QObject *sender);
    void cancelButtonPressed(QObject *sender);

protected:
    void becomeKeyWindow() override;

private:
    std::unique_ptr<UserDefault> userDefault;
    std::unique_ptr<Ui::SettingWindow> ui;
};
