// ChildRows: the base of the lists of one stored record that the child-row editor opens beside it
// (an account's addresses, a record's sales team, an account's industries or a plan's market
// orientations, an expense item's contacts). It owns the one list, keeps the mode and the master
// record it was opened for, opens the list again for a refresh in the same mode, closes it, and
// hands the list's two events that differ by list (a new main row, a row to write) to the list's
// own rules. A list may also follow a host list (followHostList): the record current there is then
// its master, so that a tab shows the rows of the record current on its sheet (a price list's
// orientations) or in another list (an item's quantity discounts).
#pragma once

#include "childrowkinds.h"
#include "hostlink.h"
#include "recordcontroller.h"

#include <memory>
#include <optional>

namespace qv::records {

class ChildRows : public RecordController, public popups::ChildRowController {
public:
    ~ChildRows() override;

    // Keeps mode and masterRecordID before anything can fail, then opens the list (openRows): 0, or
    // -1 when the definitions could not be read or an error occurred.
    [[nodiscard]] qint16 MyOpenRecordset(qint32 mode, const QString& masterRecordID) final;
    // Opens the list again in its mode (scope when given) for the same master.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) final;
    // Closes the list and the work rows; the row to mark and the mode start again.
    void MyCloseRecordset() final;
    void closeRecordsets() final { MyCloseRecordset(); }
    [[nodiscard]] datasource::ClsRecordset* childDataSource() final { return &m_rows; }
    [[nodiscard]] const QString& masterRecordID() const { return m_master; }

    // Names the host list whose current record's keyField is the master while the list is open
    // without one of its own: every opening through the one-argument MyOpenRecordset takes the
    // host's current key (nothing stored, in query mode: no master, no rows) and follows the host,
    // whose moves open the rows again; closing lets the host go. None: no host.
    void followHostList(datasource::ClsRecordset* host, const QString& keyField);
    [[nodiscard]] datasource::ClsRecordset* hostList() const { return m_hostLink ? m_hostLink->host() : nullptr; }

protected:
    ChildRows();

    // Declares the list as the only source and then follows its events (after the declared
    // defaults, as every controller's own listeners).
    void declareRows(Declaration declaration);

    // Opens the list of State for m_master (both kept already); throws or answers -1 on failure.
    [[nodiscard]] virtual qint16 openRows() = 0;
    // The main flag of a stored row changed; the list writes it.
    virtual void mainFieldChange() {}
    // The list's row to write (UserUpdateRecord): given is the data source's answer so far.
    [[nodiscard]] virtual qint32 saveCurrent(qint32 given) = 0;
    // The list's other events where it has rules for them.
    virtual void listInit() {}
    virtual void deleteBefore(bool& cancel) { (void)cancel; }

    [[nodiscard]] QString masterKey() const override { return m_master; }

    // Lands on the row whose flag is set; none set: marks the row whose keyField is the caller's
    // IDVaule (else the first) in the list only and lands on it. Nothing without rows or fields.
    void landOnPrimary(const QString& flagField, const QString& keyField);

    datasource::ClsRecordset m_rows;
    QString m_master;

private:
    class Events;
    std::unique_ptr<Events> m_events;
    std::unique_ptr<HostLink> m_hostLink;
    QString m_hostKeyField;
};

} // namespace qv::records
