/*
 * Keeps a chart's data source in step with the list of an entity controller by rewriting all of
 * its rows whenever compute() runs: on opening, on Refresh and on the host's refresh event.
 * MyOpenRecordset must come first, because it binds the host and adds the fields that fill() later
 * looks up. Field lookups, conversions and writes signal trouble through fail(); compute() catches
 * it and passes it to report(). The free functions and FirstOccurrence at the end give derived
 * classes common rules for missing values, equality and amounts.
 */
#include "analysisdata.h"

#include "entitycontroller.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "sqlliteral.h"

#include <cmath>

namespace qv::analysis {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;

void showBox(const QString& title, const ErrorInfo& error)
{
    qint32 number = qint32(error.number);
    QString description = error.description;
    dialogs::ErrorReporter::instance().ShowErrMessage(title, number, description);
}

void fail(quint32 number, const QString& description)
{
    throw AnalysisFailure(ErrorInfo{number, {}, description});
}

AnalysisData::AnalysisData(client::EntityController& controller, QString title, bool followsHost)
    : m_controller(controller), m_title(std::move(title)), m_followsHost(followsHost)
{
}

AnalysisData::~AnalysisData()
{
    if (m_host)
        m_host->removeListener(this);
}

qint16 AnalysisData::MyOpenRecordset()
{
    try {
        ClsRecordset* host = m_controller.dataSource(0);
        if (!host)
            return -1;
        // The old host is left before the new one is bound; otherwise its refreshes would go on
        // triggering computations here.
        if (m_host && m_host != host)
            m_host->removeListener(this);
        // Opening again on the same host skips this, so the listener is not added a second time.
        if (m_followsHost && m_host != host)
            host->addListener(this);
        m_host = host;
        // Closing leaves the data source in automatic mode; its rows are the class's own.
        m_recordset.UserOpenMode = datasource::Enum_UserMode::U_User;
        addFields();
        // compute() handles its own exceptions, so the state becomes open even when the
        // computation failed and was reported.
        compute();
        m_state = 1;
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void AnalysisData::Refresh()
{
    compute();
}

void AnalysisData::MyCloseRecordset()
{
    (void)m_recordset.CloseDataSource();
    (void)m_recordset.Clear();
    if (m_host && m_followsHost)
        m_host->removeListener(this);
    // From here on a Refresh finds no host and is reported as a closed analysis.
    m_host = nullptr;
    closing();
    m_state = 0;
}

void AnalysisData::DataSourceRefresh()
{
    compute();
}

// The check for a host sits inside the try, so a refresh after closing is reported and does not
// throw at the caller.
void AnalysisData::compute()
{
    try {
        if (!m_host)
            fail(err::ObjectClosed, QStringLiteral("The analysis is closed."));
        m_recordset.setRows(0);
        {
            // The own fields compute nothing from each other: the rows are written without follow-ups.
            const datasource::QuietAssignment quiet;
            fill(*m_host);
        }
        // Reached only when fill() returned normally, and after the quiet scope has ended. After a
        // failure the rows written so far stay in place without an event.
        m_recordset.CallUserEvent();
    } catch (const AnalysisFailure& e) {
        report(m_title, e.error());
    } catch (const std::exception& e) {
        // Other exceptions carry no error number, so they are reported under InvalidUse with their
        // own text.
        report(m_title, ErrorInfo{err::InvalidUse, {}, QString::fromUtf8(e.what())});
    }
}

void AnalysisData::report(const QString& name, const ErrorInfo& error) const
{
    if (m_dc)
        m_dc->ShowDCenterError(name, error);
    else
        showBox(name, error);
}

ClsFields* AnalysisData::addField(const char* name)
{
    ClsFields* f = m_recordset.Add(QString::fromLatin1(name));
    // This ends in the catch of MyOpenRecordset, which turns it into -1 without a message.
    if (!f)
        throw std::runtime_error(name);
    return f;
}

ClsFields* AnalysisData::own(const char* name)
{
    // The count is checked first, so a data source without fields is not asked for an item and
    // fails with ItemNotFound.
    ClsFields* f = m_recordset.Count() > 0 ? m_recordset.Item(QString::fromLatin1(name)) : nullptr;
    if (!f)
        fail(err::ItemNotFound, QStringLiteral("No field %1.").arg(QLatin1String(name)));
    return f;
}

ClsFields* AnalysisData::hostField(ClsRecordset& host, const char* name)
{
    // Looked up by hand: the list's own lookup reports an unknown name in a box of its own.
    ClsFields* f = nullptr;
    const QString wanted = QString::fromLatin1(name);
    for (ClsFields* field : host.NewEnum()) {
        if (field->Name.compare(wanted, Qt::CaseInsensitive) == 0) {
            f = field;
            break;
        }
    }
    if (!f)
        fail(err::ItemNotFound, QStringLiteral("The list holds no field %1.").arg(QLatin1String(name)));
    return f;
}

bool AnalysisData::readable(const ClsRecordset& host, bool nothingToo)
{
    const Enum_EditStatus status = host.EditStatus();
    if (status == Enum_EditStatus::E_Query || (nothingToo && status == Enum_EditStatus::E_Nothing))
        return false;
    return host.Rows() > 0;
}

// SetValue returns non-zero on failure; that becomes an AnalysisFailure here, so fill() can write
// without checking each call.
void AnalysisData::store(ClsFields* field, const Variant& value, qint32 row)
{
    // A fresh row holds Empty, which the data source takes as no change from Null: a Null goes in
    // over a placeholder.
    if (value.isNull() && !field->GetValue(row).isNull() && field->SetValue(Variant::fromLong(0), row))
        fail(err::InvalidUse, QStringLiteral("Row %1 of %2 could not be written.").arg(row).arg(field->Name));
    if (field->SetValue(value, row))
        fail(err::InvalidUse, QStringLiteral("Row %1 of %2 could not be written.").arg(row).arg(field->Name));
}

// Entries are numbered from 0 without gaps, so a caller can keep a list of its own in parallel and
// append to it whenever added is true. The values "A", Null, "a", "A" give the entries 0, 1, 2, 0.
qint32 FirstOccurrence::entryOf(const Variant& value, bool& added)
{
    added = false;
    if (value.isMissing()) {
        if (m_null < 0) {
            m_null = qint32(m_values.size());
            m_values << Variant::null();
            added = true;
        }
        return m_null;
    }
    if (value.isString()) {
        const QString text = value.toString().value();
        const auto it = m_texts.constFind(text);
        if (it != m_texts.constEnd())
            return *it;
        const qint32 entry = qint32(m_values.size());
        m_texts.insert(text, entry);
        m_values << value;
        added = true;
        return entry;
    }
    // Values that are not text are searched one by one, because they are equal by value and not by
    // a hash key. A column with many different numbers therefore costs a full scan for each new
    // one.
    for (const qint32 entry : m_others) {
        if (sameValue(m_values.at(entry), value))
            return entry;
    }
    const qint32 entry = qint32(m_values.size());
    m_others << entry;
    m_values << value;
    added = true;
    return entry;
}

qint32 columnOf(const Recordset& rs, const char* name)
{
    const int col = rs.fieldIndex(QString::fromLatin1(name));
    if (col < 0)
        fail(err::ItemNotFound, QStringLiteral("The read holds no column %1.").arg(QLatin1String(name)));
    return col;
}

QString numberLiteral(qint32 n)
{
    return sqlliteral::sqlLiteral(Variant::fromLong(n), datasource::Enum_FieldType::F_Numeral, {});
}

bool sameValue(const Variant& a, const Variant& b)
{
    // Decided before compare() is called, so the text "5" and the number 5 stay two values.
    if (a.isString() != b.isString())
        return false;
    return compare(a, b, Qt::CaseSensitive) == CompareResult::Equal;
}

// what names the value at the front of the error text, so the report tells which column held the
// bad one.
qint32 toLong(const Variant& value, const char* what)
{
    const Result<qint32> n = value.toLong();
    if (!n.ok())
        fail(n.error().number, QStringLiteral("%1: %2").arg(QLatin1String(what), n.error().description));
    return n.value();
}

// An amount of 100 with rate 1.25 gives 125, and with no rate 100. A missing amount returns 0
// before the rate is looked at, so a bad rate goes unnoticed there; a product that Currency cannot
// take throws.
Currency convertedAmount(const Variant& amount, const Variant& rate)
{
    if (amount.isMissing())
        return Currency{};
    const Result<double> a = amount.toDouble();
    if (!a.ok())
        fail(a.error().number, a.error().description);
    double value = a.value();
    if (!rate.isMissing()) {
        const Result<double> r = rate.toDouble();
        if (!r.ok())
            fail(r.error().number, r.error().description);
        value *= r.value();
    }
    const Result<Currency> c = Currency::fromDouble(value);
    if (!c.ok())
        fail(c.error().number, c.error().description);
    return c.value();
}

// The sign does not matter: -1 counts as a forecast just as 1 does. A value that cannot be read as
// a number throws and so ends the computation.
bool isForecast(const Variant& signal)
{
    if (signal.isMissing())
        return false;
    const Result<double> d = signal.toDouble();
    if (!d.ok())
        fail(d.error().number, d.error().description);
    return d.value() != 0.0;
}

} // namespace qv::analysis
