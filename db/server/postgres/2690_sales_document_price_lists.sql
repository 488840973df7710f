-- The sales documents' price lists on PostgreSQL: a quotation's list is checked, and a contract's
-- line checked and priced, before the row is written (as 2670 does for a quotation's line).

--@ replaces line 13: CREATE TRIGGER TR_TBLQTLIST_PRICELIST_INSERT
CREATE FUNCTION qv_tr_tblqtlist_pricelist() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.F_PLID IS NOT NULL AND (TG_OP = 'INSERT' OR NEW.F_PLID IS DISTINCT FROM OLD.F_PLID)
       AND NOT EXISTS (SELECT 1 FROM TBLPRICELIST AS P WHERE P.F_PLID = NEW.F_PLID AND P.F_PLCURRIDX = NEW.F_QTLCURRIDX
                       AND P.F_ABANDONED = 0 AND P.F_AUDITSTIDX = 2) THEN
        RAISE EXCEPTION 'A quotation is priced from an approved price list of its currency that is not discarded.'
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER TR_TBLQTLIST_PRICELIST_INSERT BEFORE INSERT ON TBLQTLIST
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblqtlist_pricelist();

--@ replaces line 21: CREATE TRIGGER TR_TBLQTLIST_PRICELIST_UPDATE
CREATE TRIGGER TR_TBLQTLIST_PRICELIST_UPDATE BEFORE UPDATE OF F_PLID ON TBLQTLIST
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblqtlist_pricelist();

--@ replaces line 29: CREATE TRIGGER TR_TBLQTITEM_CONTRACTLIST_INSERT
CREATE FUNCTION qv_contract_line_list_allowed(contract text, list text) RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = contract
                   AND (S.F_PLID = list
                        OR (S.F_PLID IS NULL AND (list IS NULL OR EXISTS (SELECT 1 FROM TBLPRICELIST AS P
                            WHERE P.F_PLID = list AND P.F_PLCURRIDX = S.F_SCCURRIDX
                              AND P.F_ABANDONED = 0 AND P.F_AUDITSTIDX = 2)))))
$$;
CREATE FUNCTION qv_tr_tblqtitem_contractprice() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    currency integer;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID) THEN
        RETURN NEW;
    END IF;
    IF NEW.F_PLID IS NOT NULL AND NOT qv_contract_line_list_allowed(NEW.F_HOSTRECID, NEW.F_PLID) THEN
        RAISE EXCEPTION 'A line of a contract is priced from the contract''s own price list: it can not name another one.'
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    SELECT S.F_SCCURRIDX INTO currency FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID;
    IF NEW.F_PLID IS NULL THEN
        NEW.F_PLID := COALESCE(
            (SELECT S.F_PLID FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID),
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
CREATE TRIGGER TR_TBLQTITEM_CONTRACTLIST_INSERT BEFORE INSERT ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblqtitem_contractprice();

--@ replaces line 40: CREATE TRIGGER TR_TBLQTITEM_CONTRACTLIST_UPDATE
CREATE FUNCTION qv_tr_tblqtitem_contractlist() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID) THEN
        RETURN NEW;
    END IF;
    IF (NEW.F_PLID IS DISTINCT FROM OLD.F_PLID OR NEW.F_HOSTRECID IS DISTINCT FROM OLD.F_HOSTRECID)
       AND NOT qv_contract_line_list_allowed(NEW.F_HOSTRECID, NEW.F_PLID) THEN
        RAISE EXCEPTION 'A line of a contract is priced from the contract''s own price list: it can not name another one.'
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    NEW.F_CATPRICE := (SELECT PI.F_CATPRICE FROM TBLPRICEITEM AS PI WHERE PI.F_PLID = NEW.F_PLID AND PI.F_PRDID = NEW.F_PRDID);
    RETURN NEW;
END $$;
CREATE TRIGGER TR_TBLQTITEM_CONTRACTLIST_UPDATE BEFORE UPDATE OF F_CATPRICE, F_PLID, F_PRDID, F_HOSTRECID ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblqtitem_contractlist();

--@ replaces line 53: CREATE TRIGGER TR_TBLQTITEM_CONTRACTPRICE_INSERT
-- (TR_TBLQTITEM_CONTRACTLIST_INSERT above prices the row before it is written)

--@ replaces line 81: CREATE TRIGGER TR_TBLQTITEM_CONTRACTLISTPRICE_UPDATE
-- (TR_TBLQTITEM_CONTRACTLIST_UPDATE above puts the list's price into the row)

--@ replaces line 94: CREATE TRIGGER TR_TBLQTITEM_CONTRACTPRICE_UPDATE
CREATE FUNCTION qv_tr_tblqtitem_contractreprice() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.F_PLID IS NOT NULL AND NEW.F_NETPRICE IS NOT DISTINCT FROM OLD.F_NETPRICE
       AND EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID)
       AND (OLD.F_NETPRICE IS NULL OR OLD.F_NETPRICE = qv_quote_list_price(OLD.F_PLID, OLD.F_PRDID, OLD.F_PRDCOUNT)) THEN
        NEW.F_NETPRICE := COALESCE(qv_quote_list_price(NEW.F_PLID, NEW.F_PRDID, NEW.F_PRDCOUNT), NEW.F_NETPRICE);
    END IF;
    RETURN NEW;
END $$;
-- Named to run after TR_TBLQTITEM_CONTRACTLIST_UPDATE (PostgreSQL runs them by name).
CREATE TRIGGER TR_TBLQTITEM_CONTRACTPRICE_UPDATE BEFORE UPDATE OF F_PRDCOUNT, F_PRDID ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblqtitem_contractreprice();
