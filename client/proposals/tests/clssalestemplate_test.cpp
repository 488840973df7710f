// The proposal and contract template lists against a running data server: every template listed
// with its creator, a new one saved as typed, renamed, copied with a document of its own (its
// sections and files copies of the source's), deleted while the documents made from it keep
// theirs; the list screens are the accounts' list class with the template sheet and the Rename and
// Document commands; a user without the template rights is offered no New or Delete.
#include "accountsfixture.h"

#include "clssalestemplate.h"
#include "documenttree.h"
#include "frmdocumenttree.h"

#include "clsfields.h"

#include "docbundle/datacenterbundleserver.h"
#include "docbundle/tdocbundlenode.h"
#include "docbundle/tfilerecord.h"
#include "docbundle/tglobalproperties.h"
#include "datahostfixture.h"
#include "frmaccountslist.h"
#include "userright/mdlprocessoperation.h"
#include "userright/personalinformation.h"
#include "userright/datacenterrightsource.h"
#include "recordsheet.h"
#include "screenregistry.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace qv::proposals::test {
namespace {

using client::test::kRunner;
using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using docbundle::TDocBundleNode;
using docbundle::TGlobalProperties;

class ClsSalesTemplateTest : public accounts::test::AccountsServerTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.execute(datahost::test::DataHostFixture::everyRight(
            QString::number(kRunner), m_templateRights ? QStringLiteral("13, 14, 24, 25") : QStringLiteral("13, 14"))));
        AccountsServerTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        TGlobalProperties::setG_DataCenter(std::make_shared<docbundle::DataCenterBundleServer>(m_dc->DataCenter()));
        TGlobalProperties::setDownloadFolder(m_dir.filePath(QStringLiteral("downloads")));
        m_templates = std::make_unique<ClsSalesTemplate>(spec());
    }
    void TearDown() override
    {
        m_templates.reset();
        TGlobalProperties::setG_DataCenter(nullptr);
        AccountsServerTest::TearDown();
    }
    static const ClsSalesTemplate::Spec& spec()
    {
        return GetParam() == 0 ? ClsSalesTemplate::proposalTemplates() : ClsSalesTemplate::contractTemplates();
    }
    ClsRecordset& ds() { return m_templates->TemplateRecordset; }
    QString field(const QString& name, qint32 row = 0)
    {
        return records::RecordController::valueOf(ds(), name, row).displayText();
    }
    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }
    // Makes the template keyed key current: false when the list does not hold it.
    bool select(const QString& key)
    {
        for (qint32 row = 1; row <= ds().Rows(); ++row) {
            if (field(spec().key, row) == key) {
                ds().setAbsolutePosition(row);
                return true;
            }
        }
        return false;
    }
    QString localFile(const QString& name)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name.toUtf8());
        return path;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ClsSalesTemplate> m_templates;
    bool m_templateRights = true;
};

// The runner without the template rights.
class ClsSalesTemplateReaderTest : public ClsSalesTemplateTest {
protected:
    ClsSalesTemplateReaderTest() { m_templateRights = false; }
};

TEST_P(ClsSalesTemplateTest, ATemplateIsTypedRenamedCopiedWithItsDocumentAndDeletedWhileDocumentsKeepTheirs)
{
    const ClsSalesTemplate::Spec& s = spec();
    ASSERT_EQ(m_templates->MyOpenRecordset(1), 0);
    EXPECT_EQ(ds().Rows(), 0);

    // A new template as typed, the server's creator read back.
    ASSERT_FALSE(ds().NewRecord());
    const QString name = QString::fromUtf8("Standard \xe5\x90\x88\xe5\x90\x8c 'A'");
    ASSERT_FALSE(ds().Modify(s.nameField, Variant::fromString(name)));
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_DESCRIPT"), Variant::fromString(QStringLiteral("Two sections; steel"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString key = field(s.key);
    ASSERT_FALSE(key.isEmpty());
    // The list names its creator at once.
    EXPECT_EQ(field(QStringLiteral("CREATOR_LOGINNAME")), scalar(QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = %1").arg(kRunner)));
    EXPECT_FALSE(field(QStringLiteral("CREATOR_LOGINNAME")).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT %1 || '|' || F_DESCRIPT || '|' || CASE WHEN F_ISACTIVATED = 0 THEN 'off' ELSE 'on' END || '|' || "
                                    "F_CREATORID FROM %2 WHERE %3 = '%4'")
                         .arg(s.nameField, s.table, s.key, key)),
              name + QStringLiteral("|Two sections; steel|on|%1").arg(kRunner));

    // Read back as stored, an active template stays editable (the flag is no lock).
    (void)ds().RefreshDataSource();
    ASSERT_TRUE(select(key));
    EXPECT_TRUE(records::RecordController::valueOf(ds(), QStringLiteral("F_ISACTIVATED")).toBoolean().valueOr(false));
    EXPECT_TRUE(ds().GetEdit(0));
    // Not offered to documents any more: the copy below keeps that.
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_ISACTIVATED"), Variant::fromBoolean(false)));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CASE WHEN F_ISACTIVATED = 0 THEN 'off' ELSE 'on' END FROM %1 WHERE %2 = '%3'").arg(s.table, s.key, key)),
              QStringLiteral("off"));
    // Renamed through the command's name box.
    m_templates->setNameAsker([](const QString& current) -> std::optional<QString> { return current + QStringLiteral(" 2027"); });
    ASSERT_TRUE(m_templates->runCommand(QStringLiteral("Rename")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'").arg(s.nameField, s.table, s.key, key)), name + QStringLiteral(" 2027"));

    // Its document: two sections, written by the document tree over the template.
    DocumentTree tree(s.table, s.key);
    ASSERT_TRUE(tree.open(key).ok());
    ASSERT_TRUE(tree.addSection(localFile(QStringLiteral("Parties.docx")), {}, name).ok());
    ASSERT_TRUE(tree.addSection(localFile(QStringLiteral("Terms.docx"))).ok());
    const QString root = tree.root()->NodeID();
    (void)ds().RefreshDataSource();
    ASSERT_TRUE(select(key));

    // The copy has its own document: the same sections, other nodes and other files.
    m_templates->setNameAsker([](const QString& proposed) -> std::optional<QString> {
        EXPECT_TRUE(proposed.contains(QStringLiteral("2027")));
        return QStringLiteral("Copy");
    });
    ASSERT_TRUE(m_templates->runCommand(QStringLiteral("Duplicate")));
    EXPECT_EQ(ds().Rows(), 2) << shown.join(u'\n').toStdString();
    const QString copy = scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'Copy'").arg(s.key, s.table, s.nameField));
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(field(s.key), copy);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CASE WHEN F_ISACTIVATED = 0 THEN 'off' ELSE 'on' END || '|' || F_DESCRIPT FROM %1 WHERE %2 = '%3'")
                         .arg(s.table, s.key, copy)),
              QStringLiteral("off|Two sections; steel"));
    const QString copyRoot = scalar(QStringLiteral("SELECT F_NODEID FROM %1 WHERE %2 = '%3'").arg(s.table, s.key, copy));
    ASSERT_FALSE(copyRoot.isEmpty());
    EXPECT_NE(copyRoot, root);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE WHERE F_CDROOTID = '%1' AND F_FILEID IS NOT NULL").arg(copyRoot)),
              QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE AS C JOIN TBLCDNODE AS O ON O.F_FILEID = C.F_FILEID "
                                    "WHERE C.F_CDROOTID = '%1' AND O.F_CDROOTID = '%2'")
                         .arg(copyRoot, root)),
              QStringLiteral("0"));

    // The list's own Copy: the row as shown, saved, with a document of its own too, even while the
    // list still shows the source without the document its window made.
    (void)ds().RefreshDataSource();
    ASSERT_TRUE(select(key));
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE %1 SET F_NODEID = F_NODEID WHERE %2 = '%3'").arg(s.table, s.key, key)));
    if (ClsFields* node = records::RecordController::fieldOf(ds(), QStringLiteral("F_NODEID")))
        (void)node->SetValue(Variant(), 0);
    ASSERT_FALSE(ds().CopyRecord());
    ASSERT_FALSE(ds().Modify(s.nameField, Variant::fromString(QStringLiteral("Second copy"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString second = field(s.key);
    ASSERT_NE(second, key);
    const QString secondRoot = scalar(QStringLiteral("SELECT F_NODEID FROM %1 WHERE %2 = '%3'").arg(s.table, s.key, second));
    ASSERT_FALSE(secondRoot.isEmpty());
    EXPECT_NE(secondRoot, root);
    EXPECT_EQ(field(QStringLiteral("F_NODEID")), secondRoot);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE WHERE F_CDROOTID = '%1' AND F_FILEID IS NOT NULL").arg(secondRoot)),
              QStringLiteral("2"));

    // A document made from the template, then the template deleted: the document keeps its sections.
    const QString docTable = GetParam() == 0 ? QStringLiteral("TBLPROPOSAL") : QStringLiteral("TBLSLCNTRCT");
    const QString docKey = GetParam() == 0 ? QStringLiteral("F_PPSID") : QStringLiteral("F_SCID");
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES ('D1')").arg(docTable, docKey)));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('D1', %1, 1)").arg(kRunner)));
    DocumentTree document(docTable, docKey);
    ASSERT_TRUE(document.open(QStringLiteral("D1")).ok());
    ASSERT_TRUE(document.fromTemplate(key, QStringLiteral("D1")).ok());
    const QString docRoot = document.root()->NodeID();
    ASSERT_TRUE(select(key));
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    ASSERT_FALSE(ds().DeleteRecord()) << shown.join(u'\n').toStdString();
    (void)ds().UpdateRecord();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(s.table, s.key, key)), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE WHERE F_CDROOTID = '%1'").arg(root)), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE AS N JOIN TBLFILE AS F ON F.F_FILEID = N.F_FILEID "
                                    "WHERE N.F_CDROOTID = '%1'")
                         .arg(docRoot)),
              QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE WHERE F_CDROOTID = '%1'").arg(copyRoot)), QStringLiteral("3"));
}

TEST_P(ClsSalesTemplateTest, TheListScreenIsTheListClassWithTheTemplateSheetAndItsCommands)
{
    using accounts::FrmAccountsList;
    const auto entity = GetParam() == 0 ? FrmAccountsList::Entity::ProposalTemplate : FrmAccountsList::Entity::ContractTemplate;
    const QString form = GetParam() == 0 ? QStringLiteral("FrmProposalTemplates") : QStringLiteral("FrmContractTemplates");
    FrmAccountsList::registerScreens(entity, m_templates.get());
    const screens::ScreenRegistry::Factory make = screens::ScreenRegistry::instance().factory(form);
    ASSERT_TRUE(make);
    const std::unique_ptr<screens::ChildForm> screen = make();
    auto* list = qobject_cast<FrmAccountsList*>(screen.get());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->Sheet(), nullptr);
    EXPECT_TRUE(list->Sheet()->objectName().startsWith(GetParam() == 0 ? QStringLiteral("ProposalTemplate") : QStringLiteral("ContractTemplate")));
    EXPECT_EQ(list->kind().gridWords, (QStringList{QStringLiteral("Rename"), QStringLiteral("CombinedDocument")}));
    EXPECT_TRUE(list->kind().copyWord);
    FrmAccountsList::registerScreens(entity, nullptr);
    EXPECT_FALSE(screens::ScreenRegistry::instance().factory(form));
}

TEST_P(ClsSalesTemplateReaderTest, AUserWithoutTheTemplateRightsReadsTemplatesAndChangesNone)
{
    const ClsSalesTemplate::Spec& s = spec();
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('T1', 'Standard')").arg(s.table, s.key, s.nameField)));
    // The list screen asks the rights of the template's own record type: reading, not adding or deleting.
    userright::DataCenterRightSource source(m_dc->DataCenter());
    userright::PersonalInformation user;
    ASSERT_TRUE(user.LoadFromDB(source).ok());
    accounts::test::RecordingRightsPort port;
    const userright::MdlProcessOperation operations(user, source, port);
    EXPECT_TRUE(operations.HavePermission(s.module, 1, 1));
    EXPECT_FALSE(operations.HavePermission(s.module, 1, 2));
    EXPECT_FALSE(operations.HavePermission(s.module, 1, 4));
    ASSERT_EQ(m_templates->MyOpenRecordset(1), 0);
    ASSERT_EQ(ds().Rows(), 1);
    // A rename typed all the same is refused by the server and the name stays.
    m_templates->setNameAsker([](const QString&) -> std::optional<QString> { return QStringLiteral("Mine"); });
    (void)m_templates->runCommand(QStringLiteral("Rename"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'T1'").arg(s.nameField, s.table, s.key)), QStringLiteral("Standard"));
    (void)m_templates->runCommand(QStringLiteral("Duplicate"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(s.table)), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(ProposalAndContractTemplates, ClsSalesTemplateTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("Proposals") : std::string("Contracts");
                         });
INSTANTIATE_TEST_SUITE_P(ProposalAndContractTemplates, ClsSalesTemplateReaderTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("Proposals") : std::string("Contracts");
                         });

} // namespace
} // namespace qv::proposals::test
