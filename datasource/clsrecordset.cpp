// The data source as an object: creation, its properties and edit status, the listeners, the field
// collection and the small readers. Rows and selection, saving, the column follow-ups, the field
// definitions and the value gate live in the other clsrecordset*.cpp files.
#include "clsrecordset.h"

#include "clsrecordsetdispatch.h"
#include "datasourcetexts.h"
#include "mdlprocess.h"
#include "mdlprocessformat.h"

#include "datevalue.h"

namespace qv::datasource {

namespace {
// Both numbers travel in ErrorInfo together with their text, and Item replaces only the text, so
// the number is the stable part of a report.
constexpr quint32 InvalidProcedureCall = 5;
constexpr quint32 KeyAlreadyUsed = 457;
constexpr qint32 QueryTextLimit = 64; // bytes of the criteria text of one field

qv::ErrorInfo invalidProcedureCall()
{
    return qv::ErrorInfo::make(InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
}
} // namespace

ClsRecordset::ClsRecordset()
{
    setQuietAssignment(false);
}

ClsRecordset::~ClsRecordset()
{
    (void)CloseDataSource();
    // The controls bound to it may outlive it: each is told once, so that it keeps no dangling pointer.
    const std::vector<ClsRecordsetListener*> parties = m_listeners;
    // The member list is emptied before the calls: a party that answers dataSourceDestroyed with
    // removeListener finds nothing there and returns, while the loop walks its own copy.
    m_listeners.clear();
    for (ClsRecordsetListener* party : parties) {
        if (party)
            party->dataSourceDestroyed(this);
    }
}

void ClsRecordset::report(const QString& source, const qv::ErrorInfo& error)
{
    MdlProcess::ShowErrMessage(source, error.number, error.description, m_reportState);
}

void ClsRecordset::addListener(ClsRecordsetListener* listener)
{
    // Null and repeated registrations are ignored, so one removeListener call is enough to end the
    // events for a party.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void ClsRecordset::removeListener(ClsRecordsetListener* listener)
{
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end())
        return;
    // While an event is being raised the vector is being walked: leave a hole and compact later.
    if (m_dispatchDepth > 0) {
        *it = nullptr;
        m_listenersRemoved = true;
    } else {
        m_listeners.erase(it);
    }
}

void ClsRecordset::setLocked(bool NewValue)
{
    if (NewValue == m_locked)
        return;
    // Stored before the event, so a handler that reads Locked() already sees the new value.
    m_locked = NewValue;
    raise([](ClsRecordsetListener& l) { l.RecordPointerChange(); });
}

void ClsRecordset::SetEditStatus(Enum_EditStatus NewStatus)
{
    if (NewStatus == m_editStatus)
        return;
    // As with the lock, the status is in place before the handlers run; setting the current status
    // again raises nothing.
    m_editStatus = NewStatus;
    raise([](ClsRecordsetListener& l) { l.EditStatusChange(); });
}

// ---- the field collection

ClsFields* ClsRecordset::fieldAt(qint32 position) const
{
    // Positions count from 1 while the vector counts from 0: with three fields, position 3 is
    // m_fields[2], and 0 or 4 gives nullptr.
    if (position < 1 || position > Count())
        return nullptr;
    return m_fields[size_t(position - 1)].get();
}

// Resolves a key without reporting; Item, Remove and SetQueryValue show the returned error
// themselves. A string is looked up by name only, so "2" means a field named 2 and not the second
// one. Other keys are read as a position, the only way to reach a field added without a name.
qv::Result<ClsFields*> ClsRecordset::findField(const qv::Variant& key) const
{
    if (key.isNull())
        return qv::ErrorInfo::make(qv::err::InvalidUse);
    if (key.isEmpty())
        return invalidProcedureCall();
    if (key.isString()) {
        // A name that is absent yields nullptr from the hash, so one lookup both tests and
        // fetches.
        if (ClsFields* field = m_fieldKeys.value(key.stringRef().toCaseFolded()))
            return field;
        return invalidProcedureCall();
    }
    const qv::Result<qint32> position = key.toLong();
    if (!position.ok())
        return invalidProcedureCall();
    if (ClsFields* field = fieldAt(position.value()))
        return field;
    return invalidProcedureCall();
}

ClsFields* ClsRecordset::Add(const QString& Name)
{
    auto field = std::make_unique<ClsFields>();
    m_hasCollection = true;
    // Taken before the field joins the vector: with two fields present the new one gets Col 3, the
    // position fieldAt will find it under.
    field->Col = Count() + 1;
    field->Parent = this;
    if (!Name.isEmpty()) {
        const QString key = Name.toCaseFolded();
        // On a refusal the half-built field is freed by its unique_ptr and the collection keeps
        // its fields as they were.
        if (m_fieldKeys.contains(key)) {
            report(QStringLiteral("Add"),
                   qv::ErrorInfo::make(KeyAlreadyUsed,
                                       QLatin1Char('\'') + Name + QLatin1Char('\'')
                                           + QStringLiteral("This key is already associated with an element "
                                                            "of this collection")));
            return nullptr;
        }
        field->Name = Name;
        field->IsData = true;
        field->InputMax = qv::Variant::null();
        field->InputMin = qv::Variant::null();
        field->Edit = true;
        field->DefaultValue = qv::Variant::null();
        field->EnableNull = true;
        field->IsSum = false;
        field->SumValue = qv::Variant::null();
        field->Copy = false;
        // The hash keeps a bare pointer. It stays valid when the unique_ptr moves into the vector,
        // because the field itself does not move.
        m_fieldKeys.insert(key, field.get());
    }
    // A field added after loading gets storage for the rows already there, so that its row numbers
    // match those of the other fields.
    if (Rows() > 0)
        (void)field->SysResize_Value(Rows());
    m_fields.push_back(std::move(field));
    return m_fields.back().get();
}

ClsFields* ClsRecordset::Item(const FieldKey& Name)
{
    const qv::Result<ClsFields*> found = findField(Name.value());
    if (found.ok())
        return found.value();
    qv::ErrorInfo error = found.error();
    // When a key was given, the general text is replaced by one that shows the key and lists every
    // field name on its own line; the error number is kept.
    if (!Name.value().isMissing()) {
        QString description = dsText(118) + Name.value().displayText() + QStringLiteral("\r\n");
        for (const auto& field : m_fields)
            description += field->Name + QStringLiteral("\r\n");
        error.description = description;
    }
    report(QStringLiteral("Item"), error);
    return nullptr;
}

bool ClsRecordset::Clear()
{
    for (const auto& field : m_fields)
        field->Parent = nullptr;
    // This destroys the fields, so pointers obtained earlier from Item, fieldAt or NewEnum must
    // not be used afterwards.
    m_fields.clear();
    m_fieldKeys.clear();
    return false;
}

bool ClsRecordset::Remove(const FieldKey& Name)
{
    if (!m_hasCollection)
        return false;
    const qv::Result<ClsFields*> found = findField(Name.value());
    if (!found.ok()) {
        report(QStringLiteral("Remove"), found.error());
        return true;
    }
    ClsFields* field = found.value();
    // The key goes first: it is built from the field's Name, and the hash would otherwise keep a
    // pointer to a field destroyed by the erase below.
    if (!field->Name.isEmpty())
        m_fieldKeys.remove(field->Name.toCaseFolded());
    field->Parent = nullptr;
    std::erase_if(m_fields, [field](const std::unique_ptr<ClsFields>& f) { return f.get() == field; });
    if (m_fields.empty()) {
        // After the last field is gone, a further Remove returns False at the top without a
        // report.
        m_hasCollection = false;
        setAbsolutePosition(0);
    }
    return false;
}

QList<ClsFields*> ClsRecordset::NewEnum() const
{
    // The list is a snapshot whose pointers stay owned by the data source; a later Add or Remove
    // does not change it.
    QList<ClsFields*> fields;
    fields.reserve(Count());
    for (const auto& field : m_fields)
        fields.append(field.get());
    return fields;
}

// ---- query texts

QString ClsRecordset::GetQueryValue(const QString& FieldName) const
{
    for (const auto& field : m_fields) {
        if (field->Name == FieldName)
            return field->QueryValue;
    }
    return {};
}

bool ClsRecordset::SetQueryValue(const QString& FieldName, const qv::Variant& Value)
{
    const qv::Result<ClsFields*> found = findField(qv::Variant::fromString(FieldName));
    if (!found.ok()) {
        report(dsText(101), found.error());
        return true;
    }
    // Criteria longer than the limit are refused whole: a cut condition would ask for something
    // else than the user typed.
    const QString typed = Value.isMissing() ? QString() : Value.displayText();
    // Text that fits comes back from the cut unchanged. With one-byte characters, 64 pass, while
    // 65 come back shorter, differ and are refused, leaving the old criteria in place.
    if (MdlProcess::GetLeftBytes(typed, QueryTextLimit) != typed) {
        report(dsText(101), qv::ErrorInfo::make(MdlProcess::LimitError, QLatin1Char('\'') + found.value()->DisplayName
                                                                            + QLatin1Char('\'') + dsText(120)));
        return true;
    }
    const qv::Variant text = MdlProcess::FormatTextValue(Value, QueryTextLimit);
    found.value()->QueryValue = text.isNull() ? QString() : text.stringRef();
    // Raised after the criteria are stored, with the name as the caller wrote it, which may differ
    // in case from the field's own Name.
    raise([&FieldName](ClsRecordsetListener& l) { l.ValueQueryChange(FieldName); });
    return false;
}

// ---- small readers

qv::Result<qint32> ClsRecordset::GetIsMainRow(const FieldKey& FieldName)
{
    ClsFields* field = Item(FieldName);
    if (!field)
        return objectNotSet();
    const qint32 rows = Rows();
    // Values of missing, 0, 1, 1 answer row 3. A value that cannot be judged ends the search with
    // its error, even if a later row would qualify.
    for (qint32 row = 1; row <= rows; ++row) {
        const qv::Variant value = field->GetValue(row);
        if (value.isMissing())
            continue;
        const qv::Result<bool> off = isOffValue(value);
        if (!off.ok())
            return off.error();
        if (!off.value())
            return row;
    }
    // Rows count from 1, so 0 cannot be mistaken for a row.
    return 0;
}

qv::Variant ClsRecordset::GetDeleteValue(const FieldKey& FieldName)
{
    const ClsFields* field = Item(FieldName);
    if (!field)
        return {};
    const qint32 col = field->Col;
    // Element 0 of the kept values is unused, so Col indexes them directly. Values kept for three
    // fields have size 4: Col 3 is read, while a field added since with Col 4 gets Empty. With
    // nothing kept the size is 0 and every field gets Empty.
    if (col < 1 || col > Count() || size_t(col) >= m_deleteValues.size())
        return {};
    return m_deleteValues[size_t(col)];
}

qv::Variant ClsRecordset::GetModifyValue(const FieldKey& FieldName)
{
    const ClsFields* field = Item(FieldName);
    if (!field)
        return {};
    const qint32 col = field->Col;
    // The same bounds as in GetDeleteValue; here the vector is empty while no changed row has its
    // old values kept.
    if (col < 1 || col > Count() || size_t(col) >= m_modifyValues.size())
        return {};
    return m_modifyValues[size_t(col)];
}

void ClsRecordset::CallUserEvent()
{
    raise([](ClsRecordsetListener& l) { l.UserEvent(); });
}

double ClsRecordset::GetSysTime()
{
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    double time = qv::dates::fromQDateTime(now).valueOr(0);
    // The handlers share one variable, so when several set the time, the last one called decides.
    raise([&time](ClsRecordsetListener& l) { l.SystemTime(time); });
    // Whole seconds, as the time is written into SQL texts to the second.
    const QDate date = qv::dates::toDate(time);
    const QTime exact = qv::dates::toTime(time);
    // A number that gives no valid date or time of day is returned as it is, not cut to the
    // second.
    if (!date.isValid() || !exact.isValid())
        return time;
    // Milliseconds are dropped, not rounded: 10:15:30.750 becomes 10:15:30.
    return qv::dates::fromDateTime(date, QTime(exact.hour(), exact.minute(), exact.second())).valueOr(time);
}

} // namespace qv::datasource
