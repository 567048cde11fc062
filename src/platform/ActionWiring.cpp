/*
 * Finds the controls that name an action and connects the right signal of each to the target's
 * slot of that name. actionCall looks the slot up once, at wiring time, and wraps it in a call
 * that takes the sender. connectActions picks the signal by the control's kind and counts only the
 * controls it actually connected.
 */
#include "platform/ActionWiring.h"
#include "platform/SystemLog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace
{
// The call of the target's slot for the action, or nothing when it has none.
std::function<void(QObject *)> actionCall(QObject *target, const QByteArray &action)
{
    const QMetaObject *meta = target->metaObject();
    // The call holds the target through a QPointer, so it does nothing once the target is
    // destroyed.
    QPointer<QObject> guarded(target);
    // indexOfMethod needs a normalized signature. A slot taking the sender wins over a plain one
    // of the same name.
    if (meta->indexOfMethod(QMetaObject::normalizedSignature(action + "(QObject*)")) >= 0)
        return [guarded, action](QObject *sender) {
            if (guarded)
                QMetaObject::invokeMethod(guarded, action.constData(), Q_ARG(QObject *, sender));
        };
    if (meta->indexOfMethod(action + "()") >= 0)
        return [guarded, action](QObject *) {
            if (guarded)
                QMetaObject::invokeMethod(guarded, action.constData());
        };
    return {};
}
} // namespace

int ActionWiring::connectActions(QWidget *root, QObject *target)
{
    if (!root || !target)
        return 0;
    QList<QWidget *> controls = root->findChildren<QWidget *>();
    // findChildren leaves the root out, so the root is added in front.
    controls.prepend(root);
    int wired = 0;
    for (QWidget *control : controls) {
        QByteArray action = control->property("action").toString().toUtf8();
        if (action.isEmpty())
            continue;
        auto call = actionCall(target, action);
        if (!call) {
            SystemLog::log("No action %@ for the control %@.", action.toStdString(), control->objectName());
            continue;
        }
        // A checkable button is wired to toggled only, because a click on it also emits toggled; a
        // state change without a click still reaches the slot.
        if (auto *button = qobject_cast<QAbstractButton *>(control); button && button->isCheckable())
            QObject::connect(button, &QAbstractButton::toggled, target, [call, button] { call(button); });
        else if (button)
            QObject::connect(button, &QAbstractButton::clicked, target, [call, button] { call(button); });
        else if (auto *popUp = qobject_cast<QComboBox *>(control))
            QObject::connect(popUp, QOverload<int>::of(&QComboBox::activated), target, [call, popUp] { call(popUp); });
        else if (auto *field = qobject_cast<QLineEdit *>(control))
            QObject::connect(field, &QLineEdit::returnPressed, target, [call, field] { call(field); });
        else
            continue;
        // A control of any other kind that names an action falls through to continue and is
        // neither wired nor counted.
        ++wired;
    }
    return wired;
}
