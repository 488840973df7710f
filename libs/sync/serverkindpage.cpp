// List opens the store as a synchronisation would (SyncStores::open), so the password asked here
// is the one the session's runs use.
#include "serverkindpage.h"

#include "davclient.h"
#include "mdlconfigprocess.h"
#include "syncdialogs.h"
#include "syncstores.h"
#include "synctexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>

namespace qv::sync {

ServerKindPage::ServerKindPage(QWidget* parent) : StoreKindPage(parent)
{
    setObjectName(QStringLiteral("ServerKindPage"));
    lblAddress = new QLabel(syncText(525), this);
    PlaceTwips(lblAddress, 0, 45, 1100, 255);
    txtAddress = new QLineEdit(this);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtAddress->setPlaceholderText(QStringLiteral("https://"));
    PlaceTwips(txtAddress, 1140, 0, 4305, 300);
    lblAccount = new QLabel(syncText(526), this);
    PlaceTwips(lblAccount, 0, 420, 1100, 255);
    txtAccount = new QLineEdit(this);
    txtAccount->setObjectName(QStringLiteral("txtAccount"));
    PlaceTwips(txtAccount, 1140, 375, 3000, 300);
    cmdList = new QPushButton(syncText(527), this);
    PlaceTwips(cmdList, 4260, 360, 1185, 330);
    lblCollections = new QLabel(syncText(531), this);
    PlaceTwips(lblCollections, 0, 735, 3000, 255);
    lstCollections = new QListWidget(this);
    lstCollections->setObjectName(QStringLiteral("lstServerCollections"));
    PlaceTwips(lstCollections, 0, 990, 5445, 960);
    // Why List found nothing, in the list's place.
    lblStatus = new QLabel(this);
    lblStatus->setWordWrap(true);
    lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(lblStatus, 0, 990, 5445, 960);
    // The label covers the same rectangle as the list, so only one of them may be visible. The
    // list starts out shown, and showStatus swaps them from then on.
    lblStatus->hide();
    lblAddress->setBuddy(txtAddress);
    lblAccount->setBuddy(txtAccount);
    connect(cmdList, &QPushButton::clicked, this, &ServerKindPage::cmdList_Click);
}

QString ServerKindPage::caption() const
{
    return syncText(524);
}

// Trims the text, completes the scheme, checks the parts of the URL and last asks DavClient
// whether it may send there. An empty result means refusal, with the reason in error, which must
// not be null.
QString ServerKindPage::normalAddress(const QString& typed, const QString& account, QString* error)
{
    QString text = typed.trimmed();
    if (text.isEmpty()) {
        *error = syncText(528);
        return {};
    }
    // Looks for "://" and not for a parsed scheme, because in a host typed with a port, such as
    // "myhost:8080", the part before the colon could be read as the scheme.
    if (!text.contains(QStringLiteral("://"))) text.prepend(QStringLiteral("https://"));
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https") || !url.userInfo().isEmpty()
        || url.hasQuery() || url.hasFragment()) {
        *error = syncText(530, {typed.trimmed()});
        return {};
    }
    // This client is only asked for its verdict on the address, hence the empty password. The "?"
    // fills in for an account not typed yet, so the address is judged first and makeAccount
    // reports the missing account afterwards.
    const dav::DavClient check(url, account.isEmpty() ? QStringLiteral("?") : account, QString());
    if (const QString why = check.sendable(url); !why.isEmpty()) {
        *error = why;
        return {};
    }
    return url.toString();
}

// The address is checked before the account, and the focus goes to the first field that fails. out
// is written only when both pass.
bool ServerKindPage::makeAccount(const QString& name, StoreAccount* out, QString* error)
{
    const QString account = txtAccount->text().trimmed();
    const QString address = normalAddress(txtAddress->text(), account, error);
    if (address.isEmpty()) {
        txtAddress->setFocus();
        return false;
    }
    if (account.isEmpty()) {
        *error = syncText(529);
        txtAccount->setFocus();
        return false;
    }
    *out = StoreAccount{name, kind(), address, account};
    return true;
}

// An empty text brings the list back; any other text takes its place.
void ServerKindPage::showStatus(const QString& text)
{
    lblStatus->setText(text);
    lblStatus->setVisible(!text.isEmpty());
    lstCollections->setVisible(text.isEmpty());
}

void ServerKindPage::cmdList_Click()
{
    // The old entries and message go first, so a failed attempt does not leave the collections of
    // an earlier address behind.
    lstCollections->clear();
    showStatus({});
    QString error;
    StoreAccount account;
    // Listing needs no account name, so "?" is passed; the account built here is local and is not
    // kept.
    if (!makeAccount(QStringLiteral("?"), &account, &error)) {
        showStatus(error);
        return;
    }
    SyncWaitCursor wait;
    const std::unique_ptr<ItemStore> store = SyncStores::open(account, &error);
    QList<StoreCollection> collections;
    // Opening and reading report through the same error text, and collections is not called when
    // no store was opened.
    if (!store || !store->collections(&collections, &error)) {
        showStatus(error);
        return;
    }
    for (const StoreCollection& c : collections) {
        // Passing the list as parent appends the entry and makes the list its owner, so clear()
        // deletes it.
        auto* item = new QListWidgetItem(syncPicture(pictureOfKinds(c.kinds)), c.name, lstCollections);
        // The id goes with the entry as data and as tooltip, which tells apart collections of the
        // same name.
        item->setData(Qt::UserRole, c.id);
        item->setToolTip(c.id);
    }
}

} // namespace qv::sync
