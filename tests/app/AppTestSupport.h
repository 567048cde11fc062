#pragma once
// Small helpers of the application tests.
#include "app/AppDelegate.h"
#include "app/CurrentTabViewContentView.h"

#include <QString>
#include <QTabWidget>
#include <vtkDataArray.h>
#include <vtkPolyData.h>

#include <array>
#include <ostream>
#include <sstream>
#include <string>

namespace apptest
{
using Rgb = std::array<int, 3>;

// Captures one standard stream while it lives.
struct StreamCapture
{
    std::ostream &stream;
    std::ostringstream text;
    std::streambuf *saved;
    explicit StreamCapture(std::ostream &s) : stream(s), saved(s.rdbuf(text.rdbuf())) {}
    ~StreamCapture() { stream.rdbuf(saved); }
    bool has(const std::string &part) const { return text.str().find(part) != std::string::npos; }
};

// The first three components of a colour tuple.
inline Rgb tupleOf(vtkDataArray *colors, vtkIdType i)
{
    return {(int)colors->GetComponent(i, 0), (int)colors->GetComponent(i, 1), (int)colors->GetComponent(i, 2)};
}

// The mean of a cell's points.
inline std::array<double, 3> centroid(vtkPolyData *model, vtkIdType cell)
{
    vtkIdType n = 0;
    const vtkIdType *ids = nullptr;
    model->GetCellPoints(cell, n, ids);
    std::array<double, 3> c = {0, 0, 0};
    for (vtkIdType k = 0; k < n; ++k) {
        double p[3];
        model->GetPoint(ids[k], p);
        for (int i = 0; i < 3; ++i)
            c[(size_t)i] += p[i] / (double)n;
    }
    return c;
}

// Puts a model tab into the main window as the open action does: the first takes the
// placeholder tab's place (the start-up 3D view goes with it), later ones are added at
// the end; the new tab is selected.
inline CurrentTabViewContentView *insertModelTab(AppDelegate &app, const QString &label)
{
    QTabWidget *tabs = app.getCurrentTabView();
    auto *tab = new CurrentTabViewContentView(QRect(0, 0, 300, 300));
    if (app.getOriginalModelView()) {
        QWidget *placeholder = tabs->widget(0);
        tabs->insertTab(0, tab, label);
        delete placeholder;
    } else {
        tabs->addTab(tab, label);
    }
    tabs->setCurrentWidget(tab);
    return tab;
}
} // namespace apptest
