-- F_ACTLOCATION: where an appointment takes place, as the appointment sheet shows it and a calendar
-- item's LOCATION carries it both ways. The activity frames read every column of TBLACTIVITY, so
-- they answer it without a change of their own.
ALTER TABLE TBLACTIVITY ADD COLUMN F_ACTLOCATION VARCHAR(255) NULL COLLATE NOCASE;
