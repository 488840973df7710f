/*
 * Keeps a list of rows that belongs to one record of a host list, together with the contacts of
 * the row being created. The host link calls MyOpenRecordset, which runs openCycle once per open
 * cycle, sets the row lock and then reads the rows. Row events arrive through the nested listener,
 * which passes them to the virtual hooks and sends a save to saveWithContacts. There the row and
 * its contacts go through one SaveTransaction. declareContacted has to run first, because it
 * declares the sources and attaches the row listener.
 */
#include "contactedrows.h"

#include <exception>

namespace qv::expenses {

using datasource::ClsRecordset;
using records::Failed;
using records::Saved;

// A new or copied row starts without contacts; the pending row is saved with them. The rows' own
// rules follow.
class ContactedRows::RowEvents : public datasource::ClsRecordsetListener {
public:
    explicit RowEvents(ContactedRows& owner) : m_owner(owner) {}
    void NewRecordAfter() override
    {
        // The contacts are emptied before the hook runs, so contacts that newRowAfter puts in are
        // kept.
        m_owner.ContactsRecordset.setRows(0);
        m_owner.newRowAfter();
    }
    void CopyRecordAfter() override { m_owner.ContactsRecordset.setRows(0); }
    void UserUpdateRecord(datasource::Enum_EditRecord& answer) override
    {
        // The cast relies on the enum using the same numbers as the save: 0 saved, 1 failed, 2
        // refused.
        answer = datasource::Enum_EditRecord(m_owner.saveWithContacts());
    }
    void ModifyBefore(const QString& f, const Variant& v, bool& cancel) override { m_owner.modifyBefore(f, v, cancel); }
    void ModifyAfter() override { m_owner.modifyAfter(); }
    void RecordPointerChange() override { m_owner.recordPointerChange(); }

private:
    ContactedRows& m_owner;
};

ContactedRows::ContactedRows(QString hostKey, ContactedTable table)
    : m_link(std::move(hostKey), {[this] { (void)MyOpenRecordset(); }, [this](qint32 col) { hostValueChange(col); }}),
      m_table(std::move(table)), m_contactEvents(std::make_unique<records::LocalListEvents>()),
      m_rowEvents(std::make_unique<RowEvents>(*this))
{
    ContactsRecordset.addListener(m_contactEvents.get());
}

ContactedRows::~ContactedRows()
{
    // The listener has to come off before m_contactEvents is destroyed, as ContactsRecordset
    // outlives it in member order. The row listener is not taken off here, because the rows are a
    // member of the derived controller and are already gone.
    ContactsRecordset.removeListener(m_contactEvents.get());
}

void ContactedRows::declareContacted(Declaration declaration)
{
    // Index 1 puts the contacts in second place, so the declaration must already hold its first
    // source.
    declaration.sources.insert(1, Source{&ContactsRecordset, QStringLiteral("ContactsRecordset"),
                                         QStringLiteral("ChildContacts")});
    declaration.masterScopes = {1};
    declaration.serverClock = true;
    declaration.asksBeforeDelete = true;
    declare(std::move(declaration));
    mainSource().addListener(m_rowEvents.get());
}

qint16 ContactedRows::MyOpenRecordset(std::optional<qint32> scope)
{
    (void)scope;
    try {
        ClsRecordset& ds = mainSource();
        if (!m_opened) {
            if (!openCycle())
                return -1;
            // Set after openCycle has succeeded, so a failed cycle is tried again, while a move of
            // the host's record goes straight to the read.
            m_opened = true;
        }
        State = 1;
        // Rows are changed only while their host record may be.
        if (m_link.host() && m_link.host()->Rows() > 0)
            ds.setLocked(!m_link.host()->GetEdit(0));
        // Any answer but 0 stops before the read. m_opened stays true, so the next opening does
        // not run openCycle again.
        if (beforeRead() != 0)
            return -1;
        readRowsAndLand(ds, declared().keyField);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ContactedRows::MyCloseRecordset()
{
    closeSources();
    m_link.detach();
    // Makes the next opening run openCycle again, which is needed because the host was just let
    // go.
    m_opened = false;
}

qint32 ContactedRows::saveWithContacts()
{
    auto save = SaveTransaction::open(m_table.saveSource);
    if (!save)
        return Failed;
    ClsRecordset& ds = mainSource();
    const QString& key = declared().keyField;
    QString stored;
    const RowTable table{.table = m_table.table, .keyField = key, .withNew = [&](const QString& rowID) {
                             const qint32 contacts = m_SaveContactsRecordsetToDB(ContactsRecordset, rowID);
                             // A contact that is not saved becomes a failure of the row's own
                             // transaction, so the new row is not kept without its contacts.
                             return contacts == Saved ? Saved : save->fail(contacts);
                         }};
    const qint32 answer = save->run([&] { return saveRow(*save, ds, table, stored); });
    // The stamps are read by the key that saveRow left in stored, so this has to follow the save
    // and makes sense for a saved row alone.
    if (answer == Saved && m_table.readsStamps)
        readBackStamps(ds, m_table.table, key, stored);
    return answer;
}

void ContactedRows::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    buttonEvents(fieldName, rect, form);
}

void ContactedRows::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                               bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)mode;
    textEvents(form, fieldName, textValue, rect, cancel, user, frm);
}

void ContactedRows::ButtonEvents(const QString& FieldName, const controls::Rect& Rect, QWidget* ParentForm)
{
    buttonEvents(FieldName, Rect, ParentForm);
}

void ContactedRows::TextEvents(QWidget* Form, const QString& FieldName, QString& TextValue, const controls::Rect& Rect,
                               bool& Cancel, controls::User& User, QWidget*& Frm, qint32& Mode)
{
    (void)Mode;
    textEvents(Form, FieldName, TextValue, Rect, Cancel, User, Frm);
}

qint32 ContactedRows::m_SaveContactsRecordsetToDB(ClsRecordset& contacts, const QString& rowID)
{
    return saveChildContacts(contacts, m_table.contactTable, declared().keyField, rowID, m_table.contactsSource);
}

} // namespace qv::expenses
