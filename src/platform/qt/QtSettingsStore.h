#pragma once
#include <QObject>
#include <map>
#include <memory>
#include <string>

namespace tl {

// The settings store: QSettings in INI form, one per application name,
// opened once. Saves are kept in memory and written when the program's main
// event loop next goes idle (and at the end), not when a command yields to
// the event loop or runs a modal dialog: all that one command saves reaches
// the file in one write.
class QtSettingsStore : public QObject {
public:
    QtSettingsStore();
    ~QtSettingsStore() override;

    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& fallback);
    void save(const std::string& app, const std::string& section, const std::string& key, const std::string& value);
    // Writes every file with saves not yet written.
    void writePending();

private:
    class File;
    File& fileOf(const std::string& app);

    std::map<std::string, std::unique_ptr<File>> files_;
};

}  // namespace tl
