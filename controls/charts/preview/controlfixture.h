// Data sources for the chart controls, shared by the preview and the tests: an in-memory data source
// filled from a table of values, and the rows each control is shown over.
#pragma once

#include "clsrecordset.h"
#include "variant.h"

#include <QList>
#include <QStringList>

namespace qv::charts::fixture {

// Gives rs the columns and rows (each row one value per column, in order).
void fillRecordset(qv::datasource::ClsRecordset& rs, const QStringList& columns, const QList<QList<Variant>>& rows);

// Accounts per type: four types and one row without a type.
void fillAccountTypes(qv::datasource::ClsRecordset& rs);
// Accounts per value of column (State or Industry): a handful of values.
void fillGroupCounts(qv::datasource::ClsRecordset& rs, const QString& column, const QStringList& values);
// Opportunities per source with every measure column.
void fillSources(qv::datasource::ClsRecordset& rs);
// The stages of one sales method, in stage order, with every column the pipeline chart reads: the
// measure shares are given (the amounts follow from them and the quotas).
void fillPipeline(qv::datasource::ClsRecordset& rs, const QList<double>& percents);
// Two forecast versions (one row per version and month) over months from start.
void fillForecast(qv::datasource::ClsRecordset& rs, int months);
// Opportunities over fourteen months from January 2003, created and closed on varied days, with
// revenue, rates, forecast flags, expected and user-defined values.
void fillOpportunities(qv::datasource::ClsRecordset& rs);
// A company's contacts for the organisation chart (columns F_CONTACTID, F_MANAGERID, F_FIRSTNAME,
// F_LASTNAME, F_JOBTITLE, F_WORKPHONE, F_INFLUENCE): a chief with three reports, two of whom have
// reports of their own, and an outside adviser; levels of influence in the language in use.
void fillContacts(qv::datasource::ClsRecordset& rs);

} // namespace qv::charts::fixture
