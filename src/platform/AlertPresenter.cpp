#include "platform/AlertPresenter.h"
#include "platform/ServiceSlot.h"
#include "platform/Window.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Escape and the window's close button answer the button titled "Cancel"; an alert
// without one can only be answered by its buttons.
class AlertDialog : public QDialog
{
public:
    AlertDialog(QWidget *parent, int cancelResult) : QDialog(parent), cancelResult(cancelResult) {}
    void reject() override
    {
        if (cancelResult >= 0)
            done(cancelResult);
    }

private:
    int cancelResult;
};

// The alert as a dialog: the texts, the accessory view, and the buttons on the right
// with the first one rightmost and default.
class DialogAlertPresenter : public AlertPresenter
{
public:
    Alert::Response present(Alert &alert, QWidget *window) override
    {
        const auto &titles = alert.buttonTitles();
        int cancelResult = -1;
        for (size_t i = 0; i < titles.size(); ++i)
            if (titles[i] == "Cancel")
                cancelResult = Alert::FirstButton + static_cast<int>(i);
        AlertDialog dialog(window ? window->window() : nullptr, cancelResult);
        dialog.setObjectName("alert");
        dialog.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(&dialog);
        auto *message = new QLabel(QString::fromStdString(alert.messageText()));
        message->setObjectName("messageText");
        message->setWordWrap(true);
        QFont bold = message->font();
        bold.setBold(true);
        message->setFont(bold);
        layout->addWidget(message);
        if (!alert.informativeText().empty()) {
            auto *informative = new QLabel(QString::fromStdString(alert.informativeText()));
            informative->setObjectName("informativeText");
            informative->setWordWrap(true);
            layout->addWidget(informative);
        }
        QWidget *accessory = alert.accessoryView();
        QWidget *accessoryParent = accessory ? accessory->parentWidget() : nullptr;
        if (accessory) {
            layout->addWidget(accessory);
            accessory->show();
        }
        auto *buttonRow = new QHBoxLayout;
        buttonRow->addStretch();
        for (int i = static_cast<int>(titles.size()) - 1; i >= 0; --i) {
            auto *button = new QPushButton(QString::fromStdString(titles[i]));
            button->setObjectName(QString("alertButton%1").arg(i + 1));
            if (i == 0)
                button->setDefault(true);
            QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, i] { dialog.done(Alert::FirstButton + i); });
            buttonRow->addWidget(button);
        }
        layout->addLayout(buttonRow);
        Window::placeOver(&dialog, dialog.parentWidget(), Window::Over::Centre);
        int result = dialog.exec();
        // The caller owns the accessory view: take it back before the dialog goes.
        if (accessory) {
            layout->removeWidget(accessory);
            accessory->setParent(accessoryParent);
        }
        // The dialog only ends through a button, unless the application quits under it.
        if (result < Alert::FirstButton || result >= Alert::FirstButton + static_cast<int>(titles.size()))
            return Alert::FirstButton;
        return static_cast<Alert::Response>(result);
    }
};

DialogAlertPresenter dialogPresenter;
} // namespace

AlertPresenter::~AlertPresenter() = default;

AlertPresenter &AlertPresenter::current()
{
    return ServiceSlot<AlertPresenter>::current(dialogPresenter);
}

void AlertPresenter::install(AlertPresenter *presenter)
{
    ServiceSlot<AlertPresenter>::install(presenter);
}
