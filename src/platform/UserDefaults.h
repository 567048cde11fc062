#pragma once
// The per-user preferences store: string values under string keys, kept across runs
// of the program (QSettings in the user's configuration folder). Tests point the
// store at a file of their own with useStore.
#include <QString>

#include <memory>
#include <optional>
#include <string>

class QSettings;

class UserDefaults
{
public:
    // The store every part of the program shares.
    static UserDefaults &standardUserDefaults();

    // From now on the shared store is the INI file at the path (an empty path goes
    // back to the user's own store).
    static void useStore(const QString &path);

    // The string stored under the key; nothing when the key holds no value.
    std::optional<std::string> stringForKey(const std::string &key) const;
    // Stores the value and writes it through to the store at once.
    void setString(const std::string &key, const std::string &value);
    // Forgets every key (for tests that start from an empty store).
    void removeAllKeys();

    ~UserDefaults();

private:
    explicit UserDefaults(std::unique_ptr<QSettings> settings);
    std::unique_ptr<QSettings> settings;
};
