#pragma once
// Small helpers of the application tests.
#include "app/AppDelegate.h"
#include "app/CurrentTabViewContentView.h"

#include <QString>
#include <QTabWidget>
#include <vtkDataArray.h>
#include <vtkPolyData.h>

#include <gtest/gtest.h>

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

// Whether two models have the same points (compared as floats) and the same cells.
inline ::testing::AssertionResult sameGeometry(vtkPolyData *actual, vtkPolyData *expected)
{
    if (actual->GetNumberOfPoints() != expected->GetNumberOfPoints() ||
        actual->GetNumberOfCells() != expected->GetNumberOfCells())
        return ::testing::AssertionFailure() << actual->GetNumberOfPoints() << " points and "
                                             << actual->GetNumberOfCells() << " cells, not "
                                             << expected->GetNumberOfPoints() << " and "
                                             << expected->GetNumberOfCells();
    for (vtkIdType p = 0; p < actual->GetNumberOfPoints(); ++p)
        for (int k = 0; k < 3; ++k)
            if ((float)actual->GetPoint(p)[k] != (float)expected->GetPoint(p)[k])
                return ::testing::AssertionFailure() << "point " << p << " differs";
    for (vtkIdType c = 0; c < actual->GetNumberOfCells(); ++c) {
        vtkIdType n = 0, m = 0;
        const vtkIdType *a = nullptr, *b = nullptr;
        actual->GetCellPoints(c, n, a);
        expected->GetCellPoints(c, m, b);
        if (std::vector<vtkIdType>(a, a + n) != std::vector<vtkIdType>(b, b + m))
            return ::testing::AssertionFailure() << "cell " << c << " differs";
    }
    return ::testing::AssertionSuccess();
}
} // namespace apptest
