/*
 * Checks that ActionWiring::connectActions links each form control carrying an "action" property
 * to the target's slot of that name. Target records every slot call in order, and control makes a
 * named control on the form with its action. Each test then compares the whole call sequence after
 * working the controls by mouse, keyboard, signal and the accessibility interface.
 */
#include "GuiTest.h"
#include "platform/ActionWiring.h"
#include "platform/SystemLog.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

namespace
{
class Target : public QObject
{
    Q_OBJECT
public:
    std::vector<std::string> calls;
public slots:
    void withSender(QObject *sender) { calls.push_back("withSender " + sender->objectName().toStdString()); }
    // Reads the state through QAbstractButton, so it suits only buttons; the state is read after
    // the change, so a box just checked gives "on".
    void withState(QObject *sender)
    {
        auto *button = qobject_cast<QAbstractButton *>(sender);
        calls.push_back(sender->objectName().toStdString() + (button->isChecked() ? " on" : " off"));
    }
    void withoutSender() { calls.push_back("withoutSender"); }
};

// A control of the form, named and given the action it sends.
template <class Control, class... Args>
Control *control(QWidget &form, const char *name, const char *action, Args &&...args)
{
    // The extra arguments come first and the form last, as in QPushButton(text, parent); the form
    // then owns and deletes the control.
    auto *made = new Control(std::forward<Args>(args)..., &form);
    made->setObjectName(name);
    made->setProperty("action", action);
    return made;
}
} // namespace

TEST(ActionWiring, ControlsSendTheirNamedActionToTheTarget)
{
    QWidget form;
    auto *button = control<QPushButton>(form, "goButton", "withSender", "Go");
    auto *plain = control<QPushButton>(form, "plainButton", "withoutSender", "Plain");
    auto *popUp = control<QComboBox>(form, "popUp", "withSender");
    popUp->addItems({"a", "b"});
    auto *field = control<QLineEdit>(form, "field", "withSender");
    auto *missing = control<QPushButton>(form, "missingButton", "noSuchAction", "Missing");
    new QPushButton("Unwired", &form);

    Target target;
    SystemLog::Capture log;
    // Five controls carry an action, but noSuchAction has no slot, so four are wired and the miss
    // is logged by control name.
    EXPECT_EQ(ActionWiring::connectActions(&form, &target), 4);
    EXPECT_TRUE(log.contains("No action noSuchAction for the control missingButton."));

    form.show();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(plain, Qt::LeftButton);
    // Its click must add nothing, as its action was never wired.
    missing->click();
    // A combo box sends on activated, emitted here directly.
    emit popUp->activated(1);
    field->setFocus();
    // A line edit sends on Return, so it needs the focus first.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"withSender goButton", "withoutSender", "withSender popUp",
                                                      "withSender field"}));
}

// A button acts the same by mouse, keyboard and the accessibility interface: a check
// box or two-state button once for every change of its state, whoever makes it (the
// accessible "toggle" changes the state without a click), a plain button once for
// every click (the accessible "press" clicks it). A state shown with the button's
// signals blocked runs nothing.
TEST(ActionWiring, ButtonsActAlikeThroughTheAccessibilityInterface)
{
    QWidget form;
    auto *twoState = control<QPushButton>(form, "twoState", "withState", "Link");
    twoState->setCheckable(true);
    auto *box = control<QCheckBox>(form, "box", "withState", "Box");
    auto *plain = control<QPushButton>(form, "plain", "withSender", "Plain");
    Target target;
    ASSERT_EQ(ActionWiring::connectActions(&form, &target), 3);
    form.show();

    // Click, accessible toggle, then Space with the focus give twoState on, off, on.
    QTest::mouseClick(twoState, Qt::LeftButton);
    EXPECT_TRUE(guitest::accessibleAction(twoState, QAccessibleActionInterface::toggleAction()));
    twoState->setFocus();
    QTest::keyClick(twoState, Qt::Key_Space);
    EXPECT_TRUE(guitest::accessibleAction(box, QAccessibleActionInterface::toggleAction()));
    QTest::mouseClick(box, Qt::LeftButton);
    {
        // The block lasts only to its closing brace, so setChecked(true) changes the state without
        // a call.
        const QSignalBlocker quiet(box);
        box->setChecked(true);
    }
    EXPECT_EQ(target.calls, (std::vector<std::string>{"twoState on", "twoState off", "twoState on", "box on", "box off"}));

    target.calls.clear();
    EXPECT_TRUE(guitest::accessibleAction(plain, QAccessibleActionInterface::pressAction()));
    // The accessible press may click later through the event loop, so the test waits for its call
    // before the mouse click adds the second.
    ASSERT_TRUE(guitest::waitUntil([&] { return !target.calls.empty(); })) << "the press never clicked";
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"withSender plain", "withSender plain"}));
}

#include "ActionWiringTest.moc"
