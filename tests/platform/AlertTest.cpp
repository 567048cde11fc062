/*
 * Checks Alert both through ScriptedAlerts, which plays back queued answers and records each alert
 * shown, and as the real modal dialog. tooManyCells builds the three-button alert both tests
 * share.
 */
#include "GuiTest.h"
#include "ScriptedAlerts.h"
#include "platform/Alert.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
Alert tooManyCells()
{
    Alert alert;
    alert.setMessageText("There are too many cells in this model : 1001.");
    alert.addButtonWithTitle("Decimate");
    alert.addButtonWithTitle("Choose another model");
    alert.addButtonWithTitle("Continue without decimation");
    return alert;
}
} // namespace

TEST(Alert, ScriptedAnswersArePlayedBackAndTextsRecorded)
{
    ScriptedAlerts alerts;
    // Answers are used in order, one per runModal; the second also edits the accessory view before
    // answering, as a user typing would.
    alerts.answer(Alert::ThirdButton);
    alerts.answer(Alert::FirstButton, [](Alert &alert) {
        static_cast<QLineEdit *>(alert.accessoryView())->setText("14");
    });

    Alert first = tooManyCells();
    EXPECT_EQ(first.runModal(), Alert::ThirdButton);

    QLineEdit field("10.0");
    Alert second;
    second.setMessageText("Input font size (should be >0): ");
    second.setInformativeText("Current numbering size is : 10.0");
    second.addButtonWithTitle("OK");
    second.addButtonWithTitle("Cancel");
    second.setAccessoryView(&field);
    EXPECT_EQ(second.runModal(), Alert::FirstButton);
    // The text set by the scripted callback reaches the caller's field.
    EXPECT_EQ(field.text(), "14");

    ASSERT_EQ(alerts.shown().size(), 2u);
    EXPECT_EQ(alerts.shown()[0].buttonTitles,
              (std::vector<std::string>{"Decimate", "Choose another model", "Continue without decimation"}));
    EXPECT_EQ(alerts.shown()[1].informativeText, "Current numbering size is : 10.0");
}

// The dialog the program shows: its buttons answer in the order they were added,
// and the caller's accessory view survives the dialog.
TEST(Alert, DialogAnswersThePressedButton)
{
    QWidget window;
    window.show();
    auto field = std::make_unique<QLineEdit>("10.0");
    Alert alert = tooManyCells();
    alert.setAccessoryView(field.get());

    std::string seenMessage;
    bool pressed = false;
    // runModal blocks in the dialog's own event loop, so the dialog is worked from a timer that
    // fires inside it; a failed ASSERT here ends only this lambda.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = nullptr;
        bool shown = guitest::waitUntil([&] {
            dialog = QApplication::activeModalWidget();
            return dialog && dialog->isVisible();
        });
        ASSERT_TRUE(shown) << "the alert dialog did not appear";
        // The dialog's parts are found by object name; alertButton2 is the second button added.
        seenMessage = dialog->findChild<QLabel *>("messageText")->text().toStdString();
        auto *second = dialog->findChild<QPushButton *>("alertButton2");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->text(), "Choose another model");
        second->click();
        pressed = true;
    });
    EXPECT_EQ(alert.runModal(&window), Alert::SecondButton);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(seenMessage, "There are too many cells in this model : 1001.");
    // Nothing was typed in the field, so it still reads 10.0 after the dialog closes.
    EXPECT_EQ(field->text(), "10.0");
}
