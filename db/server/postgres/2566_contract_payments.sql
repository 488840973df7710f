-- A contract's payments on PostgreSQL: the lock as the contract lines' (qv_contract_locked of 2560),
-- the paid amount kept by one trigger function after each change of a payment.

--@ replaces line 22: CREATE TRIGGER TR_TBLSCPAYMENT_LOCK_INSERT
CREATE FUNCTION qv_tr_contract_payment_lock() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF (TG_OP IN ('UPDATE', 'DELETE') AND qv_contract_locked(OLD.f_scid))
       OR (TG_OP IN ('INSERT', 'UPDATE') AND qv_contract_locked(NEW.f_scid)) THEN
        RAISE EXCEPTION 'An approved contract is locked: its payments can not be changed.'
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER TR_TBLSCPAYMENT_LOCK_INSERT BEFORE INSERT ON TBLSCPAYMENT
    FOR EACH ROW EXECUTE FUNCTION qv_tr_contract_payment_lock();

--@ replaces line 28: CREATE TRIGGER TR_TBLSCPAYMENT_LOCK_UPDATE
CREATE TRIGGER TR_TBLSCPAYMENT_LOCK_UPDATE BEFORE UPDATE ON TBLSCPAYMENT
    FOR EACH ROW EXECUTE FUNCTION qv_tr_contract_payment_lock();

--@ replaces line 35: CREATE TRIGGER TR_TBLSCPAYMENT_LOCK_DELETE
CREATE TRIGGER TR_TBLSCPAYMENT_LOCK_DELETE BEFORE DELETE ON TBLSCPAYMENT
    FOR EACH ROW EXECUTE FUNCTION qv_tr_contract_payment_lock();

--@ replaces line 41: CREATE TRIGGER TR_TBLSCPAYMENT_SUM_INSERT
CREATE FUNCTION qv_contract_paid(contract text) RETURNS void LANGUAGE sql AS $$
    UPDATE TBLSLCNTRCT SET F_TTPAYVALUE = (SELECT COALESCE(SUM(P.F_PAYAMOUNT), 0) FROM TBLSCPAYMENT AS P
                                           WHERE P.F_SCID = contract)
    WHERE F_SCID = contract
$$;
CREATE FUNCTION qv_tr_contract_payment_sum() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        PERFORM qv_contract_paid(NEW.f_scid);
    END IF;
    IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND OLD.F_SCID IS DISTINCT FROM NEW.F_SCID) THEN
        PERFORM qv_contract_paid(OLD.f_scid);
    END IF;
    RETURN NULL;
END $$;
CREATE TRIGGER TR_TBLSCPAYMENT_SUM_INSERT AFTER INSERT ON TBLSCPAYMENT
    FOR EACH ROW EXECUTE FUNCTION qv_tr_contract_payment_sum();

--@ replaces line 48: CREATE TRIGGER TR_TBLSCPAYMENT_SUM_UPDATE
CREATE TRIGGER TR_TBLSCPAYMENT_SUM_UPDATE AFTER UPDATE OF F_PAYAMOUNT, F_SCID ON TBLSCPAYMENT
    FOR EACH ROW EXECUTE FUNCTION qv_tr_contract_payment_sum();

--@ replaces line 55: CREATE TRIGGER TR_TBLSCPAYMENT_SUM_DELETE
CREATE TRIGGER TR_TBLSCPAYMENT_SUM_DELETE AFTER DELETE ON TBLSCPAYMENT
    FOR EACH ROW EXECUTE FUNCTION qv_tr_contract_payment_sum();
