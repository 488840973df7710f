-- SYSTBLLOGINFAIL: failed password checks, counted in the database so that every data server of one
-- database spends one budget per account and per peer, and a restart forgets nothing. F_KIND is 'A'
-- for an account (F_KEY its login name, upper case) or 'P' for a peer (F_KEY as the transport names
-- the caller). F_NOTBEFORE and F_LASTFAIL are milliseconds since 1970 (UTC) on the servers' clocks:
-- the next check waits until F_NOTBEFORE; a locked account (F_LOCKED) waits for an administrator.
-- Only the data servers read and write the table.

CREATE TABLE SYSTBLLOGINFAIL (
    F_KIND           VARCHAR(1)    NOT NULL,
    F_KEY            VARCHAR(300)  NOT NULL,
    F_FAILURES       INT           NOT NULL DEFAULT 0,
    F_LOCKED         BIT           NOT NULL DEFAULT 0,
    F_NOTBEFORE      BIGINT        NOT NULL DEFAULT 0,
    F_LASTFAIL       BIGINT        NOT NULL DEFAULT 0,
    PRIMARY KEY (F_KIND, F_KEY)
);
