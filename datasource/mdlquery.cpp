// The readers of the four typed kinds are kept per process: the criteria library installs them once
// at start-up, and every data source of every thread uses the same ones.
#include "mdlquery.h"

#include "clsfields.h"

#include "errorinfo.h"

#include <QHash>
#include <QMutex>

namespace qv::datasource::MdlQuery {

namespace {
constexpr quint32 NoReader = 5;

struct Readers {
    QMutex mutex;
    QHash<int, CriteriaReader> byType;
};

Readers& readers()
{
    static Readers instance;
    return instance;
}
} // namespace

void setCriteriaReader(Enum_FieldType type, CriteriaReader reader)
{
    Readers& all = readers();
    const QMutexLocker lock(&all.mutex);
    if (reader)
        all.byType.insert(int(type), std::move(reader));
    else
        all.byType.remove(int(type));
}

QString GetOtherCondition(const ClsFields& field)
{
    if (field.QueryValue.isEmpty())
        return {};
    QString literal = field.QueryValue;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('[') + field.Name + QStringLiteral("]='") + literal + QLatin1Char('\'');
}

QString GetBooleanCondition(const ClsFields& field)
{
    if (field.QueryValue == QLatin1String("0"))
        return QLatin1Char('[') + field.Name + QStringLiteral("]=0");
    if (field.QueryValue == QLatin1String("1"))
        return QLatin1Char('[') + field.Name + QStringLiteral("]<>0");
    return {};
}

qv::Result<qv::Variant> GetQueryCondition(const ClsFields& field)
{
    if (field.QueryValue.trimmed().isEmpty())
        return qv::Variant::fromString(QString());
    switch (field.FieldType) {
    case Enum_FieldType::F_Other:
        return qv::Variant::fromString(GetOtherCondition(field));
    case Enum_FieldType::F_Boolean:
    case Enum_FieldType::F_Locked:
        return qv::Variant::fromString(GetBooleanCondition(field));
    case Enum_FieldType::F_Date:
    case Enum_FieldType::F_Text:
    case Enum_FieldType::F_Currency:
    case Enum_FieldType::F_Numeral: {
        CriteriaReader reader;
        {
            Readers& all = readers();
            const QMutexLocker lock(&all.mutex);
            reader = all.byType.value(int(field.FieldType));
        }
        if (!reader) {
            return qv::ErrorInfo::make(NoReader, QLatin1Char('\'') + field.DisplayName
                                                     + QStringLiteral("': criteria of this kind of field cannot be read"));
        }
        return reader(field);
    }
    case Enum_FieldType::F_AutoCoding:
    case Enum_FieldType::F_MultiMode:
        break;
    }
    return qv::Variant::fromString(QString());
}

} // namespace qv::datasource::MdlQuery
