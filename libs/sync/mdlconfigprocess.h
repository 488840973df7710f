// The library's error and information boxes, the closing of a record set, and the transfer
// settings store: each user's settings per item type (T_POutlookSyncParam) and his chosen store
// collections (T_POutlookSyncFolder) read through the session, the defaults (F_UID 0) copied on
// first use, and a stored path "store\collection" turned into a collection of the store accounts.
// A box stays open until the user closes it; a message that comes while it is open (from work the
// modal loop runs) is added to it on a new line instead of stacking a second box, and an error
// replaces its title line. Routines answer 0 or -1 and show nothing unless said.
#pragma once

#include "rowtext.h"

#include "itemstore.h"
#include "messageboxrequest.h"
#include "recordset.h"
#include "syncstores.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace qv::sync {

// The settings of one item type.
struct SynParameter {
    bool IsTrans = false;
    qint32 TransType = 0;         // 1 store into the system, 2 the system into the store, 3 both
    QString TransTypePic;
    QString TransObject;          // "Contact", "Task", "Calendar"
    QString TransObjectPic;
    QString TransSource;          // "" for a null column
    QString TransSourceConfig;
    qint32 TransConflictOption = 0; // 1 add, 2 ignore, 3 notify, 4 the system wins, 5 the store wins
    QString OutlookFolder;        // the chosen collection's path, else the default's
    QString DefaultFolder;        // the path of the default collection of the item type
    qint32 CalendarTransItem = 0; // 0 all, 1 future, 2 a range of days
    qint16 CalendarPrior = 0;
    qint16 CalendarAfter = 0;
    qint32 TaskTransItem = 0;     // 0 all, 1 pending
    qint32 TransDeleteOption = 1; // a side deleted since the last run: 1 ask, 2 delete the other, 3 write it again
};
// The settings of the item type being run, and of the one being edited in the configure dialogs.
[[nodiscard]] SynParameter& SynRunParam();
[[nodiscard]] SynParameter& SynEditParam();

// A collection of one of the store accounts: what a stored path names.
struct SynFolder {
    StoreAccount account;
    std::shared_ptr<ItemStore> store;
    StoreCollection collection;
    QString path; // as stored
};

// The logged-in user's id; none without a session.
[[nodiscard]] std::optional<qint32> SessionUid();

// The code of an item type in T_POutlookSyncFolder and the links: 10, 20, 30; 0 for another key.
[[nodiscard]] qint32 TransObjectCode(const QString& TransObject);

// Fills Param with the user's settings of TransObject, copying the defaults first when he has none
// of that type. IsTrans and the folders are cleared before the read, so a failed read leaves a
// record that refuses the run.
void SetSynParamenter(SynParameter& Param, const QString& TransObject);
// Param's OutlookFolder and DefaultFolder := the user's default collection of the type ("" for none).
void LoadDefaultFolder(SynParameter& Param, const QString& TransObject);
// Gives the user the default rows of the types he has not got, in one transaction, and answers all
// his rows; false (nothing copied) when a read or an insert failed.
[[nodiscard]] bool CopyDefaultParams(Recordset* Rs);
// The user's own rows of the settings and links tables (F_UID the logged-in user's, which the data
// server checks again); the rows are chosen by equal columns (Where, empty: all of the user's).
// Rs := Columns of the user's rows of TableName.
[[nodiscard]] qint16 OpenUserRecordset(Recordset& Rs, const QString& TableName, const sqlliteral::RowText& Where,
                                       const QString& Columns = QStringLiteral("*"));
[[nodiscard]] qint16 UpdateUserRows(const sqlliteral::RowText& Changes, const QString& TableName,
                                    const sqlliteral::RowText& Where);
[[nodiscard]] qint16 DeleteUserRows(const QString& TableName, const sqlliteral::RowText& Where);
// Inserts one row; the user's F_UID is added.
[[nodiscard]] qint16 InsertUserRow(const sqlliteral::RowText& Row, const QString& TableName);
// Folder := the collection Path names: the store account of its first part, the collection of the
// second (a collection's id before another's name). An empty path shows the information box and answers -1; a part that names nothing -1
// without a message. why, when given, receives the reason of a -1 (the store's own text where the
// store could not be opened or listed), for a run to show.
[[nodiscard]] qint16 ResolveOutlookFolder(const QString& Path, SynFolder& Folder,
                                          const SyncStores& stores = SyncStores(), QString* why = nullptr);
// 0 when at least one store account exists; otherwise the box "Please configue ..." and -1.
[[nodiscard]] qint16 CheckOutlookProfile(const SyncStores& stores = SyncStores());
// Deletes the user's folder rows whose store account is gone.
void PruneMissingFolders(const SyncStores& stores = SyncStores());
// Gives every control of the window the library's font (the system's font names mapped).
void ApplyFont(QWidget* Frm);
// Places a control of the library's windows at its design rectangle in twips.
void PlaceTwips(QWidget* w, int left, int top, int width, int height);

// The box being shown: what it holds now.
struct SynMessageBox {
    bool visible = false;
    bool error = false;
    QString caption;
    QString titleLine; // "Error:" and the number; empty for the information box
    QString description;
};
[[nodiscard]] const SynMessageBox& openMessageBox();

// Number 0 with an empty description shows nothing; a number shows the error box, 0 the information box.
void ShowErrMessage(const QString& Caption, qint32 Number, const QString& Description);
// Closes the record set when there is one and lets it go; never fails.
void CloseRecordset(std::unique_ptr<Recordset>& rs);

} // namespace qv::sync
