-- An activity names its contact by key alone (TBLACTIVITY.F_CNTCTID has no declared key): a deleted
-- contact leaves the activities that named it without a contact rather than with a key of nothing.
-- The activity itself stays, with its account and opportunity.
UPDATE TBLACTIVITY SET F_CNTCTID = NULL
WHERE F_CNTCTID IS NOT NULL AND F_CNTCTID NOT IN (SELECT F_CNTCTID FROM TBLCONTACT);

CREATE TRIGGER TR_TBLCONTACT_ACTIVITY_LINKS AFTER DELETE ON TBLCONTACT
BEGIN
    UPDATE TBLACTIVITY SET F_CNTCTID = NULL WHERE F_CNTCTID = OLD.F_CNTCTID;
END;
