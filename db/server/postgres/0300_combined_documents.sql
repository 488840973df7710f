-- The guard against loops among combined-document nodes, as a trigger function; the refusal is an
-- error in the integrity-constraint class, as SQLite's RAISE(ABORT) is a constraint failure.

--@ replaces line 39: CREATE TRIGGER TR_TBLCDNODE_NOLOOP_UPDATE
CREATE FUNCTION qv_tr_tblcdnode_noloop() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (
        WITH RECURSIVE ANCESTOR(ID, DEPTH) AS (
            SELECT NEW.F_PNODEID, 0
            UNION
            SELECT N.F_PNODEID, A.DEPTH + 1 FROM TBLCDNODE AS N JOIN ANCESTOR AS A ON N.F_NODEID = A.ID
            WHERE N.F_PNODEID IS NOT NULL AND A.DEPTH < 100000
        )
        SELECT 1 FROM ANCESTOR WHERE ID = NEW.F_NODEID
    ) THEN
        RAISE EXCEPTION 'A combined-document node can not be moved into its own sub-tree.'
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER TR_TBLCDNODE_NOLOOP_UPDATE BEFORE UPDATE OF F_PNODEID ON TBLCDNODE
    FOR EACH ROW WHEN (NEW.F_PNODEID IS NOT NULL) EXECUTE FUNCTION qv_tr_tblcdnode_noloop();
