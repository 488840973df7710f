-- The trigger that keeps the mark: on PostgreSQL a trigger runs a function, once for each row.

--@ replaces line 27: CREATE TRIGGER TR_TBLUSER_LASTUID
CREATE FUNCTION qv_tr_tbluser_lastuid() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE SYSTBLUSERID SET F_LASTUID = NEW.F_UID WHERE F_KEY = 1 AND F_LASTUID < NEW.F_UID;
    RETURN NULL;
END $$;
CREATE TRIGGER TR_TBLUSER_LASTUID AFTER INSERT ON TBLUSER
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tbluser_lastuid();
