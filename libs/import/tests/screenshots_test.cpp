// Draws the options, mapping and result windows in both languages to PNG files, as the import tool
// shows them (宋体 9 pt on the button face). The files go to $QUORVEL_IMPORT_SCREENSHOTS when it is
// set (to look at them), else to a temporary folder; the test checks that every window drew.
#include "fieldtitles.h"
#include "frmimport.h"
#include "frmmapfile.h"
#include "frmstatus.h"
#include "importsession.h"

#include "db/connection.h"
#include "captionfit.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

using namespace qv;
using namespace qv::import;

TEST(ImportWindows, DrawInBothLanguages)
{
    QTemporaryDir temp;
    const QString folder = qEnvironmentVariableIsSet("QUORVEL_IMPORT_SCREENSHOTS")
                               ? qEnvironmentVariable("QUORVEL_IMPORT_SCREENSHOTS")
                               : temp.path();
    QDir().mkpath(folder);
    QByteArray oldHome = qgetenv("QUORVEL_HOME");
    qputenv("QUORVEL_HOME", temp.path().toLocal8Bit());
    auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scope(boxes);

    db::Connection::Options options;
    options.path = QStringLiteral(QUORVEL_LOCALDB_FILE);
    options.readOnly = true;
    auto conn = db::Connection::open(options);
    ASSERT_TRUE(conn.ok());

    for (const auto language : {text::Language::English, text::Language::Chinese}) {
        text::setLanguageOverride(language);
        const QString code = text::languageCode(language);
        ImportSession session;
        session.DialogFontName = QStringLiteral("宋体");
        session.DialogFontSize = 9;
        session.DialogBackColor = qint32(0x8000000Fu);
        session.CurrentImportType = QStringLiteral("Contact");
        session.FieldTitles = loadFieldTitles(conn.value().get(), session.CurrentImportType);
        session.BrowsedFileName = session.ImportFilePath =
            QDir(QStringLiteral(QUORVEL_IMPORT_TEST_DATA)).filePath(QStringLiteral("contacts_header.csv"));

        FrmImport options(session);
        options.txtFilePath->setText(session.ImportFilePath);
        // What OK stores before the mapping dialog opens.
        session.FirstLineIsFieldName = 1;
        session.IsCSVFormat = -1;
        FrmMapfile mapping(session);
        mapping.ListView1_ItemClick(1);
        mapping.List1_DblClick(1);
        session.ImportedCount = 3;
        session.FailedCount = 1;
        session.TotalRecordCount = 4;
        FrmStatus status(session, nullptr);
        for (QWidget* w : std::initializer_list<QWidget*>{&options, &mapping, &status}) {
            // As shown: the captions fitted to the user's font, none of them cut.
            ui::fitCaptions(w);
            EXPECT_EQ(ui::clippedCaptions(w), QStringList()) << w->objectName().toStdString() << ' ' << code.toStdString();
            const QImage image = w->grab().toImage();
            EXPECT_FALSE(image.isNull());
            EXPECT_GT(image.width(), 100);
            EXPECT_TRUE(image.save(QDir(folder).filePath(w->objectName() + u'-' + code + QStringLiteral(".png"))));
        }
    }
    text::setLanguageOverride(text::Language::English);
    EXPECT_TRUE(boxes->records().isEmpty());
    qputenv("QUORVEL_HOME", oldHome);
}

} // namespace
