-- Sample bank: Access Control Lists.
-- Questions are numbered across the whole bank so that each exam of 60
-- questions mixes the categories and holds every kind of question.

-- 6: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (6, 'Which field of a packet does a standard IPv4 access list examine?', 'S', 'B', 5, 'NA', 'Standard access lists match on the source address only. Extended lists can also match destination, protocol and ports.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (17, 6, 'The protocol number', 0),
  (18, 6, 'The destination port', 0),
  (19, 6, 'The source address', 1),
  (20, 6, 'The destination address', 0);

-- 16: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (16, 'Which number range identifies extended IPv4 access lists?', 'S', 'I', 5, 'NA', 'Numbered standard lists use 1 to 99 (and 1300 to 1999); extended lists use 100 to 199 (and 2000 to 2699).');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (49, 16, '200 to 299', 0),
  (50, 16, '100 to 199', 1),
  (51, 16, '1 to 99', 0),
  (52, 16, '700 to 799', 0);

-- 26: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (26, 'What happens to a packet that matches none of the entries of an access list applied to an interface?', 'S', 'I', 5, 'NA', 'Every access list ends with an implicit deny any. A list with only deny entries therefore blocks all traffic.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (81, 26, 'It is permitted.', 0),
  (82, 26, 'It is denied.', 1),
  (83, 26, 'It is logged and then permitted.', 0),
  (84, 26, 'It is sent to the control plane.', 0);

-- 36: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (36, 'Which wildcard mask matches the whole network 192.168.4.0/22?', 'S', 'I', 5, 'NA', 'The wildcard mask is the inverse of the subnet mask: 255.255.255.255 minus 255.255.252.0 gives 0.0.3.255.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (113, 36, '0.0.4.255', 0),
  (114, 36, '255.255.252.0', 0),
  (115, 36, '0.0.0.255', 0),
  (116, 36, '0.0.3.255', 1);

-- 45: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (45, 'Refer to the exhibit. An extended access list will stop the Telnet traffic. Following common practice, where should it be applied?', 'S', 'I', 5, 'exhibits\ex_acl.png', 'Extended access lists go as close to the source as possible, so that unwanted traffic is dropped before it crosses the network. Traffic from the LAN enters R1 on G0/0.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (147, 45, 'On R2 G0/0, outbound', 0),
  (148, 45, 'On R2 S0/0/0, outbound', 0),
  (149, 45, 'On R1 G0/0, inbound', 1),
  (150, 45, 'On R1 S0/0/0, inbound', 0);

-- 55: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (55, 'Which entry permits only web traffic (HTTP) from 10.1.1.0/24 to the server 10.2.2.10?', 'S', 'E', 5, 'NA', 'An extended entry names the protocol, the source, the destination and then the port. HTTP runs over TCP port 80, and list number 10 is a standard list that cannot match ports.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (179, 55, 'access-list 110 permit udp 10.1.1.0 0.0.0.255 host 10.2.2.10 eq 80', 0),
  (180, 55, 'access-list 10 permit tcp 10.1.1.0 0.0.0.255 host 10.2.2.10 eq 80', 0),
  (181, 55, 'access-list 110 permit tcp 10.1.1.0 0.0.0.255 host 10.2.2.10 eq 80', 1),
  (182, 55, 'access-list 110 permit tcp host 10.2.2.10 10.1.1.0 0.0.0.255 eq 80', 0);

-- 65: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (65, 'Which two keywords can replace an address and wildcard mask in an access list entry? (Choose two.)', 'M', 'I', 5, 'NA', '''host 10.1.1.1'' is the same as ''10.1.1.1 0.0.0.0'' and ''any'' is the same as ''0.0.0.0 255.255.255.255''.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (211, 65, 'any, in place of the wildcard mask 0.0.0.0', 0),
  (212, 65, 'host, in place of the wildcard mask 0.0.0.0', 1),
  (213, 65, 'any, in place of 0.0.0.0 with the wildcard mask 255.255.255.255', 1),
  (214, 65, 'host, in place of the wildcard mask 255.255.255.255', 0);

-- 75: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (75, 'Which command applies access list 10 to traffic entering an interface?', 'S', 'I', 5, 'NA', 'ip access-group applies a list to an interface; access-class applies a list to the virtual terminal lines.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (244, 75, 'ip access-group 10 in', 1),
  (245, 75, 'access-group 10 inbound', 0),
  (246, 75, 'ip access-list 10 in', 0),
  (247, 75, 'access-class 10 in', 0);

-- 85: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (85, 'In which order should the entries of an access list be written?', 'S', 'E', 5, 'NA', 'Entries are checked from the top and the first match decides. A general entry placed first would hide the specific entries below it.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (276, 85, 'From the most specific to the most general', 1),
  (277, 85, 'From the most general to the most specific', 0),
  (278, 85, 'In ascending order of source address', 0),
  (279, 85, 'The order does not matter', 0);

-- 94: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (94, 'How many IPv4 access lists can be applied to one interface in one direction?', 'S', 'I', 5, 'NA', 'One access list per protocol, per interface, per direction. Applying a second list replaces the first.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (308, 94, 'As many as memory allows', 0),
  (309, 94, 'Two', 0),
  (310, 94, 'Four', 0),
  (311, 94, 'One', 1);

-- 104: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (104, 'Which command, entered on the virtual terminal lines, limits remote management access to the addresses that access list 5 permits?', 'S', 'I', 5, 'NA', 'access-class filters connections to the router''s own vty lines.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (341, 104, 'access-list 5 in', 0),
  (342, 104, 'access-class 5 in', 1),
  (343, 104, 'ip access-group 5 in', 0),
  (344, 104, 'login access 5', 0);

-- 114: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (114, 'The only entry of access list 20 is ''deny 10.5.5.0 0.0.0.255'', and the list is applied inbound on G0/1. Which two results follow? (Choose two.)', 'M', 'E', 5, 'NA', 'The implicit deny at the end of the list drops everything that the deny entry did not already match. A ''permit any'' entry would be needed to let other traffic through.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (374, 114, 'All other traffic entering G0/1 is permitted.', 0),
  (375, 114, 'Traffic from 10.5.5.0/24 entering G0/1 is dropped.', 1),
  (376, 114, 'All other traffic entering G0/1 is dropped too.', 1),
  (377, 114, 'Only traffic leaving G0/1 is affected.', 0);

-- 123: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (123, 'Where should a standard access list be placed?', 'S', 'I', 5, 'NA', 'A standard list matches only the source; placed near the source it would block that source from every destination, not only from the one to be protected.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (407, 123, 'As close to the source as possible', 0),
  (408, 123, 'On the router with the most interfaces', 0),
  (409, 123, 'As close to the destination as possible', 1),
  (410, 123, 'On every router in the path', 0);

-- 131: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (131, 'Which application does ''eq 23'' match in an extended access list entry for TCP?', 'S', 'B', 5, 'NA', 'Telnet uses TCP port 23, SSH port 22, HTTP port 80 and SMTP port 25.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (440, 131, 'Telnet', 1),
  (441, 131, 'SMTP', 0),
  (442, 131, 'HTTP', 0),
  (443, 131, 'SSH', 0);
