/*
 * Builds its view on the first call to any accessor and copies the generated widgets into guarded
 * pointers. Each accessor calls view() first, so the fields exist before they are read or
 * replaced. setOriginalModelCellNumber adds a label once and then only rewrites it. Save checks
 * the target reduction, fills in defaults, stores the parameters and hands them to the application
 * delegate before the sheet ends. endSheet takes the view out of the sheet window before closing
 * it, so the same widgets serve the next sheet.
 */
#include "app/DecimaterSettingViewController.h"
#include "platform/ActionWiring.h"
#include "platform/Application.h"
#include "platform/Sheet.h"
#include "platform/StringValue.h"
#include "platform/SystemLog.h"
#include "platform/Window.h"
#include "ui_DecimaterSettingViewController.h"

namespace
{
// A null field reads as empty text instead of being dereferenced.
std::string textOf(const QLineEdit *field)
{
    return field ? field->text().toStdString() : std::string();
}

// 1 for a checked box, 0 for an unchecked or null one.
unsigned long long stateOf(const QCheckBox *button)
{
    return button && button->isChecked() ? 1 : 0;
}
} // namespace

DecimaterSettingViewController::DecimaterSettingViewController() = default;

// contentView is a QPointer, so a view already destroyed along with its window reads null here and
// is not deleted twice.
DecimaterSettingViewController::~DecimaterSettingViewController()
{
    // A view that is in a sheet window goes with that window.
    if (contentView && !contentView->parent())
        delete contentView;
}

QWidget *DecimaterSettingViewController::view()
{
    // If the view was destroyed elsewhere, the QPointer is null and a fresh view, ui and set of
    // field pointers are built.
    if (contentView)
        return contentView;
    ui = std::make_unique<Ui::DecimaterSettingViewController>();
    auto *loaded = new QWidget;
    ui->setupUi(loaded);
    contentView = loaded;
    // Save reads these copies, which the setters can replace; the message field is read from ui
    // directly.
    targetReductionTextField = ui->targetReductionTextField;
    featureAngleTextField = ui->featureAngleTextField;
    preserveToplogyButton = ui->preserveToplogyButton;
    boundaryVertexDeletionButton = ui->boundaryVertexDeletionButton;
    ActionWiring::connectActions(loaded, this);
    return loaded;
}

void DecimaterSettingViewController::setOriginalModelCellNumber(long long cells, long long points)
{
    // For example, 1200 cells and 602 points give "Original model has 1200 triangles and 602
    // points".
    const std::string text = SystemLog::format("Original model has %lld triangles and %lld points", cells, points);
    SystemLog::log("setOriginalModel : %@", text);
    // The label is made once. If it was destroyed, its QPointer reads null and a new one is made.
    if (!originalModelInformation) {
        QWidget *parent = view();
        auto *label = new QLabel(parent);
        // Across the top of the view, room for two lines: the size of a large model
        // does not fit one line of the sheet.
        label->setGeometry(12, 8, parent->width() - 24, 44);
        label->setWordWrap(true);
        // A child added to a parent that is already visible stays hidden until it is shown.
        label->show();
        originalModelInformation = label;
        SystemLog::log("originalModelInformation is nil ");
    }
    originalModelInformation->setText(QString::fromStdString(text));
    // Removes the text a refused Save left from an earlier sheet.
    if (QLabel *message = getMessageTextField())
        message->clear();
}

double DecimaterSettingViewController::targetReductionOfField()
{
    view();
    const double value = StringValue::doubleValue(textOf(targetReductionTextField));
    // Only an exact 0 becomes 0.9. 0.5 stays 0.5, and 1.5 stays 1.5 and is then refused by
    // checkTextField.
    return value == 0 ? 0.9 : value;
}

bool DecimaterSettingViewController::checkTextField()
{
    const double value = targetReductionOfField();
    // Both bounds are exclusive: 1 is refused and 0.99 is accepted. The 0.9 default always passes.
    return value > 0 && value < 1;
}

void DecimaterSettingViewController::saveButtonPressed(QObject *sender)
{
    view();
    // A fraction of the points to remove outside (0, 1) would remove none, or all
    // of them: the sheet stays open and says so.
    if (!checkTextField()) {
        if (QLabel *message = getMessageTextField())
            message->setText(tr("Give a target reduction above 0 and below 1."));
        return;
    }
    targetReduction = targetReductionOfField();
    // The angle is not range-checked. A typed 30 stays 30 and a 0 becomes 15.
    const int angle = StringValue::intValue(textOf(featureAngleTextField));
    featureAngle = angle == 0 ? 15 : angle;
    preserveToplogy = stateOf(preserveToplogyButton);
    boundaryVertexDeletion = stateOf(boundaryVertexDeletionButton);
    SystemLog::log("Decimater parameter : %f, %d, %d, %d", targetReduction, featureAngle, (int)preserveToplogy,
                   (int)boundaryVertexDeletion);

    // With no application or delegate nothing is simplified, but the sheet still ends.
    if (Application *application = Application::shared())
        if (ApplicationDelegate *delegate = application->delegate())
            delegate->doDecimationUsingTargetReduction(targetReduction, featureAngle, preserveToplogy,
                                                       boundaryVertexDeletion);
    endSheet();
}

void DecimaterSettingViewController::cancelButtonPressed(QObject *sender)
{
    endSheet();
}

void DecimaterSettingViewController::endSheet()
{
    QWidget *shown = contentView;
    if (!shown)
        return;
    // window() returns the widget itself when it has no parent. A view that is not inside a sheet
    // therefore leaves nothing to end.
    QWidget *sheetWindow = shown->window();
    if (sheetWindow == shown)
        return;
    // The view leaves the window first, so that closing the window keeps it.
    shown->setParent(nullptr);
    Sheet::endSheet(sheetWindow);
    // A Window is ordered out; any other top-level widget is hidden. Either way it is then closed.
    if (auto *window = qobject_cast<Window *>(sheetWindow))
        window->orderOut();
    else
        sheetWindow->hide();
    sheetWindow->close();
}

QLineEdit *DecimaterSettingViewController::getTargetReductionTextField()
{
    view();
    return targetReductionTextField;
}

// view() runs first, so a later first load cannot overwrite the replacement with the generated
// widget.
void DecimaterSettingViewController::setTargetReductionTextField(QLineEdit *field)
{
    view();
    targetReductionTextField = field;
}

QLineEdit *DecimaterSettingViewController::getFeatureAngleTextField()
{
    view();
    return featureAngleTextField;
}

void DecimaterSettingViewController::setFeatureAngleTextField(QLineEdit *field)
{
    view();
    featureAngleTextField = field;
}

QCheckBox *DecimaterSettingViewController::getPreserveToplogyButton()
{
    view();
    return preserveToplogyButton;
}

void DecimaterSettingViewController::setPreserveToplogyButton(QCheckBox *button)
{
    view();
    preserveToplogyButton = button;
}

QCheckBox *DecimaterSettingViewController::getBoundaryVertexDeletionButton()
{
    view();
    return boundaryVertexDeletionButton;
}

void DecimaterSettingViewController::setBoundaryVertexDeletionButton(QCheckBox *button)
{
    view();
    boundaryVertexDeletionButton = button;
}

QLabel *DecimaterSettingViewController::getMessageTextField()
{
    view();
    return ui->messageTextField;
}
