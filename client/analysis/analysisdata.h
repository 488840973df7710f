// AnalysisData: what the analysis data classes share. Each owns one data source that it fills
// itself (fields added, rows written, never read from the server) for a chart, computed from the
// list data source of an entity controller (the host, its data source 0), which it only reads. A
// computation empties the rows, writes them anew from row 1 and ends with CallUserEvent, on which
// the bound chart redraws; a failure stops it without the event and is reported under the class's
// title (the session's pending error first). A class that follows its host recomputes when the
// host raises DataSourceRefresh.
#pragma once

#include "clsrecordset.h"
#include "clsrecordsetlistener.h"
#include "currency.h"
#include "errorinfo.h"
#include "recordset.h"
#include "variant.h"

#include <QHash>
#include <QList>
#include <QString>

#include <stdexcept>

namespace qv::client {
class EntityController;
class MdlDataCenter;
} // namespace qv::client

namespace qv::analysis {

// A failure inside a computation or a read; carries the number and text reported.
class AnalysisFailure : public std::runtime_error {
public:
    explicit AnalysisFailure(ErrorInfo error) : std::runtime_error(error.description.toStdString()), m_error(std::move(error)) {}
    [[nodiscard]] const ErrorInfo& error() const { return m_error; }

private:
    ErrorInfo m_error;
};

// Shows the error under title in the error box (no session at hand).
void showBox(const QString& title, const ErrorInfo& error);
// Throws AnalysisFailure with number and text.
[[noreturn]] void fail(quint32 number, const QString& description);

class AnalysisData : public datasource::ClsRecordsetListener {
public:
    // title: the name the computation's failures are reported under; followsHost: recompute on the
    // host's DataSourceRefresh.
    AnalysisData(client::EntityController& controller, QString title, bool followsHost);
    ~AnalysisData() override;
    AnalysisData(const AnalysisData&) = delete;
    AnalysisData& operator=(const AnalysisData&) = delete;

    // The session that reads and reports (not owned); without it failures go to the error box.
    void setDataCenter(client::MdlDataCenter* dc) { m_dc = dc; }
    [[nodiscard]] client::MdlDataCenter* dataCenter() const { return m_dc; }

    // The chart's data source; the same object for the life of the instance.
    [[nodiscard]] datasource::ClsRecordset& recordset() { return m_recordset; }
    // Binds the host, adds the fields and computes; 0, or -1 (no message) when the host or a field
    // could not be had. A failed computation is reported by it and does not fail the opening.
    [[nodiscard]] qint16 MyOpenRecordset();
    // Computes again.
    void Refresh();
    // Drops the fields and rows and lets the host go.
    void MyCloseRecordset();
    // 0 closed, 1 open.
    [[nodiscard]] qint32 State() const { return m_state; }
    [[nodiscard]] const QString& title() const { return m_title; }

    void DataSourceRefresh() override;

protected:
    // Adds the fields in their order (throws on failure).
    virtual void addFields() = 0;
    // Writes the rows from the host; the rows are already emptied. Throws AnalysisFailure.
    virtual void fill(datasource::ClsRecordset& host) = 0;
    // What closing forgets beyond the data source (the member choice).
    virtual void closing() {}

    // Runs a computation: empties the rows, fills, raises the user event; reports a failure.
    void compute();
    // Reports a failure under name: the session's pending error first, else error.
    void report(const QString& name, const ErrorInfo& error) const;

    datasource::ClsFields* addField(const char* name);
    // The field of the own data source (throws when missing).
    [[nodiscard]] datasource::ClsFields* own(const char* name);
    // The host's field of that name (throws when the host holds none).
    [[nodiscard]] static datasource::ClsFields* hostField(datasource::ClsRecordset& host, const char* name);
    // Whether the host has rows to read: not in query mode, (nothingToo: nor holding nothing) and
    // at least one row.
    [[nodiscard]] static bool readable(const datasource::ClsRecordset& host, bool nothingToo = false);
    void store(datasource::ClsFields* field, const Variant& value, qint32 row);

    [[nodiscard]] client::EntityController& controller() const { return m_controller; }
    [[nodiscard]] datasource::ClsRecordset* host() const { return m_host; }

private:
    client::EntityController& m_controller;
    QString m_title;
    bool m_followsHost;
    client::MdlDataCenter* m_dc = nullptr;
    datasource::ClsRecordset m_recordset;
    datasource::ClsRecordset* m_host = nullptr;
    qint32 m_state = 0;
};

// The distinct values of a column in the order they first occur: Null (for Null and Empty) one
// entry, texts compared exactly through a hash, other values by sameValue.
class FirstOccurrence {
public:
    // The entry of value, appended when new; added tells which.
    qint32 entryOf(const Variant& value, bool& added);
    [[nodiscard]] const QList<Variant>& values() const { return m_values; }

private:
    QList<Variant> m_values;
    QHash<QString, qint32> m_texts;
    QList<qint32> m_others;
    qint32 m_null = -1;
};

// The position of a column of a read (throws when it holds none).
[[nodiscard]] qint32 columnOf(const Recordset& rs, const char* name);
// A whole number as the SQL literal the conditions of the reads carry.
[[nodiscard]] QString numberLiteral(qint32 n);
// Exact equality of two present values: numbers by value, texts code unit by code unit with case
// distinguished; a number never equals a text.
[[nodiscard]] bool sameValue(const Variant& a, const Variant& b);
// A host number as a 32-bit integer (throws on a value that is none).
[[nodiscard]] qint32 toLong(const Variant& value, const char* what);
// An amount in the opportunity's currency taken to the own one: 0 when the amount is missing, the
// amount times the rate when a rate is present, else the amount; held to four decimals.
[[nodiscard]] Currency convertedAmount(const Variant& amount, const Variant& rate);
// A forecast signal that is present and not 0.
[[nodiscard]] bool isForecast(const Variant& signal);

} // namespace qv::analysis
