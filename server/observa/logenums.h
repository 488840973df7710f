// The enumerations of the operation log: access and save modes, the answer of a read, and the
// codes of every interface and member of the data server. Codes are written into log records and
// read back by the upload, so their values never change.
#pragma once

#include <cstdint>

namespace qv::observa {

enum TAccessMode : std::int32_t { smNone = 0, amRead = 1, amWrite = 2 };

enum TSaveLogMode : std::int32_t { slmNone = 0, slmAppend = 1, slmReplace = 2 };

enum TInvokeResult : std::int32_t { irUnknown = -1, irFailed = 0, irSucceeded = 1 };

enum TDataServerInterface : std::int32_t {
    dsiDataCenter = 256,
    dsiErrorInformation = 512,
    dsiLongDataField = 768,
    dsiManagingCenter = 1024,
    dsiPersonalInformation = 1280,
    dsiSerialNumber = 1536,
    dsiSysRoles = 1792,
    dsiSysUsers = 2048,
    dsiDocBundleCoordinator = 2304,
    dsiInitialize = 2457, // the log's own header record
};

enum TDataServerMethod : std::int32_t {
    // DataCenter
    dcErrInfo = 257, dcLogined = 258, dcInTransaction = 259, dcSysDateTime = 260,
    dcAudit = 273, dcBeginTrans = 274, dcCommitTrans = 275, dcDelete = 276, dcDeleteEx = 277,
    dcFileField = 278, dcGetReport = 279, dcGetStatistic = 280, dcInsert = 281, dcLockRecords = 282,
    dcLogin = 283, dcLogout = 284, dcDocBundle = 285, dcMyInfo = 286, dcNewGUID = 287,
    dcOpenRecordset = 288, dcOpenRecordsetByString = 289, dcOwnershipTransfer = 290, dcRefresh = 291,
    dcRollbackTrans = 292, dcSerialNo = 293, dcShareGrant = 294, dcShareRevoke = 295, dcUpdate = 296,
    dcRequestAuditing = 297, dcDuplicate = 298, dcAbandon = 299, dcRecover = 300, dcDestroy = 301,
    dcUpgrade = 302, dcUpdateEx = 303, dcUpdateOpp = 304,
    // ErrorInformation
    eiDescription = 513, eiNumber = 514, eiSource = 515,
    // LongDataField
    ldIsLoading = 769, ldIsSaving = 770, ldAbortLoading = 785, ldAbortSaving = 786, ldDuplicate = 787,
    ldInitLoading = 788, ldInitSaving = 789, ldLoad = 790, ldSave = 791, ldSubmitSaving = 792,
    // ManagingCenter
    mcErrInfo = 1025, mcLogined = 1026, mcLogin = 1041, mcLogout = 1042, mcRoles = 1043, mcUsers = 1044,
    mcDomains = 1045, mcDomainUsers = 1046, mcUserStatus = 1047,
    // PersonalInformation
    piLoginName = 1281, piModuleAuthorities = 1282, piPermissionOn = 1283, piRolesMask = 1284,
    piTEAMID = 1285, piUID = 1286,
    // SerialNumber
    snIncrease = 1553, snPeep = 1554, snReset = 1555,
    // SysRoles
    srAdd = 1809, srDelete = 1810, srGetModuleAuthorities = 1811, srGetRecordAuthorities = 1812,
    srSetModuleAuthorities = 1813, srSetRecordAuthorities = 1814, srUpdate = 1815,
    // SysUsers
    suActivate = 2065, suAdd = 2066, suDeactivate = 2067, suDelete = 2068, suGetModuleAuthorities = 2069,
    suGetRecordAuthorities = 2070, suGetRolesMask = 2071, suSetAdditionalModuleAuthorities = 2072,
    suSetAdditionalRecordAuthorities = 2073, suSetRolesMask = 2074, suTakeOver = 2075, suUpdate = 2076,
    // DocBundleCoordinator
    cdInitialize = 2321, cdLogDeleting = 2322, cdLogOpening = 2323, cdLogReleasing = 2324,
    cdRequestToAddNode = 2325, cdRequestToDelete = 2326, cdRequestToDeleteNode = 2327,
    cdRequestToMoveNode = 2328,
    // Header record
    aaInitialize = 2457,
};

} // namespace qv::observa
