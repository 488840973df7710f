// ClsForcasts: the forecast statistics controller, one instance ("ClsForcasts") from start-up to
// shut-down. A statistic record is a dated snapshot of one member's forecast (a user, a team, the
// company) for one value kind (1 forecast value, 2 opportunity count) and one period kind (1 month,
// 2 quarter, 3 year): a TBLOPPFCSTAT header with one TBLOFCSITEM value per period. ForcastStat holds
// the records of the current member and kinds, one row per record and one column per period key
// (yyyymm, yyyy30 + quarter, yyyy00). New records are computed on the server from the opportunities
// (AddForcastRecord), each in a transaction of its own.
//
// No screen of the client hosts it: a host sets FSGrid (and the chart's FSChart), hands tree nodes
// ("C-1" the company, "T<team>", "M<user>", the tag saying whether the user may edit the member)
// and forwards the grid's events. The server decides every write again by who manages the member.
#pragma once

#include "frmpopupmenu.h"
#include "recordcontroller.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>

namespace qv::grid {
class Grid;
}

namespace qv::forecasts {

class ClsForcastsChat;

// A node of the member tree: key, the edit right over the member's statistics, caption text.
struct ForecastTreeNode {
    QString Key;
    bool Tag = false;
    QString Text;
};

class ClsForcasts : public records::RecordController, public popups::ForecastMenuCommands {
public:
    ClsForcasts();
    ~ClsForcasts() override;

    grid::Grid* FSGrid = nullptr;
    qint32 ForcastStatType = 1; // 1 user, 2 team, 3 company
    qint32 ForcastHostID = 0;   // user id, team id or the company node's number
    qint32 DestinationType = 1; // 1 forecast value, 2 opportunity count
    qint32 StatIntervalType = 1; // 1 month, 2 quarter, 3 year
    datasource::ClsRecordset ForcastStat;

    // The chart controller that shows the same statistics (not owned).
    void setChat(ClsForcastsChat* chat) { m_chat = chat; }
    [[nodiscard]] ClsForcastsChat* chat() const { return m_chat; }

    // Loads the current member's and kinds' records and rebuilds the period list: 0, or -1.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyCloseRecordset();
    void closeRecordsets() override { MyCloseRecordset(); }

    [[nodiscard]] qint16 GetForcastStatGridTitles();
    void InitForcastStatGrid();
    [[nodiscard]] bool GridEditMode() const { return m_gridEditMode; }
    void setGridEditMode(bool value);

    // The period list: entry 0 is 0 (no period), 1..n the keys in ascending order; 0 outside.
    [[nodiscard]] qint32 ForcastDetailLBound() const { return 0; }
    [[nodiscard]] qint32 ForcastDetailUBound() const { return qint32(m_detail.size()) - 1; }
    [[nodiscard]] qint32 ForcastDetailItem(qint32 i) const;

    void TreeNodeClick(const ForecastTreeNode& SelNode);
    void UserCommandEvents(const QString& Name);
    void ListCommandEvents(const QString& Value);
    void SwitchCommand(const ForecastTreeNode& MbrNode);
    void ButtonEvents() {}
    void TextEvents() {}

    // The data source's events (bound as listener).
    void EventForcastStat_DeleteRecordBefore(bool& Cancel);
    void EventForcastStat_NewRecordBefore(bool& Cancel);
    void EventForcastStat_UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed);

    // The answer of a failed save by the server's error number: 2 (refused, the edit undone) above
    // 0x80040200 within the server's own numbers, else 1 (the edit kept).
    [[nodiscard]] static qint32 saveAnswerOf(quint32 number);
    // Writes the current row by its edit status: 0 saved, 1 failed, 2 refused by the server.
    [[nodiscard]] qint32 m_SaveForcastToDB();
    // The caption of a period key of that kind in the language in use; "" for another kind.
    [[nodiscard]] static QString GetDurationCaption(qint32 key, qint32 kind);

    // The period query of a member and kinds: the forecast opportunities' values (or count) per period
    // of their close date, from the first day of the period two before the server's current one.
    // byStage adds the opportunities' sales stage (F_SSTAGEIDX) to the rows and their grouping.
    [[nodiscard]] static QString periodQuery(qint32 memberKind, qint32 host, qint32 valueKind, qint32 periodKind,
                                             bool byStage = false);
    // How many of those opportunities have no probability: their forecast value is empty, so they
    // add nothing to a value forecast.
    [[nodiscard]] static QString withoutProbabilityQuery(qint32 memberKind, qint32 host, qint32 periodKind);
    // That count for the current member and period kind; an error when the server refused.
    [[nodiscard]] Result<qint32> withoutProbability() const;

    // One sales stage of the quota against forecast table: the member's quota of the stage and the
    // value (or count) forecast at that stage per period key of the period list.
    struct StageRow {
        QString method;
        QString stage;
        Variant quota; // missing where the member has none
        QHash<qint32, double> forecast;
    };
    // The stages of every sales method for the current member with his quotas and the forecasts of
    // his opportunities at each stage, in method and stage order; an error when the server refused.
    [[nodiscard]] Result<QList<StageRow>> stageRows() const;
    // One new record of the current member and kinds: 0 stored (IDValue its key), -1 after its box.
    [[nodiscard]] qint16 AddForcastRecord();
    // The six records of one member (value kind by period kind); -1 at the first failure.
    [[nodiscard]] qint16 AddMemberForcastRecords(qint32 kind, qint32 number);
    // The selected member's six records / those of the member and every member below it.
    qint16 TransactWhenAddSelfForcastRecord(const popups::ForecastNode& SelNode);
    qint16 TransactWhenAddAllForcastRecord(const popups::ForecastNode& SelNode);
    // The forecast menu's commands (the answer is not examined).
    void TransactWhenAddSelfForcastRecord(const std::optional<popups::ForecastNode>& node) override;
    void TransactWhenAddAllForcastRecord(const std::optional<popups::ForecastNode>& node) override;

    // The caption of a tree node: its text before the first "(".
    [[nodiscard]] static QString nodeCaption(const QString& text);

private:
    class Events;
    // The grid reload around change (the grid saved first when save is set).
    void reload(const std::function<void()>& change, bool save = true);
    // Steps 2-9 of the reload after the grid was saved, with the chart closed when closeChart.
    void reloadAfterSave(const std::function<void()>& change, bool closeChart);
    [[nodiscard]] QString memberCondition() const;
    [[nodiscard]] qint16 transact(const popups::ForecastNode& node, bool all);

    std::unique_ptr<Events> m_events;
    ClsForcastsChat* m_chat = nullptr;
    QList<qint32> m_detail{0};
    bool m_gridEditMode = false;
};

} // namespace qv::forecasts
