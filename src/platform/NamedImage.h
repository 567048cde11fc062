#pragma once
// Images of the application's resources, found by their file name
// ("SplitWindow_left_selected.png").
#include <QIcon>
#include <QString>

class NamedImage
{
public:
    // The image of that name; a null icon when the resources have none.
    static QIcon imageNamed(const QString &name);
};
