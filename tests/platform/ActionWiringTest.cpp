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

namespace
{
class Target : public QObject
{
    Q_OBJECT
public:
    std::vector<std::string> calls;
public slots:
    void withSender(QObject *sender) { calls.push_back("withSender " + sender->objectName().toStdString()); }
    void withState(QObject *sender)
    {
        auto *button = qobject_cast<QAbstractButton *>(sender);
        calls.push_back(sender->objectName().toStdString() + (button->isChecked() ? " on" : " off"));
    }
    void withoutSender() { calls.push_back("withoutSender"); }
};
} // namespace

TEST(ActionWiring, ControlsSendTheirNamedActionToTheTarget)
{
    QWidget form;
    auto *button = new QPushButton("Go", &form);
    button->setObjectName("goButton");
    button->setProperty("action", "withSender");
    auto *plain = new QPushButton("Plain", &form);
    plain->setObjectName("plainButton");
    plain->setProperty("action", "withoutSender");
    auto *popUp = new QComboBox(&form);
    popUp->setObjectName("popUp");
    popUp->addItems({"a", "b"});
    popUp->setProperty("action", "withSender");
    auto *field = new QLineEdit(&form);
    field->setObjectName("field");
    field->setProperty("action", "withSender");
    auto *missing = new QPushButton("Missing", &form);
    missing->setObjectName("missingButton");
    missing->setProperty("action", "noSuchAction");
    new QPushButton("Unwired", &form);

    Target target;
    SystemLog::Capture log;
    EXPECT_EQ(ActionWiring::connectActions(&form, &target), 4);
    EXPECT_TRUE(log.contains("No action noSuchAction for the control missingButton."));

    form.show();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(plain, Qt::LeftButton);
    missing->click();
    emit popUp->activated(1);
    field->setFocus();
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
    auto *twoState = new QPushButton("Link", &form);
    twoState->setObjectName("twoState");
    twoState->setCheckable(true);
    twoState->setProperty("action", "withState");
    auto *box = new QCheckBox("Box", &form);
    box->setObjectName("box");
    box->setProperty("action", "withState");
    auto *plain = new QPushButton("Plain", &form);
    plain->setObjectName("plain");
    plain->setProperty("action", "withSender");
    Target target;
    ASSERT_EQ(ActionWiring::connectActions(&form, &target), 3);
    form.show();

    QTest::mouseClick(twoState, Qt::LeftButton);
    EXPECT_TRUE(guitest::accessibleAction(twoState, QAccessibleActionInterface::toggleAction()));
    twoState->setFocus();
    QTest::keyClick(twoState, Qt::Key_Space);
    EXPECT_TRUE(guitest::accessibleAction(box, QAccessibleActionInterface::toggleAction()));
    QTest::mouseClick(box, Qt::LeftButton);
    {
        const QSignalBlocker quiet(box);
        box->setChecked(true);
    }
    EXPECT_EQ(target.calls, (std::vector<std::string>{"twoState on", "twoState off", "twoState on", "box on", "box off"}));

    target.calls.clear();
    EXPECT_TRUE(guitest::accessibleAction(plain, QAccessibleActionInterface::pressAction()));
    ASSERT_TRUE(guitest::waitUntil([&] { return !target.calls.empty(); })) << "the press never clicked";
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"withSender plain", "withSender plain"}));
}

#include "ActionWiringTest.moc"
