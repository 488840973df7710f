// The part the controllers of linked rows share (the contacts of the current opportunity, the
// opportunities of the current contact): their list shows the rows linked to the record that is
// current in another controller's list, the host, and is read again whenever the host moves. The
// host is named by the program (not owned); the list follows it only while open, and without one it
// stays empty.
#pragma once

#include "recordcontroller.h"

#include <memory>

namespace qv::opportunities {

class HostFollowingController : public records::RecordController {
public:
    ~HostFollowingController() override;
    HostFollowingController(const HostFollowingController&) = delete;
    HostFollowingController& operator=(const HostFollowingController&) = delete;

    // The host followed now: the named host while open, none while closed.
    [[nodiscard]] datasource::ClsRecordset* hostRecordset() const { return m_host; }
    // The host's key field while open, empty while closed.
    [[nodiscard]] const QString& HostKeyField() const { return m_hostKeyField; }

    // EntityController. Mode 1 (0 counts as 1) lists the rows linked to the host's current record
    // and lands on IDValue; the field definitions are read and the starting query applied only when
    // the mode changes, the query not while a jump opens the screen. A failed read of the
    // definitions leaves State as it was. 0, or -1 on failure.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyExitRecordset() override;
    // The current row's key; an empty text without one.
    [[nodiscard]] Variant GetValue() const override;
    [[nodiscard]] datasource::ClsRecordset* dataSource(int index = 0) const override;
    void closeRecordsets() override { MyCloseRecordset(); }
    // Closes the data source, lets the host go, forgets IDValue; State 0.
    void MyCloseRecordset() override;

protected:
    // list: the controller's own data source (a member of the controller, so used only after the
    // controller is made); rowKey: the key of its rows; hostKey: the key of the host's records.
    HostFollowingController(datasource::ClsRecordset& list, QString rowKey, QString hostKey);

    // Names the host; an open list follows the new one at once.
    void setHost(datasource::ClsRecordset* host);
    // The key of the host's current record as text; empty without one (or in query mode).
    [[nodiscard]] QString hostKey() const;

    // After the definitions of a newly opened mode were read, before the list is read.
    virtual void modePrepared() {}
    // Before every read of the list.
    virtual void beforeRead() {}

private:
    class HostEvents;

    void attachHost(datasource::ClsRecordset* host);

    datasource::ClsRecordset* m_list;
    const QString m_rowKey;
    const QString m_hostKeyName;
    std::unique_ptr<HostEvents> m_hostEvents;
    datasource::ClsRecordset* m_namedHost = nullptr;
    datasource::ClsRecordset* m_host = nullptr;
    QString m_hostKeyField;
};

} // namespace qv::opportunities
