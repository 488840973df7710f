// The child-row editor's list kinds as data, and the two interfaces through which it reaches the
// controllers: the parent controller (its parent data source and its in-memory child rows, by
// member name) and the child controllers (sales team, addresses, industries, item contacts) that
// open the rows of a stored parent record. The client names the child controllers once they
// exist; a kind whose controller is not named fails its set-up. The sales-team controller also
// hands a stored record over to its new primary member (OwnershipTransfer).
#pragma once

#include "controldefs.h"
#include "mdlprocessform.h"

#include "variant.h"

#include <QList>
#include <QString>

class QWidget;

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::popups {

// The parent controller that opens the editor (passed as its m_ParentDataSource).
class ChildRowParent {
public:
    virtual ~ChildRowParent() = default;
    // The member data source of that name ("AccountRecordset", "SalesTeamRecordset", ...); null
    // when the controller has none.
    [[nodiscard]] virtual datasource::ClsRecordset* memberDataSource(const QString& name) = 0;
};

enum class ChildController { SalesTeam, Address, AccountIndustry, ChildContact };

class ChildRowController {
public:
    virtual ~ChildRowController() = default;
    // The parent's key of the row to mark primary when the rows open (address and industry lists).
    Variant IDVaule;
    // Opens the child rows of the master record in scope: 0 opened, any other value not.
    [[nodiscard]] virtual qint16 MyOpenRecordset(qint32 scope, const QString& masterRecordID) = 0;
    [[nodiscard]] virtual datasource::ClsRecordset* childDataSource() = 0;
    // The field button of a child row; the controller opens the cell's own pop-up.
    virtual void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form,
                              datasource::ClsRecordset* dataSource)
    {
    }
};

enum class OwnedRecord { Opportunity, Account, Contact };

// The sales-team controller's hand-over of a stored record to a user: 0 done; anything else
// failed or refused (the controller has shown why).
class OwnershipTransferPort {
public:
    virtual ~OwnershipTransferPort() = default;
    [[nodiscard]] virtual qint16 OwnershipTransfer(OwnedRecord record, const QString& recordID, qint32 userID) = 0;
};

void setChildRowController(ChildController which, ChildRowController* controller);
[[nodiscard]] ChildRowController* childRowController(ChildController which);
void setOwnershipTransfer(OwnershipTransferPort* port);
[[nodiscard]] OwnershipTransferPort* ownershipTransfer();

struct ChildRowKind {
    enum class StatusTest { None, Full, QueryOnly };
    enum class NewAction { None, AddPicker, BlankRow };
    enum class Buttons { TextFields, Controller };
    enum class TakeBack { None, Value, Edit, SalesTeam };

    qint32 id = 0;
    // Table A: where the rows come from.
    QString parentMember;
    QString inMemoryMember; // empty: none
    ChildController controller = ChildController::Address;
    qint32 scope = 0;
    QString masterField;
    QString titles;
    bool rowNoted = false;
    bool setsIDVaule = false;
    bool titlesBeforeGate = false;
    // Table B: what the user may do.
    StatusTest statusTest = StatusTest::None;
    qint32 permissionModule = 0; // 0: the key field's editability alone
    qint32 permissionScope = 0;
    bool editCopyOff = false;
    NewAction newAction = NewAction::None;
    bool lastMemberStays = false;
    Buttons buttons = Buttons::TextFields;
    // Table C: the add picker of "New".
    QString pickList;
    QString pickKey;
    QString pickSource;
    qint32 pickListId = 0;
    QList<screens::PopFieldPair> pickPairs;
    // Taking the primary row back into the parent.
    TakeBack takeBack = TakeBack::None;
    QString keyColumn;
    QString primaryFlag;
    OwnedRecord owned = OwnedRecord::Account;
    QString recordIdField;
};

[[nodiscard]] const QList<ChildRowKind>& childRowKinds();
[[nodiscard]] const ChildRowKind* childRowKind(qint32 id);

} // namespace qv::popups
