#pragma once
// Connects the controls of a window loaded from an interface file to the actions of
// their target. A control names its action in the interface file with the dynamic
// property "action" (the name of a slot of the target); when the user works the
// control (a button is clicked, a pop-up item is chosen, Return is pressed in a text
// field) the target's slot runs, given the control as sender when it takes one:
//     void settingButtonPressed(QObject *sender);   or   void settingButtonPressed();
// Buttons act alike by mouse, keyboard and the accessibility interface: a plain button
// on its click (the accessible "press" clicks it), a check box or two-state button on
// every change of its state (the accessible "toggle" changes it without a click). Code
// that only shows a state on such a button sets it with the button's signals blocked.
#include <QObject>

class QWidget;

class ActionWiring
{
public:
    // Wires every control under the root (the root included). Answers how many
    // controls were wired; a named action the target lacks is logged and skipped.
    static int connectActions(QWidget *root, QObject *target);
};
