// TSysReg over the registry store. A "handle" here is the root, path and access rights of the open
// key: every operation goes to the store's current contents, and an open key that another program
// deleted meanwhile answers the store's "key deleted" code.
#include "tsysreg.h"
#include "configlog.h"
#include "regconvert.h"

namespace qv::config {

Q_LOGGING_CATEGORY(lcConfig, "quorvel.config")

namespace {

using namespace qv::registry;

QByteArray numberBytes(qint32 number, bool bigEndian)
{
    // Four times: the low byte, then the rest shifted down; negative numbers in two's complement.
    QByteArray data(4, '\0');
    auto n = quint32(number);
    for (int i = 0; i < 4; ++i) {
        data[bigEndian ? 3 - i : i] = char(n & 0xFF);
        n >>= 8;
    }
    return data;
}

qint32 numberFromBytes(const QByteArray& data, bool bigEndian)
{
    quint32 n = 0;
    for (int i = 0; i < 4; ++i)
        n = (n << 8) | quint8(data.at(bigEndian ? i : 3 - i));
    return qint32(n);
}

} // namespace

TSysReg::TSysReg() : TSysReg(RegistryStore::standard()) {}

TSysReg::TSysReg(RegistryStore store) : m_store(std::move(store)) {}

TSysReg::~TSysReg()
{
    close();
}

void TSysReg::close()
{
    // Closing a store key cannot fail; it only forgets the rights the key was opened with.
    m_isOpened = false;
    m_access = 0;
}

qint32 TSysReg::OpenKey(qint32 rootKey, const QString& path, qint32 samDesired)
{
    if (m_isOpened) {
        close();
        m_apiErrorCode = code::Success;
    }
    m_root = rootKey;
    m_path = path;
    m_apiErrorCode = m_store.openKey(rootKey, path, samDesired);
    if (m_apiErrorCode != code::Success)
        return NotOpened;
    m_isOpened = true;
    m_access = samDesired;
    return Success;
}

qint32 TSysReg::OpenSubKey(const QString& subPath, qint32 samDesired)
{
    if (!m_isOpened)
        return NotOpened;
    m_apiErrorCode = m_store.openSubKey(m_root, m_path, subPath, samDesired);
    if (m_apiErrorCode != code::Success)
        return OpenSubKeyFailed;
    // Opening no levels at all gives the same key again, with the new rights.
    if (!subPath.isEmpty())
        m_path = m_path.isEmpty() ? subPath : m_path + QLatin1Char('\\') + subPath;
    m_access = samDesired;
    return Success;
}

qint32 TSysReg::CreateSubKey(const QString& name)
{
    if (!m_isOpened)
        return NotOpened;
    if (!(m_access & access::CreateSubKey)) {
        m_apiErrorCode = code::AccessDenied;
        return CreateFailed;
    }
    bool created = false;
    m_apiErrorCode = m_store.createKey(m_root, m_path, name, &created);
    if (m_apiErrorCode != code::Success)
        return CreateFailed;
    return created ? KeyCreated : KeyExisted;
}

qint32 TSysReg::DeleteSubKey(const QString& name)
{
    if (!m_isOpened)
        return NotOpened;
    m_apiErrorCode = m_store.deleteKey(m_root, m_path, name);
    return m_apiErrorCode == code::Success ? Success : DeleteFailed;
}

qint32 TSysReg::GetSubKeyNames(QStringList& names)
{
    if (!m_isOpened)
        return NotOpened;
    names = QStringList();
    if (!(m_access & access::EnumerateSubKeys)) {
        m_apiErrorCode = code::AccessDenied;
        return Failed;
    }
    QStringList all;
    m_apiErrorCode = m_store.subKeyNames(m_root, m_path, all);
    if (m_apiErrorCode != code::Success)
        return Failed;
    for (const QString& name : std::as_const(all)) {
        // A name that does not fit the name buffer ends the enumeration.
        if (name.size() >= NameBufferLength) {
            m_apiErrorCode = code::MoreData;
            return Failed;
        }
        names.append(name);
    }
    m_apiErrorCode = code::NoMoreItems;
    return qint32(names.size());
}

qint32 TSysReg::GetValueNames(QStringList& names)
{
    if (!m_isOpened)
        return NotOpened;
    names = QStringList();
    if (!(m_access & access::QueryValue)) {
        m_apiErrorCode = code::AccessDenied;
        return Failed;
    }
    QList<RegistryValue> values;
    m_apiErrorCode = m_store.values(m_root, m_path, values);
    if (m_apiErrorCode != code::Success)
        return Failed;
    for (const RegistryValue& value : std::as_const(values)) {
        // Names and data are fetched into fixed buffers; whatever does not fit ends the enumeration.
        if (value.name.size() >= NameBufferLength || value.data.size() > DataBufferSize) {
            m_apiErrorCode = code::MoreData;
            return Failed;
        }
        names.append(value.name);
    }
    m_apiErrorCode = code::NoMoreItems;
    return qint32(names.size());
}

bool TSysReg::encode(const QVariant& value, qint32 valueType, QByteArray& data)
{
    switch (valueType) {
    case type::Text:
    case type::ExpandText:
    case type::MultiText: {
        const std::optional<QString> text = RegConvert::toText(value);
        if (!text)
            return false;
        data = text->toUtf8() + QByteArray(valueType == type::MultiText ? 2 : 1, '\0');
        return true;
    }
    case type::Binary:
        if (value.typeId() != QMetaType::QByteArray)
            return false;
        data = value.toByteArray();
        return true;
    case type::Number:
    case type::NumberBigEndian: {
        const std::optional<qint32> number = RegConvert::toInt32(value);
        if (!number)
            return false;
        data = numberBytes(*number, valueType == type::NumberBigEndian);
        return true;
    }
    default:
        qCDebug(lcConfig) << "Class SysReg: Unknown value type." << valueType;
        return false;
    }
}

qint32 TSysReg::SetValue(const QString& name, const QVariant& value, qint32 valueType)
{
    if (!m_isOpened)
        return NotOpened;
    QByteArray data;
    // A refused type or value never reaches the store, and APIErrorCode keeps the last store code.
    if (!encode(value, valueType, data))
        return Failed;
    if (!(m_access & access::SetValue)) {
        m_apiErrorCode = code::AccessDenied;
        return Failed;
    }
    m_apiErrorCode = m_store.setValue(m_root, m_path, RegistryValue{name, valueType, data});
    return m_apiErrorCode == code::Success ? Success : Failed;
}

qint32 TSysReg::GetValue(const QString& name, QVariant& value, qint32& valueType)
{
    if (!m_isOpened)
        return NotOpened;
    if (!(m_access & access::QueryValue)) {
        m_apiErrorCode = code::AccessDenied;
        return Failed;
    }
    RegistryValue stored;
    m_apiErrorCode = m_store.value(m_root, m_path, name, stored);
    valueType = m_apiErrorCode == code::Success ? stored.type : type::None;
    if (m_apiErrorCode != code::Success)
        return Failed;
    if (stored.data.size() > DataBufferSize) {
        m_apiErrorCode = code::MoreData;
        return Failed;
    }
    const QByteArray& data = stored.data;
    switch (stored.type) {
    case type::Text:
    case type::ExpandText: {
        if (data.size() < 2) {
            value = QString();
            return Success;
        }
        const QString text = QString::fromUtf8(data);
        const qsizetype zero = text.indexOf(QChar(0));
        value = zero < 0 ? text : text.left(zero);
        return Success;
    }
    case type::MultiText: {
        // Cut before the first pair of zeros only: a short list such as "ab" must not read back empty.
        const QString text = QString::fromUtf8(data);
        const qsizetype end = text.indexOf(QStringView(u"\0\0", 2));
        value = end < 0 ? text : text.left(end);
        return Success;
    }
    case type::Binary:
        // An empty binary value cannot be read back as an array.
        if (data.isEmpty())
            return Failed;
        value = data;
        return Success;
    case type::Number:
    case type::NumberBigEndian:
        if (data.size() != 4)
            return Failed;
        value = numberFromBytes(data, stored.type == type::NumberBigEndian);
        return Success;
    default:
        qCDebug(lcConfig) << "Class SysReg: Unknown value type." << stored.type;
        return Failed;
    }
}

qint32 TSysReg::DeleteValue(const QString& name)
{
    if (!m_isOpened)
        return NotOpened;
    if (!(m_access & access::SetValue)) {
        m_apiErrorCode = code::AccessDenied;
        return Failed;
    }
    m_apiErrorCode = m_store.deleteValue(m_root, m_path, name);
    return m_apiErrorCode == code::Success ? Success : Failed;
}

qint32 TSysReg::GoUpPath(qint32 samDesired)
{
    if (!m_isOpened)
        return NotOpened;
    if (m_path.isEmpty()) {
        m_apiErrorCode = code::Success;
        return AtTopOfPath;
    }
    const qsizetype slash = m_path.lastIndexOf(QLatin1Char('\\'));
    const QString parent = slash < 0 ? QString() : m_path.left(slash);
    return OpenKey(m_root, parent, samDesired);
}

qint32 TSysReg::SaveToFile(const QString& fileName)
{
    if (!m_isOpened)
        return NotOpened;
    m_apiErrorCode = m_store.exportKey(m_root, m_path, fileName);
    return m_apiErrorCode == code::Success ? Success : Failed;
}

qint32 TSysReg::ReplaceSubKey(const QString& name, const QList<NamedValue>& values, bool ownerOnly)
{
    if (!m_isOpened)
        return NotOpened;
    QList<RegistryValue> encoded;
    for (const NamedValue& v : values) {
        QByteArray data;
        if (!encode(v.value, v.type, data))
            return Failed;
        encoded.append(RegistryValue{v.name, v.type, data});
    }
    if ((m_access & (access::CreateSubKey | access::SetValue)) != (access::CreateSubKey | access::SetValue)) {
        m_apiErrorCode = code::AccessDenied;
        return Failed;
    }
    m_apiErrorCode = m_store.replaceKey(m_root, m_path, name, encoded, ownerOnly);
    return m_apiErrorCode == code::Success ? Success : Failed;
}

} // namespace qv::config
