#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <functional>

namespace zelvor {

// Tells whether this user runs the program already. The first copy holds a lock and listens on a socket, both in the
// folder that only this user can enter. What a crash leaves of them blocks nothing.
class SingleInstance {
public:
    explicit SingleInstance(const QString& name);

    // Also true when no lock can be made at all: two copies are better than none.
    [[nodiscard]] bool IsFirst() const { return lock_.error() != QLockFile::LockFailedError; }

    // For a later copy.
    void WakeFirst() const;
    // For the first copy.
    void WhenWoken(std::function<void()> action);

private:
    QString socket_path_;
    QLockFile lock_;
    QLocalServer server_;
};

}  // namespace zelvor
