// HostLink: the host data source a controller's rows belong to (another controller's list, not
// owned). The program names it; the controller attaches it while open, and then the host's record
// moving, one of its values changing and its going reach the controller.
#pragma once

#include "clsrecordsetlistener.h"

#include <QString>

#include <functional>
#include <memory>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::records {

class HostLink {
public:
    struct Calls {
        // The host's current record moved.
        std::function<void()> moved;
        // A value of the host's current record changed (its column); none: not followed.
        std::function<void(qint32 col)> valueChanged;
    };
    // keyField: the host's column whose value is the master record.
    HostLink(QString keyField, Calls calls);
    ~HostLink();
    HostLink(const HostLink&) = delete;
    HostLink& operator=(const HostLink&) = delete;

    // Names the host followed from the next attach on; another host attached now is let go.
    void name(datasource::ClsRecordset* host);
    // Follows the named host (attach) or none (detach).
    void attach();
    void detach();
    // The host named (followed or not).
    [[nodiscard]] datasource::ClsRecordset* named() const { return m_named; }
    // The host followed now; none while detached.
    [[nodiscard]] datasource::ClsRecordset* host() const { return m_host; }
    // The host's key field while attached, else empty.
    [[nodiscard]] const QString& keyField() const { return m_keyField; }

private:
    class Events;
    void follow(datasource::ClsRecordset* host);

    const QString m_keyName;
    Calls m_calls;
    std::unique_ptr<Events> m_events;
    datasource::ClsRecordset* m_named = nullptr;
    datasource::ClsRecordset* m_host = nullptr;
    QString m_keyField;
};

} // namespace qv::records
