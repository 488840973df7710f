// The source chart: opportunities per value of "Source", with a member list the host fills (the
// chosen index goes back to the host as MemberClick) and a measure list choosing which of seven
// per-source columns is drawn. Money measures carry the currency symbol in the value-axis title and
// in the value label. It redraws on the data source's UserEvent only.
#pragma once

#include "fieldchart.h"

namespace qv::charts {

class SourceChart : public ChartFrame {
    Q_OBJECT
public:
    explicit SourceChart(QWidget* parent = nullptr);

    [[nodiscard]] QString Symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol) { m_symbol = symbol; }
    // Names the user-defined measure: its list item is replaced by the name (the last item).
    void setUserDefine_DisplayName(const QString& name);

    void ClearMember();
    void AddMember(const QString& Member);
    // Selects the member at the index the text gives and raises MemberClick; an index outside the
    // list does nothing. Fails (type mismatch) for a text that is no number.
    Status SelectMemberIndex(const QString& MemberIndex);

    // The column drawn for a measure index, the value-axis title it gives, and how its values read.
    [[nodiscard]] static QString measureColumn(int index);
    [[nodiscard]] QString measureAxisTitle(int index) const;
    [[nodiscard]] QString measureValueText(int index, const Variant& value) const;
    // Chooses a measure as a click on the list does (-1: none).
    void chooseMeasure(int index);

    bool DisplayChartInit() override;

    [[nodiscard]] QComboBox* memberList() const { return m_member; }
    [[nodiscard]] QComboBox* measureList() const { return m_show; }
    [[nodiscard]] QLabel* memberLabel() const { return m_memberLabel; }
    [[nodiscard]] QLabel* showLabel() const { return m_showLabel; }

Q_SIGNALS:
    void MemberClick(int MemberIndex);

protected:
    [[nodiscard]] bool hasDisplayColsNumber() const override { return false; }
    [[nodiscard]] bool redrawsOnInitAndRefresh() const override { return false; }
    void layoutHeader(int margin) override;

private:
    [[nodiscard]] QString pointText(const ChartElement& point) const;

    QLabel* m_memberLabel;
    QComboBox* m_member;
    QLabel* m_showLabel;
    QComboBox* m_show;
    QString m_symbol;
    QString m_userDefineName;
};

} // namespace qv::charts
