#pragma once
// A question put to the user in a modal alert: a message, an informative text, up
// to three buttons (the first is the default) and an optional accessory view such as
// a text field. runModal answers which button was pressed. Who shows it is the
// current AlertPresenter: a dialog in the program, a scripted stand-in in tests.
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class Alert
{
public:
    enum Response
    {
        FirstButton = 1000,
        SecondButton = 1001,
        ThirdButton = 1002,
    };

    void setMessageText(const std::string &text) { message = text; }
    const std::string &messageText() const { return message; }
    void setInformativeText(const std::string &text) { informative = text; }
    const std::string &informativeText() const { return informative; }
    // Buttons in the order added: the first answers FirstButton. An alert given no
    // button shows "OK".
    void addButtonWithTitle(const std::string &title) { buttons.push_back(title); }
    const std::vector<std::string> &buttonTitles() const { return buttons; }
    // Shown under the texts while the alert runs; the caller keeps owning it and
    // reads it after runModal.
    void setAccessoryView(QWidget *view) { accessory = view; }
    QWidget *accessoryView() const { return accessory; }

    // Runs the alert modal for the window (for the whole application when null).
    Response runModal(QWidget *window = nullptr);

private:
    std::string message;
    std::string informative;
    std::vector<std::string> buttons;
    QPointer<QWidget> accessory;
};
