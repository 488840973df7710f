-- The combined documents' lock on PostgreSQL: one trigger function for the three events, a refusal
-- an integrity-constraint error as SQLite's RAISE(ABORT) is a constraint failure.

--@ replaces line 6: CREATE TRIGGER TR_TBLCDNODE_DOCLOCK_INSERT
CREATE FUNCTION qv_document_tree_locked(root text) RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM TBLPROPOSAL AS D WHERE D.F_NODEID = root AND D.F_LOCKED = 1 AND D.F_ABANDONED = 0)
        OR EXISTS (SELECT 1 FROM TBLSLCNTRCT AS D WHERE D.F_NODEID = root AND D.F_LOCKED = 1 AND D.F_ABANDONED = 0)
$$;
CREATE FUNCTION qv_tr_document_tree_lock() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF (TG_OP IN ('UPDATE', 'DELETE') AND qv_document_tree_locked(OLD.f_cdrootid))
       OR (TG_OP IN ('INSERT', 'UPDATE') AND qv_document_tree_locked(
               (SELECT P.f_cdrootid FROM TBLCDNODE AS P WHERE P.f_nodeid = NEW.f_pnodeid))) THEN
        RAISE EXCEPTION 'An approved document is locked: its sections can not be changed.'
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER TR_TBLCDNODE_DOCLOCK_INSERT BEFORE INSERT ON TBLCDNODE
    FOR EACH ROW EXECUTE FUNCTION qv_tr_document_tree_lock();

--@ replaces line 15: CREATE TRIGGER TR_TBLCDNODE_DOCLOCK_UPDATE
CREATE TRIGGER TR_TBLCDNODE_DOCLOCK_UPDATE BEFORE UPDATE ON TBLCDNODE
    FOR EACH ROW EXECUTE FUNCTION qv_tr_document_tree_lock();

--@ replaces line 26: CREATE TRIGGER TR_TBLCDNODE_DOCLOCK_DELETE
CREATE TRIGGER TR_TBLCDNODE_DOCLOCK_DELETE BEFORE DELETE ON TBLCDNODE
    FOR EACH ROW EXECUTE FUNCTION qv_tr_document_tree_lock();
