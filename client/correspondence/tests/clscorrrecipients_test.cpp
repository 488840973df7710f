// The recipients of the current request against a running data server (the template fixture): a
// picked contact is linked only, a new one is stored with its link and its key, a removal takes the
// link only; the list follows the current request and is empty without one; a typed account short
// name is found as typed (its apostrophe too), the first of two matches taken.
#include "clscorrrecipients.h"
#include "clscorrespondence.h"

#include "templatesfixture.h"

namespace qv::correspondence::test {
namespace {

class RecipientsTest : public TemplatesTest {
protected:
    void SetUp() override
    {
        TemplatesTest::SetUp();
        if (HasFatalFailure())
            return;
        m_recipients.setRequestHost(&m_requests.Correspondence);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE) VALUES ('fa', 'A', 'docx'), "
                                           "('fb', 'B', 'docx')")));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCRSPD (F_CRSPDID, F_CRSPDNAME, F_FILEID, F_CREATORID) VALUES "
                                           "('ra', 'A', 'fa', %1), ('rb', 'B', 'fb', %1)")
                                .arg(kRunner)));
        for (const char* id : {"k1", "k2"}) {
            ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME) VALUES ('%1', '%1')").arg(QLatin1String(id))));
            ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)")
                                    .arg(QLatin1String(id))
                                    .arg(kRunner)));
        }
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLRECEIPTOR (F_CRSPDID, F_CNTCTID) VALUES ('ra', 'k1')")));
        m_requests.IDValue = Variant::fromString(QStringLiteral("ra"));
        ASSERT_EQ(m_requests.MyOpenRecordset(), 0);
        ASSERT_EQ(m_recipients.MyOpenRecordset(1), 0);
    }
    void TearDown() override
    {
        m_recipients.MyCloseRecordset();
        m_requests.MyCloseRecordset();
        TemplatesTest::TearDown();
    }
    QString links()
    {
        return scalar(QStringLiteral("SELECT COALESCE(group_concat(X, ','), '') FROM (SELECT F_CRSPDID || ':' || F_CNTCTID "
                                     "AS X FROM TBLRECEIPTOR ORDER BY F_CRSPDID, F_CNTCTID) AS A"));
    }

    ClsCorrespondence m_requests;
    ClsCorrRecipients m_recipients;
};

TEST_F(RecipientsTest, PickedContactsAreLinkedNewOnesStoredAndRemovalsTakeTheLinkOnly)
{
    ClsRecordset& ds = m_recipients.CorrespondenceRecipientsRecordset;
    ClsRecordset& requests = m_requests.Correspondence;
    EXPECT_EQ(column(ds, "F_CNTCTID"), QStringList{QStringLiteral("k1")});
    // An existing contact picked: its link only.
    ds.Tag = QStringLiteral("AddRecord");
    ASSERT_FALSE(ds.NewRecord());
    ASSERT_FALSE(RecordController::fieldOf(ds, QStringLiteral("F_CNTCTID"))->SetValue(Variant::fromString(QStringLiteral("k2")), 0));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(links(), QStringLiteral("ra:k1,ra:k2"));
    EXPECT_EQ(count("TBLCONTACT"), QStringLiteral("2"));

    // A new contact: the contact, its link, its key in the row.
    ds.Tag = QStringLiteral("NewRecord");
    ASSERT_FALSE(ds.NewRecord());
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_SURNAME"), Variant::fromString(QStringLiteral("O'Neil"))));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString made = RecordController::valueOf(ds, QStringLiteral("F_CNTCTID")).displayText();
    EXPECT_FALSE(made.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SURNAME FROM TBLCONTACT WHERE F_CNTCTID = '%1'").arg(made)), QStringLiteral("O'Neil"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLRECEIPTOR WHERE F_CRSPDID = 'ra' AND F_CNTCTID = '%1'").arg(made)),
              QStringLiteral("1"));

    // Removed: the link goes, the contact stays.
    ds.Tag.clear();
    ASSERT_EQ(ds.Rows(), 3);
    ds.setAbsolutePosition(qint32(column(ds, "F_CNTCTID").indexOf(QStringLiteral("k1"))) + 1);
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    ASSERT_FALSE(ds.DeleteRecord());
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed)
        << shown.join(u'\n').toStdString() << " status " << int(ds.EditStatus()) << " boxes " << m_boxes->records().size();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLRECEIPTOR WHERE F_CNTCTID = 'k1'")), QStringLiteral("0"));
    EXPECT_EQ(count("TBLCONTACT"), QStringLiteral("3"));

    // The list follows the request: another request's, none in query mode.
    requests.setAbsolutePosition(qint32(column(requests, "F_CRSPDID").indexOf(QStringLiteral("rb"))) + 1);
    EXPECT_EQ(ds.Rows(), 0);
    ASSERT_FALSE(requests.NewQuery());
    EXPECT_EQ(ds.Rows(), 0);
    ASSERT_FALSE(requests.CancelQuery());
}

// The same contact picked a second time: one link stays, the user is told, nothing is half saved.
TEST_F(RecipientsTest, AContactPickedTwiceKeepsOneLink)
{
    ClsRecordset& ds = m_recipients.CorrespondenceRecipientsRecordset;
    ds.Tag = QStringLiteral("AddRecord");
    ASSERT_FALSE(ds.NewRecord());
    ASSERT_FALSE(RecordController::fieldOf(ds, QStringLiteral("F_CNTCTID"))->SetValue(Variant::fromString(QStringLiteral("k1")), 0));
    (void)ds.UpdateRecord();
    EXPECT_EQ(links(), QStringLiteral("ra:k1"));
    EXPECT_EQ(count("TBLCONTACT"), QStringLiteral("2"));
    // Said in words, not as the database's complaint; the list shows the recipient once.
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.text, QStringLiteral("k1 is already a recipient of this request."));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_EQ(column(ds, "F_CNTCTID"), QStringList{QStringLiteral("k1")});
    EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_Default);
}

TEST_F(RecipientsTest, ATypedAccountShortNameIsFoundAsTypedAndTheFirstOfTwoTaken)
{
    const QString oneil = addAccount(QStringLiteral("O'Neil"), kRunner);
    const QString first = addAccount(QStringLiteral("Twin"), kRunner);
    (void)addAccount(QStringLiteral("Twin"), kRunner);
    ClsRecordset& ds = m_recipients.CorrespondenceRecipientsRecordset;
    const auto type = [&](const QString& text) {
        bool cancel = false;
        controls::User user;
        QWidget* frm = nullptr;
        qint32 mode = 0;
        controls::Rect rect{1500, 1500, 4500, 1800};
        m_recipients.TextEvents(nullptr, QStringLiteral("ACC_SNAME"), text, rect, cancel, user, frm, mode);
        return frm;
    };
    EXPECT_EQ(type(QStringLiteral("O'Neil")), nullptr);
    EXPECT_EQ(RecordController::valueOf(ds, QStringLiteral("F_ACCID")).displayText(), oneil) << shown.join(u'\n').toStdString();
    EXPECT_EQ(type(QStringLiteral("Twin")), nullptr);
    EXPECT_EQ(RecordController::valueOf(ds, QStringLiteral("F_ACCID")).displayText(), first);
    EXPECT_EQ(type(QString()), nullptr);
    EXPECT_TRUE(RecordController::valueOf(ds, QStringLiteral("F_ACCID")).isMissing());
    EXPECT_TRUE(RecordController::valueOf(ds, QStringLiteral("O_ADDR_CITY")).isMissing());
}

} // namespace
} // namespace qv::correspondence::test
