#include "platform/ActionWiring.h"
#include "platform/SystemLog.h"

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

#include "ActionWiringTest.moc"
