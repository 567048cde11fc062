#pragma once
// A colour well: a button that shows a colour and opens a colour picker when
// clicked. The colour is kept as four doubles in 0..1 exactly as set, so a colour
// read from text is written back unchanged. It shows no text: give it an
// accessibleName.
#include <QPointer>
#include <QToolButton>

class QColorDialog;

class ColorWell : public QToolButton
{
    Q_OBJECT
public:
    struct Color
    {
        double red = 0;
        double green = 0;
        double blue = 0;
        double alpha = 1;
    };

    explicit ColorWell(QWidget *parent = nullptr);
    ~ColorWell() override;

    Color color() const { return wellColor; }
    void setColor(const Color &color);

    // The picker while it is open (it is not modal); null otherwise.
    QColorDialog *colorPanel() const;

signals:
    void colorChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void openColorPanel();

    Color wellColor;
    QPointer<QColorDialog> panel;
};
