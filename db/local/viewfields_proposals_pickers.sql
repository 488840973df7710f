-- A document's contact is picked or typed by surname (its given name comes with the contact found),
-- so the given name beside it is shown and never typed.
UPDATE ViewFields SET Edit = 0 WHERE ViewName IN ('ProposalList', 'ContractList') AND Name = 'CONTACT_GIVENNAME';
-- A contract's paid amount is the sum of its payments, which the server keeps: shown, never typed.
UPDATE ViewFields SET Edit = 0, SaveToDB = 0 WHERE ViewName = 'ContractList' AND Name = 'F_TTPAYVALUE';
