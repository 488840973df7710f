-- The sales documents' figures on PostgreSQL: a line's price list is checked and its list price put
-- into the row before the row is written (2200's functions), a contract's figures likewise.

--@ replaces line 13: CREATE TRIGGER TR_TBLQTITEM_QUOTELIST_INSERT
CREATE FUNCTION qv_quote_line_list_allowed(quote text, list text) RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM TBLQTLIST AS Q WHERE Q.F_QTLID = quote
                   AND (Q.F_PLID = list
                        OR (Q.F_PLID IS NULL AND (list IS NULL OR EXISTS (SELECT 1 FROM TBLPRICELIST AS P
                            WHERE P.F_PLID = list AND P.F_PLCURRIDX = Q.F_QTLCURRIDX
                              AND P.F_ABANDONED = 0 AND P.F_AUDITSTIDX = 2)))))
$$;

--@ replaces line 24: CREATE TRIGGER TR_TBLQTITEM_QUOTELIST_UPDATE
CREATE FUNCTION qv_tr_tblqtitem_quotelist() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM TBLQTLIST AS Q WHERE Q.F_QTLID = NEW.F_HOSTRECID) THEN
        RETURN NEW;
    END IF;
    IF (NEW.F_PLID IS DISTINCT FROM OLD.F_PLID OR NEW.F_HOSTRECID IS DISTINCT FROM OLD.F_HOSTRECID)
       AND NOT qv_quote_line_list_allowed(NEW.F_HOSTRECID, NEW.F_PLID) THEN
        RAISE EXCEPTION 'A line of a quotation is priced from the quotation''s own price list: it can not name another one.'
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    NEW.F_CATPRICE := (SELECT PI.F_CATPRICE FROM TBLPRICEITEM AS PI WHERE PI.F_PLID = NEW.F_PLID AND PI.F_PRDID = NEW.F_PRDID);
    RETURN NEW;
END $$;
-- Named to run after 2200's repricing of the same row (PostgreSQL runs them by name).
CREATE TRIGGER TR_TBLQTITEM_QUOTELIST_UPDATE BEFORE UPDATE OF F_CATPRICE, F_PLID, F_PRDID, F_HOSTRECID ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblqtitem_quotelist();

--@ replaces line 37: DROP TRIGGER TR_TBLQTITEM_PRICE_INSERT
CREATE OR REPLACE FUNCTION qv_tr_tblqtitem_price() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    currency integer;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM TBLQTLIST AS Q WHERE Q.F_QTLID = NEW.F_HOSTRECID) THEN
        RETURN NEW;
    END IF;
    IF NEW.F_PLID IS NOT NULL AND NOT qv_quote_line_list_allowed(NEW.F_HOSTRECID, NEW.F_PLID) THEN
        RAISE EXCEPTION 'A line of a quotation is priced from the quotation''s own price list: it can not name another one.'
            USING ERRCODE = 'integrity_constraint_violation';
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
    NEW.F_CATPRICE := (SELECT PI.F_CATPRICE FROM TBLPRICEITEM AS PI
                       WHERE PI.F_PLID = NEW.F_PLID AND PI.F_PRDID = NEW.F_PRDID);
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

--@ replaces line 39: CREATE TRIGGER TR_TBLQTITEM_PRICE_INSERT
-- (2200's trigger stays and runs the function above)

--@ replaces line 67: CREATE TRIGGER TR_TBLQTITEM_LISTPRICE_UPDATE
-- (TR_TBLQTITEM_QUOTELIST_UPDATE above puts the list's price into the row)

--@ replaces line 88: CREATE TRIGGER TR_TBLSLCNTRCT_DISCOUNT_INSERT
CREATE FUNCTION qv_tr_tblslcntrct_figures() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.F_TTRDISCOUNT < 0 OR NEW.F_TTRDISCOUNT > 100 THEN
        RAISE EXCEPTION 'The discount rate of a contract lies between 0 and 100 per cent.'
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    NEW.F_TTPRICE := (SELECT COALESCE(SUM(COALESCE(I.F_NETPRICE, I.F_CATPRICE, 0) * I.F_PRDCOUNT), 0)
                      FROM TBLQTITEM AS I WHERE I.F_HOSTRECID = NEW.F_SCID);
    NEW.F_TTPAYVALUE := (SELECT COALESCE(SUM(P.F_PAYAMOUNT), 0) FROM TBLSCPAYMENT AS P WHERE P.F_SCID = NEW.F_SCID);
    RETURN NEW;
END $$;
CREATE TRIGGER TR_TBLSLCNTRCT_FIGURES_INSERT BEFORE INSERT ON TBLSLCNTRCT
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblslcntrct_figures();

--@ replaces line 94: CREATE TRIGGER TR_TBLSLCNTRCT_DISCOUNT_UPDATE
CREATE TRIGGER TR_TBLSLCNTRCT_FIGURES_UPDATE BEFORE UPDATE OF F_TTPRICE, F_TTPAYVALUE, F_TTRDISCOUNT ON TBLSLCNTRCT
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblslcntrct_figures();

--@ replaces line 101: CREATE TRIGGER TR_TBLSLCNTRCT_FIGURES_INSERT
-- (the contract's own trigger above sums its lines and payments on insert)

--@ replaces line 110: CREATE TRIGGER TR_TBLSLCNTRCT_FIGURES_UPDATE
-- (and on every update of its figures or discount, which a written line or payment makes)
