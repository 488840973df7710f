// The user list block's pure parts: the 30 fields of its data source, the text of the user query and
// the SET list a user save sends, each built from plain values so that every screen hosting the
// block (users, user roles, user authorities, user audit rules) shares one definition.
#pragma once

#include "datasourceenums.h"

#include "result.h"
#include "variant.h"

#include <QString>

#include <functional>
#include <span>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::manager::users {

struct UserFieldDef {
    const char* name;
    datasource::Enum_FieldType type;
    datasource::Enum_DateType dateType; // date fields only
    bool editable;
};

// The fields in the order they are added.
[[nodiscard]] std::span<const UserFieldDef> userFieldDefs();

// Adds the fields to the data source and gives each its type and edit flag. A host adds its own
// fields (F_UROLES, the module masks) after these.
void DefineUserFields(datasource::ClsRecordset& rs);

// "Select * From VW_USER " with the filter's clause (0 all, 1 active, 2 deactivated), the data
// source's own condition and its order (login-name order when it has none). The condition and the
// order are the data source's fragments, built from its field definitions and typed criteria
// already turned into literals; they are joined as they come.
[[nodiscard]] QString QueryUserListText(qint32 userShowMode, const QString& condition, const QString& orderBy);

// A field's value in the row being saved.
using UserValue = std::function<Variant(const QString& field)>;

// The 19 items of a user's SET list, each followed by ", ". Texts and dates are literals of
// sqlliteral; a date that is no date fails (nothing half-built is answered).
[[nodiscard]] Result<QString> UserSetList(const UserValue& value);

// The user picker's SET list: surname and given name ('' when missing), prefix, job title and duty
// (NULL when missing), texts with their apostrophes doubled, each followed by ", ".
[[nodiscard]] Result<QString> PickUserSetList(const UserValue& value);

// The read-back of a saved user's server-kept columns.
[[nodiscard]] QString UserReadBackText(qint32 uid);

} // namespace qv::manager::users
