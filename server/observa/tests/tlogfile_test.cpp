// The operation log: records written and read back unchanged, header records passed over, save
// modes that never empty a log still holding calls, torn and foreign files, states and refusals.
#include "logrecord.h"
#include "tlogfile.h"

#include "language.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace qv::observa;

// Exercises TLogFile on real files in a temporary directory: one log object writes calls, another
// reads them back, and the two lists are compared as Call values. The same file is viewed in two
// ways: readBack goes through FetchInterfaceCall and sees no headers, while rawRecords decodes the
// stored records with their headers. A run of writeCalls adds one header, so raw counts are higher
// than call counts by the number of runs still in the file. Tests of torn, damaged or foreign
// content build the bytes themselves and put them in place with writeFile.
struct Call {
    qint32 iface;
    qint32 method;
    QStringList params;
    friend bool operator==(const Call&, const Call&) = default;
};

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { qv::text::setLanguageOverride(qv::text::Language::English); }
    void TearDown() override { qv::text::setLanguageOverride(std::nullopt); }

    // The directory belongs to the fixture, which is built anew for each test, so a test starts
    // with no log at this path.
    QString logPath() const { return m_dir.filePath(QStringLiteral("ops.log")); }

    // A file that cannot be opened gives an empty array, the same as an empty file.
    static QByteArray readFile(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A failed ASSERT leaves just this helper, not the calling test. The file is closed by the
    // destructor of f, so the bytes are there for the next reader.
    static void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Every record of the file as stored, headers included.
    static std::vector<detail::LogRecord> rawRecords(const QString& file)
    {
        TTextStream s;
        std::vector<detail::LogRecord> out;
        if (!s.LoadFromFile(file).ok())
            return out;
        detail::LogRecord r;
        // The loop ends at the first outcome other than Record, so a torn or damaged record also
        // hides whatever follows it.
        while (detail::readLogRecord(s, r) == detail::LogReadOutcome::Record)
            out.push_back(r);
        return out;
    }

    // The calls a reader fetches, until the first irFailed.
    static std::vector<Call> fetchAll(TLogFile& log)
    {
        std::vector<Call> calls;
        for (;;) {
            qint32 iface = 0, method = 0, count = 0;
            QStringList params;
            const auto r = log.FetchInterfaceCall(iface, method, count, params);
            if (!r.ok() || r.value() != irSucceeded)
                return calls;
            // The list comes back with at least kParamSlots entries, however few the call had.
            // Cutting it to count removes the filling; without that, a call with no parameters
            // would not compare equal to the one written.
            EXPECT_GE(params.size(), TLogFile::kParamSlots);
            calls.push_back({iface, method, params.first(count)});
        }
    }

    // Reads with an object of its own, so the result comes from the file and not from anything the
    // writer still holds. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    std::vector<Call> readBack()
    {
        TLogFile reader;
        EXPECT_TRUE(reader.Initialize(logPath(), amRead).ok());
        return fetchAll(reader);
    }

    // One complete run: open, log the calls, terminate. With an empty list it leaves just a
    // header, which other tests use to create a log without calls.
    void writeCalls(const std::vector<Call>& calls, qint32 saveMode = slmAppend, bool instant = true)
    {
        TLogFile log;
        ASSERT_TRUE(log.Initialize(logPath(), amWrite, saveMode, instant, QStringLiteral("SalesDB")).ok());
        for (const Call& c : calls)
            ASSERT_TRUE(log.LogInterfaceCall(c.iface, c.method, static_cast<qint32>(c.params.size()), c.params).ok());
        ASSERT_TRUE(log.Terminate().ok());
    }

    QTemporaryDir m_dir;
};

TEST_F(LogFileTest, WritesAndReadsBackEveryValueUnchanged)
{
    // Together with the calls that have no parameters, this covers both a zero count and a long
    // list, p1 to p17.
    QStringList seventeen;
    for (int i = 1; i <= 17; ++i)
        seventeen << QStringLiteral("p%1").arg(i);
    // These control characters also occur in the old style record of
    // RefusesToWriteIntoAFileThatIsNoLog. Inside a parameter they have to come back as plain text,
    // which works as long as records are delimited by lengths and not by marker bytes.
    const QString oldTerminator = QString::fromLatin1("\x11\x1b\r\n");
    const QString oldSeparator = QString(QChar(19));
    const std::vector<Call> calls = {
        {dsiDataCenter, dcBeginTrans, {}},
        {dsiDataCenter, dcInsert,
         {QStringLiteral("TBLACCOUNT"), QString(), QStringLiteral("'A") + oldTerminator + QStringLiteral("B'"),
          QStringLiteral("x") + oldSeparator + QStringLiteral("y 中文")}},
        {dsiDataCenter, dcUpdate, seventeen},
        {dsiSerialNumber, snIncrease, {QStringLiteral("F_EPNO")}},
        {dsiDataCenter, dcCommitTrans, {}},
    };
    // The comparison covers order, codes and parameters. An empty parameter has to keep its place,
    // or the ones after it would move up; a null and an empty QString compare equal.
    writeCalls(calls);
    EXPECT_EQ(readBack(), calls);
}

TEST_F(LogFileTest, RollbackIsReplayedInOrder)
{
    // The rolled back delete stays in the log between its begin and its rollback: the log keeps
    // the sequence as it happened and cancels nothing out.
    const std::vector<Call> calls = {
        {dsiDataCenter, dcBeginTrans, {}},
        {dsiDataCenter, dcDelete, {QStringLiteral("TBLCONTACT"), QStringLiteral("F_CNTCTID='X'")}},
        {dsiDataCenter, dcRollbackTrans, {}},
    };
    writeCalls(calls);
    EXPECT_EQ(readBack(), calls);
}

TEST_F(LogFileTest, HeaderRecordNamesTheRunAndIsPassedOver)
{
    TLogFile log;
    // A fixed clock, set before Initialize, makes the time stamp in the header an exact text to
    // compare.
    log.setClock([] { return QDateTime(QDate(2004, 3, 9), QTime(14, 5, 7)); });
    ASSERT_TRUE(log.Initialize(logPath(), amWrite, slmReplace, true, QStringLiteral("SalesDB")).ok());
    ASSERT_TRUE(log.Terminate().ok());

    const auto records = rawRecords(logPath());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].interfaceCode, dsiInitialize);
    EXPECT_EQ(records[0].methodCode, aaInitialize);
    ASSERT_EQ(records[0].params.size(), 5);
    EXPECT_EQ(records[0].params.first(4), (QStringList{QStringLiteral("QUORVEL Sales System"),
                                                       QStringLiteral("Data Server Operation Log"),
                                                       QStringLiteral("SalesDB"), QStringLiteral("2004-03-09 14:05:07")}));
    // The log's own id, new for every header.
    EXPECT_EQ(records[0].params.at(4).size(), 36);
    // A log holding only a header has nothing to fetch.
    EXPECT_TRUE(readBack().empty());
}

TEST_F(LogFileTest, UploadReadsSessionsLogIdsAndOrdinalsOfBothRecordVersions)
{
    // A log of the first version: records without a session word, a header without an id.
    const auto firstVersion = [](qint32 iface, qint32 method, const QStringList& params) {
        // Builds the mark QVLR, a payload length and the payload: interface, method and parameter
        // count as 4-byte words, then a length and the bytes for each parameter. A call without
        // parameters has a payload of 12 bytes and takes 4 + 4 + 12 = 20 bytes in the file.
        QByteArray payload;
        for (quint32 word : {quint32(iface), quint32(method), quint32(params.size())})
            payload.append(reinterpret_cast<const char*>(&word), 4); // the test runs little-endian
        for (const QString& param : params) {
            const QByteArray utf8 = param.toUtf8();
            // The length counts UTF-8 bytes, not characters, so it is taken after the conversion.
            const quint32 length = quint32(utf8.size());
            payload.append(reinterpret_cast<const char*>(&length), 4).append(utf8);
        }
        const quint32 length = quint32(payload.size());
        return QByteArray("QVLR").append(reinterpret_cast<const char*>(&length), 4).append(payload);
    };
    const QStringList oldHeader{QStringLiteral("QUORVEL Sales System"), QStringLiteral("Data Server Operation Log"),
                                QStringLiteral("SalesDB"), QStringLiteral("2003-01-02 03:04:05")};
    writeFile(logPath(), firstVersion(dsiInitialize, aaInitialize, oldHeader)
                             + firstVersion(dsiDataCenter, dcBeginTrans, {})
                             + firstVersion(dsiDataCenter, dcDelete, {QStringLiteral("TBLNOTE"), QStringLiteral("1 = 1")}));
    // This version appends with sessions under a header of its own.
    {
        // The inner block destroys the log, and so closes it, before the reader opens the file.
        TLogFile log;
        ASSERT_TRUE(log.Initialize(logPath(), amWrite, slmAppend, true, QStringLiteral("SalesDB")).ok());
        // The last argument is the session. Two sessions write under one header here, so the
        // ordinals run on across them while each record keeps its own session.
        ASSERT_TRUE(log.LogInterfaceCall(dsiDataCenter, dcBeginTrans, 0, {}, 7).ok());
        ASSERT_TRUE(log.LogInterfaceCall(dsiDataCenter, dcCommitTrans, 0, {}, 9).ok());
    }

    TLogFile reader;
    ASSERT_TRUE(reader.Initialize(logPath(), amRead).ok());
    std::vector<TLogFile::LoggedCall> calls;
    TLogFile::LoggedCall call;
    while (reader.FetchLoggedCall(call).value() == TLogFile::Fetched::Call)
        calls.push_back(call);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].ordinal, 1);
    EXPECT_EQ(calls[1].ordinal, 2);
    // A record without a session word reads as session 0.
    EXPECT_EQ(calls[1].session, 0u);
    EXPECT_EQ(calls[1].params, (QStringList{QStringLiteral("TBLNOTE"), QStringLiteral("1 = 1")}));
    // The old header has four parameters and no id, so the reader has to supply one. What counts
    // is that both calls under that header get the same one.
    EXPECT_TRUE(calls[0].logId.startsWith(QStringLiteral("v1-")));
    EXPECT_EQ(calls[0].logId, calls[1].logId);
    // The ordinals start again after the new header, whose id names them.
    EXPECT_EQ(calls[2].ordinal, 1);
    EXPECT_EQ(calls[3].ordinal, 2);
    EXPECT_EQ(calls[2].session, 7u);
    EXPECT_EQ(calls[3].session, 9u);
    EXPECT_EQ(calls[2].logId.size(), 36);
    EXPECT_EQ(calls[2].logId, calls[3].logId);
    // The older reader of calls reads them all the same.
    EXPECT_EQ(readBack().size(), 4u);
}

TEST_F(LogFileTest, ReplaceEmptiesOnlyALogWithoutCalls)
{
    // Two runs without calls leave two headers, the starting point for the replace below.
    writeCalls({});
    writeCalls({}, slmAppend);
    ASSERT_EQ(rawRecords(logPath()).size(), 2u);

    // Instant replace of a header-only log starts afresh.
    writeCalls({{dsiDataCenter, dcDelete, {QStringLiteral("T"), QStringLiteral("1")}}}, slmReplace);
    // The new header and its call. Had the two old headers been kept, there would be four records.
    EXPECT_EQ(rawRecords(logPath()).size(), 2u);

    // Now the log holds a call that has not gone anywhere: replace keeps it and appends.
    writeCalls({{dsiDataCenter, dcDelete, {QStringLiteral("T"), QStringLiteral("2")}}}, slmReplace);
    // Both calls are there, the older one first, although the second run also asked for
    // slmReplace.
    const auto calls = readBack();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].params.at(1), QStringLiteral("1"));
    EXPECT_EQ(calls[1].params.at(1), QStringLiteral("2"));
}

TEST_F(LogFileTest, DeferredSavingWritesAtTerminateOnce)
{
    // Leaves one header in the file, so that a change made too early by the deferred run would
    // show in the count.
    writeCalls({});
    TLogFile log;
    ASSERT_TRUE(log.Initialize(logPath(), amWrite, slmReplace, false, QStringLiteral("SalesDB")).ok());
    ASSERT_TRUE(log.LogInterfaceCall(dsiDataCenter, dcAbandon, 2, {QStringLiteral("T"), QStringLiteral("R")}).ok());
    // Nothing reaches the file before Terminate.
    EXPECT_EQ(rawRecords(logPath()).size(), 1u);
    ASSERT_TRUE(log.Terminate().ok());
    const QByteArray afterFirst = readFile(logPath());
    // The old header-only content was replaced by this run's header and record.
    EXPECT_EQ(rawRecords(logPath()).size(), 2u);
    // A second Terminate succeeds and writes nothing; saving the held records again would make a
    // replay run the call twice.
    ASSERT_TRUE(log.Terminate().ok());
    EXPECT_EQ(readFile(logPath()), afterFirst);

    TLogFile appended;
    ASSERT_TRUE(appended.Initialize(logPath(), amWrite, slmAppend, false).ok());
    ASSERT_TRUE(appended.LogInterfaceCall(dsiDataCenter, dcRecover, 2, {QStringLiteral("T"), QStringLiteral("R")}).ok());
    ASSERT_TRUE(appended.Terminate().ok());
    // The file has to begin with exactly the earlier bytes, which shows that a deferred append
    // adds at the end and rewrites nothing before it.
    EXPECT_TRUE(readFile(logPath()).startsWith(afterFirst));
    EXPECT_EQ(readBack().size(), 2u);
}

TEST_F(LogFileTest, DestructionSavesDeferredRecords)
{
    {
        // Terminate is left out on purpose: the end of the block runs the destructor, which has to
        // save the held record.
        TLogFile log;
        ASSERT_TRUE(log.Initialize(logPath(), amWrite, slmAppend, false).ok());
        ASSERT_TRUE(log.LogInterfaceCall(dsiDataCenter, dcDestroy, 2, {QStringLiteral("T"), QStringLiteral("R")}).ok());
    }
    EXPECT_EQ(readBack().size(), 1u);
}

TEST_F(LogFileTest, TornLastRecordIsDroppedBeforeAppending)
{
    writeCalls({{dsiDataCenter, dcInsert, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QString()}}});
    const QByteArray whole = readFile(logPath());
    const QByteArray next = detail::encodeLogRecord({dsiDataCenter, dcUpdate, {QStringLiteral("cut")}});
    // The last record lacks its final two bytes, as after a write that was interrupted.
    writeFile(logPath(), whole + next.first(next.size() - 2));

    // A reader sees the calls before the cut.
    EXPECT_EQ(readBack().size(), 1u);

    // If the torn bytes stayed, the reader would take the first two bytes of the new header as the
    // missing end of the cut record and lose its place. With the tail dropped, the new call
    // follows the whole one.
    writeCalls({{dsiDataCenter, dcDelete, {QStringLiteral("T"), QStringLiteral("K")}}});
    const auto calls = readBack();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].method, dcDelete);
}

TEST_F(LogFileTest, DamagedRecordFailsAloneAndReadingGoesOn)
{
    writeCalls({});
    QByteArray bad("QVLR");
    // The frame is complete and its length word says 4, so a reader can step over the payload to
    // the next record even though it cannot decode it.
    bad.append("\x04\x00\x00\x00", 4);
    bad.append("\x01\x02\x03\x04", 4); // too short to be a payload
    const QByteArray good = detail::encodeLogRecord({dsiDataCenter, dcDelete, {QStringLiteral("T")}});
    writeFile(logPath(), readFile(logPath()) + bad + good);

    TLogFile reader;
    ASSERT_TRUE(reader.Initialize(logPath(), amRead).ok());
    qint32 iface = 0, method = 0, count = -1;
    QStringList params;
    // Damage is an answer, irFailed, and not an error, so value() can be read. The next fetch
    // moves on to the good record.
    EXPECT_EQ(reader.FetchInterfaceCall(iface, method, count, params).value(), irFailed);
    EXPECT_EQ(reader.FetchInterfaceCall(iface, method, count, params).value(), irSucceeded);
    EXPECT_EQ(method, dcDelete);
    // The end of the log gives the same irFailed as the damaged record. fetchAll stops at the
    // first irFailed and would miss the good call, so this test fetches step by step.
    EXPECT_EQ(reader.FetchInterfaceCall(iface, method, count, params).value(), irFailed);
}

TEST_F(LogFileTest, RefusesToWriteIntoAFileThatIsNoLog)
{
    // These bytes do not begin with the QVLR mark that the records in the other tests carry.
    const QByteArray foreign("0100" "0119\x13" "old style record\x11\x1b\r\n");
    writeFile(logPath(), foreign);
    // Replace is tried as well as append, since it is the mode that could empty the file. The
    // bytes are compared after both attempts and have to be untouched.
    for (qint32 mode : {slmAppend, slmReplace}) {
        TLogFile log;
        const qv::Status status = log.Initialize(logPath(), amWrite, mode, true);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().number, 0x8004029Du);
        EXPECT_EQ(status.error().source, QStringLiteral("Log File"));
    }
    EXPECT_EQ(readFile(logPath()), foreign);
}

TEST_F(LogFileTest, LogFileIsPrivate)
{
    writeFile(logPath(), {});
    // The file exists beforehand and is readable by others, so the test covers tightening an
    // existing file and not just creating a new one.
    ASSERT_TRUE(QFile::setPermissions(logPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    writeCalls({});
    EXPECT_EQ(QFile::permissions(logPath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST_F(LogFileTest, PasswordsNeverReachTheLog)
{
    TLogFile log;
    ASSERT_TRUE(log.Initialize(logPath(), amWrite, slmReplace, true).ok());
    // Taken after Initialize, so it holds whatever opening the log wrote. The refused call must
    // not add a single byte to it.
    const QByteArray before = readFile(logPath());
    const QStringList withPassword = {QStringLiteral("TBLUSER"),
                                      QStringLiteral("F_VALIDITYPSWD=1, F_ULOGINPSWD='0A1B'"), QString(),
                                      QStringLiteral("F_UID=3")};
    // The whole call is refused; it is not stored with the password value blanked out.
    const qv::Status refused = log.LogInterfaceCall(dsiDataCenter, dcUpdate, 4, withPassword);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().number, 0x8004029Bu);
    EXPECT_EQ(readFile(logPath()), before);

    // The start-up flag alone is no password.
    const QStringList flagOnly = {QStringLiteral("TBLUSER"), QStringLiteral("F_VALIDITYPSWD=0"), QString(),
                                  QStringLiteral("F_UID=3")};
    EXPECT_TRUE(log.LogInterfaceCall(dsiDataCenter, dcUpdate, 4, flagOnly).ok());

    // Names are found in any of the forms tried here: lower case, in brackets, or behind a table
    // name. The word Password inside a quoted value does not count.
    EXPECT_TRUE(TLogFile::mentionsPassword(QStringLiteral("[f_uloginpswd]")));
    EXPECT_TRUE(TLogFile::mentionsPassword(QStringLiteral("TBLUSER.F_PASSWORDHASH")));
    EXPECT_FALSE(TLogFile::mentionsPassword(QStringLiteral("F_ACCNAME='Password Inc'")));
}

TEST_F(LogFileTest, RefusesMoreParametersThanGiven)
{
    TLogFile log;
    ASSERT_TRUE(log.Initialize(logPath(), amWrite, slmReplace, true).ok());
    const QByteArray before = readFile(logPath());
    // The count says 3 but the list holds one entry. The call fails with number 9 before anything
    // is written, so no partial record is left.
    const qv::Status status = log.LogInterfaceCall(dsiDataCenter, dcInsert, 3, {QStringLiteral("only one")});
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().number, 9u);
    EXPECT_EQ(readFile(logPath()), before);
}

TEST_F(LogFileTest, EachStateAnswersAsItShould)
{
    struct Expect {
        const char* state;
        quint32 log;   // error number of LogInterfaceCall, 0 when it succeeds
        quint32 fetch; // error number of FetchInterfaceCall, 0 when it answers
        quint32 terminate;
    };
    // An unused object answers both calls with a number of its own. An open log refuses the call
    // of the other mode with 0x8004029A, and a failed Initialize leaves both refused in the same
    // way. Just that last state makes Terminate fail, repeating the 0x80040298 of its Initialize.
    const Expect expectations[] = {
        {"created", 0x80040299u, 0x80040299u, 0},
        {"writing", 0, 0x8004029Au, 0},
        {"reading", 0x8004029Au, 0, 0},
        {"invalid", 0x8004029Au, 0x8004029Au, 0x80040298u},
    };
    // Leaves a log with just a header for the reading row to open. Its fetch finds no call, but
    // irFailed is an answer and so still counts as error number 0.
    writeCalls({});
    for (const Expect& e : expectations) {
        TLogFile log;
        const QString state = QString::fromLatin1(e.state);
        if (state == u"writing") {
            ASSERT_TRUE(log.Initialize(logPath(), amWrite, slmAppend).ok());
        } else if (state == u"reading") {
            ASSERT_TRUE(log.Initialize(logPath(), amRead).ok());
        } else if (state == u"invalid") {
            const qv::Status s = log.Initialize(logPath(), 7);
            ASSERT_FALSE(s.ok());
            EXPECT_EQ(s.error().number, 0x80040298u);
            EXPECT_EQ(s.error().description, QStringLiteral("Invalid access mode."));
        }
        const qv::Status logged = log.LogInterfaceCall(dsiDataCenter, dcBeginTrans, 0, {});
        // The number is read on success too, where it is 0; that lets one table describe both
        // outcomes.
        EXPECT_EQ(logged.error().number, e.log) << e.state;
        qint32 iface = 0, method = 0, count = 0;
        QStringList params;
        const auto fetched = log.FetchInterfaceCall(iface, method, count, params);
        EXPECT_EQ(fetched.error().number, e.fetch) << e.state;
        EXPECT_EQ(log.Terminate().error().number, e.terminate) << e.state;
    }
}

TEST_F(LogFileTest, InvalidSaveModeIsTheStreamsError)
{
    TLogFile log;
    // The save mode is refused by the stream below the log, so the error names Text Stream as its
    // source and not Log File. The refusal comes before any file is created.
    const qv::Status s = log.Initialize(logPath(), amWrite, slmNone, true);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, 0x80040292u);
    EXPECT_EQ(s.error().source, QStringLiteral("Text Stream"));
    EXPECT_FALSE(QFile::exists(logPath()));
}

} // namespace
