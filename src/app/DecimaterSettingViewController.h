#pragma once
// The simplification sheet's controller. Its view (DecimaterSettingViewController.ui)
// shows the size of the model to simplify and collects the parameters; Save hands
// them to the application controller, which simplifies the model before Save returns.
// The application controller keeps one instance for the whole run and shows the same
// view in a new sheet window each time, so the fields keep what the user typed last.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <memory>

namespace Ui
{
class DecimaterSettingViewController;
}

class DecimaterSettingViewController : public QObject
{
    Q_OBJECT
public:
    DecimaterSettingViewController();
    ~DecimaterSettingViewController() override;

    // The view, loaded from its interface file on first use.
    QWidget *view();

    // Shows "Original model has <cells> triangles and <points> points" above the
    // fields, and clears an earlier sheet's message.
    void setOriginalModelCellNumber(long long cells, long long points);

    // Whether Save may go on: the target reduction it would use (an empty field, 0 or
    // text that is no number stand for 0.9) lies strictly between 0 and 1. The feature
    // angle is passed on as typed.
    bool checkTextField();

    // Ends the sheet that shows the view and closes its window; the view stays with
    // this controller for the next sheet.
    void endSheet();

    QLineEdit *getTargetReductionTextField();
    void setTargetReductionTextField(QLineEdit *field);
    QLineEdit *getFeatureAngleTextField();
    void setFeatureAngleTextField(QLineEdit *field);
    QCheckBox *getPreserveToplogyButton();
    void setPreserveToplogyButton(QCheckBox *button);
    QCheckBox *getBoundaryVertexDeletionButton();
    void setBoundaryVertexDeletionButton(QCheckBox *button);
    QLabel *getOriginalModelInformation() const { return originalModelInformation; }
    void setOriginalModelInformation(QLabel *label) { originalModelInformation = label; }
    // The line where Save says why it refused the parameters.
    QLabel *getMessageTextField();

public slots:
    // Reads the parameters (0.9 for a target reduction of 0, 15 for a feature angle
    // of 0) and has the application controller simplify the model, then ends the
    // sheet. Parameters that checkTextField refuses leave the sheet open with a
    // message, and nothing is stored or simplified.
    void saveButtonPressed(QObject *sender);
    // Ends the sheet; nothing is stored or simplified.
    void cancelButtonPressed(QObject *sender);

private:
    // The target reduction Save uses for the field's text.
    double targetReductionOfField();

    double targetReduction = 0;
    int featureAngle = 0;
    unsigned long long preserveToplogy = 0;
    unsigned long long boundaryVertexDeletion = 0;

    std::unique_ptr<Ui::DecimaterSettingViewController> ui;
    QPointer<QWidget> contentView;
    QPointer<QLineEdit> targetReductionTextField;
    QPointer<QLineEdit> featureAngleTextField;
    QPointer<QCheckBox> preserveToplogyButton;
    QPointer<QCheckBox> boundaryVertexDeletionButton;
    QPointer<QLabel> originalModelInformation;
};
