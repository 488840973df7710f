// The caller's condition is the calling program's own text (the client passes
// "ObjectType='AutoCorr'"); it is run unchanged but under the read-only authorizer, so whatever
// it holds can only read. The object's key reaches the field query as a bound number.
#include "clsmergetree.h"

#include "mdlwordprocess.h"

#include "connection.h"
#include "messageboxport.h"

namespace qv::wordmerge {

Result<ClsMergeTree::Group> ClsMergeTree::Add(const QString& name, const QString& displayName, bool isGroup,
                                              const QString& groupName, const QString& groupType)
{
    auto group = std::make_shared<ClsMergeFields>();
    Status set = group->setDisplayName(displayName);
    if (set.ok())
        set = group->setName(name);
    if (!set.ok())
        return set.error();
    group->setIsGroup(isGroup);
    if (isGroup) {
        group->setGroupType(groupType);
        group->setGroupName(groupName);
    }
    const Status added = m_groups.append(name, group);
    if (!added.ok())
        return added.error();
    return group;
}

bool ClsMergeTree::ReadMergeTreeMessage(const QString& condition, db::Connection* connection, const QString& connectString)
{
    const QString procName = QStringLiteral("ReadMergeTreeMessage");
    auto fail = [&procName](const ErrorInfo& error) {
        ShowErrorMessage(procName, {}, {}, error);
        return true;
    };
    std::unique_ptr<db::Connection> own;
    if (!connection && !connectString.isEmpty()) {
        db::Connection::Options options;
        options.path = connectString;
        options.readOnly = true;
        options.systemViews = false;
        Result<std::unique_ptr<db::Connection>> opened = db::Connection::open(options);
        if (!opened.ok())
            return fail(opened.error());
        own = std::move(opened).value();
        connection = own.get();
    }
    if (!connection) {
        ui::messageBoxPort()->critical(procName, QStringLiteral("Don't have availible connection!"));
        return fail(ErrorInfo::make(err::ObjectClosed,
                                    QStringLiteral("Operation is not allowed when the object is closed."), procName));
    }

    QString sql = QStringLiteral("SELECT * FROM MergeObject");
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    sql += QStringLiteral(" ORDER BY [ObjectSort]");
    const Result<Recordset> objects = connection->queryReadOnly(sql, db::ReadPolicy{});
    if (!objects.ok())
        return fail(objects.error());

    const QString displayColumn = wordText(0) + QStringLiteral("ObjectName");
    const Recordset& rows = objects.value();
    for (int row = 0; row < rows.recordCount(); ++row) {
        auto cell = [&](QStringView column) { return rows.valueOrError(row, rows.fieldIndex(column)); };
        const Result<Variant> name = cell(u"ObjectName");
        const Result<Variant> display = cell(displayColumn);
        const Result<Variant> isGroup = cell(u"IsGroup");
        for (const ErrorInfo* e : {&name.error(), &display.error(), &isGroup.error()}) {
            if (e->isError())
                return fail(*e);
        }
        const Result<QString> nameText = name.value().toString();
        const Result<QString> displayText = display.value().toString();
        const Result<bool> groupFlag = isGroup.value().toBoolean();
        for (const ErrorInfo* e : {&nameText.error(), &displayText.error(), &groupFlag.error()}) {
            if (e->isError())
                return fail(*e);
        }
        Result<Group> group = Group();
        if (groupFlag.value()) {
            const Result<Variant> groupName = cell(u"GroupName");
            const Result<Variant> groupType = cell(u"GroupType");
            if (!groupName.ok())
                return fail(groupName.error());
            if (!groupType.ok())
                return fail(groupType.error());
            const Result<QString> groupNameText = groupName.value().toString();
            const Result<QString> groupTypeText = groupType.value().toString();
            if (!groupNameText.ok())
                return fail(groupNameText.error());
            if (!groupTypeText.ok())
                return fail(groupTypeText.error());
            group = Add(nameText.value(), displayText.value(), true, groupNameText.value(), groupTypeText.value());
        } else {
            group = Add(nameText.value(), displayText.value(), false);
        }
        if (!group.ok())
            return fail(group.error());

        const Result<Variant> objectId = cell(u"ObjectID");
        if (!objectId.ok())
            return fail(objectId.error());
        const Result<double> id = objectId.value().toDouble();
        if (!id.ok())
            return fail(id.error());
        const Result<qint32> wholeId = objectId.value().toLong();
        const Variant key = wholeId.ok() && double(wholeId.value()) == id.value() ? Variant::fromLong(wholeId.value())
                                                                                   : Variant::fromDouble(id.value());
        Result<Recordset> fields = connection->queryReadOnly(
            QStringLiteral("SELECT * FROM MergeFields WHERE IsValid = -1 AND HostID = ?1 ORDER BY [Sort]"), db::ReadPolicy{},
            {key});
        if (!fields.ok())
            return fail(fields.error());
        Recordset fieldRows = std::move(fields).value();
        (void)fieldRows.moveFirst();
        // InitMergeFieldsMessage has reported its own failure.
        if (group.value()->InitMergeFieldsMessage(fieldRows))
            return fail({});
    }
    return false;
}

} // namespace qv::wordmerge
