// The rows carry their currency index in the first column's user data; a new row has none until it
// is saved, which happens when it is picked.
#include "frmmaincurrency.h"

#include "clienttexts.h"
#include "mdldatacenter.h"
#include "owncurrency.h"

#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "errorreporter.h"
#include "proxy/datacenter.h"
#include "recordset.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qv::client {

namespace {

const char* const kColumns[] = {"F_CURRCODE", "F_CURRSIGN", "F_CURRNAME", "F_CURRCOUNTRY"};

void report(const QString& title, const ErrorInfo& error)
{
    qint32 number = qint32(error.number);
    QString description = error.description;
    dialogs::ErrorReporter::instance().ShowErrMessage(title.isEmpty() ? error.source : title, number, description);
}

} // namespace

FrmMainCurrency::FrmMainCurrency(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ClientTexts::text(204));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(488, 224); // 7320 by 3360 twips
    m_grid = new QTableWidget(0, 4, this);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Sign"), QStringLiteral("Name"),
                                       QStringLiteral("Country")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    auto* pick = new QPushButton(ClientTexts::text(201), this);
    auto* add = new QPushButton(ClientTexts::text(203), this);
    auto* close = new QPushButton(ClientTexts::text(202), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pick);
    buttons->addWidget(add);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    connect(pick, &QPushButton::clicked, this, [this] {
        if (m_grid->rowCount() > 0 && commandPick())
            accept();
    });
    connect(add, &QPushButton::clicked, this, [this] { commandNew(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (commandPick())
            accept();
    });
}

bool FrmMainCurrency::load()
{
    Recordset rs;
    if (m_dataCenter->OpenRecordsetByString(rs, QStringLiteral("Select * From TURCURRENCY")) < 0) {
        report(QStringLiteral("EventCurrency_DataSourceInitUser"), m_dataCenter->ErrInfo().error());
        return false;
    }
    m_grid->setRowCount(0);
    // A Chinese user reads the Chinese name where the list has one.
    const int chineseName = ClientTexts::text(0) == u"Chinese" ? rs.fieldIndex(u"F_CURRCNAME") : -1;
    int fields[4];
    for (int col = 0; col < 4; ++col)
        fields[col] = rs.fieldIndex(QString::fromLatin1(kColumns[col]));
    const int idField = rs.fieldIndex(u"F_CURRIDX");
    for (int row = 0; row < rs.recordCount(); ++row) {
        m_grid->insertRow(row);
        for (int col = 0; col < 4; ++col) {
            Variant value = rs.value(row, fields[col]);
            if (col == 2 && chineseName >= 0) {
                const Variant chinese = rs.value(row, chineseName);
                if (!chinese.isMissing() && !chinese.displayText().isEmpty())
                    value = chinese;
            }
            auto* item = new QTableWidgetItem(value.isMissing() ? QString() : value.displayText());
            item->setFlags(item->flags() & ~Qt::ItemIsEditable); // existing currencies stay as they are
            m_grid->setItem(row, col, item);
        }
        m_grid->item(row, 0)->setData(Qt::UserRole, rs.value(row, idField).toLong().value());
    }
    return true;
}

bool FrmMainCurrency::readTitles()
{
    if (m_titles == nullptr)
        return true;
    const QString language = ClientTexts::text(0);
    const int key = m_titles->fieldIndex(u"ColumnName");
    const int shown = m_titles->fieldIndex(u"DefaultDisplay");
    const int name = m_titles->fieldIndex(u"Name");
    const int width = m_titles->fieldIndex(u"DefaultWidth");
    const int title = m_titles->fieldIndex(QString(language + QStringLiteral("DisplayName")));
    const int caption = m_titles->fieldIndex(QString(language + QStringLiteral("DisplayColumnName")));
    if (key < 0 || shown < 0 || name < 0 || title < 0)
        return false;
    bool found = false;
    for (int row = 0; row < m_titles->recordCount(); ++row) {
        if (m_titles->value(row, key).displayText() != u"PickCurrency"
            || m_titles->value(row, shown).toLong().valueOr(0) != -1)
            continue;
        if (!found && caption >= 0 && !m_titles->value(row, caption).isMissing())
            setWindowTitle(m_titles->value(row, caption).displayText());
        found = true;
        for (int col = 0; col < 4; ++col) {
            if (m_titles->value(row, name).displayText().compare(QLatin1String(kColumns[col]), Qt::CaseInsensitive) != 0)
                continue;
            m_grid->horizontalHeaderItem(col)->setText(m_titles->value(row, title).displayText());
            // Column widths of the title table are pixels.
            const qint32 pixels = width >= 0 ? m_titles->value(row, width).toLong().valueOr(0) : 0;
            if (pixels > 0)
                m_grid->setColumnWidth(col, pixels);
        }
    }
    return found;
}

void FrmMainCurrency::pickOwnCompanyCurrency(proxy::DataCenter& dataCenter)
{
    m_dataCenter = &dataCenter;
    // Without its titles the window cannot be set up: it stays away and the login finds no currency.
    if (!readTitles()) {
        m_dataCenter = nullptr;
        return;
    }
    // Currencies that cannot be fetched have been reported; one can still be added and chosen.
    (void)load();
    if (m_runner)
        m_runner(*this);
    else
        exec();
    m_dataCenter = nullptr;
}

void FrmMainCurrency::commandNew()
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    for (int col = 0; col < 4; ++col)
        m_grid->setItem(row, col, new QTableWidgetItem);
    m_grid->setCurrentCell(row, 0);
}

bool FrmMainCurrency::commandPick()
{
    const int row = m_grid->currentRow();
    if (row < 0 || m_dataCenter == nullptr)
        return false;
    const auto text = [this, row](int col) { return m_grid->item(row, col) ? m_grid->item(row, col)->text().trimmed() : QString(); };
    QVariant index = m_grid->item(row, 0) ? m_grid->item(row, 0)->data(Qt::UserRole) : QVariant();
    if (!index.isValid()) {
        // A new row without its code stays in edit, with a word why.
        if (text(0).isEmpty()) {
            qint32 none = 0;
            QString why = ClientTexts::text(205);
            dialogs::ErrorReporter::instance().ShowErrMessage(ClientTexts::text(103), none, why);
            return false;
        }
        const Result<qint32> added = addCurrency(*m_dataCenter, {text(0), text(1), text(2), text(3)});
        if (!added.ok()) {
            report(QStringLiteral("EventCurrency_UserUpdateRecord"), added.error());
            return false;
        }
        index = added.value();
        for (int col = 0; col < 4; ++col)
            m_grid->item(row, col)->setFlags(m_grid->item(row, col)->flags() & ~Qt::ItemIsEditable);
        m_grid->item(row, 0)->setData(Qt::UserRole, index);
    }
    if (text(0).isEmpty() || text(1).isEmpty()) {
        report(QStringLiteral("Pick"), ErrorInfo{5, QStringLiteral("Pick"), QStringLiteral("A currency needs its code and sign.")});
        return false;
    }
    const Status stored = client::pickOwnCompanyCurrency(*m_dataCenter, index.toInt());
    if (!stored.ok()) {
        report(QStringLiteral("Pick"), stored.error());
        return false;
    }
    return true;
}

} // namespace qv::client
