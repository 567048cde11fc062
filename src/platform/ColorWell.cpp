/*
 * A button that paints its colour as a swatch and opens a non-modal colour picker when clicked.
 * Each colour the picker moves to comes back through setColor, which repaints the well and emits
 * colorChanged.
 */
#include "platform/ColorWell.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionToolButton>

#include <algorithm>

namespace
{
double unit(double value)
{
    // The stored colour may lie outside 0..1; it is clamped only when handed to Qt.
    return std::clamp(value, 0.0, 1.0);
}
} // namespace

ColorWell::ColorWell(QWidget *parent) : QToolButton(parent)
{
    setMinimumSize(44, 24);
    connect(this, &QToolButton::clicked, this, &ColorWell::openColorPanel);
}

ColorWell::~ColorWell()
{
    // panel is a QPointer, so it is already null once the picker has closed and deleted itself.
    delete panel;
}

void ColorWell::setColor(const Color &color)
{
    wellColor = color;
    update();
    emit colorChanged();
}

void ColorWell::openColorPanel()
{
    if (!panel) {
        panel = new QColorDialog(this);
        panel->setOption(QColorDialog::ShowAlphaChannel);
        // Closing the picker deletes it, so the next click builds a new one.
        panel->setAttribute(Qt::WA_DeleteOnClose);
        panel->setWindowTitle(tr("Colors"));
        connect(panel, &QColorDialog::currentColorChanged, this, [this](const QColor &picked) {
            QColor rgb = picked.toRgb();
            setColor({rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()});
        });
    }
    QColor current = QColor::fromRgbF(unit(wellColor.red), unit(wellColor.green), unit(wellColor.blue),
                                      unit(wellColor.alpha));
    // Blocking signals keeps loading the well's own colour into the picker from calling setColor
    // and emitting colorChanged.
    panel->blockSignals(true);
    panel->setCurrentColor(current);
    panel->blockSignals(false);
    panel->show();
    panel->raise();
    panel->activateWindow();
}

void ColorWell::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    QRect swatch = rect().adjusted(5, 5, -5, -5);
    // White under the swatch is what shows through a translucent colour.
    painter.fillRect(swatch, Qt::white);
    painter.fillRect(swatch, QColor::fromRgbF(unit(wellColor.red), unit(wellColor.green), unit(wellColor.blue),
                                              unit(wellColor.alpha)));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

QColorDialog *ColorWell::colorPanel() const
{
    return panel;
}
