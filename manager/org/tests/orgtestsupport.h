// What the user roles tests share: a role port over roles kept in memory (every call written to
// one log, answers chosen by the test) and role rows as the frame "SysRoleList" gives them.
#pragma once

#include "userroleport.h"

#include "errorinfo.h"
#include "recordset.h"
#include "variant.h"

#include <QRegularExpression>
#include <QStringList>

#include <map>

namespace qv::manager::org::testing {

// One role as a test states it. As an aggregate it can be written as {2, "Support"}, and the
// default lets the description be left out; roleRows turns a missing description into Null.
struct RoleDef {
    qint32 mask;
    QString name;
    QString description = {}; // empty: Null
};

// Builds the nine fields in three groups of one type each: four texts, two dates, three longs.
// appendRow takes its values by position, so the list below has to keep that order; a field added
// to a group shifts the values after it.
inline Recordset roleRows(const QList<RoleDef>& roles)
{
    QList<FieldInfo> fields;
    for (const char* n : {"F_RNAME", "F_RDESCRIPT", "CREATOR_LOGINNAME", "MRMPSN_LOGINNAME"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::String, 64, true};
    for (const char* n : {"F_CREATTIME", "F_MRMTIME"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::Date, 8, true};
    for (const char* n : {"F_MDFCOUNT", "F_RMASK", "F_RMODULEAUTH"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::Long, 4, true};
    Recordset rs(fields);
    for (const RoleDef& r : roles) {
        (void)rs.appendRow({Variant::fromString(r.name),
                            r.description.isEmpty() ? Variant::null() : Variant::fromString(r.description),
                            Variant::fromString(QStringLiteral("root")), Variant::null(), Variant::null(), Variant::null(),
                            Variant::fromLong(1), Variant::fromLong(r.mask), Variant::fromLong(0)});
    }
    return rs;
}

// Works on roles and masks alone: the list comes from the one, the membership calls read and
// change the other, and a role bit is not checked against roles.
struct FakeRoles final : RolePort {
    qint32 OpenRoleList(Recordset& vRecordset, const QString& Condition, const QString& OrderBy) override
    {
        log << QStringLiteral("OpenRoleList(%1 | %2)").arg(Condition, OrderBy);
        // The failing path leaves vRecordset as the caller passed it and fills listError, which
        // listErrInfo then hands out.
        if (listAnswer < 0) {
            listError = ErrorInfo{0x80040010u, QStringLiteral("DataCenter.OpenRecordset"), QStringLiteral("no frame")};
            return listAnswer;
        }
        // The mask of "( F_RMASK & n ) <> 0 "; no condition lists every role.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\( F_RMASK & (-?\\d+) \\)")).match(Condition);
        // -1 has all bits set, so without a condition a role passes by having any bit at all. With
        // a mask of 6, roles 2 and 4 pass and role 1 does not.
        const qint32 mask = m.hasMatch() ? m.captured(1).toInt() : -1;
        QList<RoleDef> listed;
        for (const RoleDef& r : roles)
            if ((r.mask & mask) != 0)
                listed << r;
        // Sorts only when the order begins with the name; otherwise the roles stay as the test put
        // them.
        if (OrderBy.startsWith(QLatin1String("F_RNAME")))
            std::sort(listed.begin(), listed.end(), [&](const RoleDef& a, const RoleDef& b) {
                return OrderBy.contains(QLatin1String("DESC")) ? a.name > b.name : a.name < b.name;
            });
        vRecordset = roleRows(listed);
        return 0;
    }
    ErrorInfo listErrInfo() override { return listError; }
    qint32 GetRolesMask(qint32 UID, qint32& RolesMask) override
    {
        log << QStringLiteral("GetRolesMask(%1)").arg(UID);
        if (refuse(QStringLiteral("GetRolesMask")))
            return -1;
        // A user the test never set reads as 0, because the map creates his entry on first access.
        RolesMask = masks[UID];
        return 0;
    }
    qint32 AddToRole(qint32 UID, qint32 RoleMask) override
    {
        log << QStringLiteral("AddToRole(%1, %2)").arg(UID).arg(RoleMask);
        if (refuse(QStringLiteral("AddToRole")))
            return -1;
        masks[UID] |= RoleMask;
        return 0;
    }
    qint32 RemoveFromRole(qint32 UID, qint32 RoleMask) override
    {
        log << QStringLiteral("RemoveFromRole(%1, %2)").arg(UID).arg(RoleMask);
        if (refuse(QStringLiteral("RemoveFromRole")))
            return -1;
        // Clears the given bit and leaves the others: 3 without 2 is 1.
        masks[UID] &= ~RoleMask;
        return 0;
    }
    ErrorInfo adminErrInfo() override { return adminError; }

    // Counts the call first, then compares, so one entry in failOnCall refuses one call. With
    // {"AddToRole", 2} the first call passes, the second is refused and the third passes again.
    // The callers log before they ask, so a refused call is in the log too, while masks stays
    // unchanged.
    bool refuse(const QString& member)
    {
        const int call = ++calls[member];
        const auto at = failOnCall.find(member);
        if (at == failOnCall.end() || at->second != call)
            return false;
        adminError = ErrorInfo{0x80040400u, QStringLiteral("SysUsers.") + member, QStringLiteral("refused ") + member};
        return true;
    }
    // Leaves out the list openings, so a test can compare membership calls however often the list
    // was read.
    QStringList roleCalls() const
    {
        QStringList out;
        for (const QString& l : log)
            if (!l.startsWith(QLatin1String("OpenRoleList")))
                out << l;
        return out;
    }

    QList<RoleDef> roles;
    std::map<qint32, qint32> masks; // the server's role mask of each user
    QStringList log;
    qint32 listAnswer = 0;
    ErrorInfo listError;
    ErrorInfo adminError;
    std::map<QString, int> failOnCall; // the one call of a member (from 1) that is refused
    std::map<QString, int> calls;
};

} // namespace qv::manager::org::testing
