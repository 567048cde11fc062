/*
 * Replaces the alert presenter for its lifetime. Each presented alert is recorded, then answered
 * from the queue that answer fills, oldest first. The destructor fails the test if any scripted
 * answers are left over.
 */
#include "ScriptedAlerts.h"

#include <gtest/gtest.h>

ScriptedAlerts::ScriptedAlerts()
{
    AlertPresenter::install(this);
}

ScriptedAlerts::~ScriptedAlerts()
{
    AlertPresenter::install(nullptr);
    EXPECT_TRUE(answers.empty()) << answers.size() << " scripted alert answers were not used";
}

void ScriptedAlerts::answer(Alert::Response response, std::function<void(Alert &)> action)
{
    answers.push_back({response, std::move(action)});
}

Alert::Response ScriptedAlerts::present(Alert &alert, QWidget *window)
{
    // Recorded before the queue check, so an unscripted alert still shows up in shown().
    alerts.push_back({alert.messageText(), alert.informativeText(), alert.buttonTitles()});
    if (answers.empty()) {
        ADD_FAILURE() << "an alert came without a scripted answer: " << alert.messageText();
        // Falls back to the first button so the code under test can go on after the failure.
        return Alert::FirstButton;
    }
    Answer next = std::move(answers.front());
    answers.pop_front();
    if (next.action)
        next.action(alert);
    return next.response;
}
