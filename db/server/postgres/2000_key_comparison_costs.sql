-- The citext functions that joins on record keys call once a row. A database owner who is not the
-- owner of the citext extension's functions cannot change them: the step then leaves them as they
-- are (the reads stay correct, only dearer) and says so.

--@ replaces line 11: DELETE FROM SYSSCHEMAVERSION
DO $$ BEGIN
    ALTER FUNCTION citext_eq(citext, citext) COST 100;
    ALTER FUNCTION citext_ne(citext, citext) COST 100;
    ALTER FUNCTION citext_hash(citext) COST 100;
EXCEPTION WHEN insufficient_privilege THEN
    RAISE NOTICE 'citext''s comparison functions keep their cost: this role does not own them';
END $$;
