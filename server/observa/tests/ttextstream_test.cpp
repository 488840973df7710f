// TTextStream: buffer bookkeeping, lines with and without encipherment, files and their modes.
#include "observaerrors.h"
#include "ttextstream.h"

#include "language.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using qv::observa::TTextStream;

class TextStreamTest : public ::testing::Test {
protected:
    void SetUp() override { qv::text::setLanguageOverride(qv::text::Language::English); }
    void TearDown() override { qv::text::setLanguageOverride(std::nullopt); }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    static void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray readFile(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

TEST_F(TextStreamTest, ClearEmptiesEverythingButTheTerminator)
{
    TTextStream s;
    s.setLineTerminator(QStringLiteral("|"));
    s.WriteText(QStringLiteral("abc"));
    s.setName(QStringLiteral("x"));
    s.Clear();
    EXPECT_EQ(s.DataLength(), 0);
    EXPECT_EQ(s.Capacity(), 1);
    EXPECT_EQ(s.Position(), 0);
    EXPECT_TRUE(s.Name().isEmpty());
    EXPECT_TRUE(s.EndOfStream());
    EXPECT_EQ(s.LineTerminator(), QStringLiteral("|"));
}

TEST_F(TextStreamTest, CapacityGrowsInSteps)
{
    TTextStream s;
    s.WriteText(QStringLiteral("12345"));
    EXPECT_EQ(s.Capacity(), 8192);
    s.WriteText(QString(8192, u'x'));
    EXPECT_EQ(s.Capacity(), 16384);

    TTextStream exact;
    exact.WriteText(QString(8192, u'y'));
    EXPECT_EQ(exact.Capacity(), 8192);
    EXPECT_EQ(exact.DataLength(), 8192);
}

TEST_F(TextStreamTest, WritingBeforeTheEndOverwrites)
{
    TTextStream s;
    s.WriteText(QStringLiteral("abcdef"));
    ASSERT_TRUE(s.SeekTo(TTextStream::kSeekStart).ok());
    s.WriteText(QStringLiteral("XY"));
    EXPECT_EQ(s.DataLength(), 6);
    EXPECT_EQ(s.SaveToBuffer(), QByteArray("XYcdef"));
    ASSERT_TRUE(s.SeekTo(TTextStream::kSeekCurrent, 3).ok());
    s.WriteText(QStringLiteral("123"));
    EXPECT_EQ(s.SaveToBuffer(), QByteArray("XYcde123"));
}

TEST_F(TextStreamTest, ReadsLinesWithoutTheirTerminators)
{
    TTextStream s;
    s.WriteText(QStringLiteral("first"));
    s.WriteText(s.LineTerminator());
    s.WriteText(QStringLiteral("zweite Zeile 第二行"));
    s.WriteText(s.LineTerminator());
    s.WriteText(QStringLiteral("tail"));
    ASSERT_TRUE(s.SeekTo(TTextStream::kSeekStart).ok());
    EXPECT_EQ(s.ReadLine().value(), QStringLiteral("first"));
    EXPECT_EQ(s.ReadLine().value(), QStringLiteral("zweite Zeile 第二行"));
    // A last line without a terminator is the rest of the data.
    EXPECT_EQ(s.ReadLine().value(), QStringLiteral("tail"));
    EXPECT_TRUE(s.EndOfStream());

    const auto atEnd = s.ReadLine();
    ASSERT_FALSE(atEnd.ok());
    EXPECT_EQ(atEnd.error().number, 0x80040293u);
    EXPECT_EQ(atEnd.error().source, QStringLiteral("Text Stream"));
    EXPECT_EQ(atEnd.error().description, QStringLiteral("End of stream encountered."));
}

TEST_F(TextStreamTest, EncipheredLinesReadBackWhole)
{
    TTextStream s;
    const QString first = QStringLiteral("first line with 中文 and \x13 and \x11\x1b");
    s.WriteTextEn(first);
    s.WriteText(s.LineTerminator());
    s.WriteTextEn(QStringLiteral("second"));
    s.WriteText(s.LineTerminator());

    const QByteArray stored = s.SaveToBuffer();
    EXPECT_FALSE(stored.contains(first.toUtf8()));
    EXPECT_FALSE(stored.contains("second"));
    EXPECT_EQ(stored.count("\r\n"), 2);

    ASSERT_TRUE(s.SeekTo(TTextStream::kSeekStart).ok());
    EXPECT_EQ(s.ReadLineDe().value(), first);
    EXPECT_EQ(s.ReadLineDe().value(), QStringLiteral("second"));
    EXPECT_TRUE(s.EndOfStream());
}

TEST_F(TextStreamTest, SeekToMovesWithinTheData)
{
    struct Case {
        const char* name;
        qint32 origin;
        qint32 offset;
        qint32 expected;
    };
    const Case cases[] = {
        {"start", TTextStream::kSeekStart, 5, 0},
        {"backBeyondStart", TTextStream::kSeekCurrent, -100, 0},
        {"forwardBeyondEnd", TTextStream::kSeekCurrent, 100, 20},
        {"relative", TTextStream::kSeekCurrent, -3, 7},
        {"end", TTextStream::kSeekEnd, -5, 20},
    };
    for (const Case& c : cases) {
        TTextStream s;
        s.WriteText(QString(20, u'a'));
        ASSERT_TRUE(s.SeekTo(TTextStream::kSeekStart).ok());
        ASSERT_TRUE(s.SeekTo(TTextStream::kSeekCurrent, 10).ok());
        ASSERT_TRUE(s.SeekTo(c.origin, c.offset).ok()) << c.name;
        EXPECT_EQ(s.Position(), c.expected) << c.name;
    }

    TTextStream s;
    s.WriteText(QStringLiteral("abc"));
    const qv::Status bad = s.SeekTo(2);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().number, 0x80040294u);
    EXPECT_EQ(s.Position(), 3);
}

TEST_F(TextStreamTest, SaveModesAndFiles)
{
    const QString file = path(QStringLiteral("out.txt"));
    writeFile(file, "a much longer old content");

    TTextStream s;
    s.WriteText(QStringLiteral("new"));
    const qv::Status badMode = s.SaveToFile(file, 0);
    ASSERT_FALSE(badMode.ok());
    EXPECT_EQ(badMode.error().number, 0x80040292u);
    EXPECT_EQ(readFile(file), QByteArray("a much longer old content"));

    ASSERT_TRUE(s.SaveToFile(file, TTextStream::kReplace).ok());
    EXPECT_EQ(readFile(file), QByteArray("new"));
    EXPECT_EQ(s.Name(), file);
    EXPECT_EQ(s.Position(), 3);

    ASSERT_TRUE(s.SaveToFile(file, TTextStream::kAppend).ok());
    EXPECT_EQ(readFile(file), QByteArray("newnew"));

    TTextStream empty;
    ASSERT_TRUE(empty.SaveToFile(file, TTextStream::kReplace).ok());
    EXPECT_EQ(readFile(file), QByteArray());

    const QString missing = path(QStringLiteral("missing.txt"));
    ASSERT_TRUE(empty.SaveToFile(missing, TTextStream::kAppend).ok());
    EXPECT_TRUE(QFile::exists(missing));
    EXPECT_EQ(readFile(missing), QByteArray());
}

TEST_F(TextStreamTest, NewFilesArePrivate)
{
    TTextStream s;
    s.WriteText(QStringLiteral("x"));
    const QString appended = path(QStringLiteral("a.log"));
    const QString replaced = path(QStringLiteral("r.log"));
    ASSERT_TRUE(s.SaveToFile(appended, TTextStream::kAppend).ok());
    ASSERT_TRUE(s.SaveToFile(replaced, TTextStream::kReplace).ok());
    const auto privateOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther;
    for (const QString& f : {appended, replaced}) {
        EXPECT_EQ(QFile::permissions(f) & privateOnly, privateOnly) << f.toStdString();
        EXPECT_EQ(QFile::permissions(f) & others, QFileDevice::Permissions()) << f.toStdString();
    }
}

TEST_F(TextStreamTest, BuffersAndLoads)
{
    TTextStream s;
    EXPECT_EQ(s.SaveToBuffer(), QByteArray(1, '\0'));

    const QString emptyFile = path(QStringLiteral("empty.txt"));
    writeFile(emptyFile, {});
    ASSERT_TRUE(s.LoadFromFile(emptyFile).ok());
    EXPECT_EQ(s.DataLength(), 0);
    EXPECT_EQ(s.Capacity(), 1);
    EXPECT_TRUE(s.EndOfStream());
    EXPECT_EQ(s.Name(), emptyFile);

    ASSERT_TRUE(s.LoadFromBuffer(QByteArray("x\r\ny")).ok());
    EXPECT_EQ(s.Capacity(), 4);
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.ReadLine().value(), QStringLiteral("x"));

    const qv::Status refused = s.LoadFromBuffer(QByteArray());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(s.DataLength(), 4);

    const qv::Status missing = s.LoadFromFile(path(QStringLiteral("nope")));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().number, 53u);
}

TEST_F(TextStreamTest, RawBlocksNeedEnoughBytes)
{
    TTextStream s;
    s.WriteBytes(QByteArrayView("\x00\x01\x02", 3));
    ASSERT_TRUE(s.SeekTo(TTextStream::kSeekStart).ok());
    EXPECT_FALSE(s.ReadBytes(4).ok());
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.ReadBytes(3).value(), QByteArray("\x00\x01\x02", 3));
}

} // namespace
