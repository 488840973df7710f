// What the template tests share: the account controllers' fixture (a data server in the test's
// process, the session of the user running the tests), a file store in a private folder of the test,
// an open dialog answering from a queue, and the merge-field editor opened on the build's local
// database with the main window's gate.
#pragma once

#include "clscorrespondencetemplate.h"
#include "mdlwordmergefieldsprocess.h"

#include "accountsfixture.h"
#include "filestesting.h"

#include "clsfields.h"
#include "clsword.h"
#include "frmmergefields.h"
#include "mdlfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qv::correspondence::test {

using accounts::test::AccountsServerTest;
using accounts::test::kAlice;
using client::test::kRunner;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using files::testing::HoldingProcess;
using files::testing::readFile;
using files::testing::writeFile;
using records::RecordController;

// The open dialog answers the files queued, then cancels; it counts how often it was shown.
class QueuedDialog final : public files::OpenFileDialog {
public:
    QString getOpenFileName(QWidget*, const QString&, const QStringList& filters, bool) override
    {
        ++shown;
        lastFilters = filters;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QStringList answers;
    QStringList lastFilters;
    int shown = 0;
};

class TemplatesTest : public AccountsServerTest {
protected:
    void SetUp() override
    {
        // The runner keeps the public templates as well, the cells the public list's screen asks
        // (and the data server with it) before a template is made public.
        ASSERT_TRUE(m_host.execute(
            QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 3584 WHERE F_RECTYPEIDX = 15 AND F_UID = %1")
                .arg(kRunner)));
        AccountsServerTest::SetUp();
        if (HasFatalFailure())
            return;
        m_store.setDataCenter(&m_dc->DataCenter());
        ASSERT_EQ(m_store.InitTempFolder(m_dir.filePath(QStringLiteral("runtime"))), 0);
        m_store.setOpenFileDialog(m_dialog);
        for (ClsCorrespondenceTemplate* t : {&m_personal, &m_public}) {
            t->setFileStore(&m_store);
            t->setMainForm(&m_window);
        }
        db::Connection::Options options;
        options.path = s_dir->filePath(QStringLiteral("Base.idb"));
        options.systemViews = false;
        auto opened = db::Connection::open(options);
        ASSERT_TRUE(opened.ok());
        m_base = std::move(opened).value();
        m_word.addListener(&m_gate);
        MdlWordMergeFieldsProcess::setWiring({.word = &m_word, .baseConn = m_base.get(), .mainWindow = &m_window});
        QFile blank(QStringLiteral(":/quorvel/files/blank.docx"));
        ASSERT_TRUE(blank.open(QIODevice::ReadOnly));
        m_blank = blank.readAll();
    }
    void TearDown() override
    {
        closeEditor();
        MdlWordMergeFieldsProcess::setWiring({});
        m_personal.MyCloseRecordset();
        m_public.MyCloseRecordset();
        m_store.setDataCenter(nullptr);
        AccountsServerTest::TearDown();
    }
    void open()
    {
        ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
        ASSERT_EQ(m_public.MyOpenRecordset(), 0);
    }
    void closeEditor()
    {
        if (m_word.window() && m_word.window()->isVisible())
            m_word.window()->close();
        QApplication::processEvents();
    }
    // A stored template with its file row.
    void addTemplate(const QString& id, bool isPublic, qint32 creator, const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) VALUES "
                                           "('f-%1', '%2', 'docx', %3, X'%4')")
                                .arg(id, name)
                                .arg(bytes.size())
                                .arg(QString::fromLatin1(bytes.toHex()))));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCRSPDTMPLT (F_CRSPDTMPLTID, F_ISPUBLIC, F_CREATORID, F_FILEID, "
                                           "F_CRSPDTMPLTDESCRIPT) VALUES ('%1', %2, %3, 'f-%1', 'stored')")
                                .arg(id)
                                .arg(isPublic ? 1 : 0)
                                .arg(creator)));
    }
    // Another valid document: the blank with tag as its archive comment (the blank has none).
    QByteArray variant(const QByteArray& tag) const
    {
        QByteArray bytes = m_blank;
        bytes[bytes.size() - 2] = char(tag.size() & 0xff);
        bytes[bytes.size() - 1] = char((tag.size() >> 8) & 0xff);
        return bytes + tag;
    }
    QString local(const QString& name, const QByteArray& bytes) { return writeFile(m_dir.filePath(name), bytes); }
    static QStringList column(ClsRecordset& ds, const char* field = "F_CRSPDTMPLTID")
    {
        QStringList values;
        for (qint32 row = 1; row <= ds.Rows(); ++row)
            values << RecordController::valueOf(ds, QLatin1String(field), row).displayText();
        return values;
    }
    static QString value(ClsRecordset& ds, const char* field)
    {
        return RecordController::valueOf(ds, QLatin1String(field)).displayText();
    }
    static void moveTo(ClsRecordset& ds, const QString& key)
    {
        const qint32 row = qint32(column(ds).indexOf(key)) + 1;
        ASSERT_GT(row, 0) << key.toStdString();
        ds.setAbsolutePosition(row);
    }
    QByteArray storedBytes(const QString& fileId)
    {
        db::Database* c = m_host.fixture().connection();
        auto v = c->queryValue(QStringLiteral("SELECT F_FDATA FROM TBLFILE WHERE F_FILEID = ?1"), {Variant::fromString(fileId)});
        return v.ok() && !v.value().isMissing() ? v.value().binary() : QByteArray();
    }
    QString count(const char* table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))); }
    // "public:creator:name.type:size" of every template, by name.
    QString stored()
    {
        return scalar(QStringLiteral("SELECT COALESCE(group_concat(X, ','), '') FROM (SELECT T.F_ISPUBLIC || ':' || "
                                     "T.F_CREATORID || ':' || F.F_FNAME || '.' || F.F_FTYPE || ':' || F.F_FSIZE AS X FROM "
                                     "TBLCRSPDTMPLT AS T JOIN TBLFILE AS F ON F.F_FILEID = T.F_FILEID ORDER BY F.F_FNAME) AS A"));
    }
    int reported(const QString& text) const
    {
        int n = 0;
        for (const QString& s : shown)
            n += s.contains(text) ? 1 : 0;
        return n;
    }
    QString inWorkingFolder(const QString& name) const { return QDir(m_store.TempFolder).filePath(name); }
    // Another program's lock file beside path while it lives (an office program holding it).
    struct LockFile {
        QString path;
        explicit LockFile(const QString& of)
            : path(QFileInfo(of).dir().filePath(QStringLiteral(".~lock.") + QFileInfo(of).fileName() + u'#'))
        {
            writeFile(path, "held");
        }
        ~LockFile() { QFile::remove(path); }
    };

    QTemporaryDir m_dir;
    QWidget m_window;
    std::shared_ptr<QueuedDialog> m_dialog = std::make_shared<QueuedDialog>();
    files::MdlFile m_store;
    std::unique_ptr<db::Connection> m_base;
    WordWindowGate m_gate{&m_window};
    wordmerge::ClsWord m_word;
    QByteArray m_blank;
    ClsCorrespondenceTemplate m_personal{false};
    ClsCorrespondenceTemplate m_public{true};
};

} // namespace qv::correspondence::test
