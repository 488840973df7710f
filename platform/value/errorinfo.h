// An error as the system reports it: a number, the source that raised it and a description.
// Numbers of component errors (0x80040000 plus an offset) are shown to users as the offset only;
// displayNumber() is the one place that rule lives.
#pragma once

#include <QDataStream>
#include <QString>
#include <QtGlobal>

namespace qv {

namespace err {
// Run-time errors of the value layer.
inline constexpr quint32 Overflow = 6;
inline constexpr quint32 SubscriptOutOfRange = 9;
inline constexpr quint32 TypeMismatch = 13;
inline constexpr quint32 InvalidUse = 94; // invalid use of Null
inline constexpr quint32 BadFormat = 321; // data is not in the expected format
// Errors of the recordset layer.
inline constexpr quint32 ArgumentsOutOfRange = 3001;
inline constexpr quint32 NoCurrentRecord = 3021;
inline constexpr quint32 ItemNotFound = 3265;
inline constexpr quint32 ObjectClosed = 3704;
// Component errors are this base plus their own offset.
inline constexpr quint32 ComponentBase = 0x80040000u;
} // namespace err

struct ErrorInfo {
    quint32 number = 0;
    QString source;
    QString description;

    // True when number is not 0 (number 0 means "no error" throughout the system).
    [[nodiscard]] bool isError() const { return number != 0; }

    // The number as users see it: 0x80040001..0x8004FFFE become their offset from 0x80040000
    // (1..65534); any other number is shown as the signed 32-bit value it is.
    [[nodiscard]] static QString displayNumber(quint32 number);
    [[nodiscard]] QString displayNumber() const { return displayNumber(number); }

    // The standard description of a well-known number (the err:: constants); empty for others.
    [[nodiscard]] static QString standardDescription(quint32 number);
    // An error with the standard description of number, or the description given.
    [[nodiscard, gnu::cold]] static ErrorInfo make(quint32 number, const QString& description = {},
                                        const QString& source = {});

    friend bool operator==(const ErrorInfo&, const ErrorInfo&) = default;
};

QDataStream& operator<<(QDataStream& out, const ErrorInfo& error);
QDataStream& operator>>(QDataStream& in, ErrorInfo& error);

} // namespace qv
