-- The column bar's template places of the proposals and contracts, as the client's bar lists them:
-- the templates the documents' combined documents are made from.
INSERT INTO SYSTBLVBUTTON (F_VBUTTONID, F_HBUTTONID, F_VBUTTONNAME, F_VBUTTONLABEL, F_PVBUTTONID) VALUES
    (908, 9, 'ProposalTemplates', 'Proposal Templates', 0),
    (1010, 10, 'ContractTemplates', 'Contract Templates', 0);
