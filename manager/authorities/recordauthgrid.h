// The record access authority grid of the two authority screens, as one unit with two twins: the
// user twin (gridUserAAuth over rsSaleUserAAuth) shows what a user holds through his roles beside
// what he was given in addition and edits only the additional half; the role twin (gridRoleAAuth
// over rsSaleRoleAAuth) shows and edits a role's own word. The grid's caption-bar list chooses the
// scope (Myself, Team, ALL), whose rows of the process-wide record-type table are shown.
//
// The unit drives a grid the hosting screen owns and owns its data source, which it makes on the
// first scope choice (the one the set-up's ListSelect(0) reports once the screen's load returned).
// Every load first clears the bits of every row of the table and the loaded words, and pairs the
// answer's rows with the table by record type, so a type the server gives no row for shows and
// saves nothing of the owner loaded before. A save composes the type's word from the edited row and
// the table's other rows of the type, and enters the edited row into the table only once the server
// has taken the word: after a refused write and an undo, the other row of a competitor/own-company
// type composes the word as it was loaded.
#pragma once

#include "recordtypetable.h"

#include "clsrecordsetlistener.h"
#include "datasourceenums.h"
#include "gridlistener.h"
#include "variant.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QWidget;

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::grid {
class Grid;
}
namespace qv::proxy {
class ManagingCenter;
}
namespace qv::manager {
class DataPort;
class RightsPort;
}

namespace qv::manager::authorities {

enum class AuthTwin { User, Role };

// The writes of the two twins through the administrator session: 0 or above taken, below 0 refused
// with the reason in errInfo().
class RecordAuthorityWriter {
public:
    virtual ~RecordAuthorityWriter() = default;
    [[nodiscard]] virtual qint32 SetAdditionalRecordAuthorities(qint32 UID, qint32 ERType, qint32 NewAdditionalRecordAuthorities) = 0;
    [[nodiscard]] virtual qint32 SetRecordAuthorities(qint32 RoleMask, qint32 ERType, qint32 NewRecordAuthorities) = 0;
    [[nodiscard]] virtual ErrorInfo errInfo() = 0;
};

// The writer over the program's administrator session (not owned; it outlives the writer). The
// users and roles objects are asked afresh for every write.
[[nodiscard]] std::unique_ptr<RecordAuthorityWriter> recordAuthorityWriterOver(proxy::ManagingCenter& center);

// What the hosting screen lends the grid; everything outlives the unit.
struct RecordAuthGridHost {
    // gridUserAAuth or gridRoleAAuth, placed and owned by the screen.
    grid::Grid* grid = nullptr;
    // The reads of the words; none: every load fails.
    DataPort* data = nullptr;
    // The writes; none: every save that has something to write fails.
    RecordAuthorityWriter* writer = nullptr;
    // The signed-in administrator (his module authorities decide EditModify); none: no editing.
    const RightsPort* rights = nullptr;
    // The owner shown: F_UID of the user list's current row, F_RMASK of the role list's; Empty
    // when the list has no rows.
    std::function<Variant()> owner;
    // The screen's save-all test (SavePendingEdits): true when something could not be saved.
    std::function<bool()> savePendingEdits;
    // User twin: hides this grid and shows the quota grid (asked after the save-all test passed);
    // none: the screen answers the command itself.
    std::function<void()> showUserQuota;
    // Tells the shell that the grid's command state may have changed.
    std::function<void(grid::Grid*)> commandState;
    // The window whose drawing is held while a scope choice reloads the rows; none: the grid's.
    QWidget* window = nullptr;
    // The row table the words are split into; none: the process's.
    RecordTypeTable* table = nullptr;
};

class RecordAuthGrid final : public grid::GridListener, private datasource::ClsRecordsetListener {
public:
    RecordAuthGrid(AuthTwin twin, RecordAuthGridHost host);
    ~RecordAuthGrid() override;
    RecordAuthGrid(const RecordAuthGrid&) = delete;
    RecordAuthGrid& operator=(const RecordAuthGrid&) = delete;

    [[nodiscard]] AuthTwin twin() const { return m_twin; }

    // InitUserAAuthGrid / InitRoleAAuthGrid, from the screen's load: the edit switches, the
    // captions and the scope list, with its first item chosen (reported from the grid's timer).
    void InitAAuthGrid();
    // ChangeUserAAuthScope / ChangeRoleAAuthScope: the first call makes the data source and sets the
    // grid up, later ones read the rows again.
    void ChangeAAuthScope(const QString& scope);
    // Reads the rows again for the owner now current (the screen's move, undo, new record and
    // save handling); nothing before the first scope choice.
    void Reload();

    // LoadUserRecordAuthorities / QueryRoleAAuthRS: the owner's words, split into the table, and
    // the rows of the current scope handed to the data source. Answers false after a report (no
    // rows are then shown).
    bool LoadRecordAuthorities();
    // TransactUserAAuthRecord / TransactRoleAAuthRecord: the save of the data source's current row.
    [[nodiscard]] datasource::Enum_EditRecord TransactAAuthRecord();

    [[nodiscard]] static bool IsUserChecked(const QString& state);
    [[nodiscard]] static bool IsRoleChecked(const QString& state);
    // The state a click turns a cell of this twin into; the state itself when the click changes nothing.
    [[nodiscard]] QString toggledState(const QString& state) const;

    // rsSaleUserAAuth / rsSaleRoleAAuth: none before the first scope choice.
    [[nodiscard]] datasource::ClsRecordset* recordset() const { return m_rs.get(); }
    [[nodiscard]] grid::Grid* grid() const { return m_host.grid; }
    [[nodiscard]] const QString& AAuthScope() const { return m_scope; }
    // The word the last load read for a type (1 to 25): the user's F_ARECAUTH, the role's F_RRECAUTH.
    [[nodiscard]] qint32 loadedWord(qint32 recordType) const;
    // The three scope texts in the language in use, in the list's order.
    [[nodiscard]] static QStringList scopeTexts();

    // GridListener
    void GridStatusChange() override;
    void ListCommand(const QString& Value, qint32 ListIndex) override;
    void MultiModeFieldChange(qint32 Row, qint32 Col, Variant& Value) override;
    void UserCommand(const QString& Name) override;
    void ExitFocus(bool& Cancel) override;

private:
    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void ModifyBefore(const QString& FieldName, const Variant& Value, bool& Cancel) override;
    void UpdateRecordAfter() override;
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override;

    void LoadAAuthStyle();
    // Before the scope list opens: the save-all test; true when it refused (the list stays shut).
    [[nodiscard]] bool refusedBeforeList();
    [[nodiscard]] RecordTypeTable& table() const;
    [[nodiscard]] QString procedureName() const;
    void clearLoaded();

    AuthTwin m_twin;
    RecordAuthGridHost m_host;
    std::unique_ptr<datasource::ClsRecordset> m_rs;
    // Watches the scope list's opening presses and keys.
    std::unique_ptr<QObject> m_listWatch;
    QString m_scope;
    std::array<qint32, 25> m_loadedWords{};
    // Set while the data source refreshes after a save, so that the refresh is not asked again.
    bool m_refreshing = false;
};

// Plugs the user twin into every user authorities screen made afterwards (the program calls it once).
void registerUserRecordAuthGrid();

} // namespace qv::manager::authorities
