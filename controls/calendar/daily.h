// Daily, the day view ("ZKPCalendar.Daily"): the common calendar surface without day cells; it adds
// the end-time column name, the first time of day shown and the minutes per time slot, and its
// date label names the weekday. The time column and the appointment area come with its layout.
#pragma once

#include "calendarview.h"

namespace qv::calendar {

class Daily : public CalendarView {
    Q_OBJECT
    Q_PROPERTY(qint32 TimeSlotInterval READ TimeSlotInterval WRITE setTimeSlotInterval)
public:
    explicit Daily(QWidget* parent = nullptr);

    QString FieldEndTime;
    double StartDayTime = 0;

    // Minutes per time slot: 15, 30, 60, 120, 180 or 240.
    [[nodiscard]] qint32 TimeSlotInterval() const { return m_timeSlotInterval; }
    void setTimeSlotInterval(qint32 minutes);

    // The weekday of the selected date.
    void ShowDayLabel();
    // "Monday" ... "Sunday" of date, in the library's language.
    [[nodiscard]] static QString DayName(double date);

    // The back colour of the appointment area.
    [[nodiscard]] quint32 picDailyBackColor() const { return m_picDailyBackColor; }

protected:
    void showDateLabel() override { ShowDayLabel(); }
    [[nodiscard]] QString defaultCaption() const override { return QStringLiteral("Daily Agenda"); }
    void applyBackground() override { m_picDailyBackColor = Color_Background(); }
    void initKindProperties() override { m_timeSlotInterval = 30; }
    void loadKindProperties(const QVariantMap& stored) override;
    void saveKindProperties(QVariantMap& stored) const override;

private:
    qint32 m_timeSlotInterval = 30;
    quint32 m_picDailyBackColor = 0x00FFFFFF;
};

} // namespace qv::calendar
