-- A document's contact is picked or typed by surname (its given name comes with the contact found),
-- so the given name beside it is shown and never typed.
UPDATE ViewFields SET Edit = 0 WHERE ViewName IN ('ProposalList', 'ContractList') AND Name = 'CONTACT_GIVENNAME';
