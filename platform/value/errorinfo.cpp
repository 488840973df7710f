// Error numbers as users see them, the standard descriptions of the well-known numbers, and the
// wire form of an error. Also the one logging category of the library and the soft assert of
// Result::value().
#include "errorinfo.h"

#include "bytestream.h"
#include "result.h"
#include "valuelogging.h"

namespace qv {

namespace detail {
Q_LOGGING_CATEGORY(lcValue, "quorvel.value")

void reportValueOfFailedResult(const ErrorInfo& error)
{
    qCWarning(lcValue).noquote() << "value() read from a failed result:" << error.displayNumber()
                                 << error.description;
}
} // namespace detail

QString ErrorInfo::displayNumber(quint32 number)
{
    // Component errors carry their own small number above the base; users and the string
    // tables know them by that offset.
    if (number > err::ComponentBase && number < err::ComponentBase + 0xFFFFu)
        return QString::number(number - err::ComponentBase);
    return QString::number(qint32(number));
}

QString ErrorInfo::standardDescription(quint32 number)
{
    switch (number) {
    case err::Overflow: return QStringLiteral("Overflow");
    case err::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case err::TypeMismatch: return QStringLiteral("Type mismatch");
    case err::InvalidUse: return QStringLiteral("Invalid use of Null");
    case err::BadFormat: return QStringLiteral("Invalid file format");
    case err::ArgumentsOutOfRange:
        return QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in "
                              "conflict with one another.");
    case err::NoCurrentRecord:
        return QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                              "Requested operation requires a current record.");
    case err::ItemNotFound:
        return QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                              "name or ordinal.");
    case err::ObjectClosed: return QStringLiteral("Operation is not allowed when the object is closed.");
    default: return {};
    }
}

ErrorInfo ErrorInfo::make(quint32 number, const QString& description, const QString& source)
{
    return ErrorInfo{number, source, description.isEmpty() ? standardDescription(number) : description};
}

namespace {

template<class In>
In& readError(In& in, ErrorInfo& error)
{
    ErrorInfo read;
    in >> read.number >> read.source >> read.description;
    // A short read must not leave a half-filled error behind.
    error = in.status() == QDataStream::Ok ? read : ErrorInfo{};
    return in;
}

} // namespace

QDataStream& operator<<(QDataStream& out, const ErrorInfo& error)
{
    return out << error.number << error.source << error.description;
}

QDataStream& operator>>(QDataStream& in, ErrorInfo& error)
{
    return readError(in, error);
}

ByteWriter& operator<<(ByteWriter& out, const ErrorInfo& error)
{
    return out << error.number << error.source << error.description;
}

ByteReader& operator>>(ByteReader& in, ErrorInfo& error)
{
    return readError(in, error);
}

} // namespace qv
