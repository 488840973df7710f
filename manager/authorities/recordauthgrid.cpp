// The two twins differ in the cell states, the half of a row's bits they keep, the table they read,
// the owner and the server call; one table of those differences (TwinTraits) keeps one code path.
#include "recordauthgrid.h"

#include "authoritycells.h"
#include "authoritypictures.h"
#include "authoritytexts.h"

#include "admintexts.h"
#include "gridfonts.h"
#include "mdlprocess.h"
#include "sessionports.h"

#include "authority.h"
#include "authorityenums.h"

#include "clsfields.h"
#include "clsgridmultimodepictures.h"
#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "grid.h"
#include "proxy/managingcenter.h"
#include "proxy/sysroles.h"
#include "proxy/sysusers.h"
#include "recordset.h"
#include "updateslock.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <optional>
#include <utility>

namespace qv::manager::authorities {
namespace {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
namespace auth = qv::observa::authority;

// InitAAuthGrid tests this bit in the administrator's module authorities and leaves the grid
// read-only without it.
constexpr qint32 kRecordRightsModule = auth::kModuleUserRightMng;
// Record types are numbered from 1, so type 1 sits at index 0 of m_loadedWords and type 25 at
// index 24. That array is declared with the same 25 entries, so the two numbers must change
// together.
constexpr qint32 kTypes = 25;
// ertCorrespondence: never shown under ALL.
constexpr qint32 kCorrespondence = 20;

// Each number belongs to one of two text tables. The two captions marked as the manager's are
// fetched through AdminTexts, the rest through AuthorityTexts, so a number added here must be
// looked up in the table it comes from.
enum Text : int {
    ShowUserQuotaText = 200,
    RecordTypeTitle = 500,
    DeleteTitle = 506,
    UpdateTitle = 507,
    CreateTitle = 508,
    BrowseTitle = 509,
    AbandonTitle = 511,
    UserGridCaption = 904, // the manager's table
    RoleGridCaption = 911,
    ElsewhereNote = 912,
    ScopeMyself = 2600,
    ScopeTeam = 2601,
    ScopeAll = 2602,
    ScopeCaption = 2700, // the manager's table
};

// The operation fields with their bits, in the order of the data source (F_Audit stands for none).
struct OperationField {
    const char* name;
    qint32 bit;
};
// LoadRecordAuthorities walks this table twice, once to declare the fields and once to fill a
// row's cells, and that keeps names and values in step. TransactAAuthRecord walks it again to
// gather the granted bits, where an entry whose bit is not above 0 adds nothing.
constexpr OperationField kOperationFields[] = {
    {"F_Lock", observa::opLock},       {"F_Audit", kAuditColumn}, {"F_Abandon", observa::opAbandon},
    {"F_Delete", observa::opDelete},   {"F_Update", observa::opUpdate}, {"F_AddNew", observa::opNew},
    {"F_Browse", observa::opSelect},
};

struct Column {
    const char* name;
    int text;
    qint16 width;
};
// Titles are matched to the data by field name, so this order may differ from that of
// kOperationFields. F_Lock and F_Audit get no title here but are still fields of the recordset,
// and the save still reads F_Lock's cell from it.
constexpr Column kColumns[] = {
    {"F_RecordType", RecordTypeTitle, 150}, {"F_Abandon", AbandonTitle, 90}, {"F_Delete", DeleteTitle, 90},
    {"F_Update", UpdateTitle, 90},          {"F_AddNew", CreateTitle, 90},   {"F_Browse", BrowseTitle, 90},
};

struct TwinTraits {
    const char* loader;
    const char* save;
    const char* table;
    const char* wordColumn;
    const char* ownerColumn;
    // The list only points at its array. For the two constants below that array lives as long as
    // the program, but a copy taken from a short-lived TwinTraits would point at an array that is
    // gone.
    std::initializer_list<const char*> pictures;
};

// The picture list is wider than the states a click can reach: kNoOperation, kUnknown, kEnable and
// kDisable are drawn, but toggledState has no flip for them.
const TwinTraits kUserTraits{
    "LoadUserRecordAuthorities", "TransactUserAAuthRecord", "TBLRECAUTH_U", "F_ARECAUTH", "F_UID",
    {kNoOperation, kUnknown, kEnable, kDisable, kRoleCheckedUserUnChecked, kRoleCheckedUserChecked,
     kRoleUnCheckedUserChecked, kRoleUnCheckedUserUnChecked}};
const TwinTraits kRoleTraits{"QueryRoleAAuthRS", "TransactRoleAAuthRecord", "TBLRECAUTH_R", "F_RRECAUTH", "F_RMASK",
                             {kNoOperation, kUnknown, kRoleChecked, kRoleUnChecked, kEnable, kDisable}};

const TwinTraits& traitsOf(AuthTwin twin) { return twin == AuthTwin::User ? kUserTraits : kRoleTraits; }

// The rows per category, as the dictionary's categories give them.
const QString kRowsByCategory = QStringLiteral(
    "CASE F_RECBITSMASK & 2130706432 WHEN 16777216 THEN 3 WHEN 33554432 THEN 4 WHEN 67108864 THEN 4 "
    "WHEN 134217728 THEN 2 WHEN 268435456 THEN 2 ELSE NULL END");

// A failure of the unit's own, raised as the procedure's error (number -1).
struct Failure {
    ErrorInfo error;
};
Failure ownFailure(const QString& source, const QString& description)
{
    return Failure{ErrorInfo{0xFFFFFFFFu, source, description}};
}

void report(const Failure& failure)
{
    // The number is stored unsigned and turned back to signed here, so the 0xFFFFFFFF of
    // ownFailure is reported as -1.
    MdlProcess::ReportError(failure.error.source, static_cast<qint32>(failure.error.number), failure.error.description);
}

// The answer's whole number in a column; a Null or missing one is a failure.
bool readNumber(const Recordset& rs, const QString& column, const QString& source, qint32& out, Failure& failure)
{
    const auto value = rs.valueOrError(column);
    // An error on the column itself is passed on with its own number and text, while a cell that
    // is empty or does not convert gets the unit's message. The out value is written on success
    // alone, so a caller must not use it after false.
    if (!value.ok()) {
        failure = Failure{value.error()};
        return false;
    }
    const Variant cell = value.value();
    if (!cell.isMissing()) {
        if (const auto number = cell.toLong(); number.ok()) {
            out = number.value();
            return true;
        }
    }
    failure = ownFailure(source, QStringLiteral("%1 has no whole number").arg(column));
    return false;
}

// Row 0, the default, is how the save reads the row being edited; a neighbouring row is asked for
// by its position from 1 up. An unknown field name gives an empty Variant instead of a null
// pointer to the caller.
Variant fieldValue(datasource::ClsRecordset& rs, const char* name, qint32 row = 0)
{
    const datasource::ClsFields* field = rs.Item(QString::fromLatin1(name));
    return field ? field->GetValue(row) : Variant();
}

// Whatever does not convert becomes 0, and the save relies on that: a fourth position of 0 means
// that the type has no hidden row, and a type of 0 falls outside 1 to 25 and is refused.
qint32 fieldNumber(datasource::ClsRecordset& rs, const char* name, qint32 row = 0)
{
    return fieldValue(rs, name, row).toLong().valueOr(0);
}

// A missing value and an empty text both come out as an empty string, so a caller that must tell
// them apart, as ModifyBefore does, has to compare isMissing as well.
QString cellText(const Variant& value)
{
    return value.isMissing() ? QString() : value.displayText();
}

bool isOperationField(const QString& name)
{
    for (const OperationField& op : kOperationFields)
        if (name.compare(QLatin1String(op.name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

namespace {

// Opening the scope list is leaving the rows: a click that changed a cell is saved before the list
// opens (a list closed unchanged chooses nothing, so its choice would never save), and a refused
// save keeps it shut.
class ListOpenWatch final : public QObject {
public:
    ListOpenWatch(QComboBox* list, std::function<bool()> refused) : m_list(list), m_refused(std::move(refused))
    {
        m_list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_list)
            return false;
        bool opens = false;
        if (event->type() == QEvent::MouseButtonPress) {
            opens = true;
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            const bool alt = key->modifiers().testFlag(Qt::AltModifier);
            // These are the keys that open a combo box: F4, Space, and Alt with Down or Up. Plain
            // arrow keys do not match and go on to the list untouched.
            opens = key->key() == Qt::Key_F4 || key->key() == Qt::Key_Space
                 || (alt && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up));
        }
        // The order matters, because m_refused runs the save: it may be called for an opening
        // press or key, not for every event that passes through. Answering true swallows the
        // event, and that is what keeps the list shut.
        return opens && m_refused();
    }

private:
    QComboBox* m_list;
    std::function<bool()> m_refused;
};

} // namespace

// ---- the writer over the administrator session

namespace {

class ProxyRecordAuthorityWriter final : public RecordAuthorityWriter {
public:
    explicit ProxyRecordAuthorityWriter(proxy::ManagingCenter& center) : m_center(center) {}
    qint32 SetAdditionalRecordAuthorities(qint32 UID, qint32 ERType, qint32 NewAdditionalRecordAuthorities) override
    {
        auto users = m_center.Users();
        // A session without a users object counts as a refused write: -1 is below the 0 that
        // TransactAAuthRecord tests for, so the save fails and reports errInfo(). The roles call
        // below does the same.
        return users ? users->SetAdditionalRecordAuthorities(UID, ERType, NewAdditionalRecordAuthorities) : -1;
    }
    qint32 SetRecordAuthorities(qint32 RoleMask, qint32 ERType, qint32 NewRecordAuthorities) override
    {
        auto roles = m_center.Roles();
        return roles ? roles->SetRecordAuthorities(RoleMask, ERType, NewRecordAuthorities) : -1;
    }
    ErrorInfo errInfo() override { return m_center.ErrInfo().error(); }

private:
    proxy::ManagingCenter& m_center;
};

} // namespace

std::unique_ptr<RecordAuthorityWriter> recordAuthorityWriterOver(proxy::ManagingCenter& center)
{
    return std::make_unique<ProxyRecordAuthorityWriter>(center);
}

// ---- the unit

RecordAuthGrid::RecordAuthGrid(AuthTwin twin, RecordAuthGridHost host) : m_twin(twin), m_host(std::move(host))
{
    // The watch holds a callback into this unit. It is a member, so it goes before m_rs and m_host
    // do, and Qt drops the event filter of a destroyed object by itself.
    if (m_host.grid) {
        m_host.grid->addListener(this);
        if (QComboBox* list = m_host.grid->Cmb_List())
            m_listWatch = std::make_unique<ListOpenWatch>(list, [this] { return refusedBeforeList(); });
    }
}

bool RecordAuthGrid::refusedBeforeList()
{
    // Without a changed row there is nothing to save, so the list opens without asking the screen.
    // True from this method means refused, the same sense as savePendingEdits.
    if (!m_rs || m_rs->EditStatus() != Enum_EditStatus::E_Modify)
        return false;
    return m_host.savePendingEdits && m_host.savePendingEdits();
}

RecordAuthGrid::~RecordAuthGrid()
{
    // The grid outlives the unit and m_rs is destroyed right after this body, so the grid must let
    // go of both now. Its recordset is cleared only if it is still this one, which leaves alone a
    // data source set by somebody else.
    if (m_host.grid) {
        m_host.grid->removeListener(this);
        if (m_host.grid->GridRecordset() == m_rs.get())
            m_host.grid->setGridRecordset(nullptr);
    }
    if (m_rs)
        m_rs->removeListener(this);
}

RecordTypeTable& RecordAuthGrid::table() const
{
    // Units that were lent no table work on the same process-wide rows, and a load by any of them
    // clears and refills those rows. The const of this method covers the unit, not the table:
    // callers change rows through the reference.
    return m_host.table ? *m_host.table : recordTypeTable();
}

QString RecordAuthGrid::procedureName() const
{
    return QString::fromLatin1(traitsOf(m_twin).loader);
}

QStringList RecordAuthGrid::scopeTexts()
{
    return {AuthorityTexts::text(ScopeMyself), AuthorityTexts::text(ScopeTeam), AuthorityTexts::text(ScopeAll)};
}

qint32 RecordAuthGrid::loadedWord(qint32 recordType) const
{
    // A type outside 1 to 25 reads as 0, the same as a type with no rights, so a caller that must
    // tell them apart checks the range first, as TransactAAuthRecord does.
    if (recordType < 1 || recordType > kTypes)
        return 0;
    return m_loadedWords[static_cast<std::size_t>(recordType - 1)];
}

bool RecordAuthGrid::IsUserChecked(const QString& state)
{
    // The role half of the state is ignored. A right held through a role but not given in addition
    // (kRoleCheckedUserUnChecked) counts as not checked, so a save does not copy inherited rights
    // into the additional word.
    return state == QLatin1String(kRoleUnCheckedUserChecked) || state == QLatin1String(kRoleCheckedUserChecked);
}

bool RecordAuthGrid::IsRoleChecked(const QString& state)
{
    return state == QLatin1String(kRoleChecked);
}

QString RecordAuthGrid::toggledState(const QString& state) const
{
    using Flip = std::pair<const char*, const char*>;
    // A click flips the user half and leaves the role half alone: kRoleCheckedUserChecked becomes
    // kRoleCheckedUserUnChecked, and a second click brings it back. A state that is not listed,
    // such as kDisable, falls through to value_or and is returned as it came.
    static constexpr Flip kUserFlips[] = {{kRoleCheckedUserChecked, kRoleCheckedUserUnChecked},
                                          {kRoleCheckedUserUnChecked, kRoleCheckedUserChecked},
                                          {kRoleUnCheckedUserChecked, kRoleUnCheckedUserUnChecked},
                                          {kRoleUnCheckedUserUnChecked, kRoleUnCheckedUserChecked}};
    static constexpr Flip kRoleFlips[] = {{kRoleChecked, kRoleUnChecked}, {kRoleUnChecked, kRoleChecked}};
    // The lambda is generic because the two tables differ in length, four flips against two, and
    // so are different array types.
    const auto flip = [&state](const auto& flips) -> std::optional<QString> {
        for (const auto& [from, to] : flips)
            if (state == QLatin1String(from))
                return QString::fromLatin1(to);
        return std::nullopt;
    };
    return (m_twin == AuthTwin::User ? flip(kUserFlips) : flip(kRoleFlips)).value_or(state);
}

// ---- set-up

void RecordAuthGrid::InitAAuthGrid()
{
    grid::Grid* g = m_host.grid;
    if (!g)
        return;
    g->setEnableList(true);
    g->setEnableSum(false);
    g->setEditAddNew(false);
    g->setEditDelete(false);
    g->setEditCopy(false);
    // The save finds the second row of some two-row types right beside the edited one, so the rows
    // have to stay in the order of the table. Letting the user sort them would break that search.
    g->setEnableSortOrder(false);
    qint32 modules = 0;
    if (m_host.rights) {
        const auto held = m_host.rights->ModuleAuthorities();
        // When the authorities cannot be read they count as 0, so the grid opens for reading and
        // not for editing.
        modules = held.ok() ? held.value() : 0;
    }
    g->setEditModify((modules & kRecordRightsModule) != 0);
    g->setCaption(m_twin == AuthTwin::User ? AdminTexts::text(UserGridCaption) : AuthorityTexts::text(RoleGridCaption));
    g->setListCaption(AdminTexts::text(ScopeCaption));
    // The list is emptied first so that a repeated set-up does not add the three scopes twice.
    g->ListCommandClear();
    for (const QString& scope : scopeTexts())
        g->ListCommandAdd(scope);
    // This choice is what starts the first load: it is reported to ListCommand, which goes on to
    // ChangeAAuthScope, where the data source is made.
    g->ListSelect(Variant::fromLong(0));
}

void RecordAuthGrid::LoadAAuthStyle()
{
    // The grid is not tested here because ChangeAAuthScope, the one caller, has already returned
    // when there is none. It has also just made m_rs, which the last line hands to the grid.
    grid::Grid* g = m_host.grid;
    applyAdminGridFonts(*g);
    if (m_twin == AuthTwin::User) {
        g->setUserCommandsAutoSize(true);
        (void)g->GridUserCommands().Clear();
        (void)g->GridUserCommands().Add(QStringLiteral("ShowUserQuota"), AuthorityTexts::text(ShowUserQuotaText),
                                        controls::UserCommandStyle::CaptionBar);
        (void)g->GridMultiModePictures().Clear();
    }
    // Picture key and cell value are the same state text, so the text that LoadRecordAuthorities
    // puts in a cell is what picks its picture.
    for (const char* state : traitsOf(m_twin).pictures)
        (void)g->GridMultiModePictures().Add(QString::fromLatin1(state), authorityStatePicture(QString::fromLatin1(state)),
                                             Variant::fromString(QString::fromLatin1(state)));
    (void)g->GridTitles().Clear();
    for (const Column& column : kColumns) {
        if (const auto title = g->GridTitles().Add(QString::fromLatin1(column.name))) {
            title->DisplayName = AuthorityTexts::text(column.text);
            title->Width = column.width;
        }
    }
    widenCutTitles(*g);
    g->setGridRecordset(m_rs.get());
}

// ---- choosing a scope

void RecordAuthGrid::ListCommand(const QString& Value, qint32 ListIndex)
{
    ui::UpdatesLock lock(m_host.window ? m_host.window : m_host.grid);
    if (ListIndex == -1)
        return;
    // The save has to come before m_scope changes, because TransactAAuthRecord uses m_scope to
    // decide in which list the edited row lies. With the new scope already set, it would look the
    // row up in the wrong list.
    if (m_host.savePendingEdits && m_host.savePendingEdits()) {
        // Refused: the list shows the scope the rows are of again.
        if (m_host.grid && m_host.grid->Cmb_List()) {
            QComboBox* list = m_host.grid->Cmb_List();
            // Signals are blocked so that putting the old item back is not reported as a new
            // choice, which would run the refused save again. If no scope was taken yet, findText
            // gives -1 and the list shows no item.
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(list->findText(m_scope, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        }
        return;
    }
    m_scope = Value;
    ChangeAAuthScope(Value);
}

void RecordAuthGrid::ChangeAAuthScope(const QString& scope)
{
    m_scope = scope;
    if (!m_host.grid)
        return;
    // The types kept for the whole company (products, price lists, templates, ...) have rows under
    // ALL only: the other scopes say where they are.
    const QStringList scopes = scopeTexts();
    const QString caption = m_twin == AuthTwin::User ? AdminTexts::text(UserGridCaption) : AuthorityTexts::text(RoleGridCaption);
    m_host.grid->setCaption(scope == scopes.value(2) ? caption
                                                     : caption + QStringLiteral("  -  ")
                                                           + AuthorityTexts::text(ElsewhereNote).arg(scopes.value(2).trimmed()));
    // Later choices keep the data source and its set-up and only read again; the refresh comes
    // back through DataSourceRefreshUser to LoadRecordAuthorities, which picks the rows by the
    // m_scope set above.
    if (m_rs) {
        (void)m_rs->RefreshDataSource();
        return;
    }
    // The order of this first set-up matters. The user mode and the listener must be in place
    // before InitDataSource, since the rows come from this unit's DataSourceInitUser, and the
    // columns and titles must exist before the grid builds its display.
    m_rs = std::make_unique<datasource::ClsRecordset>();
    m_rs->UserOpenMode = datasource::Enum_UserMode::U_User;
    m_rs->addListener(this);
    DefineRecordAuthorityColumns(*m_rs);
    LoadAAuthStyle();
    (void)m_rs->InitDataSource();
    m_host.grid->InitDisplay();
}

void RecordAuthGrid::Reload()
{
    if (m_rs)
        (void)m_rs->RefreshDataSource();
}

// ---- loading

void RecordAuthGrid::clearLoaded()
{
    // Words and row bits are cleared together because the save compares a word composed from the
    // rows with the loaded word. Clearing one without the other would make an untouched type look
    // changed.
    m_loadedWords.fill(0);
    for (const RowList list : {RowList::All, RowList::Team, RowList::Self, RowList::Hidden})
        for (AuthorityRow& row : table().list(list)) {
            row.inheritedBits = 0;
            row.additionalBits = 0;
        }
}

bool RecordAuthGrid::LoadRecordAuthorities()
{
    if (!m_rs)
        return false;
    const TwinTraits& traits = traitsOf(m_twin);
    const QString source = procedureName();
    // The rows are emptied before anything can go wrong, so the early return below for a missing
    // owner leaves an empty grid and not the previous owner's rows.
    m_rs->SFRecordset = Recordset();
    clearLoaded();

    const Variant owner = m_host.owner ? m_host.owner() : Variant();
    // No owner means that the screen's list has no rows. That is an ordinary state, so nothing is
    // reported and the load counts as done.
    if (owner.isMissing())
        return true;
    const auto ownerKey = owner.toLong();
    Failure failure;
    const auto fail = [&] {
        // What was split so far belongs to an owner whose words did not load: none of it is shown.
        clearLoaded();
        m_rs->SFRecordset = Recordset();
        report(failure);
        return false;
    };
    if (!ownerKey.ok()) {
        failure = Failure{ownerKey.error()};
        return fail();
    }
    const bool user = m_twin == AuthTwin::User;
    const QString words = user ? QStringLiteral("A.F_RRECAUTH, A.F_ARECAUTH") : QStringLiteral("A.F_RRECAUTH, A.F_RMASK");
    // The first arg call fills %1 to %4 in one pass and leaves %5 for the owner's number. For a
    // role whose mask is 4 the query reads from TBLRECAUTH_R and ends in WHERE A.F_RMASK = 4 ORDER
    // BY A.F_RECTYPEIDX ASC.
    const QString query = QStringLiteral("SELECT A.F_RECTYPEIDX, %1, B.RECTYPE_ROWS FROM %2 A INNER JOIN "
                                         "(SELECT F_RECTYPEIDX, %3 AS RECTYPE_ROWS FROM SYSTBLRECTYPE) B "
                                         "ON A.F_RECTYPEIDX = B.F_RECTYPEIDX WHERE A.%4 = %5 ORDER BY A.F_RECTYPEIDX ASC")
                              .arg(words, QString::fromLatin1(traits.table), kRowsByCategory,
                                   QString::fromLatin1(traits.ownerColumn))
                              .arg(ownerKey.value());
    if (!m_host.data) {
        failure = ownFailure(source, QStringLiteral("No data session"));
        return fail();
    }
    Recordset answer;
    if (m_host.data->OpenRecordsetByString(answer, query) < 0) {
        failure = Failure{m_host.data->errInfo()};
        return fail();
    }
    for (; !answer.eof(); (void)answer.moveNext()) {
        qint32 type = 0;
        qint32 inherited = 0;
        qint32 additional = 0;
        qint32 rows = 0;
        // F_ARECAUTH is read for the user twin alone, because the role query does not select it.
        // One unreadable number ends the whole load, and so does a type whose category is none of
        // the five in the CASE, since its row count is NULL.
        if (!readNumber(answer, QStringLiteral("F_RECTYPEIDX"), source, type, failure)
            || !readNumber(answer, QStringLiteral("F_RRECAUTH"), source, inherited, failure)
            || (user && !readNumber(answer, QStringLiteral("F_ARECAUTH"), source, additional, failure))
            || !readNumber(answer, QStringLiteral("RECTYPE_ROWS"), source, rows, failure))
            return fail();
        if (type < 1 || type > kTypes) {
            failure = ownFailure(source, QStringLiteral("Record type %1 is outside 1 to %2").arg(type).arg(kTypes));
            return fail();
        }
        if (rows < 2 || rows > 4)
            continue;
        // What is kept is the half this twin writes, additional for a user and the role's own word
        // for a role, so that the save can compare like with like.
        m_loadedWords[static_cast<std::size_t>(type - 1)] = user ? additional : inherited;
        // Paired by the type, not by the answer's order: every row of the type in the four lists.
        for (const RowList list : {RowList::All, RowList::Team, RowList::Self, RowList::Hidden})
            for (AuthorityRow& row : table().list(list)) {
                if (row.recordType != type)
                    continue;
                // The word of a type is spread over several rows, and base and mask say which part
                // is this row's. The save goes the other way with rowWord, using the same base and
                // mask.
                row.inheritedBits = auth::rowBits(inherited, row.base, row.mask);
                row.additionalBits = user ? auth::rowBits(additional, row.base, row.mask) : 0;
            }
    }

    // The rows of the scope.
    const QStringList scopes = scopeTexts();
    // Self is a mere starting value. If m_scope matches none of the three texts, scopeNumber stays
    // 0 and the recordset gets its fields but no rows.
    RowList list = RowList::Self;
    qint32 scopeNumber = 0;
    if (m_scope == scopes.value(0)) {
        list = RowList::Self;
        scopeNumber = kScopeMyself;
    } else if (m_scope == scopes.value(1)) {
        list = RowList::Team;
        scopeNumber = kScopeTeam;
    } else if (m_scope == scopes.value(2)) {
        list = RowList::All;
        scopeNumber = kScopeAll;
    }
    // The order of these fields must match the order in which the values are appended below: the
    // name, seven operations, type, row count and four positions, 14 in total.
    QList<FieldInfo> fields;
    fields << FieldInfo{QStringLiteral("F_RecordType"), VarType::String, 0, true};
    for (const OperationField& op : kOperationFields)
        fields << FieldInfo{QString::fromLatin1(op.name), VarType::String, 0, true};
    for (const char* name : {"F_RECTYPEIDX", "F_RECTYPEROWS", "RecAuthArrayID1", "RecAuthArrayID2", "RecAuthArrayID3",
                             "RecAuthArrayID4"})
        fields << FieldInfo{QString::fromLatin1(name), VarType::Long, 4, true};
    Recordset rows(fields);
    if (scopeNumber != 0) {
        for (const AuthorityRow& row : table().list(list)) {
            if (list == RowList::All && row.recordType == kCorrespondence)
                continue;
            QList<Variant> values;
            values << Variant::fromString(row.name);
            for (const OperationField& op : kOperationFields) {
                const QString state = user ? GetUserAAuthCellState(row.recordType, scopeNumber, op.bit, row.applicableBits,
                                                                   row.inheritedBits, row.additionalBits)
                                           : GetRoleAAuthCellState(row.recordType, scopeNumber, op.bit, row.applicableBits,
                                                                   row.inheritedBits);
                // An empty state is stored as null, so MultiModeFieldChange leaves the cell alone
                // and a click on it changes nothing.
                values << (state.isEmpty() ? Variant::null() : Variant::fromString(state));
            }
            values << Variant::fromLong(row.recordType) << Variant::fromLong(row.rowCount);
            for (const qint32 position : row.positions)
                values << Variant::fromLong(position);
            if (const Status added = rows.appendRow(values); !added.ok()) {
                failure = Failure{added.error()};
                return fail();
            }
        }
    }
    // The rows are handed over once they are complete, so a failure halfway shows an empty grid
    // and not part of a scope.
    m_rs->SFRecordset = std::move(rows);
    return true;
}

void RecordAuthGrid::DataSourceInitUser(const QString&, const QString&)
{
    (void)LoadRecordAuthorities();
}

void RecordAuthGrid::DataSourceRefreshUser(const QString&, const QString&)
{
    (void)LoadRecordAuthorities();
}

// ---- clicks

void RecordAuthGrid::MultiModeFieldChange(qint32, qint32, Variant& Value)
{
    // The space key reaches here also without the editing right: the state stays.
    if (Value.isMissing() || (m_host.grid && !m_host.grid->EditModify()))
        return;
    const QString state = Value.displayText();
    const QString next = toggledState(state);
    if (next != state)
        Value = Variant::fromString(next);
}

void RecordAuthGrid::ModifyBefore(const QString& FieldName, const Variant& Value, bool& Cancel)
{
    // A click on a cell that does not toggle (a fixed state, or no state at all) is no change.
    if (!m_rs || !isOperationField(FieldName))
        return;
    const Variant now = fieldValue(*m_rs, FieldName.toLatin1().constData());
    // Both tests are needed, since cellText gives the same empty string for a null cell and for an
    // empty text. Cancelling here keeps the row out of the modified state, so a click without
    // effect leads to no save.
    if (cellText(now) == cellText(Value) && now.isMissing() == Value.isMissing())
        Cancel = true;
}

void RecordAuthGrid::GridStatusChange()
{
    if (m_host.commandState)
        m_host.commandState(m_host.grid);
}

void RecordAuthGrid::ExitFocus(bool& Cancel)
{
    // The answer is taken over as it is: true, something could not be saved, cancels leaving the
    // grid.
    if (m_host.savePendingEdits)
        Cancel = m_host.savePendingEdits();
}

void RecordAuthGrid::UserCommand(const QString& Name)
{
    if (m_twin != AuthTwin::User || Name != QLatin1String("ShowUserQuota") || !m_host.showUserQuota)
        return;
    // The quota grid takes this grid's place, so a changed row is saved first; if that is refused,
    // this grid stays in view.
    if (m_host.savePendingEdits && m_host.savePendingEdits())
        return;
    if (m_host.showUserQuota)
        m_host.showUserQuota();
}

// ---- saving

void RecordAuthGrid::UserUpdateRecord(Enum_EditRecord& Update_Succeed)
{
    Update_Succeed = TransactAAuthRecord();
}

void RecordAuthGrid::UpdateRecordAfter()
{
    // The grid shows the words as stored.
    if (!m_rs || m_refreshing)
        return;
    m_refreshing = true;
    (void)m_rs->RefreshDataSource();
    m_refreshing = false;
}

Enum_EditRecord RecordAuthGrid::TransactAAuthRecord()
{
    if (!m_rs || m_rs->EditStatus() != Enum_EditStatus::E_Modify)
        return Enum_EditRecord::E_Succeed;
    const TwinTraits& traits = traitsOf(m_twin);
    const QString source = QString::fromLatin1(traits.save);
    const bool user = m_twin == AuthTwin::User;
    const auto granted = [user](const Variant& cell) {
        const QString text = cellText(cell);
        return user ? IsUserChecked(text) : IsRoleChecked(text);
    };
    const auto failed = [](const Failure& failure) {
        report(failure);
        return Enum_EditRecord::E_Defeat;
    };

    // The cells are turned back into bits: a row with just Browse and Update checked gives
    // opSelect | opUpdate. Cells in any other state add nothing.
    qint32 rowValue = 0;
    for (const OperationField& op : kOperationFields)
        if (op.bit > 0 && granted(fieldValue(*m_rs, op.name)))
            rowValue |= op.bit;

    const QStringList scopes = scopeTexts();
    const qint32 rowCount = fieldNumber(*m_rs, "F_RECTYPEROWS");
    // These are the places of the type's rows in the lists All, Team, Self and Hidden, in that
    // order, as LoadRecordAuthorities put them into the row.
    const std::array<qint32, 4> ids{fieldNumber(*m_rs, "RecAuthArrayID1"), fieldNumber(*m_rs, "RecAuthArrayID2"),
                                    fieldNumber(*m_rs, "RecAuthArrayID3"), fieldNumber(*m_rs, "RecAuthArrayID4")};
    RecordTypeTable& rows = table();
    AuthorityRow* saved = nullptr;
    if (m_scope == scopes.value(2))
        saved = rows.row(RowList::All, ids[0]);
    else if (m_scope == scopes.value(1))
        saved = rows.row(RowList::Team, ids[1]);
    else if (m_scope == scopes.value(0))
        saved = rows.row(RowList::Self, ids[2]);
    if (!saved)
        return failed(ownFailure(source, QStringLiteral("The row has no place in the scope's list")));

    // The type's rows: the saved one with its new value, the others as the last load gave them.
    const auto bitsOf = [&](const AuthorityRow& row) {
        // The edited row is recognised by its address, not its content, so rows.row must give the
        // same object whenever it is asked for the same list and place.
        if (&row == saved)
            return rowValue;
        return user ? row.additionalBits : row.inheritedBits;
    };
    qint32 word = 0;
    const auto take = [&](AuthorityRow* row) {
        if (row)
            word |= auth::rowWord(bitsOf(*row), row->base, row->mask);
        return row != nullptr;
    };
    bool complete = true;
    // With three rows and places 5, 2 and 7, the word is built from All row 5, Team row 2 and Self
    // row 7. If the edit was made under Team, row 2 gives its new value and the other two the bits
    // of the last load. A fourth row adds the hidden one.
    if (rowCount == 3 || rowCount == 4) {
        complete = take(rows.row(RowList::All, ids[0])) && take(rows.row(RowList::Team, ids[1]))
            && take(rows.row(RowList::Self, ids[2]));
        if (rowCount == 4)
            complete = complete && take(rows.row(RowList::Hidden, ids[3]));
    } else if (rowCount == 2) {
        complete = take(rows.row(RowList::All, ids[0]));
        if (ids[3] != 0) {
            complete = complete && take(rows.row(RowList::Hidden, ids[3]));
        } else {
            // The type's other row is the grid's neighbour (the grid keeps the table's order).
            const qint32 position = m_rs->AbsolutePosition();
            const qint32 type = fieldNumber(*m_rs, "F_RECTYPEIDX");
            // Positions count from 1. On row 1 the candidate 0 is dropped by the range test and
            // row 2 is tried; on the last row the one after it is dropped. A neighbour of another
            // type is passed over, so the word takes in rows of this type alone.
            for (const qint32 other : {position + 1, position - 1}) {
                if (other < 1 || other > m_rs->Rows() || fieldNumber(*m_rs, "F_RECTYPEIDX", other) != type)
                    continue;
                (void)take(rows.row(RowList::All, fieldNumber(*m_rs, "RecAuthArrayID1", other)));
            }
        }
    } else {
        // With any other row count it is not known which rows make up the word, so nothing is
        // written.
        complete = false;
    }
    if (!complete)
        return failed(ownFailure(source, QStringLiteral("The record type's rows are not all in the table")));
    word &= auth::kCellsMask;

    const qint32 type = fieldNumber(*m_rs, "F_RECTYPEIDX");
    const Variant owner = m_host.owner ? m_host.owner() : Variant();
    if (owner.isMissing())
        return Enum_EditRecord::E_Succeed;
    if (type < 1 || type > kTypes)
        return failed(ownFailure(source, QStringLiteral("Record type %1 is outside 1 to %2").arg(type).arg(kTypes)));
    const auto ownerKey = owner.toLong();
    if (!ownerKey.ok())
        return failed(Failure{ownerKey.error()});
    // Both sides are masked, so bits outside the cells do not count as a change. An equal word
    // ends the save without a server call, and this stands before the writer test so that an
    // unchanged row succeeds without a session too.
    if (word == (loadedWord(type) & auth::kCellsMask))
        return Enum_EditRecord::E_Succeed;
    if (!m_host.writer)
        return failed(ownFailure(source, QStringLiteral("No administrator session")));
    // The server is given the whole word of the type, not just the edited row's bits, which is why
    // the other rows had to be gathered first.
    const qint32 answer = user ? m_host.writer->SetAdditionalRecordAuthorities(ownerKey.value(), type, word)
                               : m_host.writer->SetRecordAuthorities(ownerKey.value(), type, word);
    if (answer < 0)
        return failed(Failure{m_host.writer->errInfo()});
    // Taken: the row's value enters the table (the refresh that follows reads it back anyway).
    (user ? saved->additionalBits : saved->inheritedBits) = rowValue;
    return Enum_EditRecord::E_Succeed;
}

} // namespace qv::manager::authorities
