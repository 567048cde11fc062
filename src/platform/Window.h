#pragma once
// A top-level window whose layout comes from an interface file (setupUi on it). It
// reports becoming the active window (becomeKeyWindow), being resized and being
// closed, so controllers can follow it without subclassing.
#include <QWidget>

class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);

    // The smallest size the user can give the window.
    void setMinSize(int width, int height);
    // Shows the window in front of the others as the active one.
    void makeKeyAndOrderFront();
    // Hides the window without closing it.
    void orderOut();

signals:
    void didBecomeKey();
    void didResize();
    void willClose();

protected:
    // Sent each time the window becomes the active window.
    virtual void becomeKeyWindow();

    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
