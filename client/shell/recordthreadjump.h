// ThreadJumpRecorder: keeps the thread bar in step with a jump between column-bar groups. Called
// twice per jump: first (Commit false) while the screen being left is still open, to take its
// place (the current record's name in the caption, the keys, scope, saved query and query values
// its place-table row names) and the target group's place into PendingThreadJump; then (Commit
// true) after the screen has gone, to replace the bar's last panel by the two. A jump within one
// group leaves the bar and the pending record alone. A place the table has no jump columns for
// records nothing of itself.
#pragma once

#include "historyplace.h"

#include <QString>

#include <functional>
#include <optional>

namespace qv::client {
class EntityController;
}

namespace qv::shell {

class FrmMain;

// One panel of a jump: its caption, place and how many query sets it passes.
struct ThreadJumpPanel {
    QString caption;
    qv::toolbar::HistoryPlace place;
    int querySets = 0;

    friend bool operator==(const ThreadJumpPanel&, const ThreadJumpPanel&) = default;
};

struct PendingThreadJump {
    std::optional<ThreadJumpPanel> source;
    ThreadJumpPanel target;
};

class ThreadJumpRecorder {
public:
    // main must outlive the recorder; controller answers an instance name or nullptr.
    ThreadJumpRecorder(FrmMain& main, std::function<client::EntityController*(const QString&)> controller);

    void RecordThreadJump(const QString& TargetTitle, bool Commit);
    [[nodiscard]] const PendingThreadJump& pending() const { return m_pending; }

private:
    [[nodiscard]] client::EntityController* controller(const QString& name) const;
    void fillSource();

    FrmMain& m_main;
    std::function<client::EntityController*(const QString&)> m_controller;
    PendingThreadJump m_pending;
};

} // namespace qv::shell
