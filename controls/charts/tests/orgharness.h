// What the organisation chart tests share: a contacts data source filled from a table of people,
// and a chart bound to it with the column names set.
#pragma once

#include "clsrecordset.h"
#include "controlfixture.h"
#include "organization.h"

#include <QList>

#include <memory>

namespace qv::charts::testing {

// One row: id and manager as values (Empty, Null, numbers or texts), then the texts and the level.
struct PersonRow {
    Variant id;
    Variant manager;
    QString first;
    QString last;
    QString job;
    QString phone;
    Variant level;
};

inline Variant text(const char* t)
{
    return Variant::fromString(QString::fromUtf8(t));
}

inline PersonRow person(const char* id, Variant manager, const char* first = "First", const char* last = "Last")
{
    return {text(id), std::move(manager), QString::fromUtf8(first), QString::fromUtf8(last), QStringLiteral("Job"),
            QStringLiteral("555"), Variant()};
}

inline void fillPeople(qv::datasource::ClsRecordset& rs, const QList<PersonRow>& people)
{
    QList<QList<Variant>> rows;
    for (const PersonRow& p : people)
        rows.append({p.id, p.manager, Variant::fromString(p.first), Variant::fromString(p.last), Variant::fromString(p.job),
                     Variant::fromString(p.phone), p.level});
    fixture::fillRecordset(rs, {"ID", "Manager", "First", "Last", "Job", "Phone", "Level"}, rows);
}

inline void nameColumns(Organization& chart)
{
    chart.setF_MainID(QStringLiteral("ID"));
    chart.setF_ParentID(QStringLiteral("Manager"));
    chart.setF_FirstName(QStringLiteral("First"));
    chart.setF_LastName(QStringLiteral("Last"));
    chart.setF_JobTitle(QStringLiteral("Job"));
    chart.setF_WorkPhone(QStringLiteral("Phone"));
}

} // namespace qv::charts::testing
