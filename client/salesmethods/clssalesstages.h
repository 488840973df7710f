// ClsSalesStages: the stage and quota controller, one instance from start-up to shut-down. Its data
// source holds the stages of the method current in the sales-method controller (its host), each row
// with the quota figures of the member selected in the member list (the company, a team or a user
// whose quotas the signed-in user may see). A saved row writes the stage to TBLSALESTAGE and the
// member's figures to TBLSALEQUOTA in one server transaction. Stage names are unique within their
// method (a database rule as well), since a new stage's key is read back by its name.
#pragma once

#include "salesmembers.h"
#include "salesrows.h"

#include <memory>

namespace qv::salesmethods {

class ClsSalesMethods;

class ClsSalesStages : public SalesRowsController {
public:
    // methods: the host controller (not owned), bound at the first open.
    explicit ClsSalesStages(ClsSalesMethods* methods = nullptr);
    ~ClsSalesStages() override;
    void setMethods(ClsSalesMethods* methods) { m_methods = methods; }

    datasource::ClsRecordset SalesStagesRecordset;

    // The first opening after creation or a close binds the host, reads the definitions and builds
    // the member list (its failure is reported and the opening goes on); the stages are landed on by
    // F_SSTAGEIDX. Closing drops the member list and the host; MemberIndex stays.

    // The member list (indexes 0 to MemberCount - 1; out of range: empty text, 0, -1 or false).
    [[nodiscard]] qint32 MemberCount() const { return qint32(m_members.size()); }
    [[nodiscard]] QString GetDisplayMemberName(qint32 index) const;
    [[nodiscard]] qint32 GetMemberID(qint32 index) const;
    [[nodiscard]] qint32 GetParentID(qint32 index) const;
    [[nodiscard]] bool GetCanLocked(qint32 index) const;
    [[nodiscard]] qint32 GetUserMode(qint32 index) const;
    [[nodiscard]] qint32 MemberIndex() const { return m_memberIndex; }
    // While open, another index reloads the stages for that member; the same index, or a write
    // while closed, only keeps it (closed) or does nothing (same).
    void setMemberIndex(qint32 index);

    // Builds the member list from the signed-in user's quota-management rights: 0, or -1 after the
    // failure is reported (the list is then empty).
    qint16 ReadUserInformation();

    // The save of the current row with the selected member's figures: 0 saved, 1 failed, 2 refused.
    [[nodiscard]] qint32 m_SaveSalesStagesToDB();

private:
    class HostEvents;
    friend class HostEvents;
    [[nodiscard]] bool openOnce() override;
    void closed() override;
    void fetchRows(const QString& condition, const QString& orderBy) override;
    // The quota columns' editability for the current row, again when the row or its own-change
    // flag changes.
    void applyEditability();
    void recordPointerChange() override { applyEditability(); }
    void valueChange(qint32 col) override;
    [[nodiscard]] const SalesMember* selectedMember() const;
    // Writes the selected member's figures of the current row; false when a server call failed.
    [[nodiscard]] bool m_SaveSalesQuotaToDB(qint32 methodKey, qint32 stageKey);
    [[nodiscard]] qint32 saveCurrent() override { return m_SaveSalesStagesToDB(); }
    void bindHost(bool bound);

    ClsSalesMethods* m_methods = nullptr;
    datasource::ClsRecordset* m_host = nullptr;
    std::unique_ptr<HostEvents> m_hostEvents;
    QList<SalesMember> m_members;
    qint32 m_memberIndex = 0;
};

} // namespace qv::salesmethods
