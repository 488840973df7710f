-- The calendar map: the rows of "Calendar" and the event properties they go with. The contact's
-- surname ("Recipients") goes into events only; the alarm flag is the event's reminder and the repeat
-- flag its recurrence, whose kind, times and last date come from the row's own columns; the
-- comment is the event's DESCRIPTION, the place its LOCATION.
INSERT INTO SynRelation (QuorvelTblName, EnglishName, OutlookName) VALUES
    ('VW_CALENDAR', 'F_ACTNAME',       'Subject'),
    ('VW_CALENDAR', 'F_ACTESDATE',     'Start'),
    ('VW_CALENDAR', 'F_ACTTYPE',       'Categories'),
    ('VW_CALENDAR', 'CONTACT_SURNAME', 'Recipients'),
    ('VW_CALENDAR', 'F_ACTNEEDALRM',   'ReminderSet'),
    ('VW_CALENDAR', 'F_ACTNEEDREPT',   'IsRecurring'),
    ('VW_CALENDAR', 'F_ACTCOMMENT',    'Body'),
    ('VW_CALENDAR', 'F_ACTLOCATION',   'Location');

-- How the calendar conversion writes its columns into TBLACTIVITY (the times as times of day).
INSERT INTO SynFields (FieldName, FieldType, FieldSize) VALUES
    ('F_ACTNAME', 2, 128), ('F_ACTTYPE', 2, 32), ('F_ACTESDATE', 4, 8), ('F_ACTESTIME', 5, 8),
    ('F_ACTEETIME', 5, 8), ('F_ACTNEEDALRM', 3, 1), ('F_ACTNEEDREPT', 3, 1), ('F_ACTREPTIDX', 1, 4),
    ('F_ACTREPTEDATE', 4, 8), ('F_ACTID', 2, 36), ('F_ACTCOMMENT', 2, 1000000),
    ('F_ACTLOCATION', 2, 255);
