-- Resumable sessions. A client that signed in is given a session ticket; when its connection is
-- lost (the data server restarted, a link dropped) it opens a new one with the ticket instead of
-- asking its user to sign in again, on this server or on another server of the same database.
-- A ticket is "<F_TICKETID>.<secret>": only the SHA-256 of the secret is kept (F_SECRETHASH, hex),
-- so nobody who reads the table can take a session up. F_UID, F_NTDOMAIN and F_ACCOUNT are the
-- user and the account he signed in as (the machine account of a local caller); F_NETWORK says
-- whether he signed in over the network, and a ticket is honoured only the same way. F_RIGHTSHASH
-- is a digest of what the user's rights were at sign-in (his row's password and rights columns, his
-- record authorities, his roles' rights): a ticket whose user changed since is withdrawn. F_ISSUED
-- and F_LASTUSED are milliseconds since 1970 (UTC); a ticket not used for the server's idle time is
-- withdrawn.
--
-- SYSTBLSESSIONCALL keeps which numbered writes of a ticket's sessions were applied: a row is
-- written in the transaction that commits the write, so it is there exactly when the write is,
-- and a call repeated after a lost answer is answered from it instead of being applied again.
-- Only the data servers read and write both tables.

CREATE TABLE SYSTBLSESSIONTICKET (
    F_TICKETID       VARCHAR(32)   NOT NULL PRIMARY KEY,
    F_SECRETHASH     VARCHAR(64)   NOT NULL,
    F_UID            INT           NOT NULL,
    F_NTDOMAIN       VARCHAR(64)   NOT NULL DEFAULT '',
    F_ACCOUNT        VARCHAR(64)   NOT NULL,
    F_NETWORK        BIT           NOT NULL DEFAULT 0,
    F_RIGHTSHASH     VARCHAR(64)   NOT NULL,
    F_ISSUED         BIGINT        NOT NULL,
    F_LASTUSED       BIGINT        NOT NULL
);

CREATE INDEX IX_SYSTBLSESSIONTICKET_UID ON SYSTBLSESSIONTICKET (F_UID);

CREATE TABLE SYSTBLSESSIONCALL (
    F_TICKETID       VARCHAR(32)   NOT NULL,
    F_CALLNO         BIGINT        NOT NULL,
    F_METHOD         VARCHAR(64)   NOT NULL,
    F_DONE           BIGINT        NOT NULL,
    PRIMARY KEY (F_TICKETID, F_CALLNO)
);
