-- SYSTBLSTATEVERSION: one number that every administration write (users, roles, teams, module and
-- record authorities) raises in its own transaction. Each data server of the database compares it
-- with the number it loaded its users and rights at, at most twice a second and at a session's call,
-- and reloads them when it changed, so a change made through one server holds on every other.
-- Only the data servers read and write the table.

CREATE TABLE SYSTBLSTATEVERSION (
    F_KEY            INT           NOT NULL PRIMARY KEY,
    F_VERSION        INT           NOT NULL DEFAULT 0
);

INSERT INTO SYSTBLSTATEVERSION (F_KEY, F_VERSION) VALUES (1, 0);
