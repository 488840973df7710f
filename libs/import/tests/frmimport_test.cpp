// The options dialog: its load resets and starts a new log, Browse and its filter, OK's checks and
// the choices it stores, and how it hands over to the mapping dialog.
#include "frmimport.h"
#include "frmmapfile.h"
#include "importports.h"
#include "importsession.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QtTest/QTest>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using namespace qv;
using namespace qv::import;

// Drives FrmImport through its own handlers, with the file chooser and the modal display replaced
// by ports. A path goes from m_nextChoice through cmmBrowse_Click, or from typed keys, into the
// file field; cmmOK_Click then checks it, stores the choices in the shared ImportSession and hands
// over to the mapping dialog, which the port records and rejects. The home folder is a temporary
// one, set before a dialog is built because building it already works out the log path and deletes
// the old log.
QString importDataFile(const char* name)
{
    return QDir(QStringLiteral(QUORVEL_IMPORT_TEST_DATA)).filePath(QString::fromUtf8(name));
}

class FrmImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // The environment belongs to the whole process, so the old value is kept here and put back
        // in TearDown for the tests that follow.
        m_oldHome = qgetenv("QUORVEL_HOME");
        qputenv("QUORVEL_HOME", m_home.path().toLocal8Bit());
        ImportPorts ports;
        ports.showModal = [this](QDialog& d) {
            m_shown << d.objectName();
            // The count has to be read while the mapping dialog still exists; m_mappedColumns
            // stays -1 when none was shown.
            if (auto* mapping = qobject_cast<FrmMapfile*>(&d))
                m_mappedColumns = mapping->ColumnCount();
            return int(QDialog::Rejected);
        };
        ports.chooseFile = [this](QWidget*, const QString&, const QString& filter) {
            m_filters << filter;
            // An empty optional stands for a chooser that was cancelled.
            return m_nextChoice;
        };
        m_ports = std::make_unique<ScopedImportPorts>(ports);
        // No ClsImport runs here, so the type it would have put in the session is set by hand.
        m_session.CurrentImportType = QStringLiteral("Contact");
    }
    void TearDown() override { qputenv("QUORVEL_HOME", m_oldHome); }
    QStringList messages() const
    {
        QStringList texts;
        for (const auto& r : m_boxes->records())
            texts << r.request.text;
        return texts;
    }

    QTemporaryDir m_home;
    QByteArray m_oldHome;
    ImportSession m_session;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scope{m_boxes};
    std::unique_ptr<ScopedImportPorts> m_ports;
    std::optional<QString> m_nextChoice;
    QStringList m_filters;
    QStringList m_shown;
    int m_mappedColumns = -1;
};

TEST_F(FrmImportTest, LoadResetsOptionsAndDeletesThePreviousLog)
{
    // Values other than the defaults, so that a reset can be told from a field left alone.
    m_session.IncompleteCount = 3;
    m_session.FirstLineIsFieldName = 1;
    m_session.RejectConflicts = -1;
    m_session.FailedCount = 2;
    QDir().mkpath(m_home.filePath(QStringLiteral("user/import")));
    const QString log = m_home.filePath(QStringLiteral("user/import/Error.log"));
    // An empty file is enough: the test asks whether the previous log is gone, not what it held.
    QFile old(log);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();

    FrmImport dialog(m_session);
    EXPECT_EQ(m_session.IncompleteCount, 0);
    EXPECT_EQ(m_session.FirstLineIsFieldName, 0);
    EXPECT_EQ(m_session.RejectConflicts, 0);
    EXPECT_EQ(m_session.FailedCount, 2);  // reset when a run starts, not here
    EXPECT_EQ(m_session.ImportLogFile, log);
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_TRUE(dialog.optCSV->isChecked());
    EXPECT_TRUE(dialog.optReject->isChecked());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import"));
}

TEST_F(FrmImportTest, OkWithoutFileKeepsTheDialog)
{
    FrmImport dialog(m_session);
    dialog.cmmOK_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("No file name specified for import.")});
    EXPECT_EQ(m_boxes->records().first().request.title, QStringLiteral("Error!"));
    // A dialog's result stays 0 until it is accepted, so this shows that OK did not close it as a
    // success.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(m_shown.isEmpty());
}

TEST_F(FrmImportTest, BrowseFiltersByFormatAndCancelKeepsTheFile)
{
    FrmImport dialog(m_session);
    m_nextChoice = importDataFile("comma_in_quotes.csv");
    dialog.cmmBrowse_Click();
    EXPECT_EQ(dialog.txtFilePath->text(), *m_nextChoice);
    dialog.optTXT->setChecked(true);  // the file stays; only the next filter changes
    EXPECT_EQ(dialog.txtFilePath->text(), *m_nextChoice);
    // From here on the chooser answers as cancelled; neither the file field nor BrowsedFileName
    // may be cleared by that.
    m_nextChoice.reset();
    dialog.cmmBrowse_Click();
    EXPECT_EQ(dialog.txtFilePath->text(), importDataFile("comma_in_quotes.csv"));
    EXPECT_EQ(m_session.BrowsedFileName, importDataFile("comma_in_quotes.csv"));
    // The first filter comes from the CSV default and the second from the TXT choice; the
    // comparison is exact, down to the blank that only the first has before its bracket.
    EXPECT_EQ(m_filters, (QStringList{QStringLiteral("Import file (*.csv)"), QStringLiteral("Import file(*.txt)")}));
}

TEST_F(FrmImportTest, OkStoresTheChoicesAndShowsTheMapping)
{
    FrmImport dialog(m_session);
    // The chooser port ignores the filter, so a .txt file can be picked while CSV is still the
    // format.
    m_nextChoice = importDataFile("quoted_tab.txt");
    dialog.cmmBrowse_Click();
    dialog.optTXT->setChecked(true);
    dialog.optOverwrite->setChecked(true);
    dialog.cmmOK_Click();
    // The chosen format and conflict rule are stored as -1 and the ones not chosen as 0.
    EXPECT_EQ(m_session.IsTabFormat, -1);
    EXPECT_EQ(m_session.IsCSVFormat, 0);
    EXPECT_EQ(m_session.ImportDelimiter, QChar(u'\t'));
    EXPECT_EQ(m_session.OverwriteConflicts, -1);
    // Both flags are 0 or negative, so a sum of 0 means neither is set.
    EXPECT_EQ(m_session.RejectConflicts + m_session.CreateOnConflict, 0);
    EXPECT_EQ(m_session.FirstLineIsFieldName, 0);
    EXPECT_EQ(m_session.ImportFilePath, importDataFile("quoted_tab.txt"));
    EXPECT_EQ(m_shown, QStringList{QStringLiteral("frmMapfile")});
    // The line holds a quoted tab and a comma within its values; three columns come out only if it
    // is split on tabs with the quotes respected.
    EXPECT_EQ(m_mappedColumns, 3);
    // The port rejected the mapping dialog, yet the options dialog still ends as accepted.
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(messages().isEmpty());
}

// The file field takes a typed or pasted path as Browse... fills it: blanks, quotes and the file-URL
// form around it are no part of it, and a path that leads nowhere is named in the error.
TEST_F(FrmImportTest, ATypedPathIsImportedAndAMissingOneIsNamed)
{
    const QString file = importDataFile("quoted_tab.txt");
    struct Case {
        const char* name;
        QString typed;
        bool opens;
    };
    // The folder itself does not exist, so this path cannot be opened.
    const QString missing = QDir::temp().filePath(QStringLiteral("no-such-folder-here/accounts.csv"));
    const Case cases[] = {
        {"typed", file, true},
        {"with blanks", QStringLiteral("  ") + file + QStringLiteral(" "), true},
        {"pasted in quotes", u'"' + file + u'"', true},
        {"pasted as a file URL", QUrl::fromLocalFile(file).toString(), true},
        {"a path that leads nowhere", missing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_shown.clear();
        // The recorder lives as long as the test, so without this the messages of one case would
        // count in the next.
        m_boxes->clear();
        FrmImport dialog(m_session);
        ASSERT_FALSE(dialog.txtFilePath->isReadOnly());
        dialog.txtFilePath->setFocus();
        dialog.txtFilePath->clear();
        // Sent as key events, which a read-only field would ignore; hence the check above.
        QTest::keyClicks(dialog.txtFilePath, c.typed);
        // The field keeps blanks, quotes and URL form just as typed; they are taken off on OK, as
        // the stored ImportFilePath shows.
        EXPECT_EQ(dialog.txtFilePath->text(), c.typed);
        dialog.optTXT->setChecked(true);
        dialog.cmmOK_Click();
        if (c.opens) {
            EXPECT_EQ(m_session.ImportFilePath, file);
            EXPECT_EQ(m_shown, QStringList{QStringLiteral("frmMapfile")});
            EXPECT_TRUE(messages().isEmpty());
        } else {
            EXPECT_TRUE(m_shown.isEmpty());
            ASSERT_EQ(messages().size(), 1);
            EXPECT_TRUE(messages().first().contains(missing)) << messages().first().toStdString();
            EXPECT_EQ(dialog.result(), 0);
        }
    }
}

TEST_F(FrmImportTest, HeaderOnlyFileEndsWithoutShowingTheMapping)
{
    FrmImport dialog(m_session);
    m_nextChoice = importDataFile("header_only.csv");
    dialog.cmmBrowse_Click();
    // With the only line taken as field names, no record is left to map.
    dialog.chkMap->setChecked(true);
    dialog.cmmOK_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Field can not be Null.")});
    EXPECT_TRUE(m_shown.isEmpty());
    // The mapping dialog sets this flag when it finds no record, as its own test shows; it must be
    // down again after OK, or it would still stand at the next import.
    EXPECT_FALSE(m_session.CloseMappingDialog);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

TEST_F(FrmImportTest, FileThatCannotBeOpenedKeepsTheDialog)
{
    QTemporaryDir dir;
    FrmImport dialog(m_session);
    // The folder exists but the file was never made, so the failure comes on opening it and not
    // from an empty file field.
    m_nextChoice = dir.filePath(QStringLiteral("vanished.csv"));
    dialog.cmmBrowse_Click();
    dialog.cmmOK_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains(QStringLiteral("vanished.csv")));
    EXPECT_TRUE(m_shown.isEmpty());
    EXPECT_EQ(dialog.result(), 0);
}

} // namespace
