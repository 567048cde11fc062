#pragma once
// A view that can paint its whole frame onto a printer page itself. Printing asks it
// to, so that the page is drawn with the view's own shapes and text (sharp at any
// printer resolution) rather than as a picture of the widget.
class QPainter;

class Printable
{
public:
    virtual ~Printable();

    // Paints the whole frame; the painter is in the view's own device frame (y down,
    // width x height of the view).
    virtual void drawPage(QPainter &painter) = 0;
};
