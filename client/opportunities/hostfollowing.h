// The part the controllers of linked rows share (the contacts of the current opportunity, the
// opportunities of the current contact): their list shows the rows linked to the record that is
// current in another controller's list, the host, and is read again whenever the host moves. The
// host is named by the program (not owned); the list follows it only while open, and without one it
// stays empty. A change of a row is checked against the user's rights on its record, a removal is
// asked first, a row linked without its owner columns is judged by its record's owner as the server
// has it, and the list's updates are the controller's save.
#pragma once

#include "recordcontroller.h"

#include <functional>
#include <memory>

namespace qv::fieldevents {
class FieldEvents;
}

namespace qv::opportunities {

// The links of opportunities and contacts, the rows an opportunity's contacts and a contact's
// opportunities list: one row an opportunity and a contact.
namespace links {
inline const QString kTable = QStringLiteral("TBLOPPVSCNTCT");
inline const QString kOpportunityKey = QStringLiteral("F_OPPID");
inline const QString kContactKey = QStringLiteral("F_CNTCTID");
} // namespace links

class HostFollowingController : public records::RecordController {
public:
    ~HostFollowingController() override;
    HostFollowingController(const HostFollowingController&) = delete;
    HostFollowingController& operator=(const HostFollowingController&) = delete;

    // The host followed now: the named host while open, none while closed.
    [[nodiscard]] datasource::ClsRecordset* hostRecordset() const { return m_host; }
    // The host's key field while open, empty while closed.
    [[nodiscard]] const QString& HostKeyField() const { return m_hostKeyField; }

    // The outcome of the last change check of a modified row (true: the user may change the
    // linked record); false until one ran.
    bool CanUpdate = false;

    // EntityController. Mode 1 (0 counts as 1) lists the rows linked to the host's current record
    // and lands on IDValue; the field definitions are read and the starting query applied only when
    // the mode changes, the query not while a jump opens the screen. A failed read of the
    // definitions leaves State as it was. 0, or -1 on failure.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    // Closes the data source, lets the host go, forgets IDValue; State 0.
    void MyCloseRecordset() override;

    // A new message to the address in the desktop's mail program (the contacts' rule): 0 when the
    // program took it, -1 when it was refused or failed (reported).
    [[nodiscard]] static qint16 SendEmail(const QString& emailString);

    // The field editors of the list's grid, by the controller's table of field events (form: the
    // window that owns the pop-up; none: the main window). Without a table they do nothing.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

protected:
    // hostKey: the key of the host's records; entity: the rights entity of the linked records,
    // which is also the list id their owners are read by.
    HostFollowingController(QString hostKey, qint32 entity);

    // Declares the list (its scope 1 lists the rows of the host's current record); called by the
    // constructor's body, since the list is a member of the controller.
    void declareLinked(Declaration declaration);
    // The same for the usual list: rows keyed by keyField, its definitions' view and frame listId,
    // the starting query applied; failed reads reported as the rows' name says.
    void declareLinked(datasource::ClsRecordset& rows, const QString& name, const QString& keyField, const QString& view,
                       qint32 listId, bool serverClock);

    // Names the host; an open list follows the new one at once.
    void setHost(datasource::ClsRecordset* host);
    // The key of the host's current record as text; empty without one (or in query mode).
    [[nodiscard]] QString hostKey() const;
    [[nodiscard]] QString masterKey() const override { return hostKey(); }

    // The table of the list's field editors; none by default.
    [[nodiscard]] virtual const fieldevents::FieldEvents* fieldEvents() const { return nullptr; }
    // The editors as the two events above run them, for other callers of the same editors.
    void fieldButton(const QString& fieldName, const controls::Rect& rect, QWidget* form);
    void fieldText(QWidget* form, const QString& fieldName, const QString& textValue, const controls::Rect& rect,
                   bool& cancel, controls::User& user, QWidget*& frm);

    // After the definitions of a newly opened mode were read, before the list is read.
    virtual void modePrepared() {}
    // Before every read of the list.
    virtual void beforeRead() {}
    // A value of the current row changed (its column).
    virtual void valueChange(qint32 col) { (void)col; }
    // The save of the current row, the answer of the list's update: 0 saved, 1 failed (the edit
    // stays), 2 refused by the server (the edit is undone). By default the linked writes, saved by
    // saveLinkedRow.
    [[nodiscard]] virtual qint32 saveLinked() { return saveLinkedRow(linkedWrites()); }

    // One write of a save: server, the host's key and the linked record's key; false when a server
    // call failed (its error fails the save).
    using LinkedWrite = std::function<bool(proxy::DataCenter& server, const QString& host, const QString& key)>;
    // What the save writes for each kind of pending change.
    struct LinkedWrites {
        // The table of the links, keyed by the host's key and the linked record's: a deleted row's
        // link is removed from it, the record stays for its other lists.
        QString linkTable;
        // A picked record linked; then changeLinked, its own columns, only when the user may change
        // that record (the check has said why not: the link is his to make all the same).
        LinkedWrite link;
        LinkedWrite changeLinked;
        // A new record stored with its link under the key the server gave. A key that cannot be
        // written back into the row would leave a stored record the list cannot find: then nothing
        // is kept and the row stays for another try.
        LinkedWrite create;
        // A modified row.
        LinkedWrite modify;
    };
    // The writes of the default save; none by default.
    [[nodiscard]] virtual LinkedWrites linkedWrites() { return {}; }
    // Inserts into table the link of the host's record host and the linked record key, the link's
    // own columns and their values (SQL literals, comma-separated; empty: none) after the two
    // keys: false when the server refused it.
    [[nodiscard]] bool insertLink(proxy::DataCenter& server, const QString& table, const QString& host, const QString& key,
                                  const QString& columns = {}, const QString& values = {}) const;
    // The condition of the link of host and key in the link table.
    [[nodiscard]] QString linkCondition(const QString& host, const QString& key) const;
    // The save of the current row by its pending change, each kind written by writes in one server
    // transaction (answers as saveLinked's). A change while the host has no current record writes
    // nothing and the row stays for another try.
    [[nodiscard]] qint32 saveLinkedRow(const LinkedWrites& writes);

    // The pending change of the current row: a picked record to link (a new row the picker tagged
    // "AddRecord"), a new record made with its link (any other new row, a copy: nothing typed is
    // reported saved and then lost), or the list's own edit status.
    struct PendingChange {
        datasource::Enum_EditStatus status;
        bool linked = false;
        bool created = false;
    };
    [[nodiscard]] PendingChange pendingChange() const;
    // Whether the user may change the linked record of the current row, by the row's owner columns
    // or, when the row has none, by the record's primary owner as the server has it (a refusal is
    // shown).
    [[nodiscard]] bool mayChangeLinked();
    // Writes the key of a record just stored, and the signed-in user and team as its owner, into the
    // current row: false when one could not be written (the list could not find the record).
    [[nodiscard]] bool writeBackNew(const QString& key);

private:
    class HostEvents;
    class RowEvents;

    void attachHost(datasource::ClsRecordset* host);

    const QString m_hostKeyName;
    const qint32 m_entity;
    std::unique_ptr<HostEvents> m_hostEvents;
    std::unique_ptr<RowEvents> m_rowEvents;
    datasource::ClsRecordset* m_namedHost = nullptr;
    datasource::ClsRecordset* m_host = nullptr;
    QString m_hostKeyField;
};

} // namespace qv::opportunities
