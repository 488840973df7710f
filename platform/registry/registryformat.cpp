// JSON reading and writing of the registry tree. Reading checks everything it relies on (names,
// types, the shape of each value) so that a damaged or hand-edited file is refused as a whole.
#include "registryformat.h"
#include "registrytypes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace qv::registry {

namespace {

const QString kFormat = QStringLiteral("quorvel-registry");
constexpr int kVersion = 1;

// Bytes that read back from their UTF-8 decoding unchanged.
bool isLosslessUtf8(const QByteArray& bytes, QString& text)
{
    text = QString::fromUtf8(bytes);
    return text.toUtf8() == bytes;
}

qint32 numberFromBytes(const QByteArray& data, bool bigEndian)
{
    quint32 n = 0;
    for (int i = 0; i < 4; ++i) {
        const auto byte = quint32(quint8(data.at(bigEndian ? i : 3 - i)));
        n = (n << 8) | byte;
    }
    return qint32(n);
}

QByteArray bytesFromNumber(qint32 number, bool bigEndian)
{
    QByteArray data(4, '\0');
    const auto n = quint32(number);
    for (int i = 0; i < 4; ++i) {
        const char byte = char((n >> (8 * i)) & 0xFF);
        data[bigEndian ? 3 - i : i] = byte;
    }
    return data;
}

int terminatorLength(qint32 valueType)
{
    if (valueType == type::Text || valueType == type::ExpandText)
        return 1;
    if (valueType == type::MultiText)
        return 2;
    return -1;
}

QJsonObject valueToJson(const RegistryValue& value)
{
    QJsonObject object;
    object.insert(QStringLiteral("name"), value.name);
    object.insert(QStringLiteral("type"), value.type);
    const int zeros = terminatorLength(value.type);
    QString text;
    if (zeros > 0 && value.data.size() >= zeros && value.data.endsWith(QByteArray(zeros, '\0'))
        && isLosslessUtf8(value.data.chopped(zeros), text)) {
        object.insert(QStringLiteral("text"), text);
    } else if ((value.type == type::Number || value.type == type::NumberBigEndian) && value.data.size() == 4) {
        object.insert(QStringLiteral("number"), numberFromBytes(value.data, value.type == type::NumberBigEndian));
    } else {
        object.insert(QStringLiteral("hex"), QString::fromLatin1(value.data.toHex()));
    }
    return object;
}

bool valueFromJson(const QJsonValue& json, RegistryValue& value, QString& why)
{
    if (!json.isObject()) {
        why = QStringLiteral("a value is not an object");
        return false;
    }
    const QJsonObject object = json.toObject();
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue typeNumber = object.value(QStringLiteral("type"));
    if (!name.isString() || !typeNumber.isDouble()) {
        why = QStringLiteral("a value lacks its name or type");
        return false;
    }
    const double t = typeNumber.toDouble();
    if (t != std::floor(t) || t < 0 || t > 2147483647.0) {
        why = QStringLiteral("value \"%1\" has an invalid type").arg(name.toString());
        return false;
    }
    value.name = name.toString();
    value.type = qint32(t);
    if (value.name.size() > MaxValueNameLength) {
        why = QStringLiteral("a value name is too long");
        return false;
    }

    const bool hasText = object.contains(QStringLiteral("text"));
    const bool hasNumber = object.contains(QStringLiteral("number"));
    const bool hasHex = object.contains(QStringLiteral("hex"));
    if (int(hasText) + int(hasNumber) + int(hasHex) != 1) {
        why = QStringLiteral("value \"%1\" needs exactly one of text, number, hex").arg(value.name);
        return false;
    }
    if (hasText) {
        const int zeros = terminatorLength(value.type);
        const QJsonValue text = object.value(QStringLiteral("text"));
        if (zeros < 0 || !text.isString()) {
            why = QStringLiteral("value \"%1\" holds text for a type that is not text").arg(value.name);
            return false;
        }
        value.data = text.toString().toUtf8() + QByteArray(zeros, '\0');
    } else if (hasNumber) {
        const QJsonValue number = object.value(QStringLiteral("number"));
        const double n = number.toDouble();
        if ((value.type != type::Number && value.type != type::NumberBigEndian) || !number.isDouble()
            || n != std::floor(n) || n < -2147483648.0 || n > 2147483647.0) {
            why = QStringLiteral("value \"%1\" holds an invalid number").arg(value.name);
            return false;
        }
        value.data = bytesFromNumber(qint32(n), value.type == type::NumberBigEndian);
    } else {
        const QJsonValue hex = object.value(QStringLiteral("hex"));
        const QByteArray digits = hex.toString().toLatin1();
        const bool allHex = std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(uchar(c)); });
        if (!hex.isString() || digits.size() % 2 != 0 || !allHex) {
            why = QStringLiteral("value \"%1\" holds invalid hex digits").arg(value.name);
            return false;
        }
        value.data = QByteArray::fromHex(digits);
    }
    return true;
}

void contentsToJson(const RegistryKey& key, QJsonObject& object)
{
    if (!key.values.isEmpty()) {
        QJsonArray values;
        for (const RegistryValue& value : key.values)
            values.append(valueToJson(value));
        object.insert(QStringLiteral("values"), values);
    }
    if (!key.keys.empty()) {
        QJsonArray keys;
        for (const RegistryKey& child : key.keys) {
            QJsonObject childObject;
            childObject.insert(QStringLiteral("name"), child.name);
            contentsToJson(child, childObject);
            keys.append(childObject);
        }
        object.insert(QStringLiteral("keys"), keys);
    }
}

bool contentsFromJson(const QJsonObject& object, RegistryKey& key, QString& why)
{
    const QJsonValue values = object.value(QStringLiteral("values"));
    const QJsonValue keys = object.value(QStringLiteral("keys"));
    if ((!values.isUndefined() && !values.isArray()) || (!keys.isUndefined() && !keys.isArray())) {
        why = QStringLiteral("key \"%1\" has malformed values or keys").arg(key.name);
        return false;
    }
    QSet<QString> seen;
    for (const QJsonValue& json : values.toArray()) {
        RegistryValue value;
        if (!valueFromJson(json, value, why))
            return false;
        if (seen.contains(value.name.toCaseFolded())) {
            why = QStringLiteral("value \"%1\" appears twice in key \"%2\"").arg(value.name, key.name);
            return false;
        }
        seen.insert(value.name.toCaseFolded());
        key.values.append(value);
    }
    seen.clear();
    for (const QJsonValue& json : keys.toArray()) {
        const QJsonObject childObject = json.toObject();
        const QJsonValue name = childObject.value(QStringLiteral("name"));
        if (!json.isObject() || !name.isString() || !RegistryFormat::isValidKeyName(name.toString())) {
            why = QStringLiteral("a subkey of \"%1\" has no valid name").arg(key.name);
            return false;
        }
        if (seen.contains(name.toString().toCaseFolded())) {
            why = QStringLiteral("subkey \"%1\" appears twice in key \"%2\"").arg(name.toString(), key.name);
            return false;
        }
        seen.insert(name.toString().toCaseFolded());
        RegistryKey child;
        child.name = name.toString();
        if (!contentsFromJson(childObject, child, why))
            return false;
        key.keys.push_back(std::move(child));
    }
    return true;
}

} // namespace

QByteArray RegistryFormat::write(const RegistryKey& key, const QString& rootName, const QString& path)
{
    QJsonObject object;
    object.insert(QStringLiteral("format"), kFormat);
    object.insert(QStringLiteral("version"), kVersion);
    object.insert(QStringLiteral("root"), rootName);
    // An exported subtree says where it came from; a root file is the root itself.
    if (!path.isEmpty())
        object.insert(QStringLiteral("path"), path);
    contentsToJson(key, object);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

bool RegistryFormat::read(const QByteArray& text, RegistryKey& key, QString* why)
{
    QString reason;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    RegistryKey parsed;
    parsed.name = key.name;
    if (document.isNull()) {
        reason = parseError.errorString();
    } else if (!document.isObject() || document.object().value(QStringLiteral("format")).toString() != kFormat) {
        reason = QStringLiteral("not a registry store file");
    } else if (document.object().value(QStringLiteral("version")).toInt() != kVersion) {
        reason = QStringLiteral("unknown store version");
    } else if (contentsFromJson(document.object(), parsed, reason)) {
        parsed.sortKeys();
        key = std::move(parsed);
        return true;
    }
    if (why)
        *why = reason;
    return false;
}

bool RegistryFormat::isValidKeyName(const QString& name)
{
    return !name.isEmpty() && name.size() <= MaxKeyNameLength && !name.contains(QLatin1Char('\\'));
}

} // namespace qv::registry
