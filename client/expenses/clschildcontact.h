// ClsChildContact: the contacts of one stored expense item (mode 1) or of one stored night of a
// hotel item (mode 2), one shared instance that the child-row editor opens beside the row. Each
// added or deleted contact is written to the mode's link table at once in a server transaction of
// its own; a contact made the main one is flagged and the master's other contacts lose their flag in
// the same transaction, so a master keeps one main contact. Any other mode reads and writes nothing.
#pragma once

#include "childrowkinds.h"
#include "recordcontroller.h"

#include <memory>

namespace qv::expenses {

class ClsChildContact : public records::RecordController, public popups::ChildRowController {
public:
    ClsChildContact();
    ~ClsChildContact() override;

    datasource::ClsRecordset ChildContactRecordset;

    // Lists the contacts linked to masterRecordID (an item's F_EPIID in mode 1, a night's
    // F_HEPITEMID in mode 2): 0, or -1 when the definitions could not be read or an error occurred.
    // State and the master are kept either way.
    [[nodiscard]] qint16 MyOpenRecordset(qint32 mode, const QString& masterRecordID) override;
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }
    [[nodiscard]] datasource::ClsRecordset* childDataSource() override { return &ChildContactRecordset; }

    // Writes the current contact row for the master parentID by its edit status: 0 saved (or
    // nothing to write), 1 failed (kept), 2 refused by the server (undone).
    [[nodiscard]] qint32 m_SaveChildContactToDB(const QString& parentID);
    [[nodiscard]] const QString& masterRecordID() const { return m_master; }

protected:
    // The master alone decides the rows: the data source's own condition is not applied.
    void fetchRows(const QString& condition, const QString& orderBy) override;
    [[nodiscard]] QString masterKey() const override { return m_master; }

private:
    class Events;
    friend class Events;

    // The mode's link table and master column; empty outside modes 1 and 2.
    [[nodiscard]] QString table() const;
    [[nodiscard]] QString masterColumn() const;
    void mainFieldChange();
    // Clears the flag of master's contacts other than contact, in the open transaction: true when
    // the call failed.
    [[nodiscard]] bool clearOtherFlags(const QString& contact, const QString& master);

    std::unique_ptr<Events> m_events;
    QString m_master;
};

} // namespace qv::expenses
