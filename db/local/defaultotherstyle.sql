-- DefaultOtherStyle: the installation's defaults of the per-user working settings (appointments,
-- alarms, history, product comparison, forecast chart lengths, expense reports). The client reads
-- the first row at start-up and lays each user's own settings over it; every column must hold a
-- value, because a client without a default has nothing to fall back on.
-- Times of day are text 'h:mm:ss'. A new expense report's default cash advance must be above 0:
-- the option library refuses a default of 0.
CREATE TABLE DefaultOtherStyle (
    AppointmentDuration             TEXT    NOT NULL,
    AppointmentStartDayTime         TEXT    NOT NULL,
    AppointmentEndDayTime           TEXT    NOT NULL,
    AppointmentAlarmBeforeTime      TEXT    NOT NULL,
    AppointmentTimeSlotInterval     INTEGER NOT NULL,  -- minutes: 15, 30, 60, 120, 180 or 240
    MaxHistoricalRecords            INTEGER NOT NULL,
    DisplayProductComparisonRecords INTEGER NOT NULL,
    MonthLength                     INTEGER NOT NULL,
    QuarterLength                   INTEGER NOT NULL,
    YearLength                      INTEGER NOT NULL,
    ExpenseChargeNumber             TEXT    NOT NULL,
    ExpenseCashAdvance              MONEY   NOT NULL
);

INSERT INTO DefaultOtherStyle VALUES ('0:30:00', '8:30:00', '17:30:00', '0:15:00', 30, 10, 5, 12, 4, 3, '', 100);
