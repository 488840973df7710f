// The correspondence requests against a running data server (the template fixture): a request's
// document is a file row of its own, a server copy of its template's, its edit, or after another
// template was picked a new row that replaces the previous one; nothing is ever written into a
// template's file; a request without a template is refused before anything is sent.
#include "clscorrespondence.h"

#include "templatesfixture.h"

#include <QTest>

namespace qv::correspondence::test {
namespace {

class RequestsTest : public TemplatesTest {
protected:
    void SetUp() override
    {
        TemplatesTest::SetUp();
        if (HasFatalFailure())
            return;
        m_requests.setFileStore(&m_store);
        m_requests.setMainForm(&m_window);
        addTemplate(QStringLiteral("t-1"), true, kAlice, QStringLiteral("Letterhead"), m_blank);
        addTemplate(QStringLiteral("t-2"), false, kRunner, QStringLiteral("Reminder"), m_blank + "");
    }
    void TearDown() override
    {
        m_requests.MyCloseRecordset();
        TemplatesTest::TearDown();
    }
    // As the template picker writes a pick.
    void pickTemplate(const QString& id, const QString& name)
    {
        ClsRecordset& ds = m_requests.Correspondence;
        ASSERT_FALSE(ds.Modify(QStringLiteral("F_CRSPDTMPLTID"), Variant::fromString(id)));
        for (const auto& [field, value] : {std::pair{"F_FILEID", QStringLiteral("f-") + id}, std::pair{"FILE__NAME", name},
                                           std::pair{"FILE__TYPE", QStringLiteral("docx")}})
            ASSERT_FALSE(RecordController::fieldOf(ds, QLatin1String(field))->SetValue(Variant::fromString(value), 0));
    }
    QString requestFile(const QString& request)
    {
        return scalar(QStringLiteral("SELECT F_FILEID FROM TBLCRSPD WHERE F_CRSPDID = '%1'").arg(request));
    }

    ClsCorrespondence m_requests;
};

TEST_F(RequestsTest, ANewRequestTakesACopyOfItsTemplateOrIsRefusedWithoutOne)
{
    ASSERT_EQ(m_requests.MyOpenRecordset(), 0);
    ClsRecordset& ds = m_requests.Correspondence;
    ASSERT_FALSE(ds.NewRecord());
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_CRSPDNAME"), Variant::fromString(QStringLiteral("O'Neil's offer"))));
    // No template: 324, nothing written, no transaction left open.
    EXPECT_NE(ds.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(reported(QStringLiteral("Please select a correspondence template.")), 1) << shown.join(u'\n').toStdString();
    EXPECT_EQ(count("TBLCRSPD"), QStringLiteral("0"));
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_AddNew);

    pickTemplate(QStringLiteral("t-1"), QStringLiteral("Letterhead"));
    EXPECT_TRUE(m_requests.templateChanged());
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString request = RecordController::valueOf(ds, QStringLiteral("F_CRSPDID")).displayText();
    const QString file = requestFile(request);
    EXPECT_NE(file, QStringLiteral("f-t-1"));
    EXPECT_EQ(storedBytes(file), m_blank);
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("3"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_CRSPDNAME || ':' || F_CRSPDTMPLTID || ':' || F_CREATORID FROM TBLCRSPD")),
              QStringLiteral("O'Neil's offer:t-1:%1").arg(kRunner));
    EXPECT_FALSE(m_requests.templateChanged());

    // A new request deleted before it was saved sends nothing.
    ASSERT_FALSE(ds.NewRecord());
    ASSERT_FALSE(ds.DeleteRecord());
    EXPECT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(count("TBLCRSPD"), QStringLiteral("1"));
}

// A saved request deleted: its own document and its recipients' links go with it; its template's
// document and the contacts stay.
TEST_F(RequestsTest, ADeletedRequestTakesItsFileAndLinksButNotItsTemplate)
{
    ASSERT_EQ(m_requests.MyOpenRecordset(), 0);
    ClsRecordset& ds = m_requests.Correspondence;
    ASSERT_FALSE(ds.NewRecord());
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_CRSPDNAME"), Variant::fromString(QStringLiteral("Gone"))));
    pickTemplate(QStringLiteral("t-1"), QStringLiteral("Letterhead"));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString request = RecordController::valueOf(ds, QStringLiteral("F_CRSPDID")).displayText();
    const QString file = requestFile(request);
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME) VALUES ('k1', 'Lee')")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLRECEIPTOR (F_CRSPDID, F_CNTCTID) VALUES ('%1', 'k1')").arg(request)));

    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    ASSERT_FALSE(ds.DeleteRecord());
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(count("TBLCRSPD"), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID = '%1'").arg(file)), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID = 'f-t-1'")), QStringLiteral("1"));
    EXPECT_EQ(storedBytes(QStringLiteral("f-t-1")), m_blank);
    EXPECT_EQ(count("TBLRECEIPTOR"), QStringLiteral("0"));
    EXPECT_EQ(count("TBLCONTACT"), QStringLiteral("1"));
}

TEST_F(RequestsTest, EditsGoIntoTheRequestsOwnFileAndNeverIntoATemplates)
{
    ASSERT_EQ(m_requests.MyOpenRecordset(), 0);
    ClsRecordset& ds = m_requests.Correspondence;
    ASSERT_FALSE(ds.NewRecord());
    pickTemplate(QStringLiteral("t-1"), QStringLiteral("Letterhead"));
    // Edited before its first save: the edit is the request's new file row.
    ASSERT_EQ(m_requests.ModifyMergeFile(), 0) << shown.join(u'\n').toStdString();
    closeEditor();
    const QString copy = m_store.TempFile();
    ASSERT_FALSE(copy.isEmpty());
    const QByteArray first = variant("first");
    writeFile(copy, first);
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString request = RecordController::valueOf(ds, QStringLiteral("F_CRSPDID")).displayText();
    const QString own = requestFile(request);
    EXPECT_EQ(storedBytes(own), first);
    EXPECT_EQ(storedBytes(QStringLiteral("f-t-1")), m_blank);

    // The saved request lets its copy go; opened again, its own document comes down, and a change
    // marks it changed: stored in its own row.
    EXPECT_TRUE(m_store.TempFile().isEmpty());
    ASSERT_EQ(m_requests.ModifyMergeFile(), 0) << shown.join(u'\n').toStdString();
    closeEditor();
    EXPECT_EQ(readFile(m_store.TempFile()), first);
    const QByteArray second = variant("second");
    writeFile(m_store.TempFile(), second);
    // The watch's notice of the change, however long a busy machine takes to deliver it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ds.EditStatus() == Enum_EditStatus::E_Modify; }, 30000));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(storedBytes(own), second);

    // Another template, then its document edited: a new row holds the edit, the previous one goes,
    // and the template's file is untouched.
    pickTemplate(QStringLiteral("t-2"), QStringLiteral("Reminder"));
    EXPECT_TRUE(m_store.TempFile().isEmpty()) << "the previous document's edits are dropped";
    ASSERT_EQ(m_requests.ModifyMergeFile(), 0) << shown.join(u'\n').toStdString();
    closeEditor();
    const QByteArray third = variant("third");
    writeFile(m_store.TempFile(), third);
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString replaced = requestFile(request);
    EXPECT_NE(replaced, own);
    EXPECT_NE(replaced, QStringLiteral("f-t-2"));
    EXPECT_EQ(storedBytes(replaced), third);
    EXPECT_EQ(storedBytes(QStringLiteral("f-t-2")), m_blank);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID = '%1'").arg(own)), QStringLiteral("0"));

    // Another template, not edited: a copy of it, the previous row gone.
    pickTemplate(QStringLiteral("t-1"), QStringLiteral("Letterhead"));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString fourth = requestFile(request);
    EXPECT_EQ(storedBytes(fourth), m_blank);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID = '%1'").arg(replaced)), QStringLiteral("0"));
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("3"));

    // A rename reaches the request's file row only; ":" is refused.
    EXPECT_TRUE(ds.Modify(QStringLiteral("FILE__NAME"), Variant::fromString(QStringLiteral("a:b"))));
    ASSERT_FALSE(ds.Modify(QStringLiteral("FILE__NAME"), Variant::fromString(QStringLiteral("Brian's letter"))));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_FNAME, ',') FROM (SELECT F_FNAME FROM TBLFILE ORDER BY F_FNAME)")),
              QStringLiteral("Brian's letter,Letterhead,Reminder"));
}

TEST_F(RequestsTest, TheListLandsOnTheRememberedRequestOrTheFirst)
{
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE) VALUES ('fa', 'A', 'docx'), "
                                       "('fb', 'B', 'docx')")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCRSPD (F_CRSPDID, F_CRSPDNAME, F_FILEID, F_CREATORID) VALUES "
                                       "('ra', 'A', 'fa', %1), ('rb', 'B', 'fb', %1), ('rc', 'C', 'fb', %2)")
                            .arg(kRunner)
                            .arg(kAlice)));
    m_requests.IDValue = Variant::fromString(QStringLiteral("rb"));
    ASSERT_EQ(m_requests.MyOpenRecordset(), 0);
    ClsRecordset& ds = m_requests.Correspondence;
    EXPECT_EQ(ds.Rows(), 2);
    EXPECT_EQ(m_requests.GetValue().displayText(), QStringLiteral("rb"));
    m_requests.MyCloseRecordset();
    m_requests.IDValue = Variant::fromString(QStringLiteral("rc"));
    ASSERT_EQ(m_requests.MyOpenRecordset(), 0);
    EXPECT_EQ(ds.AbsolutePosition(), 1);
    ASSERT_FALSE(ds.NewQuery());
    EXPECT_EQ(m_requests.GetValue().displayText(), QString());
    ASSERT_FALSE(ds.CancelQuery());
}

TEST_F(RequestsTest, TypedDeliveryMethodsAreFoundAsTypedAndClearedFieldsEmptyWhatTheyNamed)
{
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TURDLVRMTHD (F_DLVRMTHDIDX, F_DLVRMTHDNAME, F_DLVRMTHDCNAME) VALUES "
                                       "(41, 'O''Hara post', 'O''Hara post')")));
    ASSERT_EQ(m_requests.MyOpenRecordset(), 0);
    ClsRecordset& ds = m_requests.Correspondence;
    ASSERT_FALSE(ds.NewRecord());
    const auto type = [&](const char* field, const QString& text) {
        bool cancel = false;
        controls::User user;
        QWidget* frm = nullptr;
        qint32 mode = 0;
        controls::Rect rect{1500, 1500, 4500, 1800};
        m_requests.TextEvents(nullptr, QLatin1String(field), text, rect, cancel, user, frm, mode);
        return frm;
    };
    EXPECT_EQ(type("DLVRMTHD_NAME", QStringLiteral("O'Hara post")), nullptr);
    EXPECT_EQ(RecordController::valueOf(ds, QStringLiteral("F_DLVRMTHDIDX")).displayText(), QStringLiteral("41"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_EQ(type("DLVRMTHD_NAME", QString()), nullptr);
    EXPECT_TRUE(RecordController::valueOf(ds, QStringLiteral("F_DLVRMTHDIDX")).isMissing());

    // Clearing the opportunity empties its key and the five fields shown beside it.
    const QStringList opportunity{"F_OPPID", "OPP_CLSDATE", "OPP_CLSDESCRIPTION", "SSTAGE_NAME", "OPP_CREATETIME", "CURR_CODE"};
    for (const QString& f : opportunity)
        ASSERT_FALSE(RecordController::fieldOf(ds, f)->SetValue(Variant::fromString(QStringLiteral("x")), 0)) << f.toStdString();
    EXPECT_EQ(type("OPP_NAME", QString()), nullptr);
    for (const QString& f : opportunity)
        EXPECT_TRUE(RecordController::valueOf(ds, f).isMissing()) << f.toStdString();
    // In query mode typed text is a criterion and is left alone.
    (void)ds.UndoRecord();
    ASSERT_FALSE(ds.NewQuery());
    EXPECT_EQ(type("DLVRMTHD_NAME", QStringLiteral("O'Hara post")), nullptr);
    EXPECT_NE(RecordController::valueOf(ds, QStringLiteral("F_DLVRMTHDIDX")).displayText(), QStringLiteral("41"));
    ASSERT_FALSE(ds.CancelQuery());
}

} // namespace
} // namespace qv::correspondence::test
