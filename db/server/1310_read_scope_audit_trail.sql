-- An audited record's trail (its levels, auditors, opinions and comments) is read with the record:
-- a row of TBLAOPNODE is read when the price list, quotation, contract, proposal or expense report it
-- names is. The audit frames look into the trail for the user's own pending opinions, which stay
-- within the records he reads.
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK) VALUES
    ('TBLAOPNODE',      8, 'TBLPRICELIST',   'F_PLID',    'F_RECID'),
    ('TBLAOPNODE',     12, 'TBLQTLIST',      'F_QTLID',   'F_RECID'),
    ('TBLAOPNODE',     13, 'TBLSLCNTRCT',    'F_SCID',    'F_RECID'),
    ('TBLAOPNODE',     14, 'TBLPROPOSAL',    'F_PPSID',   'F_RECID'),
    ('TBLAOPNODE',     16, 'TBLEXPNSRPT',    'F_EPID',    'F_RECID');
