// Outside a run the user's rights are loaded afresh for every question, so a right withdrawn while
// a dialog is open is not used; a run loads them once, as it asks several for every record written.
#include "mdlpermission.h"

#include "authorityenums.h"
#include "clssynoutlook.h"
#include "messageboxport.h"
#include "runcache.h"
#include "synctexts.h"
#include "userright/datacenterrightsource.h"
#include "userright/personalinformation.h"

#include <memory>

namespace qv::sync {

qint32 PermissionRecordType(qint32 Kind)
{
    switch (Kind) {
    case 1: return 1; // account
    case 2: return 2; // contact
    case 3: return 4; // activity
    case 4: return 6; // calendar
    default: return 0;
    }
}

qint32 PermissionAccessRange(qint32 Kind, qint32 Range)
{
    if (Kind == 1 || Kind == 2) {
        switch (Range) {
        case 0:
        case 1: return 2;
        case 2: return 3;
        case 3: return 4;
        default: return 0;
        }
    }
    if (Kind == 3) {
        switch (Range) {
        case 0:
        case 1: return 5;
        case 6: return 6;
        case 2: return 7;
        case 3: return 8;
        default: return 0;
        }
    }
    return Kind == 4 ? 9 : 0;
}

qint32 PermissionOperation(qint32 Operation)
{
    switch (Operation) {
    case 1: return observa::opSelect;
    case 2:
    case 3: return observa::opNew;
    case 4: return observa::opDelete;
    case 5: return observa::opUpdate;
    default: return 0;
    }
}

bool HasPermission(qint32 Kind, qint32 Range, qint32 Operation)
{
    if (Operation == 7) {
        return true;
    }
    proxy::DataCenter* server = synState().SynDataCenter;
    if (!server) {
        return false;
    }
    RunCache* run = RunCache::current();
    std::shared_ptr<const userright::PersonalInformation> user = run ? run->rights : nullptr;
    if (!user) {
        userright::DataCenterRightSource source(*server);
        auto loaded = std::make_shared<userright::PersonalInformation>();
        if (!loaded->LoadFromDB(source).ok()) {
            return false; // not kept: the next question loads again
        }
        user = loaded;
        if (run) run->rights = user;
    }
    const auto status = user->PermissionOn(PermissionRecordType(Kind), PermissionAccessRange(Kind, Range),
                                          PermissionOperation(Operation));
    return status.ok() && (status.value() == observa::psEnabled || status.value() == observa::psUnknown);
}

bool CheckPermission(qint32 Kind, qint32 Range, qint32 Operation)
{
    if (HasPermission(Kind, Range, Operation)) {
        return true;
    }
    // Texts 230 .. 237: add and modify of account, contact, activity, calendar.
    QString text;
    if (Kind >= 1 && Kind <= 4 && (Operation == 2 || Operation == 5)) {
        text = syncText(230 + (Kind - 1) * 2 + (Operation == 5 ? 1 : 0));
    }
    ui::MessageBoxRequest request;
    request.text = text;
    request.icon = ui::MessageIcon::Warning;
    (void)ui::messageBoxPort()->show(request);
    return false;
}

} // namespace qv::sync
