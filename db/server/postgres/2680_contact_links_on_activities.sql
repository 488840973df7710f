-- The trigger that clears a deleted contact's key on its activities: a trigger function on PostgreSQL.

--@ replaces line 7: CREATE TRIGGER TR_TBLCONTACT_ACTIVITY_LINKS
CREATE FUNCTION qv_tr_tblcontact_activity_links() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE TBLACTIVITY SET F_CNTCTID = NULL WHERE F_CNTCTID = OLD.F_CNTCTID;
    RETURN NULL;
END $$;
CREATE TRIGGER TR_TBLCONTACT_ACTIVITY_LINKS AFTER DELETE ON TBLCONTACT
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblcontact_activity_links();
