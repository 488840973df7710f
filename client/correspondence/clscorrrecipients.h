// ClsCorrRecipients: the recipients of the current correspondence request (one instance,
// "ClsCorrRecipients"): contacts linked to the request by TBLRECEIPTOR, listed by frame 1302 for the
// request controller's current request and read again whenever that moves. A save writes by the
// row's Tag and edit status in one server transaction: an existing contact picked ("AddRecord") gets
// its link only; a new contact ("NewRecord") or a copy is written with its link and its key written
// back; a removal deletes the link only; a changed recipient's own columns are written when the
// user may change that contact (the check says why not), so no edit is shown saved and then lost.
#pragma once

#include "hostfollowing.h"

#include <QObject>

namespace qv::correspondence {

// A QObject, so that the address pop-up (kind 1350) finds its list as the child rows' parent.
class ClsCorrRecipients : public QObject, public opportunities::HostFollowingController {
    Q_OBJECT
public:
    explicit ClsCorrRecipients(QObject* parent = nullptr);
    ~ClsCorrRecipients() override;

    // The list the child-row pop-ups (kind 1350) read by its member name.
    datasource::ClsRecordset CorrespondenceRecipientsRecordset;

    // The request list followed (the request controller's; not owned).
    void setRequestHost(datasource::ClsRecordset* requests) { setHost(requests); }

    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

    // 0 saved, 1 failed (the edit stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveRecipientsToDB();

private:
    [[nodiscard]] qint32 saveLinked() override { return m_SaveRecipientsToDB(); }
};

} // namespace qv::correspondence
