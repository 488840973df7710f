-- The quotation rules on PostgreSQL as trigger functions: a line is priced and a quotation's totals
-- put into its row before the row is written; a line written then only rewrites its quotation's
-- row, whose own trigger does the sum. A refusal is an integrity-constraint error, as SQLite's
-- RAISE(ABORT) is a constraint failure.

--@ replaces line 15: CREATE TRIGGER TR_TBLQTITEM_LOCK_INSERT
CREATE FUNCTION qv_quote_locked(quote text) RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM TBLQTLIST AS Q WHERE Q.F_QTLID = quote AND Q.F_LOCKED = 1 AND Q.F_ABANDONED = 0)
$$;
-- One function for lines and terms: the trigger's argument names the column that holds the
-- quotation (in lower case, as PostgreSQL keeps the names).
CREATE FUNCTION qv_tr_quote_part_lock() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF (TG_OP IN ('UPDATE', 'DELETE') AND qv_quote_locked(to_jsonb(OLD) ->> TG_ARGV[0]))
       OR (TG_OP IN ('INSERT', 'UPDATE') AND qv_quote_locked(to_jsonb(NEW) ->> TG_ARGV[0])) THEN
        RAISE EXCEPTION 'An approved quotation is locked: its lines and terms can not be changed.'
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER TR_TBLQTITEM_LOCK_INSERT BEFORE INSERT ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_quote_part_lock('f_hostrecid');

--@ replaces line 21: CREATE TRIGGER TR_TBLQTITEM_LOCK_UPDATE
CREATE TRIGGER TR_TBLQTITEM_LOCK_UPDATE BEFORE UPDATE ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_quote_part_lock('f_hostrecid');

--@ replaces line 28: CREATE TRIGGER TR_TBLQTITEM_LOCK_DELETE
CREATE TRIGGER TR_TBLQTITEM_LOCK_DELETE BEFORE DELETE ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_quote_part_lock('f_hostrecid');

--@ replaces line 34: CREATE TRIGGER TR_TBLQTTERM_LOCK_INSERT
CREATE TRIGGER TR_TBLQTTERM_LOCK_INSERT BEFORE INSERT ON TBLQTTERM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_quote_part_lock('f_qtlid');

--@ replaces line 40: CREATE TRIGGER TR_TBLQTTERM_LOCK_UPDATE
CREATE TRIGGER TR_TBLQTTERM_LOCK_UPDATE BEFORE UPDATE ON TBLQTTERM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_quote_part_lock('f_qtlid');

--@ replaces line 47: CREATE TRIGGER TR_TBLQTTERM_LOCK_DELETE
CREATE TRIGGER TR_TBLQTTERM_LOCK_DELETE BEFORE DELETE ON TBLQTTERM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_quote_part_lock('f_qtlid');

--@ replaces line 54: CREATE TRIGGER TR_TBLQTITEM_PRICE_INSERT
CREATE FUNCTION qv_tr_tblqtitem_price() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    currency integer;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM TBLQTLIST AS Q WHERE Q.F_QTLID = NEW.F_HOSTRECID) THEN
        RETURN NEW;
    END IF;
    SELECT Q.F_QTLCURRIDX INTO currency FROM TBLQTLIST AS Q WHERE Q.F_QTLID = NEW.F_HOSTRECID;
    IF NEW.F_PLID IS NULL THEN
        NEW.F_PLID := COALESCE(
            (SELECT Q.F_PLID FROM TBLQTLIST AS Q WHERE Q.F_QTLID = NEW.F_HOSTRECID),
            (SELECT P.F_PLID FROM TBLPRICELIST AS P
             WHERE P.F_PLCURRIDX = currency AND P.F_ABANDONED = 0 AND P.F_AUDITSTIDX = 2
               AND (P.F_EDATE IS NULL OR P.F_EDATE <= localtimestamp(3))
               AND (P.F_TDATE IS NULL OR P.F_TDATE >= localtimestamp(3))
             ORDER BY P.F_EDATE DESC NULLS LAST LIMIT 1));
    END IF;
    NEW.F_CATPRICE := COALESCE((SELECT PI.F_CATPRICE FROM TBLPRICEITEM AS PI
                                WHERE PI.F_PLID = NEW.F_PLID AND PI.F_PRDID = NEW.F_PRDID), NEW.F_CATPRICE);
    NEW.F_CATCURRIDX := COALESCE(NEW.F_CATCURRIDX, currency);
    IF NEW.F_NETPRICE IS NULL THEN
        NEW.F_NETPRICE := COALESCE((SELECT D.F_DIUPRICE FROM TBLDCTITEM AS D
                                    WHERE D.F_PLID = NEW.F_PLID AND D.F_PRDID = NEW.F_PRDID
                                      AND COALESCE(D.F_ZBEGINPOINT, 0) <= NEW.F_PRDCOUNT
                                      AND (D.F_ZUPPERLIMIT IS NULL OR NEW.F_PRDCOUNT <= D.F_ZUPPERLIMIT)
                                    ORDER BY D.F_ZBEGINPOINT DESC NULLS LAST LIMIT 1), NEW.F_CATPRICE);
    END IF;
    NEW.F_NETCURRIDX := COALESCE(NEW.F_NETCURRIDX, NEW.F_CATCURRIDX);
    RETURN NEW;
END $$;
CREATE TRIGGER TR_TBLQTITEM_PRICE_INSERT BEFORE INSERT ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblqtitem_price();
CREATE FUNCTION qv_tr_tblqtitem_quotetotal() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        UPDATE TBLQTLIST SET F_TTPRICE = F_TTPRICE WHERE F_QTLID = NEW.F_HOSTRECID;
    END IF;
    IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND OLD.F_HOSTRECID IS DISTINCT FROM NEW.F_HOSTRECID) THEN
        UPDATE TBLQTLIST SET F_TTPRICE = F_TTPRICE WHERE F_QTLID = OLD.F_HOSTRECID;
    END IF;
    RETURN NULL;
END $$;
CREATE TRIGGER TR_TBLQTITEM_QUOTETOTAL_INSERT AFTER INSERT ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblqtitem_quotetotal();

--@ replaces line 81: CREATE TRIGGER TR_TBLQTITEM_QUOTETOTAL_UPDATE
CREATE TRIGGER TR_TBLQTITEM_QUOTETOTAL_UPDATE AFTER UPDATE OF F_NETPRICE, F_CATPRICE, F_PRDCOUNT, F_HOSTRECID ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblqtitem_quotetotal();

--@ replaces line 87: CREATE TRIGGER TR_TBLQTITEM_QUOTETOTAL_DELETE
CREATE TRIGGER TR_TBLQTITEM_QUOTETOTAL_DELETE AFTER DELETE ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblqtitem_quotetotal();

--@ replaces line 93: CREATE TRIGGER TR_TBLQTLIST_DISCOUNT_INSERT
CREATE FUNCTION qv_quote_items_total(quote text) RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CAST(COALESCE(SUM(COALESCE(I.F_NETPRICE, I.F_CATPRICE, 0) * CAST(I.F_PRDCOUNT AS numeric)), 0) AS numeric)
    FROM TBLQTITEM AS I WHERE I.F_HOSTRECID = quote
$$;
CREATE FUNCTION qv_tr_tblqtlist_total() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.F_TTRDISCOUNT < 0 OR NEW.F_TTRDISCOUNT > 100 THEN
        RAISE EXCEPTION 'The discount rate of a quotation lies between 0 and 100 per cent.'
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    NEW.F_TTPRICE := qv_quote_items_total(NEW.F_QTLID);
    NEW.F_TTVALUE := round(NEW.F_TTPRICE * CAST(100 - COALESCE(NEW.F_TTRDISCOUNT, 0) AS numeric) / 100, 2);
    RETURN NEW;
END $$;
CREATE TRIGGER TR_TBLQTLIST_TOTAL_INSERT BEFORE INSERT ON TBLQTLIST
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblqtlist_total();

--@ replaces line 99: CREATE TRIGGER TR_TBLQTLIST_DISCOUNT_UPDATE
CREATE TRIGGER TR_TBLQTLIST_TOTAL_UPDATE BEFORE UPDATE OF F_TTPRICE, F_TTRDISCOUNT, F_TTVALUE ON TBLQTLIST
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblqtlist_total();

--@ replaces line 105: CREATE TRIGGER TR_TBLQTLIST_TOTAL_INSERT
-- (the quotation's own trigger above sums its lines on insert)

--@ replaces line 112: CREATE TRIGGER TR_TBLQTLIST_TOTAL_UPDATE
-- (and on every update of the totals or the discount, which a written line makes)
