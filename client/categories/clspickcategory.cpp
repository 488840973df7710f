// The list's own condition (a query typed into the pop-up's list) is put in brackets after the
// pickers' conditions, so that it narrows the type or the category and never widens them. Changed
// rows are written too (the pop-up in use allows no change; a grid that does must not see a change
// answered as saved while nothing was written).
#include "clspickcategory.h"

#include "categoriestexts.h"
#include "categoryrows.h"

#include "mdldatacenter.h"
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

const QString kPickCategoryView = QStringLiteral("PickCategory");
const QString kPickValueView = QStringLiteral("PickCategoryValues");
// Used by both fetchRows and the duplicate test in m_SaveCategoryToDB, so the rows shown and the
// rows a new name is tested against come from the same server list.
constexpr qint32 kAvailableCategory = 4;
// Shown unchanged whatever the user's language.
const QString kPickDuplicateCategory = QStringLiteral("同一类型的记录不允许有相同的类别。");
const QString kPickDuplicateValue = QStringLiteral("同一类别不允许有相同的评价名称。");
const QString kPickValueReferenced = QStringLiteral("该类别评价已被引用，不能删除。");

// With fixed F_CATID='7' and own A=1 OR B=2 the result is F_CATID='7' AND (A=1 OR B=2). Without
// the brackets AND would bind first, and rows with B=2 would come in from other categories. A
// blank own condition returns fixed alone, because an empty pair of brackets is not valid SQL.
QString narrowedBy(const QString& fixed, const QString& own)
{
    return own.trimmed().isEmpty() ? fixed : fixed + QStringLiteral(" AND (") + own + u')';
}

// A copied row counts as new: it is tested for a duplicate name when saved and can be dropped
// without the reference test.
bool isNewRow(ClsRecordset& ds)
{
    return ds.EditStatus() == Enum_EditStatus::E_AddNew || ds.EditStatus() == Enum_EditStatus::E_Copy;
}

} // namespace

// Ties the data source's events to the picker that owns it: new and copied rows get their preset
// cells, deletion passes the reference test, and saving goes to m_SaveCategoryToDB.
class ClsPickCategory::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsPickCategory& owner) : m_owner(owner) {}
    void NewRecordAfter() override { preset(); }
    void CopyRecordAfter() override { preset(); }
    // An unsaved row leaves at once, as no stored record can refer to it yet. For a stored row
    // cancel is set on a refusal and otherwise left as it came in.
    void DeleteRecordBefore(bool& cancel) override
    {
        ClsRecordset& ds = m_owner.CategoryRecordset;
        if (isNewRow(ds))
            return;
        if (!categoryrows::mayDelete(QStringLiteral("F_CATID"), valueOf(ds, QStringLiteral("F_CATID")),
                                     CategoriesTexts::CategoryReferenced, QStringLiteral("m_DeleteCategoryBefore")))
            cancel = true;
    }
    // The save's 0, 1 or 2 is cast straight to the answer, so the save's codes and Enum_EditRecord
    // must keep the same numbers.
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveCategoryToDB()); }

private:
    // A new category is of the type listed and the signed-in user's.
    void preset()
    {
        ClsRecordset& ds = m_owner.CategoryRecordset;
        // Outside 1 to 8, for example in mode 0 when no mode was given, no type is listed and the
        // cell is left alone.
        if (m_owner.State >= 1 && m_owner.State <= 8)
            if (ClsFields* f = fieldOf(ds, QStringLiteral("F_CATTYPEIDX")))
                (void)f->SetValue(Variant::fromInteger(qint16(m_owner.State)), 0);
        if (client::MdlDataCenter* dc = session())
            if (ClsFields* f = fieldOf(ds, QStringLiteral("F_UID")))
                (void)f->SetValue(Variant::fromLong(dc->UserID), 0);
    }
    ClsPickCategory& m_owner;
};

ClsPickCategory::ClsPickCategory() : m_events(std::make_unique<Events>(*this))
{
    declare({.sources = {{&CategoryRecordset, {}, {}}},
             .keyField = QStringLiteral("F_CATID"),
             .scopes = {{0, kPickCategoryView, false, 0}},
             .fetchSource = QStringLiteral("EventCategoryRecordset_DataSourceInitUser"),
             .remembersRow = false});
    // The data source gets a raw pointer, while m_events keeps the ownership; the destructor has
    // to take the listener out again.
    CategoryRecordset.addListener(m_events.get());
    IDValue = Variant::fromString(QString());
}

ClsPickCategory::~ClsPickCategory()
{
    MyCloseRecordset();
    // m_events is declared after CategoryRecordset and is therefore destroyed before it. Without
    // this removal the data source would outlive a listener it still points to.
    CategoryRecordset.removeListener(m_events.get());
}

qint16 ClsPickCategory::MyOpenRecordset(std::optional<qint32> openMode)
{
    try {
        const qint32 mode = openMode.value_or(0);
        if (mode == State)
            return 0;
        // Set before the rows are fetched, because fetchRows, the preset of new rows and the
        // duplicate test all read the type from State.
        State = mode;
        if (prepare(CategoryRecordset, kPickCategoryView))
            return -1;
        (void)CategoryRecordset.InitDataSource();
        (void)landOn(CategoryRecordset, QStringLiteral("F_CATID"), IDValue);
        // Finding no row for IDValue is no failure; the list is open all the same.
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsPickCategory::MyCloseRecordset()
{
    closeSources();
}

// State 3 without a typed query gives F_CATTYPEIDX=3 AND F_ISPUBLIC=1; a typed query follows in
// brackets.
void ClsPickCategory::fetchRows(const QString& condition, const QString& orderBy)
{
    const QString fixed = QStringLiteral("F_CATTYPEIDX=") + QString::number(State) + QStringLiteral(" AND F_ISPUBLIC=1");
    (void)fetchList(CategoryRecordset, kAvailableCategory, narrowedBy(fixed, condition), orderBy, QString(),
                    declared().fetchSource);
}

qint32 ClsPickCategory::m_SaveCategoryToDB()
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveCategoryToDB"));
    if (!save)
        return Failed;
    ClsRecordset& ds = CategoryRecordset;
    return save->run([&]() -> qint32 {
        if (isNewRow(ds)) {
            // The type is part of the test, so the same name may exist once under type 2 and once
            // under type 3. The typed name goes through quoteText, which keeps a quote mark in it
            // from ending the literal.
            const QString condition = QStringLiteral("F_CATTYPEIDX=") + QString::number(State)
                + QStringLiteral(" AND F_CATNAME=") + quoteText(valueOf(ds, QStringLiteral("F_CATNAME")).displayText());
            Recordset found;
            // A failed query leaves it unknown whether the name is taken, so the save ends here
            // instead of writing the row.
            if (save->session().DCenterOpenRecordsetByID(found, kAvailableCategory, condition) != 0)
                return save->fail(Failed);
            if (found.isOpen() && found.recordCount() > 0) {
                // Rolled back before the message, so that the transaction is not held open while
                // the user reads it.
                save->rollBack();
                categoryrows::showRule(kPickDuplicateCategory);
                return Failed;
            }
        }
        QString stored;
        // F_ISPUBLIC is supplied here because preset does not set it, and fetchRows lists rows
        // with F_ISPUBLIC=1; without it a new category could be missing from the picker that made
        // it.
        return saveRow(*save, ds,
                       {.table = QStringLiteral("TBLCATEGORY"),
                        .keyField = QStringLiteral("F_CATID"),
                        .newCells = sqlliteral::RowText().flag(QStringLiteral("F_ISPUBLIC"), true),
                        .deleteFirst = {},
                        .withNew = {},
                        .keyLost = records::Refused},
                       stored);
    });
}

class ClsPickCategroyValue::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsPickCategroyValue& owner) : m_owner(owner) {}
    void NewRecordAfter() override { preset(); }
    void CopyRecordAfter() override { preset(); }
    void DeleteRecordBefore(bool& cancel) override
    {
        ClsRecordset& ds = m_owner.CategoryValueRecordset;
        if (isNewRow(ds))
            return;
        // A row without a key cannot be looked up in TBLRECCAT, so it goes without test or
        // question.
        const QString id = categoryrows::keyText(valueOf(ds, QStringLiteral("F_CVID")));
        if (id.isEmpty())
            return;
        // The picker's own refusal text, unchanged whatever the language.
        client::MdlDataCenter* dc = session();
        Recordset rows;
        if (!dc
            || dc->DCenterOpenRecordsetByString(rows, QStringLiteral("SELECT * FROM TBLRECCAT WHERE F_CVID=") + quoteText(id))
                != 0) {
            if (dc)
                dc->ShowDCenterError(QStringLiteral("m_DeleteCategoryValueBefore"));
            // When the use of the value cannot be checked, deletion is refused, with or without a
            // session to show the error.
            cancel = true;
            return;
        }
        if (rows.isOpen() && rows.recordCount() > 0) {
            categoryrows::showRule(kPickValueReferenced);
            cancel = true;
            return;
        }
        // Asked last, so the user is not asked to confirm a deletion that the reference test would
        // refuse.
        if (!categoryrows::confirmDeletion())
            cancel = true;
    }
    void UserUpdateRecord(Enum_EditRecord& answer) override
    {
        answer = Enum_EditRecord(m_owner.m_SaveCategoryValueToDB());
    }

private:
    // A new value belongs to the opener's category.
    void preset()
    {
        // Read when the row is made, so it follows the opener's current row at that moment; with
        // no category there the cell becomes null.
        const QString category = m_owner.openerCategory();
        if (ClsFields* f = fieldOf(m_owner.CategoryValueRecordset, QStringLiteral("F_CATID")))
            (void)f->SetValue(category.isEmpty() ? Variant::null() : Variant::fromString(category), 0);
    }
    ClsPickCategroyValue& m_owner;
};

ClsPickCategroyValue::ClsPickCategroyValue() : m_events(std::make_unique<Events>(*this))
{
    declare({.sources = {{&CategoryValueRecordset, {}, {}}},
             .keyField = QStringLiteral("F_CVID"),
             .scopes = {{0, kPickValueView, false, 0}},
             .fetchSource = QStringLiteral("EventCategoryValueRecordset_DataSourceInitUser"),
             .remembersRow = false});
    CategoryValueRecordset.addListener(m_events.get());
    IDValue = Variant::fromString(QString());
}

ClsPickCategroyValue::~ClsPickCategroyValue()
{
    MyCloseRecordset();
    CategoryValueRecordset.removeListener(m_events.get());
}

// Nothing is cached: each call reads the opener's current row. The callers take an empty text as
// no category.
QString ClsPickCategroyValue::openerCategory() const
{
    return hostKeyOf(CategoryRecordset, QStringLiteral("F_CATID"));
}

qint16 ClsPickCategroyValue::MyOpenRecordset(std::optional<qint32>)
{
    try {
        // The argument is ignored. State serves here as a mark that the list is open, not as a
        // type.
        if (State == 1)
            return 0;
        State = 1;
        if (prepare(CategoryValueRecordset, kPickValueView))
            return -1;
        (void)CategoryValueRecordset.InitDataSource();
        // The pop-up hands over the opener's value key; a value's text lands as well.
        if (!landOn(CategoryValueRecordset, QStringLiteral("F_CVID"), IDValue))
            (void)landOn(CategoryValueRecordset, QStringLiteral("F_CATVALUE"), IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsPickCategroyValue::MyCloseRecordset()
{
    closeSources();
    // Dropped because the opener owns it and may not outlive this picker; the next opener must set
    // it again before opening.
    CategoryRecordset = nullptr;
}

void ClsPickCategroyValue::fetchRows(const QString& condition, const QString& orderBy)
{
    const QString category = openerCategory();
    // Without a category the list is shown empty and no query is sent.
    if (category.isEmpty()) {
        showNoRows();
        return;
    }
    (void)fetchText(CategoryValueRecordset,
                    client::MdlDataCenter::GetSelectString(
                        QStringLiteral("TBLCATVALUE"), {},
                        narrowedBy(QStringLiteral("F_CATID=") + quoteText(category), condition), orderBy),
                    declared().fetchSource);
}

qint32 ClsPickCategroyValue::m_SaveCategoryValueToDB()
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveCategoryToDB"));
    if (!save)
        return Failed;
    ClsRecordset& ds = CategoryValueRecordset;
    return save->run([&]() -> qint32 {
        // The test takes the category from the row itself, not from the opener, which may have
        // moved on. The value Good may thus stand under categories A and B, but a second Good
        // under A is refused.
        if (isNewRow(ds)) {
            Recordset found;
            if (save->session().DCenterOpenRecordsetByString(
                    found, QStringLiteral("SELECT * FROM TBLCATVALUE WHERE F_CATVALUE=")
                               + quoteText(valueOf(ds, QStringLiteral("F_CATVALUE")).displayText())
                               + QStringLiteral(" AND F_CATID=")
                               + quoteText(categoryrows::keyText(valueOf(ds, QStringLiteral("F_CATID")))))
                != 0)
                return save->fail(Failed);
            if (found.isOpen() && found.recordCount() > 0) {
                save->rollBack();
                categoryrows::showRule(kPickDuplicateValue);
                return Failed;
            }
        }
        QString stored;
        // No extra cells are needed, since preset has already filled F_CATID. A lost key answers
        // Failed here, where the category save answers Refused.
        return saveRow(*save, ds,
                       {.table = QStringLiteral("TBLCATVALUE"),
                        .keyField = QStringLiteral("F_CVID"),
                        .newCells = {},
                        .deleteFirst = {},
                        .withNew = {},
                        .keyLost = Failed},
                       stored);
    });
}

} // namespace qv::categories
