// FrmPopAdd and FrmPopAddNew: grid pop-ups over a list of their own (as the pick list) that add the
// chosen records as new rows of the opener's data source (the target): the marked rows, or the
// current row when none is marked. Each new row gets the key and the mapped columns; a key the
// target already holds is refused with text 301 unless repeats are allowed; marked rows are saved
// one by one as they are added. The target's Tag tells its owner what the rows are: "AddRecord"
// (links to existing records), empty after a failed add, "NewRecord" after FrmPopAddNew's "New"
// (a whole new record, pending in the target).
//
// pickUsers is the modal user picker of the record controllers (assigning, sharing, handing over):
// the add pop-up over "AllMembers" (list 5) into a scratch data source, centred, owned by the main
// window.
#pragma once

#include "frmpoppick.h"

namespace qv::popups {

class FrmPopAdd : public ListGridPopup {
    Q_OBJECT
public:
    enum class Variant_ { Add, AddNew };
    FrmPopAdd(Variant_ variant, QWidget* parent = nullptr);

    // "Modal" when a record controller shows the pop-up as its modal picker.
    QString Tag;

    // Adds the chosen rows to the target: 0 added, -1 refused or failed (the pop-up stays open).
    qint16 AddRecord();
    // FrmPopAddNew's "New": a new row in the target for a whole new record; 0, or -1 when the
    // target made none.
    qint16 StartNewRecord();

    // The texts of the query-mode refusal and of the duplicate message (for tests).
    [[nodiscard]] static QString queryModeText();

protected:
    void loaded() override;
    void buildContent() override;

    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void DblClick() override;
    void UserCommand(const QString& Name) override;
    void NewRecord(controls::User& User) override;

    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;

private:
    // Adds pop-up row (0: the current one) as a new target row; saveRow saves it at once. True when
    // refused or failed (a new row already made is undone).
    bool addRow(qint32 row, bool saveRow);
    [[nodiscard]] bool alreadyAdded(const Variant& key);
    qint16 failAdd();

    Variant_ m_variant;
};

struct PickedUser {
    Variant uid;
    Variant loginName; // Empty unless asked for
};

// Shows the modal user picker owned by mainWindow and answers the users added (none when it was
// closed without adding). oneRow: only one row can be marked; withLoginName: the login name is
// taken with each user.
[[nodiscard]] QList<PickedUser> pickUsers(QWidget* mainWindow, bool oneRow, bool withLoginName);

} // namespace qv::popups
