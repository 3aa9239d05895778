#include "app/single_instance.h"

#include <QLocalSocket>
#include <QStandardPaths>

namespace zelvor {
namespace {

// Empty when the user has no such folder.
QString PrivatePath(const QString& name) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : folder + '/' + name;
}

}  // namespace

SingleInstance::SingleInstance(const QString& name)
    : socket_path_(PrivatePath(name + ".socket")), lock_(PrivatePath(name + ".lock")) {
    lock_.setStaleLockTime(0);  // Age does not make it stale, only the end of its owner.
    if (!lock_.tryLock()) return;
    QLocalServer::removeServer(socket_path_);
    server_.listen(socket_path_);
}

void SingleInstance::WakeFirst() const {
    QLocalSocket first;
    first.connectToServer(socket_path_);
    first.waitForConnected();
}

void SingleInstance::WhenWoken(std::function<void()> action) {
    QObject::connect(&server_, &QLocalServer::newConnection, [this, action = std::move(action)] {
        while (server_.hasPendingConnections()) delete server_.nextPendingConnection();
        action();
    });
}

}  // namespace zelvor
