-- The contract lines' lock on PostgreSQL: one trigger function for the three events, a refusal an
-- integrity-constraint error as SQLite's RAISE(ABORT) is a constraint failure.

--@ replaces line 5: CREATE TRIGGER TR_TBLQTITEM_CONTRACTLOCK_INSERT
CREATE FUNCTION qv_contract_locked(contract text) RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = contract AND S.F_LOCKED = 1 AND S.F_ABANDONED = 0)
$$;
CREATE FUNCTION qv_tr_contract_line_lock() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF (TG_OP IN ('UPDATE', 'DELETE') AND qv_contract_locked(OLD.f_hostrecid))
       OR (TG_OP IN ('INSERT', 'UPDATE') AND qv_contract_locked(NEW.f_hostrecid)) THEN
        RAISE EXCEPTION 'An approved contract is locked: its lines can not be changed.'
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER TR_TBLQTITEM_CONTRACTLOCK_INSERT BEFORE INSERT ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_contract_line_lock();

--@ replaces line 11: CREATE TRIGGER TR_TBLQTITEM_CONTRACTLOCK_UPDATE
CREATE TRIGGER TR_TBLQTITEM_CONTRACTLOCK_UPDATE BEFORE UPDATE ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_contract_line_lock();

--@ replaces line 18: CREATE TRIGGER TR_TBLQTITEM_CONTRACTLOCK_DELETE
CREATE TRIGGER TR_TBLQTITEM_CONTRACTLOCK_DELETE BEFORE DELETE ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_contract_line_lock();
