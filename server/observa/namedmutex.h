// NamedMutex: a timed mutex that the parts of one process find by name, the counterpart of a named
// kernel mutex inside the data server's process. The mutex exists while at least one handle to it
// is alive: create() makes it (or joins the existing one), open() finds it and fails when nobody
// holds it. One data server per database is ensured elsewhere (its lock file); this is only the
// in-process access token of the sessions.
#pragma once

#include <QString>

#include <chrono>
#include <memory>
#include <mutex>

namespace qv::observa {

class NamedMutex {
public:
    // The name the data server's sessions wait on for database access.
    static constexpr const char kDbAccessMutexName[] = "QUVO_DBAccessMutex";

    // A handle to the mutex of this name, creating it when no handle exists.
    [[nodiscard]] static std::shared_ptr<NamedMutex> create(const QString& name);
    // A handle to the existing mutex of this name; nullptr when none exists.
    [[nodiscard]] static std::shared_ptr<NamedMutex> open(const QString& name);

    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;
    ~NamedMutex();

    [[nodiscard]] const QString& name() const { return m_name; }
    // Waits at most timeout for the mutex; true when it is now held by the caller.
    [[nodiscard]] bool tryLockFor(std::chrono::milliseconds timeout) { return m_mutex.try_lock_for(timeout); }
    void unlock() { m_mutex.unlock(); }

private:
    explicit NamedMutex(QString name) : m_name(std::move(name)) {}

    QString m_name;
    std::timed_mutex m_mutex;
};

} // namespace qv::observa
