// Controls are placed by the design's twips rectangles at the screen's dpi; captions that do not fit
// in the language's font are widened by fitCaptions.
#include "frmsynchronizeitem.h"

#include "captionfit.h"
#include "clssynoutlook.h"
#include "frmconfigure.h"
#include "mdlconfigprocess.h"
#include "messageboxport.h"
#include "modalrun.h"
#include "synctexts.h"
#include "twipsscale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace qv::sync {

namespace {

QHash<QString, SynDriver>& drivers()
{
    static QHash<QString, SynDriver> s_drivers;
    return s_drivers;
}

std::function<void(QWidget*)>& configureDialog()
{
    static std::function<void(QWidget*)> s_show;
    return s_show;
}

std::function<void()>& runEnded()
{
    static std::function<void()> s_ended;
    return s_ended;
}

// Keeps the hourglass for the length of a run, whatever way it ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void setSynDriver(const QString& key, SynDriver driver)
{
    if (driver) {
        drivers().insert(key, std::move(driver));
    } else {
        drivers().remove(key);
    }
}

void setSynConfigureDialog(std::function<void(QWidget* owner)> show)
{
    configureDialog() = std::move(show);
}

void setSynRunEnded(std::function<void()> ended)
{
    runEnded() = std::move(ended);
}

void installSyncWindow()
{
    setSyncDialogPort([](SynState&) {
        FrmSynchronizeItem window(QApplication::activeWindow());
        (void)dialogs::runModal(window);
    });
}

FrmSynchronizeItem::FrmSynchronizeItem(QWidget* parent) : QDialog(parent)
{
    build();
}

void FrmSynchronizeItem::build()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("FrmSynchronizeItem"));
    SstbOption = new QTabWidget(this);
    auto* page = new QWidget;
    SstbOption->addTab(page, syncText(211));
    PlaceTwips(SstbOption, 90, 180, 6360, 4155);
    lvCategory = new QTreeWidget(page);
    lvCategory->setObjectName(QStringLiteral("lvCategory"));
    lvCategory->setColumnCount(1);
    lvCategory->setHeaderLabels({syncText(1011)});
    lvCategory->setRootIsDecorated(false);
    PlaceTwips(lvCategory, 90, 585 - 405, 6135, 1950);
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    PlaceTwips(line, 45, 2790 - 405, 6225, 60);
    lblState = new QLabel(page);
    lblState->setObjectName(QStringLiteral("lblState"));
    lblState->setWordWrap(true);
    PlaceTwips(lblState, 270, 2925 - 405, 5490, 600);
    prgbarSyn = new QProgressBar(page);
    prgbarSyn->setRange(0, 1000);
    prgbarSyn->setTextVisible(false);
    prgbarSyn->hide();
    PlaceTwips(prgbarSyn, 135, 3645 - 405, 6045, 330);
    CmdConfigure = new QPushButton(syncText(212), this);
    CmdConfigure->setEnabled(false);
    PlaceTwips(CmdConfigure, 2475, 4500, 1275, 330);
    CmdSynchronize = new QPushButton(syncText(213), this);
    CmdSynchronize->setEnabled(false);
    CmdSynchronize->setDefault(true);
    PlaceTwips(CmdSynchronize, 3825, 4500, 1275, 330);
    CmdCancel = new QPushButton(syncText(214), this);
    PlaceTwips(CmdCancel, 5175, 4500, 1275, 330);
    setWindowTitle(syncText(210));
    // Keys fixed, texts of the language.
    for (const auto& [key, number] : {std::pair{"Task", 1012}, std::pair{"Calendar", 1013}, std::pair{"Contact", 1014}}) {
        auto* item = new QTreeWidgetItem(lvCategory, {syncText(number)});
        item->setData(0, Qt::UserRole, QString::fromLatin1(key));
    }
    ApplyFont(this);
    ui::fitCaptions(this);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    setFixedSize(std::max(scale.toPixelsX(6555) - 8, childrenRect().right() + 8),
                 std::max(scale.toPixelsY(4980) - 30, childrenRect().bottom() + 8));

    connect(lvCategory, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { lvCategory_ItemClick(item); });
    // A row chosen by the keyboard (arrows, the first Tab into the list) is chosen as a click chooses it.
    connect(lvCategory, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
        if (item) lvCategory_ItemClick(item);
    });
    // Return and Enter on the list run the default button, Space a focused one.
    lvCategory->setFocus();
    connect(CmdConfigure, &QPushButton::clicked, this, &FrmSynchronizeItem::CmdConfigure_Click);
    connect(CmdSynchronize, &QPushButton::clicked, this, &FrmSynchronizeItem::CmdSynchronize_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmSynchronizeItem::cmdCancel_Click);
}

QTreeWidgetItem* FrmSynchronizeItem::row(const QString& key) const
{
    for (int i = 0; i < lvCategory->topLevelItemCount(); ++i) {
        if (lvCategory->topLevelItem(i)->data(0, Qt::UserRole).toString() == key) return lvCategory->topLevelItem(i);
    }
    return nullptr;
}

void FrmSynchronizeItem::lvCategory_ItemClick(QTreeWidgetItem* Item)
{
    if (Item) {
        m_Lt = Item;
        lvCategory->setCurrentItem(Item);
        setWindowTitle(syncText(215, {Item->text(0)}));
    }
    CmdConfigure->setEnabled(true);
    CmdSynchronize->setEnabled(true);
}

void FrmSynchronizeItem::CmdConfigure_Click()
{
    if (configureDialog()) {
        configureDialog()(this);
        return;
    }
    ShowConfigure(this, selectedKey());
}

void FrmSynchronizeItem::CmdSynchronize_Click()
{
    if (CheckOutlookProfile() < 0) {
        setState(syncText(1046));
        return;
    }
    if (!m_Lt) {
        ui::MessageBoxRequest request;
        request.text = QString::fromUtf8("\xE6\xB2\xA1\xE6\x9C\x89\xE9\x80\x89\xE6\x8B\xA9\xE5\x90\x8C\xE6\xAD\xA5\xE7\x9A\x84"
                                         "\xE9\x80\x89\xE9\xA1\xB9\xEF\xBC\x81"); // 没有选择同步的选项！ in every language
        request.icon = ui::MessageIcon::Information;
        (void)ui::messageBoxPort()->show(request);
        return;
    }
    const QString key = m_Lt->data(0, Qt::UserRole).toString();
    SetSynParamenter(SynRunParam(), key);
    if (!SynRunParam().IsTrans) {
        ShowErrMessage(syncText(2), 0, syncText(217));
        return;
    }
    qint16 answer = -1;
    m_failure.clear();
    m_refused = 0;
    m_notTaken.clear();
    m_readNotes.clear();
    m_groups.clear();
    m_notWritten.clear();
    {
        WaitCursor wait;
        const SynDriver driver = drivers().value(key);
        if (driver) {
            try {
                answer = driver(*this);
            } catch (...) {
                // A driver's failure is the run's failure; what it wrote stays written.
                answer = -1;
            }
        }
    }
    // A run that failed part-way may have written some of its records too.
    if (runEnded()) runEnded()();
    if (answer == 0) {
        // A run that left items unwritten or not taken, or took one only in part, is no success,
        // though it ended normally: its line says how many, its tip which.
        QString state;
        if (m_refused > 0) {
            state = syncText(1092, {QString::number(m_refused)});
            if (!m_notTaken.isEmpty()) state += u' ' + syncText(1093, {QString::number(m_notTaken.size())});
        } else if (!m_notTaken.isEmpty()) {
            state = syncText(1160, {QString::number(m_notTaken.size())});
        }
        if (!m_readNotes.isEmpty())
            state += (state.isEmpty() ? syncText(1161, {QString::number(m_readNotes.size())})
                                      : u' ' + syncText(1162, {QString::number(m_readNotes.size())}));
        if (state.isEmpty()) state = syncText(1045);
        if (!m_groups.isEmpty())
            state += u' ' + syncText(1110, {QString::number(m_groups.size())});
        setState(state);
        // Each item left out or not written, with its reason, and each series with what was taken,
        // at hand on the line.
        QStringList tip{lblState->text()};
        tip << m_notTaken << m_notWritten << m_readNotes << m_groups;
        lblState->setToolTip(tip.join(u'\n'));
        return;
    }
    const QString failed = m_failure.isEmpty() ? syncText(218) : syncText(218) + u' ' + m_failure;
    setState(failed);
    // A long reason may not fit the line; the whole of it stays at hand.
    lblState->setToolTip(failed);
}

void FrmSynchronizeItem::setRefused(qint32 count)
{
    m_refused = qMax(0, count);
}

void FrmSynchronizeItem::setNotTaken(const QStringList& items)
{
    m_notTaken = items;
}

void FrmSynchronizeItem::setReadNotes(const QStringList& items)
{
    m_readNotes = items;
}

void FrmSynchronizeItem::setTakenAsGroups(const QStringList& items)
{
    m_groups = items;
}

void FrmSynchronizeItem::setNotWritten(const QStringList& items)
{
    m_notWritten = items;
}

void FrmSynchronizeItem::setFailure(const QString& reason)
{
    m_failure = reason.trimmed();
}

void FrmSynchronizeItem::cmdCancel_Click()
{
    close();
}

void FrmSynchronizeItem::closeEvent(QCloseEvent* event)
{
    // The window's close releases the session and the store (SynLoad clears them as it returns).
    QDialog::closeEvent(event);
    reject();
}

void FrmSynchronizeItem::setState(const QString& text)
{
    lblState->setText(text);
    lblState->setToolTip(QString());
}

void FrmSynchronizeItem::setProgress(double fraction)
{
    prgbarSyn->show();
    prgbarSyn->setValue(int(std::clamp(fraction, 0.0, 1.0) * 1000 + 0.5));
}

void FrmSynchronizeItem::hideProgress()
{
    prgbarSyn->hide();
}

QString FrmSynchronizeItem::itemName() const
{
    return m_Lt ? m_Lt->text(0) : QString();
}

QString FrmSynchronizeItem::selectedKey() const
{
    return m_Lt ? m_Lt->data(0, Qt::UserRole).toString() : QString();
}

QString FrmSynchronizeItem::state() const
{
    return lblState->text();
}

bool FrmSynchronizeItem::progressVisible() const
{
    return !prgbarSyn->isHidden();
}

} // namespace qv::sync
