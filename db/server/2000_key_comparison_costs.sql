-- What comparing two record keys costs, as the database's planner sees it.
--
-- Record keys compare without regard to case. SQLite does that with its NOCASE collation at about
-- the price of a plain comparison, so there is nothing to do there: the statement below changes no
-- row. On PostgreSQL the keys are citext, whose equality and hash functions lower both texts on
-- every call (a hash costs about ten times a text hash), while the planner prices them like an
-- integer comparison. It then hashes the whole access list to find the owner's row of the hundred
-- records of a list, where probing the list's index once a record takes half the time. The
-- PostgreSQL part of this step gives those functions a cost nearer to what they take.
DELETE FROM SYSSCHEMAVERSION WHERE 1 = 0;
