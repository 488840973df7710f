// A development host for the files of a combined document's nodes while no contract or proposal
// screen shows them: a fixture tree (a contract's root with an offer, a price list, a placeholder
// without a file and an appendix folder) on a data server running on a fixture database, the tree on
// the left, the selected node's level in a grid bound to ClsNodeFile on the right, and buttons that
// open a node's file (a .docx in the merge-field panel), the root's document, save the level, and
// show the transfer progress and merge wait windows.
// Usage: quorvel-nodefilepreview <folder> [en|zh] [--walk]
//   without --walk: the pictures of the list, both windows and the panel go to <folder>, then it ends;
//   with --walk: the window stays for a walk by hand (the folder holds the local database).
#include "clsnodefile.h"
#include "filedownloaduploadbar.h"
#include "frmmergefile.h"

#include "attachmentstexts.h"

#include "clsword.h"
#include "db/connection.h"
#include "docbundle/datacenterbundleserver.h"
#include "docbundle/docbundletreeroles.h"
#include "docbundle/tglobalproperties.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "grid.h"
#include "language.h"
#include "localdatabase.h"
#include "mdldatacenter.h"
#include "mdlfile.h"
#include "mdlwordmergefieldsprocess.h"
#include "popupservices.h"
#include "previewstart.h"
#include "runningdatahost.h"
#include "screenstyle.h"
#include "screenstylescheme.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <cstdio>

namespace {

using qv::Variant;
using qv::attachments::ClsNodeFile;
using Node = std::shared_ptr<qv::docbundle::TDocBundleNode>;

// These two keys are written by storeFixture and looked up again in main: the root to load the
// tree, the offer to find the node selected first.
const QString kRoot = QStringLiteral("8C1E0A52-0000-4000-8000-00000000A001");
const QString kOffer = QStringLiteral("8C1E0A52-0000-4000-8000-00000000A002");

// A resource that cannot be opened gives an empty array, which storeFixture treats as a failure
// for the blank document.
QByteArray resource(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the file rows first and then the nodes that refer to them, each parent before its
// children. The captions follow the chosen language, while keys, types and order are the same in
// both.
bool storeFixture(qv::client::test::RunningDataHost& host, bool chinese)
{
    auto c = host.fixture().connect();
    // The size column is computed from the data itself, so the two agree; the price list, for
    // example, is stored with size 1800.
    const auto file = [&](const QString& id, const QString& name, const QString& type, const QByteArray& data) {
        return c->execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) VALUES (?1, ?2, ?3, ?4, ?5)"),
                          {Variant::fromString(id), Variant::fromString(name), Variant::fromString(type),
                           Variant::fromLong(qint32(data.size())), Variant::fromBinary(data)})
            .ok();
    };
    // Empty texts for parent and file become NULL: the root has no parent, and folders and the
    // placeholder have no file. The folder flag is stored as kFolderBit in the mask, 0 marking a
    // leaf. The fixed creator of these rows is 5.
    const auto node = [&](const QString& id, const QString& parent, qint32 place, const QString& name, bool folder,
                          const QString& fileId, const QString& comment) {
        return c->execute(QStringLiteral("INSERT INTO TBLCDNODE (F_NODEID, F_PNODEID, F_NODESIDX, F_NODENAME, F_MASK, F_FILEID, "
                                         "F_COMMENT, F_CREATORID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 5)"),
                          {Variant::fromString(id), parent.isEmpty() ? Variant::null() : Variant::fromString(parent),
                           Variant::fromLong(place), Variant::fromString(name),
                           Variant::fromLong(folder ? qv::docbundle::TDocBundleNode::kFolderBit : 0),
                           fileId.isEmpty() ? Variant::null() : Variant::fromString(fileId), Variant::fromString(comment)})
            .ok();
    };
    const QByteArray docx = resource(QStringLiteral(":/quorvel/files/blank.docx"));
    // The number replaces %1 at the end of the key; 11 gives the key ending in A011, the offer's
    // file, which main later hands to setTransferFile.
    const QString id = QStringLiteral("8C1E0A52-0000-4000-8000-00000000A0%1");
    // The chain stops at the first insert that fails and then answers false; rows stored before it
    // stay, and main gives up the run.
    return !docx.isEmpty()
        && file(id.arg(11), chinese ? QStringLiteral("报价书") : QStringLiteral("Offer letter"), QStringLiteral("docx"), docx)
        && file(id.arg(12), chinese ? QStringLiteral("价目表") : QStringLiteral("Price list"), QStringLiteral("doc"),
                QByteArray(1800, 'p'))
        && file(id.arg(13), chinese ? QStringLiteral("交付条款") : QStringLiteral("Delivery terms"), QStringLiteral("txt"),
                QByteArray("Delivery within 30 days.\n"))
        && node(kRoot, QString(), 1, chinese ? QStringLiteral("销售合同 7") : QStringLiteral("Sales contract 7"), true, QString(), QString())
        && node(kOffer, kRoot, 1, chinese ? QStringLiteral("报价") : QStringLiteral("Offer"), false, id.arg(11),
                chinese ? QStringLiteral("第二版") : QStringLiteral("Second draft"))
        && node(id.arg(3), kRoot, 2, chinese ? QStringLiteral("价格") : QStringLiteral("Prices"), false, id.arg(12), QString())
        && node(id.arg(4), kRoot, 3, chinese ? QStringLiteral("占位") : QStringLiteral("Placeholder"), false, QString(), QString())
        && node(id.arg(5), kRoot, 4, chinese ? QStringLiteral("附录") : QStringLiteral("Appendix"), true, QString(), QString())
        && node(id.arg(6), id.arg(5), 1, chinese ? QStringLiteral("交付") : QStringLiteral("Delivery"), false, id.arg(13), QString());
}

// The host window: the tree, the level, the commands.
class NodeFilePreview final : public QWidget, public qv::attachments::ClsNodeFileListener,
                              public qv::grid::GridListener {
public:
    // The window only refers to files, which must outlive it, but shares ownership of the tree.
    // Widgets come first, then the listeners, then the tree, and the selection signal last, so
    // that filling the model does not open a level.
    NodeFilePreview(ClsNodeFile& files, Node tree, const qv::Recordset& titles, bool chinese)
        : m_files(files), m_tree(std::move(tree)), m_chinese(chinese)
    {
        setWindowTitle(chinese ? QStringLiteral("文档节点文件") : QStringLiteral("Document-node files"));
        resize(1000, 420);
        auto* layout = new QHBoxLayout(this);
        m_view = new QTreeView(this);
        m_view->setObjectName(QStringLiteral("tvNodes"));
        m_view->setHeaderHidden(true);
        m_view->setModel(&m_model);
        m_view->setFixedWidth(220);
        layout->addWidget(m_view);
        auto* right = new QVBoxLayout;
        layout->addLayout(right, 1);
        m_grid = new qv::grid::Grid(this);
        m_grid->setObjectName(QStringLiteral("grdNodeFiles"));
        right->addWidget(m_grid, 1);
        auto* buttons = new QHBoxLayout;
        right->addLayout(buttons);
        // Builds one command button in the chosen language. The window is the context of the
        // connection, so a click cannot reach the handler once the window is gone.
        const auto button = [&](const QString& name, const QString& en, const QString& zh, auto&& run) {
            auto* b = new QPushButton(chinese ? zh : en, this);
            b->setObjectName(name);
            connect(b, &QPushButton::clicked, this, run);
            buttons->addWidget(b);
            return b;
        };
        button(QStringLiteral("cmdOpen"), QStringLiteral("&Open File"), QStringLiteral("打开文件(&O)"), [this] { report(m_files.OpenFile(1)); });
        button(QStringLiteral("cmdRoot"), QStringLiteral("&Root Document"), QStringLiteral("根文档(&R)"), [this] { report(m_files.OpenRootFile()); });
        button(QStringLiteral("cmdSave"), QStringLiteral("&Save"), QStringLiteral("保存(&S)"), [this] { (void)m_grid->Save(); });
        button(QStringLiteral("cmdBar"), QStringLiteral("&Transfer Bar"), QStringLiteral("传输进度(&T)"), [this] { (void)showBar(45); });
        button(QStringLiteral("cmdMerge"), QStringLiteral("&Merge Wait"), QStringLiteral("合并等待(&M)"), [this] { (void)showMergeWait(); });
        (void)qv::dialogs::MdlProcessScreenStyle::SetScreenStyle(this, qv::dialogs::MdlProcessScreenStyle::ChildWindow);
        (void)qv::dialogs::MdlProcessScreenStyle::SetScreenStyle(m_grid, qv::dialogs::MdlProcessScreenStyle::ScreenGrid);
        (void)qv::dialogs::MdlProcessScreenStyle::SetScreenStyle(m_view, qv::dialogs::MdlProcessScreenStyle::Tree);
        (void)m_grid->GridTitles().ReadTitlesInformation(titles, ClsNodeFile::kView);
        m_grid->addListener(this);
        m_files.setListener(this);

        // An invisible top item with the key TREE gives AttachToTreeView a place to hang the nodes
        // under. Making it the view's root index shows its children without showing the item
        // itself.
        auto* top = new QStandardItem(QStringLiteral("tree"));
        top->setData(QStringLiteral("TREE"), qv::docbundle::KeyRole);
        m_model.appendRow(top);
        (void)m_tree->AttachToTreeView(m_model, QStringLiteral("TREE"), QString(), QString(), QString(), QString());
        m_view->setRootIndex(top->index());
        m_view->expandAll();
        // The comparison breaks a circle: select marks the node in the tree, which changes the
        // current index and comes back here. By then CombSelectNode already holds the node, so the
        // second call does nothing. An item without a node gives null and is ignored.
        connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
            const Node node = index.data(qv::docbundle::NodeRole).value<Node>();
            if (node && node != m_files.CombSelectNode)
                select(node);
        });
    }
    // Both listeners are taken off and the grid lets go of its recordset here, because files lives
    // on in main after the window has gone.
    ~NodeFilePreview() override
    {
        m_files.setListener(nullptr);
        m_grid->removeListener(this);
        m_grid->setGridRecordset(nullptr);
    }

    // The node's level in the grid; the host lets its rows be changed.
    void select(const Node& node)
    {
        // Set before the level is opened and before the tree is marked: the opening works on the
        // selected node, and the selection handler compares against it.
        m_files.CombSelectNode = node;
        // Editing is switched on again after each successful opening; a failed one leaves the flag
        // as it was.
        if (m_files.MyOpenRecordset() == 0)
            m_files.NodeFiles.EditModify = true;
        // The grid is bound once, after the first level was opened. Later selections refill the
        // same NodeFiles recordset, so the binding stays valid.
        if (!m_bound) {
            m_grid->setGridRecordset(&m_files.NodeFiles);
            m_grid->InitDisplay();
            m_bound = true;
        }
        markInTree(node);
    }
    // The transfer window over this one at percent, for a file of the offer's size.
    qv::attachments::FileDownloadUploadBar* showBar(qint32 percent)
    {
        // The bar is created without a parent, and whoever asked for it must end it: the picture
        // run calls Terminate itself, a walk uses the button connected below.
        auto* bar = new qv::attachments::FileDownloadUploadBar;
        // The bar works on m_offerRecord, so setTransferFile should have run before the first
        // call.
        bar->Initialize(this, m_offerRecord, qv::attachments::FileDownloadUploadBar::TaskDownload);
        bar->DownloadingProgressed(percent);
        // A walk closes it with its button, as a finished transfer's owner would.
        connect(bar->CmdAbort(), &QPushButton::clicked, bar, [bar] { QTimer::singleShot(300, bar, [bar] { bar->Terminate(); }); });
        return bar;
    }
    // Answers the shown wait window, or null when it could not load; in that case the window has
    // already been deleted here.
    qv::attachments::FrmMergeFile* showMergeWait()
    {
        auto* wait = new qv::attachments::FrmMergeFile;
        wait->Merge_Type = 1;
        // Load fails with error 91 while ParentForm is unset, so it has to be assigned first.
        wait->ParentForm = this;
        wait->Job = &m_job;
        if (!wait->Load().ok()) {
            delete wait;
            return nullptr;
        }
        wait->showCentred();
        // The generation notices the flag and ends the wait.
        connect(wait->CmdCancel(), &QPushButton::clicked, wait, [wait] {
            // The delay of 800 ms stands in for a generation that takes a moment to notice the
            // flag. The wait window is the timer's context, so deleting it earlier, as the picture
            // run does, drops the pending call.
            QTimer::singleShot(800, wait, [wait] {
                wait->Unload();
                wait->deleteLater();
            });
        });
        return wait;
    }
    // The record the transfer window follows: the offer's stored file.
    void setTransferFile(const QString& fileId) { (void)m_offerRecord.CreateFromDBRecord(fileId); }

    // ClsNodeFileListener
    void CombSelectNodeChange(Node& node) override { markInTree(node); }
    void CombSelectNodeRefresh(Node& node) override
    {
        // The list asks again after a row went; it is read once the event is over.
        const Node again = node;
        // The copy in the lambda keeps the node alive until the timer fires, when the caller's
        // reference may be gone. Reading at once would refill the recordset in the middle of its
        // own event.
        QTimer::singleShot(0, this, [this, again] { select(again); });
    }
    // GridListener: the file name opens the file.
    void Jump(const QString&, const Variant&, bool& Cancel) override
    {
        // Cancel stops the grid's own handling of the link, since the file is opened right here.
        Cancel = true;
        report(m_files.OpenFile(1));
    }

private:
    // Moves the tree's current item to the node, for selections that did not start in the tree. A
    // null node or one not found in the model leaves the tree as it is.
    void markInTree(const Node& node)
    {
        if (!node)
            return;
        // Starts at the TREE item and descends through the children, ending at the first item
        // whose key equals the node's.
        const QModelIndexList found = m_model.match(m_model.index(0, 0), qv::docbundle::KeyRole, node->NodeID(), 1,
                                                    Qt::MatchExactly | Qt::MatchRecursive);
        // An item that is already current is not set again.
        if (!found.isEmpty() && m_view->currentIndex() != found.first())
            m_view->setCurrentIndex(found.first());
    }
    // Flushed each time, so that a program reading the output through a pipe sees the answer while
    // the window is still open.
    void report(qint16 answer) { std::printf("open: %d\n", int(answer)); std::fflush(stdout); }

    // Held by reference and used in the destructor, so the object must be declared before the
    // window, as main does.
    ClsNodeFile& m_files;
    Node m_tree;
    bool m_chinese;
    QStandardItemModel m_model;
    QTreeView* m_view = nullptr;
    qv::grid::Grid* m_grid = nullptr;
    bool m_bound = false;
    qv::docbundle::TFileRecord m_offerRecord;
    // One job serves every wait window of this host; Load clears its flag each time, so an earlier
    // Cancel does not carry over.
    qv::attachments::MergeJob m_job;
};

} // namespace

// Prepares the local database, the data server with its fixture, the login and the global services
// in that order, then runs the window by hand or takes the pictures. Setup problems end with an
// exit code other than 0; after the window is done, the global services are detached again before
// the objects they point to are destroyed.
int main(int argc, char** argv)
{
    bool walk = false;
    QList<char*> args;
    // The walk switch may stand anywhere on the command line. It is taken out here, so
    // startPreview sees just the folder and language arguments; args holds pointers into argv, not
    // copies.
    for (int i = 0; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--walk")
            walk = true;
        else
            args << argv[i];
    }
    int count = int(args.size());
    const qv::controls::PreviewStart start = qv::controls::startPreview(count, args.data());
    if (start.exitCode != 0)
        return start.exitCode;
    const bool chinese = start.language == qv::text::Language::Chinese;
    QApplication app(argc, argv);

    // The client's own local database, built from db/local.
    const QString base = start.folder.filePath(QStringLiteral("Base.idb"));
    // A database left by an earlier run in the same folder is deleted, so each run builds its own
    // from the start.
    QFile::remove(base);
    if (const qv::Status built = qv::localdb::buildLocalDatabase(base, qv::localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR)));
        !built.ok()) {
        std::fprintf(stderr, "cannot build the local database: %s\n", qPrintable(built.error().description));
        return 1;
    }
    // The result stays a local of main because setViewFields below receives a pointer to its
    // value; the same holds for titles.
    qv::Result<qv::Recordset> fields = qv::localdb::readViewFields(base);
    qv::db::Connection::Options options;
    options.path = base;
    options.systemViews = false;
    auto local = qv::db::Connection::open(options);
    // Both results are checked before either value is used; the query below dereferences the
    // connection.
    if (!fields.ok() || !local.ok()) {
        std::fprintf(stderr, "cannot read the local database\n");
        return 1;
    }
    // The order keeps the rows of one column together, in their ordinal sequence.
    auto titles = local.value()->query(QStringLiteral("SELECT * FROM ViewTitles ORDER BY ColumnName, Ordinal"));
    if (!titles.ok())
        return 1;
    qv::client::ScreenStyleScheme scheme;
    qv::ErrorInfo error;
    // A scheme that cannot be loaded does not end the run; the windows then appear without it
    // being made current.
    if (scheme.LoadDefaultScreenStyle(*local.value(), QStringLiteral("High Color"), qv::client::ScreenStyleScheme::AllValues,
                                      qv::text::languageWord(start.language), error)
        == 0)
        qv::dialogs::MdlProcessScreenStyle::setCurrent(scheme);

    qv::client::test::RunningDataHost host;
    qv::text::setLanguageOverride(start.language);
    // The server's start is reported through this text; an empty one means it is running and can
    // take statements.
    if (!host.problem().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(host.problem()));
        return 1;
    }
    // The own company has its currency, so the login asks nothing.
    if (!host.execute(QStringLiteral(
            "UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')"))
        || !storeFixture(host, chinese)) {
        std::fprintf(stderr, "cannot store the fixture tree\n");
        return 1;
    }
    // A walk checks what was saved in the database itself.
    std::printf("database: %s\n", qPrintable(host.servedDatabase()));
    std::fflush(stdout);
    // Built on the running server's session, so host must be declared before it and is destroyed
    // after it.
    qv::client::MdlDataCenter dc(host.session());
    if (dc.DCenterLogin() != 0) {
        std::fprintf(stderr, "cannot log in to the data server: %s\n", qPrintable(dc.ServerStageError().description));
        return 1;
    }
    // The shared record controllers find the session through these services, so they are set
    // before the first level is opened.
    qv::records::RecordServices services;
    services.dataCenter = &dc;
    qv::records::setRecordServices(services);
    qv::popups::setViewFields(&fields.value());
    qv::popups::setViewTitles(&titles.value());
    qv::files::MdlFile& store = qv::files::MdlFile::instance();
    store.setDataCenter(&dc.DataCenter());
    // The temporary folder must exist before its path is read for the download folder below.
    if (store.InitTempFolder(start.folder.filePath(QStringLiteral("runtime"))) != 0)
        return 1;
    // Installed before LoadFromDB, so that the tree is read through the server logged in to above.
    qv::docbundle::TGlobalProperties::setG_DataCenter(std::make_shared<qv::docbundle::DataCenterBundleServer>(dc.DataCenter()));
    qv::docbundle::TGlobalProperties::setDownloadFolder(store.TempFolder);

    Node tree = qv::docbundle::TDocBundleNode::create();
    if (const qv::Status loaded = tree->LoadFromDB(kRoot); !loaded.ok()) {
        std::fprintf(stderr, "cannot load the tree: %s\n", qPrintable(loaded.error().description));
        return 1;
    }

    // The panel a .docx leaf opens in: the client's merge-field editor over the local catalogue.
    qv::wordmerge::ClsWord word;
    // Declared outside the inner block, so it outlives the window, whose destructor still calls
    // it.
    ClsNodeFile files;
    int answer = 0;
    {
        NodeFilePreview window(files, tree, titles.value(), chinese);
        files.setMainForm(&window);
        store.setMainForm(&window);
        // The gate is bound to the window and lives in the same block, so it is taken off word
        // again before the block ends.
        qv::correspondence::WordWindowGate gate(&window);
        word.addListener(&gate);
        // The wiring holds bare pointers to word, the local connection and the window; it is
        // emptied below while these still exist.
        qv::correspondence::MdlWordMergeFieldsProcess::setWiring(
            {.word = &word, .baseConn = local.value().get(), .mainWindow = &window});
        window.setTransferFile(QStringLiteral("8C1E0A52-0000-4000-8000-00000000A011"));
        window.show();
        Node offer;
        // Children are numbered from 1, so the loop runs up to and including ChildCount. The offer
        // is found by its key and not by its place.
        for (qint32 i = 1; i <= tree->ChildCount(); ++i) {
            if (tree->ChildNode(i).value()->NodeID() == kOffer)
                offer = tree->ChildNode(i).value();
        }
        // Opens the root's level with the offer selected, which also binds the grid before a
        // picture is taken.
        window.select(offer);
        // The last argument tells the pictures of one run apart; the rest of the name is common to
        // them.
        const auto save = [&start](QWidget& w, const QString& word) {
            return qv::controls::savePreview(w, start, QStringLiteral("nodefile"), word);
        };
        if (walk) {
            answer = app.exec();
        } else {
            // Once a picture fails, ok stays false and the later pictures are skipped, but the
            // windows are still created and closed.
            bool ok = save(window, QStringLiteral("list"));
            auto* bar = window.showBar(45);
            ok = ok && save(*bar, QStringLiteral("transferbar"));
            bar->Terminate();
            qv::attachments::FrmMergeFile* wait = window.showMergeWait();
            ok = ok && wait && save(*wait, QStringLiteral("mergewait"));
            if (wait) {
                // The click runs its handlers before it returns, so the next picture shows the
                // deleting text and the disabled button.
                wait->CmdCancel()->click();
                ok = ok && save(*wait, QStringLiteral("mergewait-cancelled"));
                wait->Unload();
                // The picture run owns the window here and deletes it directly, which also drops
                // the delayed ending set up in showMergeWait.
                delete wait;
            }
            // Opens the file of the selected offer, a .docx, which should bring up the merge-field
            // panel looked for below.
            ok = ok && files.OpenFile(1) == 0;
            QWidget* panel = nullptr;
            // The panel is not handed back by OpenFile, so it is sought among the visible
            // top-level windows by its type.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && qobject_cast<qv::wordmerge::FrmMergeFields*>(w))
                    panel = w;
            }
            ok = ok && panel && save(*panel, QStringLiteral("panel"));
            // The exit code of a picture run is 0 only when each step succeeded, the opening of
            // the file and the finding of the panel included.
            answer = ok ? 0 : 1;
        }
        // The panel is unloaded while the wiring and the main window it was opened with still
        // exist.
        if (word.window())
            word.window()->Unload();
        qv::correspondence::MdlWordMergeFieldsProcess::setWiring({});
        word.removeListener(&gate);
    }
    // The services, view data and data center set above are globals pointing at locals of main.
    // They are cleared before the return, so that nothing reaches them after those locals are
    // destroyed.
    qv::records::setRecordServices({});
    qv::popups::setViewFields(nullptr);
    qv::popups::setViewTitles(nullptr);
    qv::docbundle::TGlobalProperties::setG_DataCenter(nullptr);
    store.setDataCenter(nullptr);
    return answer;
}
