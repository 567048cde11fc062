#include "platform/NamedImage.h"

#include <QFile>

QIcon NamedImage::imageNamed(const QString &name)
{
    // Drawn for this program; see images.qrc.
    QString path = ":/images/" + name;
    if (name.isEmpty() || !QFile::exists(path))
        return QIcon();
    return QIcon(path);
}
