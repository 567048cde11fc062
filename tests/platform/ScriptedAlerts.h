#pragma once
// Stands in for the alert dialog while it lives: every alert is recorded and
// answered with the next scripted answer, so no modal dialog waits for a user.
#include "platform/AlertPresenter.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedAlerts : public AlertPresenter
{
public:
    struct Shown
    {
        std::string messageText;
        std::string informativeText;
        std::vector<std::string> buttonTitles;
    };

    ScriptedAlerts();
    ~ScriptedAlerts() override;

    // The next alert answers this button; the action runs first (to type into the
    // accessory view, say).
    void answer(Alert::Response response, std::function<void(Alert &)> action = {});

    const std::vector<Shown> &shown() const { return alerts; }

    Alert::Response present(Alert &alert, QWidget *window) override;

private:
    struct Answer
    {
        Alert::Response response;
        std::function<void(Alert &)> action;
    };
    std::deque<Answer> answers;
    std::vector<Shown> alerts;
};
