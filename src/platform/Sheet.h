#pragma once
// A sheet: a window shown modal for another window, which keeps running (the call
// returns at once), over the top middle of that window. The sheet stays until endSheet.
#include <QWidget>

class Sheet
{
public:
    static void beginSheet(QWidget *sheet, QWidget *window);
    static void endSheet(QWidget *sheet);
};
