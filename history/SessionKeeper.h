#pragma once

#include "HistoryStore.h"
#include "SessionFiles.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace rsx {

// Keeps the session (the history with its pictures and the panel's
// settings) in a folder on disk, so that a drawing survives a crash of the
// program or the machine.
//
// save() runs on the GUI thread and only copies what is new (the steps
// share their pixels); one worker thread packs the pixels and writes the
// files, each replaced atomically, the steps before the index that names
// them. So the folder always holds a whole session: the one after the last
// step whose index was written.
class SessionKeeper {
public:
    explicit SessionKeeper(QString folder);
    ~SessionKeeper(); // writes what is pending first
    SessionKeeper(const SessionKeeper &) = delete;
    SessionKeeper &operator=(const SessionKeeper &) = delete;

    // $XDG_STATE_HOME/rosetrix/session, by default under ~/.local/state.
    static QString defaultFolder();
    const QString &folder() const { return m_folder; }

    enum class Found { Nothing, Session, Damaged };
    struct ReadBack {
        Found found = Found::Nothing;
        SessionIndex index;
        std::vector<HistoryStep> steps;
    };
    // What the folder holds; steps dropped are not read.
    ReadBack read() const;
    // A damaged session is renamed beside the folder, so the next start
    // does not meet it again; returns the name it now has.
    QString setAside();
    // Writes nothing more and removes the folder (Quit answered Yes).
    void discard();

    // After each step: the new steps, the index and the panel's settings.
    void save(const HistoryStore &history, const std::string &panelDesign);
    // The steps of `history` are on disk already (a session read back).
    void adopt(const HistoryStore &history);
    // Blocks until everything queued is on disk.
    void waitUntilWritten();
    // Called on the worker thread each time an index is on disk, with the
    // number of steps it covers; a failure gives the reason.
    void setWrittenHandler(std::function<void(std::uint64_t steps)> handler);
    void setFailureHandler(std::function<void(const QString &reason)> handler);

private:
    using Job = std::function<void()>;
    void post(Job job);
    void work();
    void fail(const QString &reason);

    const QString m_folder;
    std::set<std::uint64_t> m_onDisk; // GUI thread only
    bool m_discarded = false;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    std::function<void(std::uint64_t)> m_written;
    std::function<void(const QString &)> m_failed;
    std::thread m_worker; // last: started once the rest exists
};

} // namespace rsx
