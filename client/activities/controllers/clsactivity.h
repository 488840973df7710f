// ClsActivity: the controller every activity screen shares, created once at start-up. It owns the
// activity data source and opens it in one scope at a time: 1 the user's to-do list, 2 the
// activities the user assigned, 3 the team's, 4 all, and the activities of the current record of a
// host list: 5 an opportunity's, 6 an account's, 7 a contact's. Scope 0 keeps whatever scope is
// open (the attachments tab) and opens the to-do list when none is. A new activity starts with the
// user as actor and creator, and in a host scope with the host record's keys and names; editing
// and saving are ActivityController's.
#pragma once

#include "activitycontroller.h"

#include <QObject>

#include <array>
#include <memory>

namespace qv::activities {

class ClsActivity : public QObject, public ActivityController {
    Q_OBJECT
public:
    explicit ClsActivity(QObject* parent = nullptr);
    ~ClsActivity() override;

    datasource::ClsRecordset ActivityRecordset;

    // The host list of scope 5 (the opportunity screens'), 6 (the account screens') or 7 (the
    // contact screens'); not owned, none: that scope lists nothing. It is followed while its scope
    // is open: its record moving fetches the activities again.
    void setHost(qint32 scope, datasource::ClsRecordset* host);
    // The host column whose value is the master record, while a host scope is open; else empty.
    [[nodiscard]] const QString& HostKeyField() const { return m_hostKeyField; }

    // EntityController
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override;

protected:
    [[nodiscard]] QString masterKey() const override;
    void fetchRows(const QString& condition, const QString& orderBy) override;
    void afterFetch() override { formatWorkAmounts(); }

private:
    class HostEvents;
    static constexpr qint32 kFirstHostScope = 5;

    // Reads the scope's definitions and sets the defaults; true when the read failed (nothing
    // changed then).
    [[nodiscard]] bool openScope(qint32 scope, bool assignmentDefault);
    void setHostDefaults();
    void hostMoved(const datasource::ClsRecordset* host);
    void hostGone(const datasource::ClsRecordset* host);

    std::array<datasource::ClsRecordset*, 3> m_hosts{};
    std::array<std::unique_ptr<HostEvents>, 3> m_hostEvents;
    datasource::ClsRecordset* m_host = nullptr;
    QString m_hostKeyField;
};

} // namespace qv::activities
