// The values are read by a select of their own over the host row's key, not by a list id; the
// list's own condition and order are not applied. A category saved while its values are shown
// gets its key only then: the values are fetched again, so that a new value takes that key.
#include "clscategoryvalues.h"

#include "categoriestexts.h"
#include "categoryrows.h"
#include "clscategoriescategory.h"

#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "proxy/datacenter.h"
#include "recordset.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::categories {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Saved;
using sqlliteral::quoteText;

namespace {

const QString kValueView = QStringLiteral("CategoryValues");
const QString kValueTable = QStringLiteral("TBLCATVALUE");
const QString kValueKey = QStringLiteral("F_CVID");
const QString kValueCategory = QStringLiteral("F_CATID");
const QString kValueName = QStringLiteral("F_CATVALUE");
const QString kValueSaveSource = QStringLiteral("m_SaveCategoriesValuesToDB");

} // namespace

// Answers the data source's questions before a deletion and at a save by passing them to the
// owner, whose recordset it is attached to from constructor to destructor.
class ClsCategoryValues::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsCategoryValues& owner) : m_owner(owner) {}
    void DeleteRecordBefore(bool& cancel) override
    {
        ClsRecordset& ds = m_owner.CategoriesValuesRecordset;
        // A copied row is not stored yet, so no assignment can name it and the server need not be
        // asked.
        if (ds.EditStatus() == Enum_EditStatus::E_Copy)
            return;
        if (!categoryrows::mayDelete(kValueKey, valueOf(ds, kValueKey), CategoriesTexts::ValueReferenced,
                                     QStringLiteral("m_DeleteCategoriesValuesBefore")))
            cancel = true;
    }
    void UserUpdateRecord(Enum_EditRecord& answer) override
    {
        // The number is cast as it is, so the results of the save (0, 1, 2) must keep the meaning
        // of the Enum_EditRecord values.
        answer = Enum_EditRecord(m_owner.m_SaveCategoriesValuesToDB());
    }

private:
    ClsCategoryValues& m_owner;
};

// The host's current category moved, or was saved (a new one has its key now).
class ClsCategoryValues::HostEvents : public datasource::ClsRecordsetListener {
public:
    explicit HostEvents(ClsCategoryValues& owner) : m_owner(owner) {}
    void RecordPointerChange() override { reopen(); }
    void UpdateRecordAfter() override { reopen(); }
    void dataSourceDestroyed(ClsRecordset* source) override
    {
        // The host may be destroyed before this controller. The pointer is dropped here, since
        // hostKey and the next close would otherwise use a destroyed object. The comparison leaves
        // a host chosen meanwhile alone.
        if (m_owner.m_host == source)
            m_owner.m_host = nullptr;
    }

private:
    void reopen()
    {
        // A host that moves while the values are closed must not open them. While they are open,
        // MyOpenRecordset skips definitions and host choice and only fetches and lands again.
        if (m_owner.State == 1)
            (void)m_owner.MyOpenRecordset();
    }
    ClsCategoryValues& m_owner;
};

ClsCategoryValues::ClsCategoryValues()
    : m_events(std::make_unique<Events>(*this)), m_hostEvents(std::make_unique<HostEvents>(*this))
{
    // The key field is the value's name, not F_CVID: IDValue holds a name and landOn searches for
    // it in F_CATVALUE.
    declare({.sources = {{&CategoriesValuesRecordset, {}, {}}},
             .keyField = kValueName,
             .scopes = {{0, kValueView, true, 0}},
             .fetchSource = QStringLiteral("EventCategoriesValuesRecordset_DataSourceInitUser")});
    CategoriesValuesRecordset.addListener(m_events.get());
    IDValue = Variant::fromString(QString());
}

ClsCategoryValues::~ClsCategoryValues()
{
    // Closing first lets go of the host, which holds a pointer to m_hostEvents. Then the own
    // listener is taken off, because m_events is destroyed before the recordset that points to it.
    MyCloseRecordset();
    CategoriesValuesRecordset.removeListener(m_events.get());
}

// Only stores the pointers. A host already followed stays until the values are closed and opened
// again.
void ClsCategoryValues::setCategories(ClsCategoriesCategory* first, ClsCategoriesCategory* second)
{
    m_first = first;
    m_second = second;
}

void ClsCategoryValues::showFor(ClsCategoriesCategory* categories)
{
    if (categories == m_shownFor)
        return;
    // The host is chosen only when opening from closed, so an open list is closed here and the
    // caller has to open it again. Choosing the same instance twice keeps the list open.
    if (State == 1)
        MyCloseRecordset();
    m_shownFor = categories;
}

qint16 ClsCategoryValues::MyOpenRecordset(std::optional<qint32>)
{
    try {
        if (State != 1) {
            if (prepare(CategoriesValuesRecordset, kValueView))
                return -1;
            (void)initScreenQuery(CategoriesValuesRecordset);
            // Takes the instance asked for if it is open, then the first if that is open, else the
            // second whatever its state. With m_shownFor closed and m_first open, the first is
            // followed; with no instance at all the host is null and no rows are shown.
            ClsCategoriesCategory* category = m_shownFor && m_shownFor->State == 1 ? m_shownFor
                : m_first && m_first->State == 1                          ? m_first
                                                                          : m_second;
            (void)followHost(m_host, category ? &category->CategoriesCategory : nullptr, m_hostEvents.get());
            // Set only after the definitions are read and the host is taken. A failure before this
            // point leaves the list closed, so the next call starts the opening afresh.
            State = 1;
        }
        (void)CategoriesValuesRecordset.InitDataSource();
        (void)landOn(CategoriesValuesRecordset, kValueName, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsCategoryValues::MyCloseRecordset()
{
    closeSources();
    (void)followHost(m_host, nullptr, m_hostEvents.get());
}

QString ClsCategoryValues::hostKey() const
{
    return hostKeyOf(m_host, kValueCategory);
}

void ClsCategoryValues::fetchRows(const QString&, const QString&)
{
    ClsRecordset& ds = CategoriesValuesRecordset;
    const QString category = hostKey();
    // A new value belongs to the category shown (none: the category is not saved yet).
    if (ClsFields* f = fieldOf(ds, kValueCategory))
        f->DefaultValue = category.isEmpty() ? Variant::null() : Variant::fromString(category);
    // Without a key nothing is asked of the server, but the rows must still be emptied, or the
    // values of the category shown before would remain.
    if (category.isEmpty()) {
        showNoRows();
        return;
    }
    (void)fetchText(ds, QStringLiteral("SELECT * FROM TBLCATVALUE WHERE F_CATID=") + quoteText(category),
                    declared().fetchSource);
}

// Writes the current row in one transaction. New and copied rows pass the name test and go to
// saveRow, changed rows are updated here, and any other state goes to saveRow untested.
qint32 ClsCategoryValues::m_SaveCategoriesValuesToDB()
{
    auto save = SaveTransaction::open(kValueSaveSource);
    if (!save)
        return Failed;
    ClsRecordset& ds = CategoriesValuesRecordset;
    proxy::DataCenter& server = save->server();
    return save->run([&]() -> qint32 {
        const Enum_EditStatus status = ds.EditStatus();
        if (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy) {
            const QString category = categoryrows::keyText(valueOf(ds, kValueCategory));
            Recordset found;
            // A read that fails ends the save. It must not count as "no such value", or a
            // duplicate could go on to the insert.
            if (save->session().DCenterOpenRecordsetByString(
                    found, QStringLiteral("SELECT * FROM TBLCATVALUE WHERE F_CATID=") + quoteText(category)
                               + QStringLiteral(" AND F_CATVALUE=") + quoteText(valueOf(ds, kValueName).displayText()))
                != 0)
                return save->fail(Failed);
            if (found.isOpen() && found.recordCount() > 0) {
                // The transaction is ended before the message appears, so that it is not held open
                // while the user reads.
                save->rollBack();
                categoryrows::showRule(CategoriesTexts::text(CategoriesTexts::DuplicateValue));
                // The row stays for the user to rename.
                return Failed;
            }
        } else if (status == Enum_EditStatus::E_Modify) {
            // The row as it was loaded names the value changed.
            const QString key = categoryrows::keyText(ds.GetModifyValue(kValueKey));
            // The update goes to the row with the key as loaded, and a negative answer from the
            // server ends in failCall. This branch commits by itself and never reaches saveRow.
            if (server.Update(kValueTable, client::GetSetList(ds), QString(), kValueKey + u'=' + quoteText(key)) < 0)
                return save->failCall();
            return save->commit();
        }
        QString stored;
        return saveRow(*save, ds,
                       {.table = kValueTable,
                        .keyField = kValueKey,
                        .newCells = {},
                        .deleteFirst = {},
                        .withNew = {},
                        .keyLost = Failed},
                       stored);
    });
}

} // namespace qv::categories
