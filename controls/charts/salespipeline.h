// The sales pipeline chart: the stages of one sales method as a funnel (pipelinefunnel.h) under a
// selection row of four lists: the member, the sales method and the quota factor, which the host
// fills and whose choices go back to the host as events, and the measure shown, which the control
// handles itself. The control redraws on the data source's UserEvent (the host's new rows), on a
// measure choice and on every size change of the picture. Holding the right button on a stage shows
// its order, name, percentage and amounts in a small box beside the pointer.
#pragma once

#include "chartcanvas.h"
#include "chartframe.h"

class QComboBox;
class QLabel;

namespace qv::charts {

class SalesPipeline : public ChartFrame {
    Q_OBJECT
public:
    explicit SalesPipeline(QWidget* parent = nullptr);

    // The currency sign written before each money value of the value box; not stored.
    [[nodiscard]] QString Symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol) { m_symbol = symbol; }

    void ClearMember();
    void AddMember(const QString& Member);
    void ClearSalesMethod();
    void AddSalesMethod(const QString& SalesMethod);
    void ClearQuotaFactor();
    void AddQuotaFactor(const QString& QuotaFactor);
    // Select the entry at the zero-based position the text gives (a locale number rounded half to
    // even), which raises the list's event; a position outside the list does nothing. Fails with
    // a type mismatch for a text that is no number.
    Status SelectMemberIndex(const QString& MemberIndex);
    Status SelectSalesMethodIndex(const QString& SalesMethodIndex);
    Status SelectQuotaFactorIndex(const QString& QuotaFactorIndex);

    bool DisplayChartInit() override;

    // The value box's text for the stage of row r with the measure shown; fails (after the data
    // source reported it) when a column it reads is missing.
    [[nodiscard]] Result<QString> stageValueText(qint32 r) const;
    // A press on the funnel picture at (X, Y) of its twips: the right button on a stage shows the
    // value box; a release of any button hides it.
    void pressOnPicture(Qt::MouseButton button, double X, double Y);
    void releaseOnPicture();

    [[nodiscard]] QComboBox* memberList() const { return m_member; }
    [[nodiscard]] QComboBox* salesMethodList() const { return m_salesMethods; }
    [[nodiscard]] QComboBox* quotaFactorList() const { return m_quotaFactor; }
    [[nodiscard]] QComboBox* showList() const { return m_show; }
    [[nodiscard]] QLabel* memberLabel() const { return m_memberLabel; }
    [[nodiscard]] QLabel* salesMethodLabel() const { return m_salesMethodsLabel; }
    [[nodiscard]] QLabel* quotaFactorLabel() const { return m_quotaFactorLabel; }
    [[nodiscard]] QLabel* showLabel() const { return m_showLabel; }
    [[nodiscard]] PictureBox* picture() const { return m_picture; }
    [[nodiscard]] QWidget* valueBox() const { return m_valueBox; }
    [[nodiscard]] QLabel* valueLabelText() const { return m_valueText; }
    // The value box's top left in the control's twips, as last placed.
    [[nodiscard]] QPointF valueBoxPosition() const { return m_valueBoxPos; }

Q_SIGNALS:
    void MemberClick(int MemberIndex);
    void SalesMethodClick(int SalesMethodIndex);
    void QuotaFactorClick(int QuotaFactorIndex);

protected:
    [[nodiscard]] QWidget* fontSource() const override;
    [[nodiscard]] bool hasDisplayColsNumber() const override { return false; }
    [[nodiscard]] QImage chartPicture() const override;
    [[nodiscard]] Status printChart(QPrinter& printer) const override;
    void layoutHeader(int margin) override;
    void placeChart(const QRect& area) override;

private:
    QComboBox* addList(const char* name, int width);
    void wireChoice(QComboBox* list, void (SalesPipeline::*event)(int));

    QLabel* m_memberLabel;
    QComboBox* m_member;
    QLabel* m_salesMethodsLabel;
    QComboBox* m_salesMethods;
    QLabel* m_quotaFactorLabel;
    QComboBox* m_quotaFactor;
    QLabel* m_showLabel;
    QComboBox* m_show;
    PictureBox* m_picture;
    QWidget* m_valueBox;
    QLabel* m_valueText;
    QPointF m_valueBoxPos;
    QString m_symbol;
};

} // namespace qv::charts
