#pragma once

#include "HistoryStore.h"
#include "SessionFiles.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace rsx {

class JobRunner;

// Keeps the session (the history with its pictures and the panel's
// settings) in a folder on disk, so that a drawing survives a crash of the
// program or the machine.
//
// save() runs on the GUI thread and only copies the steps (they share their
// pixels); the worker of a job runner of its own packs the pixels and
// writes the files, each replaced atomically, the steps before the index
// that names them. Each save is a request to it: the newest one waiting
// wins. A step counts as on disk only once its file is written (and while
// it is still there), so the index never names a missing step and a step
// whose write failed is written at the next save: the folder always holds a
// whole session, the one after the last step whose index was written.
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

    // A damaged session is renamed beside the folder, so that the next start
    // does not meet it again: `name` is its new name. When it cannot be
    // renamed, `name` is empty and `reason` says why; nothing of it is then
    // removed or written over, and the keeper keeps nothing (its problem
    // says so) until that folder has gone, moved away by the user.
    struct SetAside {
        QString name;
        QString reason;
    };
    SetAside setAside();
    // Writes nothing more and removes the folder (Quit answered Yes); a
    // damaged session that could not be set aside stays where it is.
    void discard();

    // After each step: the steps, the index and the panel's settings. A save
    // still waiting for the worker gives way to a newer one: a slow disk
    // skips indexes in between, never a step.
    void save(const HistoryStore &history, const std::string &panelDesign);
    // The steps of `history` are on disk already (a session read back).
    void adopt(const HistoryStore &history);
    // Blocks until everything queued is written or has failed.
    void waitUntilWritten();

    // Called on the worker thread each time an index is on disk, with the
    // number of steps it covers.
    void setWrittenHandler(std::function<void(std::uint64_t steps)> handler);
    // Called when the session stops being kept, with the reason in words for
    // the user, and with an empty text once it is kept again; not again for
    // each write that fails the same way. On the thread that made the
    // keeper, by a call queued there (its event loop runs it), in the order
    // of the changes; none comes once the keeper has gone.
    void setProblemHandler(std::function<void(const QString &problem)> handler);
    // Why the session is not kept now; empty while it is.
    QString problem() const;

private:
    // What one save hands the worker.
    struct Snapshot {
        SessionIndex index;
        std::vector<HistoryStep> steps;
    };
    void write(const Snapshot &snapshot);
    // Runs `work` on the worker once the saves asked for before it are
    // written, and waits for it.
    void onWorker(const std::function<void()> &work);
    QString makeFolder() const;
    QString heldProblem() const;
    void report(const QString &problem);

    const QString m_folder;
    bool m_discarded = false; // GUI thread only

    // The worker's: only jobs on it read or change them.
    std::set<std::uint64_t> m_onDisk; // step files written and not removed
    bool m_held = false;              // the folder holds a damaged session left in place

    mutable std::mutex m_mutex; // guards what follows
    QString m_problem;
    std::function<void(std::uint64_t)> m_written;
    std::function<void(const QString &)> m_problemHandler;
    // Last: destroyed first, so no job outlives the rest.
    std::unique_ptr<JobRunner> m_runner;
};

} // namespace rsx
