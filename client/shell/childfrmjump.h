// ChildFrmJumper: following a jump column of a list, chart or calendar view to the screen where the
// user may see the related record. It saves the source screen's pending edits, picks the rule of the
// key column (JumpTable), and either switches straight to the target when the record's controller
// is already open in a scope the user may browse, or searches the record scope by scope in the
// lists the user may read; the target opens through the column bar with the record current and the
// jump recorded in the thread bar. A record found in no scope the user may see closes the source
// screen and shows the no-record page. Answers 0 (jumped, nothing to do, or the no-record page) or
// -1 after a shown failure, with the navigation kind set back.
//
// What it needs of the session (list reads, the error report, the hotel-type read) and of the
// controllers comes in through the context, so that the rules can be tested over fakes.
#pragma once

#include "recordthreadjump.h"

#include "screenports.h"

#include "errorinfo.h"
#include "variant.h"

#include <QString>

#include <functional>

namespace qv {
class Recordset;
}
namespace qv::client {
class EntityController;
}
namespace qv::datasource {
class ClsRecordset;
}

namespace qv::shell {

class FrmMain;
struct JumpRule;

struct ChildFrmJumpContext {
    // Required, and must outlive the jumper.
    FrmMain* mainWindow = nullptr;
    // The controller of an instance name; nullptr when the client has none.
    std::function<client::EntityController*(const QString&)> controller;
    // The browse rights; none: every right is denied.
    screens::ScreenRights* rights = nullptr;
    // Reads a list id's frame with a condition and master record id (DCenterOpenRecordsetByID):
    // 0, or -1 after the refusal was shown.
    std::function<qint16(Recordset&, qint32, const QString&, const QString&)> openList;
    // Shows the session's last error, or local under the name (ShowDCenterError).
    std::function<void(const QString&, const ErrorInfo&)> showDCenterError;
    // Whether an expense item type (its decimal text) is the hotel type (GetIsExpenstHotel).
    std::function<bool(const QString&)> isExpenseHotel;
    // CloseOtherRecordsets: closes every controller's data sources but those of a title (none: all).
    std::function<void(const QString&)> closeOtherRecordsets;
};

class ChildFrmJumper final : public screens::ScreenJumps {
public:
    explicit ChildFrmJumper(ChildFrmJumpContext context);

    [[nodiscard]] qint16 ChildFrmJump(const QString& KeyFieldName, const Variant& KeyValue,
                                      datasource::ClsRecordset* DataSource) override;

    [[nodiscard]] ThreadJumpRecorder& threads() { return m_threads; }

private:
    enum class Step { Continue, Done, Failed };

    [[nodiscard]] Step recordJump(const JumpRule& rule, const QString& keyFieldName, const Variant& keyValue,
                                  datasource::ClsRecordset* dataSource);
    [[nodiscard]] Step categoryJump(const JumpRule& rule, const QString& keyFieldName,
                                    datasource::ClsRecordset* dataSource);
    [[nodiscard]] Step calendarJump(const JumpRule& rule, const Variant& keyValue);
    [[nodiscard]] Step hotelItemsJump(const JumpRule& rule, const QString& keyFieldName,
                                      datasource::ClsRecordset* dataSource);

    // Saves the source's pending edits: Continue when saved, Done (nothing more) when not.
    [[nodiscard]] Step saveFirst(datasource::ClsRecordset* dataSource);
    // The value of a column in the source's current row; false when it cannot be read.
    [[nodiscard]] bool readKey(datasource::ClsRecordset* dataSource, const QString& column, Variant& key);
    [[nodiscard]] client::EntityController* controllerOf(const QString& name);
    [[nodiscard]] bool mayBrowse(qint32 module, qint32 scope);
    // Reads a list with the key condition: Continue when it holds a row, Done when it holds none,
    // Failed when the read was refused.
    [[nodiscard]] Step search(qint32 listId, const QString& column, const QString& key,
                              const QString& masterRecordId = QString());
    // Records the thread, leaves the source screen, prepares and selects the target.
    [[nodiscard]] Step openTarget(const QString& title, const QString& list, bool closeAll,
                                  const std::function<void()>& prepare, bool recordFirst = true);
    // Leaves the source screen and shows the no-record page.
    [[nodiscard]] Step noRecord(bool closeAll);
    void closeAll();
    [[nodiscard]] qint16 fail();

    ChildFrmJumpContext m_context;
    ThreadJumpRecorder m_threads;
    ErrorInfo m_localError;
};

// The search condition: column = key as a quoted literal.
[[nodiscard]] QString jumpCondition(const QString& column, const QString& key);

} // namespace qv::shell
