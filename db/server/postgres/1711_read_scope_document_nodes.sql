-- The two triggers that keep a node's root, as trigger functions. The writes of the functions
-- themselves (a nested trigger) do not start the change trigger again: it runs for a client's own
-- change of a parent or a root only.

--@ replaces line 26: CREATE TRIGGER TR_TBLCDNODE_ROOT_INSERT
CREATE FUNCTION qv_tr_tblcdnode_root_insert() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    root TBLCDNODE.F_NODEID%TYPE;
BEGIN
    IF NEW.F_PNODEID IS NULL THEN
        root := NEW.F_NODEID;
    ELSE
        root := COALESCE(( SELECT P.F_CDROOTID FROM TBLCDNODE AS P WHERE P.F_NODEID = NEW.F_PNODEID ), NEW.F_PNODEID);
    END IF;
    UPDATE TBLCDNODE SET F_CDROOTID = root WHERE F_NODEID = NEW.F_NODEID;
    UPDATE TBLCDNODE SET F_CDROOTID = root WHERE F_CDROOTID = NEW.F_NODEID AND F_NODEID <> NEW.F_NODEID;
    RETURN NULL;
END $$;
CREATE TRIGGER TR_TBLCDNODE_ROOT_INSERT AFTER INSERT ON TBLCDNODE
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblcdnode_root_insert();

--@ replaces line 36: CREATE TRIGGER TR_TBLCDNODE_ROOT_UPDATE
CREATE FUNCTION qv_tr_tblcdnode_root_update() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    root TBLCDNODE.F_NODEID%TYPE;
BEGIN
    IF NEW.F_PNODEID IS NULL THEN
        root := NEW.F_NODEID;
    ELSE
        root := COALESCE(( SELECT P.F_CDROOTID FROM TBLCDNODE AS P WHERE P.F_NODEID = NEW.F_PNODEID ), NEW.F_PNODEID);
    END IF;
    UPDATE TBLCDNODE SET F_CDROOTID = root WHERE F_NODEID IN (
        WITH RECURSIVE SUB(ID) AS (
            SELECT NEW.F_NODEID
            UNION
            SELECT N.F_NODEID FROM TBLCDNODE AS N JOIN SUB ON N.F_PNODEID = SUB.ID
        )
        SELECT ID FROM SUB
    );
    RETURN NULL;
END $$;
CREATE TRIGGER TR_TBLCDNODE_ROOT_UPDATE AFTER UPDATE OF F_PNODEID, F_CDROOTID ON TBLCDNODE
    FOR EACH ROW WHEN (pg_trigger_depth() = 0) EXECUTE FUNCTION qv_tr_tblcdnode_root_update();
