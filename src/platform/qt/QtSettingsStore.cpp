#include "platform/qt/QtSettingsStore.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QSettings>
#include <QThread>

namespace tl {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// QSettings writes its file when its own update event comes, which any turn
// of the event loop delivers; this one leaves the writing to the store.
class QtSettingsStore::File : public QSettings {
public:
    explicit File(const std::string& app) : QSettings(QSettings::IniFormat, QSettings::UserScope, q(app), q(app)) {}
    bool unwritten = false;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest) return true;
        return QSettings::event(e);
    }
};

QtSettingsStore::QtSettingsStore() {
    // The main loop (level 1) about to wait means a command is over; a modal
    // dialog's loop inside a command runs one level deeper.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (QThread::currentThread()->loopLevel() <= 1) writePending();
        });
}

QtSettingsStore::~QtSettingsStore() { writePending(); }

QtSettingsStore::File& QtSettingsStore::fileOf(const std::string& app) {
    std::unique_ptr<File>& file = files_[app];
    if (!file) file = std::make_unique<File>(app);
    return *file;
}

std::string QtSettingsStore::get(const std::string& app, const std::string& section, const std::string& key,
                                 const std::string& fallback) {
    return fileOf(app).value(q(section + "/" + key), q(fallback)).toString().toStdString();
}

void QtSettingsStore::save(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& value) {
    File& file = fileOf(app);
    file.setValue(q(section + "/" + key), q(value));
    file.unwritten = true;
}

void QtSettingsStore::writePending() {
    for (auto& [app, file] : files_) {
        if (!file->unwritten) continue;
        file->sync();
        file->unwritten = false;
    }
}

}  // namespace tl
