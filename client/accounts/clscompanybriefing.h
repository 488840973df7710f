// ClsCompanyBriefing: the controller of the own company's briefing, one instance from start-up to
// shut-down. A row is one title of the installation's title set with the own company's item and
// memo under it (frame 1602). A new or copied row inserts the title and the own company's item in
// one transaction and takes both keys back; a changed row updates both; a deleted row removes the
// title's items of every account and then the title. Every text reaches the SQL as a literal with
// its quotes doubled, so a title keeps its quotes through every change.
#pragma once

#include "recordcontroller.h"

#include <memory>

namespace qv::accounts {

class ClsCompanyAccount;

class ClsCompanyBriefing : public records::RecordController {
public:
    // company: the own company's controller, whose current row names the account (not owned).
    explicit ClsCompanyBriefing(ClsCompanyAccount* company = nullptr);
    ~ClsCompanyBriefing() override;
    void setCompany(ClsCompanyAccount* company) { m_company = company; }

    datasource::ClsRecordset CompanyBriefing;

    // Mode 0 (or none) reads the definitions and applies the screen's starting query, then every
    // mode fetches the rows and returns to the row whose F_AIID is IDValue (no such row: the data
    // source's own current row stays). 0, or -1 when the definitions could not be read.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }

    // The item and memo open the text pop-up; other fields nothing.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

    // The save of the current row by its edit status: 0 saved, 1 failed (the edit stays), 2
    // refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveCompanyBriefingToDB();

private:
    class Events;
    friend class Events;

    ClsCompanyAccount* m_company = nullptr;
    std::unique_ptr<Events> m_events;
};

} // namespace qv::accounts
