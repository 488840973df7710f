// Keys are GUID texts and go into conditions as quoted literals, as do typed names. The name rule
// is tested by the type's key: the type's names are the ones the row shows, and a type picked from
// the list or typed in one language sets only what that column names.
#include "clscategoriescategory.h"

#include "categoriestexts.h"
#include "categoryrows.h"

#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "proxy/datacenter.h"
#include "recordset.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::categories {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using fieldevents::ButtonRule;
using fieldevents::EmptyRule;
using fieldevents::LookupRule;
using fieldevents::Match;
using fieldevents::Opener;
using fieldevents::Popup;
using fieldevents::When;
using records::Failed;
using records::Saved;
using sqlliteral::quoteText;

namespace {

const QString kView = QStringLiteral("CategoriesPersonalCategories");
const QString kTable = QStringLiteral("TBLCATEGORY");
const QString kKey = QStringLiteral("F_CATID");
const QString kName = QStringLiteral("F_CATNAME");
const QString kType = QStringLiteral("F_CATTYPEIDX");
const QString kChineseType = QStringLiteral("CATTYPE_CNAME");
const QString kEnglishType = QStringLiteral("CATTYPE_ENAME");
const QString kSaveSource = QStringLiteral("m_SaveCategoryToDB");
// Ids of the two frames that fetchRows chooses between. The duplicate-name check in
// m_SaveCategoryToDB reads 1409 whichever of them filled the rows.
constexpr qint32 kMyCategories = 1409;
constexpr qint32 kPublicCategories = 1410;

// Shown unchanged whatever the user's language.
const QString kDuplicateName = QStringLiteral("相同类型的类别名称不允许重复。");

Opener typeList(const char* column, const char* listName)
{
    return fieldevents::keyList("F_CATTYPEIDX", column, "TURCATTYPE", "F_CATTYPEIDX", listName);
}

// Finds the type whose name in tableColumn matches the text typed into column, and copies its key
// and both names into the row.
LookupRule typeLookup(const char* column, const char* tableColumn, const char* listName)
{
    LookupRule r;
    r.field = QLatin1String(column);
    r.table = QStringLiteral("TURCATTYPE");
    r.match = {{QLatin1String(tableColumn), Match::From::Typed, {}}};
    // Both names follow the key, so that the row shows one type whichever column was typed into.
    r.writes = {{QStringLiteral("F_CATTYPEIDX"), QStringLiteral("F_CATTYPEIDX"), {}},
                {QStringLiteral("CATTYPE_CNAME"), QStringLiteral("F_CATTYPECNAME"), {}},
                {QStringLiteral("CATTYPE_ENAME"), QStringLiteral("F_CATTYPEENAME"), {}}};
    // A typed name without a match leads to the same list that the column's button opens, so both
    // ways of choosing a type end in one place.
    r.notFound = typeList(column, listName);
    return r;
}

const fieldevents::FieldEvents& categoryFields()
{
    // Built on the first call and shared by every instance. The rules hold no instance state: the
    // recordset, the text and the session come in with each text or button call.
    static const fieldevents::FieldEvents events = [] {
        QList<ButtonRule> buttons{
            {QStringLiteral("F_CATCOMMENTS"), When::Always, {}, fieldevents::plain(Popup::Text), {}},
            {QStringLiteral("CATTYPE_CNAME"), When::Always, {}, typeList("CATTYPE_CNAME", "F_CATTYPECNAME"), {}},
            {QStringLiteral("CATTYPE_ENAME"), When::Always, {}, typeList("CATTYPE_ENAME", "F_CATTYPEENAME"), {}},
        };
        // Emptying one name takes the key and the other language's name with it; otherwise the row
        // would keep a type that one of its columns no longer shows.
        QList<EmptyRule> empties{
            {QStringLiteral("CATTYPE_CNAME"), {QStringLiteral("F_CATTYPEIDX"), QStringLiteral("CATTYPE_ENAME")}},
            {QStringLiteral("CATTYPE_ENAME"), {QStringLiteral("F_CATTYPEIDX"), QStringLiteral("CATTYPE_CNAME")}},
        };
        QList<LookupRule> lookups{
            typeLookup("CATTYPE_CNAME", "F_CATTYPECNAME", "F_CATTYPECNAME"),
            typeLookup("CATTYPE_ENAME", "F_CATTYPEENAME", "F_CATTYPEENAME"),
        };
        return fieldevents::FieldEvents(std::move(buttons), std::move(empties), std::move(lookups));
    }();
    return events;
}

// Case is ignored because the field name comes from the caller, who may spell it differently from
// the constants.
bool isTypeColumn(const QString& field)
{
    return field.compare(kChineseType, Qt::CaseInsensitive) == 0 || field.compare(kEnglishType, Qt::CaseInsensitive) == 0;
}

} // namespace

// Ties the recordset's events to the owner. The type can be edited only while a row is new or
// copied: loading, refreshing, undoing, and a finished update lock it again. Deleting and saving
// are passed on to mayDelete and m_SaveCategoryToDB.
class ClsCategoriesCategory::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsCategoriesCategory& owner) : m_owner(owner) {}
    void NewRecordAfter() override { m_owner.setTypeEditable(true); }
    void CopyRecordAfter() override { m_owner.setTypeEditable(true); }
    void DataSourceInit() override { m_owner.setTypeEditable(false); }
    void DataSourceRefresh() override { m_owner.setTypeEditable(false); }
    void UndoRecordAfter() override { m_owner.setTypeEditable(false); }
    void UpdateRecordAfter() override { m_owner.setTypeEditable(false); }
    void DeleteRecordBefore(bool& cancel) override
    {
        ClsRecordset& ds = m_owner.CategoriesCategory;
        // A copy is not stored yet: its key is the original's.
        if (ds.EditStatus() == Enum_EditStatus::E_Copy)
            return;
        if (!categoryrows::mayDelete(kKey, valueOf(ds, kKey), CategoriesTexts::CategoryReferenced,
                                     QStringLiteral("m_DeleteCategoryBefore")))
            cancel = true;
    }
    // The save result is cast straight to the recordset's answer, so the numbers of Saved and
    // Failed have to agree with those of Enum_EditRecord.
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveCategoryToDB()); }

private:
    ClsCategoriesCategory& m_owner;
};

// Events gets a reference to an object still under construction; that works because it only stores
// the reference, and it is registered after declare has named the sources.
ClsCategoriesCategory::ClsCategoriesCategory(bool isPublic) : m_events(std::make_unique<Events>(*this))
{
    // The rows come from the public or the user's own frame, chosen by IsPublic when they are read.
    declare({.sources = {{&CategoriesCategory, {}, {}}},
             .keyField = kKey,
             .scopes = {{0, kView, true, 0}},
             .fetchSource = QStringLiteral("EventCategoriesCategory_DataSourceInitUser"),
             .serverClock = true});
    CategoriesCategory.addListener(m_events.get());
    IsPublic = isPublic;
    IDValue = Variant::fromString(QString());
}

ClsCategoriesCategory::~ClsCategoriesCategory()
{
    // Closes while the listener is still attached, then detaches it. The recordset holds a plain
    // pointer to m_events, which must be gone from it before the members are destroyed.
    MyCloseRecordset();
    CategoriesCategory.removeListener(m_events.get());
}

// The scope argument is ignored, as there is just one scope. Returns 0 on success and -1 when
// preparing fails or anything throws; no exception leaves the method.
qint16 ClsCategoriesCategory::MyOpenRecordset(std::optional<qint32>)
{
    try {
        // Every instance lists the public categories, the ones every client insert makes.
        IsPublic = true;
        // State 1 means that the source is prepared. A second open therefore skips the preparation
        // and only reads the rows again and looks for IDValue.
        if (State != 1) {
            if (prepare(CategoriesCategory, kView))
                return -1;
            (void)initScreenQuery(CategoriesCategory);
            // Set only after prepare has succeeded, so that an open that failed there prepares
            // again the next time.
            State = 1;
        }
        (void)CategoriesCategory.InitDataSource();
        (void)landOn(CategoriesCategory, kKey, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsCategoriesCategory::MyCloseRecordset()
{
    closeSources();
}

// IsPublic is read at each fetch, so changing it takes effect with the next read: 1410 when true,
// 1409 when false.
void ClsCategoriesCategory::fetchRows(const QString& condition, const QString& orderBy)
{
    (void)fetchList(CategoriesCategory, IsPublic ? kPublicCategories : kMyCategories, condition, orderBy, QString(),
                    declared().fetchSource);
}

void ClsCategoriesCategory::setTypeEditable(bool editable)
{
    // The key is switched together with both names, since a lookup or a pick from the list writes
    // all three. A column that fieldOf does not find is passed over.
    for (const QString& name : {kType, kChineseType, kEnglishType}) {
        if (ClsFields* f = fieldOf(CategoriesCategory, name))
            f->Edit = editable;
    }
}

void ClsCategoriesCategory::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue,
                                       controls::Rect& rect, bool& cancel, controls::User& user, QWidget*& frm,
                                       qint32&)
{
    try {
        if (!isTypeColumn(fieldName))
            return;
        // A caller without a form gets the main window as the parent of whatever list opens.
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        categoryFields().text({CategoriesCategory, fieldName, textValue, parent, screens::popRectOf(rect), nullptr,
                               session()},
                              cancel, user, frm);
    } catch (const std::exception& e) {
        reportException(QStringLiteral("TextEvents"), e);
    }
}

void ClsCategoriesCategory::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    try {
        // The type of a saved category stays as it was saved.
        if (isTypeColumn(fieldName)) {
            // The list writes to the row by itself, so the lock set by setTypeEditable is checked
            // here before it opens. F_CATCOMMENTS is no type column and opens its text window
            // without this check.
            const ClsFields* f = fieldOf(CategoriesCategory, fieldName);
            if (!f || !f->Edit)
                return;
        }
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        (void)categoryFields().button(
            {CategoriesCategory, fieldName, QString(), parent, screens::popRectOf(rect), nullptr, session()});
    } catch (const std::exception& e) {
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

// Called through UserUpdateRecord when the recordset saves a row. Checks the name of a new or
// copied row, then stores it, all in one transaction; a changed row goes straight to saveRow.
qint32 ClsCategoriesCategory::m_SaveCategoryToDB()
{
    auto save = SaveTransaction::open(kSaveSource);
    if (!save)
        return Failed;
    ClsRecordset& ds = CategoriesCategory;
    const qint32 user = save->session().UserID;
    return save->run([&]() -> qint32 {
        const Enum_EditStatus status = ds.EditStatus();
        if (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy) {
            // One name a type among the user's own categories; the database holds it for everyone's.
            const Variant typeValue = valueOf(ds, kType);
            // The 0 for a missing type is only a placeholder: the next condition tests isMissing
            // again, so no query ever looks for type 0. A row without a type skips the name check.
            const Result<qint32> type = typeValue.isMissing() ? Result<qint32>(0) : typeValue.toLong();
            if (!typeValue.isMissing() && type.ok()) {
                // For user 5, the name Work and type 2 this gives F_UID=5 AND F_CATNAME= the
                // quoted Work AND F_CATTYPEIDX=2. The same name under type 3 does not match and
                // may be saved.
                const QString condition = QStringLiteral("F_UID=") + QString::number(user)
                    + QStringLiteral(" AND F_CATNAME=") + quoteText(valueOf(ds, kName).displayText())
                    + QStringLiteral(" AND F_CATTYPEIDX=") + QString::number(type.value());
                Recordset found;
                // A check that cannot be read stops the save, rather than letting a possible
                // duplicate through.
                if (save->session().DCenterOpenRecordsetByID(found, kMyCategories, condition) != 0)
                    return save->fail(Failed);
                if (found.isOpen() && found.recordCount() > 0) {
                    // The transaction ends before the message opens, so it is not held while the
                    // user reads.
                    save->rollBack();
                    categoryrows::showRule(kDuplicateName);
                    // The row stays for the user to rename.
                    return Failed;
                }
            }
        }
        QString stored;
        // F_UID and F_ISPUBLIC are supplied here, not taken from the row: the owner is the
        // session's user, and the flag is true whatever IsPublic says.
        return saveRow(*save, ds,
                       {.table = kTable,
                        .keyField = kKey,
                        .newCells = sqlliteral::RowText().number(QStringLiteral("F_UID"), user).flag(QStringLiteral("F_ISPUBLIC"), true),
                        .deleteFirst = {},
                        .withNew = {},
                        .keyLost = Failed},
                       stored);
    });
}

} // namespace qv::categories
