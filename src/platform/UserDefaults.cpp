#include "platform/UserDefaults.h"

#include <QSettings>

namespace
{
std::unique_ptr<QSettings> openStore(const QString &path)
{
    if (path.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Orvanel", "Orvanel");
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}
} // namespace

UserDefaults::UserDefaults(std::unique_ptr<QSettings> settings) : settings(std::move(settings)) {}

UserDefaults::~UserDefaults() = default;

UserDefaults &UserDefaults::standardUserDefaults()
{
    static UserDefaults shared(openStore(QString()));
    return shared;
}

void UserDefaults::useStore(const QString &path)
{
    // The shared object stays the same, so whoever holds it reads the new store.
    standardUserDefaults().settings = openStore(path);
}

std::optional<std::string> UserDefaults::stringForKey(const std::string &key) const
{
    QVariant value = settings->value(QString::fromStdString(key));
    // Only text counts as a stored string; a list or a missing key does not.
    if (!value.isValid() || !value.canConvert<QString>() || value.type() == QVariant::StringList)
        return std::nullopt;
    return value.toString().toStdString();
}

void UserDefaults::setString(const std::string &key, const std::string &value)
{
    settings->setValue(QString::fromStdString(key), QString::fromStdString(value));
    settings->sync();
}

void UserDefaults::removeAllKeys()
{
    settings->clear();
    settings->sync();
}
