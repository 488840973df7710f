// The save answer is decided here once for every controller of this part, so the address, sales
// team and account saves cannot drift apart.
#include "recordcontroller.h"

#include "accountstexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "pickconditions.h"
#include "popupservices.h"
#include "proxy/datacenter.h"
#include "screenports.h"

#include "messageboxport.h"

namespace qv::accounts {

using datasource::ClsFields;
using datasource::ClsRecordset;

namespace {
// The one shared set behind the setter, the getter and the sessions of all controllers. As a
// static inside the function it is built at first use, so start-up order between source files does
// not matter.
AccountServices& services()
{
    static AccountServices s;
    return s;
}
} // namespace

// Replaces the whole set. To change one member, copy accountServices(), alter the copy and pass it
// back.
void setAccountServices(const AccountServices& s)
{
    services() = s;
}

const AccountServices& accountServices()
{
    return services();
}

// Both ends of the range count as Refused: 0x80040201 and 0x800402FF are, 0x80040200 and
// 0x80040300 are Failed. So is 0, so ask only after a save that did not succeed.
qint32 RecordController::saveAnswer(quint32 number)
{
    return number >= 0x80040201u && number <= 0x800402FFu ? Refused : Failed;
}

bool RecordController::confirmDelete()
{
    // 4 (Yes, No) + 64 (information icon).
    return ui::messageBoxPort()->showStyle(AccountsTexts::text(AccountsTexts::DeleteQuestion), 68,
                                           AccountsTexts::text(AccountsTexts::Delete))
        == ui::MessageAnswer::Yes;
}

void RecordController::showInformation(int titleText, int messageText)
{
    qint32 number = 0;
    QString description = AccountsTexts::text(messageText);
    dialogs::ErrorReporter::instance().ShowErrMessage(AccountsTexts::text(titleText), number, description);
}

ClsFields* RecordController::fieldOf(ClsRecordset& ds, const QString& name)
{
    for (ClsFields* f : ds.NewEnum()) {
        if (f->Name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return nullptr;
}

Variant RecordController::valueOf(ClsRecordset& ds, const QString& name, qint32 row)
{
    const ClsFields* f = fieldOf(ds, name);
    return f ? f->GetValue(row) : Variant();
}

// Text is compared as text: "" and "0" are not set, but "00" and "0.0" are. Other values are unset
// when they convert to 0; one that does not convert counts as set.
bool RecordController::isSet(const Variant& value)
{
    if (value.isMissing())
        return false;
    if (value.isString())
        return !value.stringRef().isEmpty() && value.stringRef() != QLatin1String("0");
    const Result<double> number = value.toDouble();
    return !number.ok() || number.value() != 0.0;
}

const RecordController::Scope* RecordController::scopeOf(qint32 code) const
{
    for (const Scope& s : scopes()) {
        if (s.code == code)
            return &s;
    }
    return nullptr;
}

client::MdlDataCenter* RecordController::session()
{
    return services().dataCenter;
}

// Gives 0 without a session, which saveAnswer would turn into Failed.
quint32 RecordController::sessionErrorNumber()
{
    client::MdlDataCenter* dc = session();
    return dc ? quint32(dc->DataCenter().ErrInfo().Number()) : 0u;
}

// True means failure, as with ReadFieldsInformation; the open mode changes only on success.
bool RecordController::prepare(ClsRecordset& ds, const QString& view)
{
    if (ds.ReadFieldsInformation(popups::viewFields(), view))
        return true;
    ds.UserOpenMode = datasource::Enum_UserMode::U_User;
    return false;
}

qint16 RecordController::initScreenQuery(ClsRecordset& ds)
{
    screens::ScreenQueries* queries = services().queries;
    return queries ? queries->InitScreenQuery(ds) : qint16(0);
}

// True means failure. A missing session fails without a message, a refused opening shows the
// server's error under source. ds.SFRecordset is assigned only after a successful opening.
bool RecordController::fetchList(ClsRecordset& ds, qint32 listId, const QString& condition, const QString& orderBy,
                                 const QString& masterRecordID, const QString& source)
{
    m_work.close();
    client::MdlDataCenter* dc = session();
    if (!dc)
        return true;
    if (dc->DCenterOpenRecordsetByID(m_work, listId, condition, orderBy, QString(), masterRecordID) != 0) {
        dc->ShowDCenterError(source);
        return true;
    }
    ds.SFRecordset = m_work;
    return false;
}

// The stored condition is used up even when the caller brings its own, so that it cannot narrow a
// later list. It must be copied before the clear, because start refers to the shared string
// itself.
QString RecordController::takePickerCondition(const QString& condition)
{
    QString& start = popups::PickConditions::instance().PickFirstCondition;
    const QString used = condition.isEmpty() ? start : condition;
    start.clear();
    return used;
}

// Rows count from 1 and the first exact match, case included, wins. An unknown field, an empty key
// or one that is no string gives false, and without a match the position stays where it was.
bool RecordController::landOn(ClsRecordset& ds, const QString& keyField, const Variant& key)
{
    const ClsFields* f = fieldOf(ds, keyField);
    if (!f || !key.isString() || key.stringRef().isEmpty())
        return false;
    for (qint32 row = 1; row <= ds.Rows(); ++row) {
        const Variant v = f->GetValue(row);
        if (v.isString() && v.stringRef() == key.stringRef()) {
            ds.setAbsolutePosition(row);
            return true;
        }
    }
    return false;
}

} // namespace qv::accounts
