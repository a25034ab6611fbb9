/*
 * Passes file paths from a second start of the program to the editor already running, over a local
 * socket in a folder closed to other users. The sender encodes the paths, writes them and waits
 * for a fixed answer. The server gathers bytes per connection until they decode to a whole
 * message, answers, and then hands the paths to its callback. Both ends check the folder before
 * they use the socket in it.
 */
#include "platform/qt/HandOverChannel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QVariant>

#include "files/HandOver.h"

namespace tl {

namespace {

// The bytes received so far are kept as a property of the socket, so each connection has its own
// buffer, which ends with it.
constexpr const char* ReceivedProperty = "tesselinkHandOver";

std::string joined(const std::string& folder) { return folder + "/" + HandOverSocketName; }

}  // namespace

bool isPrivateFolder(const std::string& folder) {
    // lstat does not follow links, so a link to a folder fails S_ISDIR. The mask 0077 must leave
    // nothing: 0700 passes, 0750 leaves 0050 and fails.
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 0077) == 0;
}

HandOverServer::HandOverServer(std::function<void(std::vector<std::string>)> received, QObject* parent)
    : QObject(parent), received_(std::move(received)), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &HandOverServer::accept);
}

std::string HandOverServer::socketPath() const { return server_->fullServerName().toStdString(); }

bool HandOverServer::listen(const std::string& folder, std::string& error) {
    if (!isPrivateFolder(folder)) {
        error = folder + " is not a folder of this user's alone (mode 0700)";
        return false;
    }
    const std::string path = joined(folder);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        // The lock is ours, so a socket here is one an editor that ended left.
        if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid() || ::unlink(path.c_str()) != 0) {
            error = path + " is in the way";
            return false;
        }
    }
    if (!server_->listen(QString::fromStdString(path))) {
        error = server_->errorString().toStdString();
        return false;
    }
    return true;
}

void HandOverServer::accept() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        // Bytes that arrived before readyRead was connected may raise no further signal.
        if (socket->bytesAvailable() > 0) read(socket);
    }
}

void HandOverServer::read(QLocalSocket* socket) {
    QByteArray received = socket->property(ReceivedProperty).toByteArray() + socket->readAll();
    socket->setProperty(ReceivedProperty, received);
    const HandOverRead message = decodeHandOver(received.toStdString());
    if (message.state == HandOverRead::State::Incomplete) return;
    // Later bytes must not deliver the message twice. The deleteLater connection has the socket as
    // receiver and so survives this.
    socket->disconnect(this);
    if (message.state == HandOverRead::State::Complete) {
        // The answer leaves before the callback runs, so slow work there does not use up the
        // sender's wait.
        socket->write(HandOverTaken);
        socket->flush();
        received_(message.paths);
    }
    socket->disconnectFromServer();
}

HandOverResult handOverFiles(const std::string& folder, const std::vector<std::string>& paths, int waitMs,
                             std::string& error) {
    if (!isPrivateFolder(folder)) {
        error = folder + " is not a folder of this user's alone (mode 0700)";
        return HandOverResult::Refused;
    }
    const std::string message = encodeHandOver(paths);
    if (message.empty()) {
        error = "the files' names are too long to hand over";
        return HandOverResult::Refused;
    }
    QElapsedTimer clock;
    clock.start();
    // The waits share one budget: of 1000 ms with 300 gone, 700 remain. The floor of 1 matters
    // because Qt takes -1 as no time limit.
    const auto left = [&] { return std::max(1, waitMs - static_cast<int>(clock.elapsed())); };
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(joined(folder)));
    if (!socket.waitForConnected(left())) {
        error = "nothing answers on " + joined(folder);
        return HandOverResult::NoListener;
    }
    socket.write(message.data(), static_cast<qint64>(message.size()));
    QByteArray answer;
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(left())) {
    }
    while (answer.size() < 3 && socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(left()))
        answer += socket.readAll();
    answer += socket.readAll();
    if (answer != HandOverTaken) {
        error = "the running editor did not take the files";
        return HandOverResult::Refused;
    }
    return HandOverResult::Taken;
}

}  // namespace tl
