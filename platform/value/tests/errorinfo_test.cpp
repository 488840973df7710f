// Error numbers as users see them, standard descriptions, the wire form of an error, and the soft
// assert behind reading the value of a failed result.
#include "errorinfo.h"
#include "result.h"

#include <QBuffer>
#include <QDataStream>

#include <gtest/gtest.h>

namespace {

struct DisplayCase {
    const char* name;
    quint32 number;
    const char* shown;
};

// Numbers from 0x80040001 to 0x8004FFFE show as their distance from 0x80040000: 0x80040258 gives
// 0x258, which is 600. Others are read as signed 32-bit values, so the base itself gives
// -2147221504, and the two rows beside the range pin both of its ends.
TEST(ErrorInfoTest, ShowsComponentErrorsAsTheirOffset)
{
    const DisplayCase cases[] = {
        {"first component error", 0x80040001u, "1"},
        {"component error 5", 0x80040005u, "5"},
        {"limit error", 0x80040258u, "600"},
        {"last component error", 0x8004FFFEu, "65534"},
        {"the base itself", 0x80040000u, "-2147221504"},
        {"just past the range", 0x8004FFFFu, "-2147155969"},
        {"run-time error", 13u, "13"},
        {"no error", 0u, "0"},
        {"other negative", 0x80004005u, "-2147467259"},
    };
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(qv::ErrorInfo::displayNumber(c.number), QString::fromLatin1(c.shown)) << c.name;
        // The static and the member form must agree for every row.
        EXPECT_EQ((qv::ErrorInfo{c.number, {}, {}}).displayNumber(), QString::fromLatin1(c.shown)) << c.name;
    }
}

TEST(ErrorInfoTest, MakeFillsTheStandardDescriptionUnlessOneIsGiven)
{
    EXPECT_EQ(qv::ErrorInfo::make(qv::err::TypeMismatch).description, QStringLiteral("Type mismatch"));
    EXPECT_EQ(qv::ErrorInfo::make(qv::err::InvalidUse).description, QStringLiteral("Invalid use of Null"));
    // The order differs: make takes the description before the source, while the struct lists the
    // source first. Two distinct texts make a swap show up.
    EXPECT_EQ(qv::ErrorInfo::make(qv::err::Overflow, QStringLiteral("mine"), QStringLiteral("src")),
              (qv::ErrorInfo{qv::err::Overflow, QStringLiteral("src"), QStringLiteral("mine")}));
    EXPECT_TRUE(qv::ErrorInfo::make(12345).description.isEmpty());
    EXPECT_FALSE(qv::ErrorInfo{}.isError());
}

TEST(ErrorInfoTest, TravelsThroughADataStreamAndRefusesAShortRead)
{
    const qv::ErrorInfo error{0x80040201u, QStringLiteral("QUORVEL Sales System - Data Server"), QStringLiteral("数据")};
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << error;
    }
    qv::ErrorInfo back;
    QDataStream in(bytes);
    in >> back;
    EXPECT_EQ(back, error);

    // The target starts with a number and a source, so a reader that leaves old content or stops
    // half filled is caught; after a short read it must equal a default ErrorInfo.
    qv::ErrorInfo cut{7, QStringLiteral("keep"), {}};
    QDataStream shortIn(bytes.left(bytes.size() - 3));
    shortIn >> cut;
    EXPECT_NE(shortIn.status(), QDataStream::Ok);
    EXPECT_EQ(cut, qv::ErrorInfo{});
}

TEST(ResultTest, FailedResultAnswersADefaultValueAndItsError)
{
    const qv::Result<int> failed = qv::ErrorInfo::make(qv::err::Overflow);
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(bool(failed));
    // Reading the value of a failed result is allowed and gives the default of the type, here 0,
    // while valueOr gives the caller's fallback.
    EXPECT_EQ(failed.value(), 0);
    EXPECT_EQ(failed.valueOr(7), 7);
    EXPECT_EQ(failed.error().number, qv::err::Overflow);

    const qv::Result<QString> good = QStringLiteral("x");
    EXPECT_TRUE(good.ok());
    EXPECT_EQ(good.value(), QStringLiteral("x"));
    EXPECT_EQ(good.error().number, 0u);
}

TEST(ResultTest, AnErrorWithoutNumberStillCountsAsFailure)
{
    // A default ErrorInfo has number 0, which isError takes as no error. A Result built from one
    // must still report a nonzero number, or callers that test only the number would take the
    // failure for success.
    const qv::Result<int> r = qv::ErrorInfo{};
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().number, 0u);
    EXPECT_TRUE(qv::Status().ok());
    EXPECT_FALSE(qv::Status(qv::ErrorInfo::make(qv::err::TypeMismatch)).ok());
}

} // namespace
