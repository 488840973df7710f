// Attachment names of a send: unique within the send, never a path out of the attachment folder.
#include "mdlemailfaxglobal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace qv::emailfax {
namespace {

// A free name is kept, a repeated one gets the counter appended, and an empty one becomes
// TempAttachment plus the counter; only the last two use up a number. Traced from 0: report stays,
// the empty name takes 0, the second report takes 1, Report is a different name because case
// counts, then come report2 and TempAttachment3.
TEST(AttachmentNames, RepeatedAndMissingNamesTakeTheCounter)
{
    MdlEmailFaxGlobal context;
    context.ResetAttachmentNames();
    QStringList made;
    for (const char* name : {"report", "", "report", "Report", "report", ""}) {
        QString n = QString::fromUtf8(name);
        context.MakeAttachmentFileName(n);
        made << n;
    }
    EXPECT_EQ(made, (QStringList{QStringLiteral("report"), QStringLiteral("TempAttachment0"), QStringLiteral("report1"),
                                 QStringLiteral("Report"), QStringLiteral("report2"), QStringLiteral("TempAttachment3")}));
    // The counter runs on across sends; only the list of used names starts again.
    context.ResetAttachmentNames();
    QString again = QStringLiteral("report");
    context.MakeAttachmentFileName(again);
    EXPECT_EQ(again, QStringLiteral("report"));
    // Set by hand, so the expected suffix does not depend on how many numbers were used above.
    context.AttachmentNameCounter = 3;
    context.MakeAttachmentFileName(again);
    EXPECT_EQ(again, QStringLiteral("report3"));
}

TEST(AttachmentNames, NamesFromTheDatabaseStayInsideTheFolder)
{
    struct Case {
        const char* name;
        const char* type;
        const char* file; // the file name inside the folder
    };
    // One context serves the whole table, so the order of the cases matters: ".." gives no usable
    // name and takes 0, the later empty name takes 1. The type is cleaned like the name: quote, a
    // dot and .._x make quote..._x.
    const Case cases[] = {
        {"a\\b:c", "pdf", "a_b_c.pdf"},
        {"..\\x", "txt", ".._x.txt"},
        {"../../etc/passwd", "", ".._.._etc_passwd"},
        {"..", "exe", "TempAttachment0.exe"},
        {"quote", "../x", "quote..._x"},
        {"a*b?c\"d<e>f|g", "doc", "a_b_c_d_e_f_g.doc"},
        {"报价单", "xlsx", "报价单.xlsx"},
        {"", "", "TempAttachment1"},
        {"line\nbreak", "", "line_break"},
    };
    MdlEmailFaxGlobal context;
    context.ResetAttachmentNames();
    context.AttachmentFolder = QStringLiteral("/tmp/private/Attachment");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = context.AttachmentPath(QString::fromUtf8(c.name), QString::fromUtf8(c.type));
        EXPECT_EQ(QFileInfo(path).path(), context.AttachmentFolder);
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromUtf8(c.file));
        // cleanPath() would shorten a path that still held a . or .. segment, so equality shows
        // that none is left.
        EXPECT_EQ(QDir::cleanPath(path), path);
    }
}

} // namespace
} // namespace qv::emailfax
