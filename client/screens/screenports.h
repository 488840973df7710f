// What opening, closing and restoring screens ask of the rest of the client, as three narrow ports:
// the user's rights (reloaded from the server at each opening), the saved queries of the query bar,
// and the file module's temporary document. The client wires the real parts in; tests use fakes.
// The query and file ports answer as a client without those parts would: no saved queries, no file.
#pragma once

#include "variant.h"

#include <QString>

#include <optional>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::screens {

class ScreenRights {
public:
    virtual ~ScreenRights() = default;
    // Reloads the signed-in user's rights from the server. True when loaded; false with the error in
    // number and description (the caller shows it).
    [[nodiscard]] virtual bool LoadFromDB(qint32& number, QString& description) = 0;
    // Whether the user may do operation in module within scope. Scope 0 asks for the scope the
    // module's controller has open, or for stateForScopeZero when it is given (a place being
    // restored, before its controller opens). A failure inside is shown there and answers false.
    [[nodiscard]] virtual bool HavePermission(qint32 module, qint32 scope, qint32 operation,
                                              std::optional<qint32> stateForScopeZero = std::nullopt) = 0;
};

class ScreenQueries {
public:
    virtual ~ScreenQueries() = default;
    // Refills the query bar with the user's saved queries of the group.
    virtual void FillBarQuery(const QString& titleName) {}
    // The default saved query of a place: 0 with its name (empty for none), else non-zero after the
    // lookup has shown its own message.
    [[nodiscard]] virtual qint16 GetDefaultQuery(const QString& titleName, const QString& listName, QString& queryName)
    {
        queryName.clear();
        return 0;
    }
    // Applies the starting query of the screen being opened (its default or chosen saved query, or
    // the Find dialog's criteria) to the list's data source: 0, or -1 after a shown error. Until
    // saved queries exist a list opens without one.
    [[nodiscard]] virtual qint16 InitScreenQuery(datasource::ClsRecordset& dataSource) { return 0; }
    // Whether the screen being opened is opened by a jump, which brings its own record.
    [[nodiscard]] virtual bool JumpOpening() const { return false; }
};

// Following a jump column of a list, chart or calendar view to the screen of the related record:
// KeyFieldName is the column's jump key, KeyValue the key in the current row, DataSource the
// control's data source (saved first). 0 when the jump was made, there was nothing to do or the
// no-record page is shown; -1 after a shown failure. Without the shell's jumps nothing opens.
class ScreenJumps {
public:
    virtual ~ScreenJumps() = default;
    [[nodiscard]] virtual qint16 ChildFrmJump(const QString& KeyFieldName, const Variant& KeyValue,
                                              datasource::ClsRecordset* DataSource)
    {
        return -1;
    }
};

class FileModule {
public:
    virtual ~FileModule() = default;
    // Whether a temporary document made by the file module is remembered.
    [[nodiscard]] virtual bool hasTempFile() const { return false; }
    // Deletes the remembered temporary document (asking the user to close it while it is in use)
    // and forgets it.
    virtual void DeleteTempFile() {}
    // Forgets the path last chosen in the save dialog for a new document.
    virtual void forgetChosenPath() {}
};

} // namespace qv::screens
