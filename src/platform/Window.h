#pragma once
// A top-level window whose layout comes from an interface file (setupUi on it). It
// reports becoming the active window (becomeKeyWindow), being resized and being
// closed, so controllers can follow it without subclassing. A window of its own (a
// panel or dialog whose parent is in this window, such as the panel of a colour well)
// does not take the key status from it: when the activation comes back from there,
// the window does not become key anew. Activation that went on from there to any
// other window, or to no window of the application, does count.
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

    // Where a smaller window opens over the window it belongs to: centred on it, or, as
    // a sheet comes down from the title bar, centred across its top edge. The smaller
    // window keeps the size it was given (its size hint when it was given none), and
    // stays on the screen of the window it belongs to. Nothing happens without either.
    enum class Over
    {
        Centre,
        Top,
    };
    static void placeOver(QWidget *window, const QWidget *owner, Over where);

signals:
    void didBecomeKey();
    void didResize();
    void willClose();

protected:
    // Sent each time the window becomes the active window.
    virtual void becomeKeyWindow();

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Whether the window is a window of this one's own (not this one).
    bool isOwnWindow(const QObject *window) const;
    // The activation left this window, or one of its own, for the application's
    // active window now.
    void activationLeft(bool fromOwnWindow);

    // Set when the activation went to a window other than this one and its own: the
    // next activation is becoming key.
    bool resignedKey = true;
};
