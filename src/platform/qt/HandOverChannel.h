#pragma once
#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace tl {

// The running editor's end of the hand-over (files/HandOver.h): a local
// socket in the user's private runtime folder, beside the single-instance
// lock. Each complete message is answered and its paths passed on.
class HandOverServer : public QObject {
public:
    explicit HandOverServer(std::function<void(std::vector<std::string>)> received, QObject* parent = nullptr);

    // Listens in `folder`, which must be the user's own and closed to others
    // (mode 0700). A socket left there by an editor that ended is replaced;
    // anything else of that name is left alone. False, with the reason in
    // `error`, when it cannot listen. Call while holding the lock.
    bool listen(const std::string& folder, std::string& error);
    std::string socketPath() const;

private:
    void accept();
    void read(QLocalSocket* socket);

    std::function<void(std::vector<std::string>)> received_;
    QLocalServer* server_;
};

enum class HandOverResult { Taken, NoListener, Refused };

// The second start's end: sends `paths` (absolute) to the editor listening
// in `folder` and waits up to `waitMs` for its answer. NoListener when
// nothing answers on the socket; Refused when the folder is not private or
// the message was not taken. `error` says why, when not Taken.
HandOverResult handOverFiles(const std::string& folder, const std::vector<std::string>& paths, int waitMs,
                             std::string& error);

// True when `folder` is a directory (not a link) owned by this user that
// nobody else may enter.
bool isPrivateFolder(const std::string& folder);

}  // namespace tl
