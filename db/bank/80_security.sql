-- Sample bank: Network Security.
-- Questions are numbered across the whole bank so that each exam of 60
-- questions mixes the categories and holds every kind of question.

-- 10: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (10, 'Which protocol provides encrypted remote access to a device''s command line?', 'S', 'B', 8, 'NA', 'SSH encrypts the whole session. Telnet sends everything, passwords included, in clear text.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (29, 10, 'HTTP', 0),
  (30, 10, 'Telnet', 0),
  (31, 10, 'SSH', 1),
  (32, 10, 'TFTP', 0);

-- 20: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (20, 'Besides a host name other than the default, what must be configured before RSA keys can be generated for SSH?', 'S', 'I', 8, 'NA', 'The key is named from the host name and the domain name, so both must be set before ''crypto key generate rsa''.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (61, 20, 'A domain name', 1),
  (62, 20, 'A loopback interface', 0),
  (63, 20, 'An enable password', 0),
  (64, 20, 'A default route', 0);

-- 29: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (29, 'What is the default violation mode of port security?', 'S', 'I', 8, 'NA', 'In shutdown mode a violation puts the port into the error-disabled state. Protect drops the frames silently and restrict drops and counts them.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (93, 29, 'Log', 0),
  (94, 29, 'Shutdown', 1),
  (95, 29, 'Protect', 0),
  (96, 29, 'Restrict', 0);

-- 39: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (39, 'Which two attacks does DHCP snooping help to stop? (Choose two.)', 'M', 'I', 8, 'NA', 'DHCP snooping trusts server messages only on trusted ports and can rate-limit client requests. ARP spoofing is stopped by dynamic ARP inspection and MAC flooding by port security.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (125, 39, 'A rogue DHCP server handing out false gateways', 1),
  (126, 39, 'ARP spoofing', 0),
  (127, 39, 'DHCP starvation by a host that requests every address', 1),
  (128, 39, 'MAC address table flooding', 0);

-- 49: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (49, 'Which switch feature drops ARP replies that do not match the DHCP snooping bindings?', 'S', 'I', 8, 'NA', 'Dynamic ARP inspection checks each ARP packet on untrusted ports against the binding table built by DHCP snooping.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (159, 49, 'BPDU guard', 0),
  (160, 49, 'Port security', 0),
  (161, 49, 'Storm control', 0),
  (162, 49, 'Dynamic ARP inspection', 1);

-- 59: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (59, 'Which command hides the plain-text passwords that appear in the configuration?', 'S', 'B', 8, 'NA', 'The command applies a weak reversible encryption to line and user passwords; enable secret uses a one-way hash for the enable password only.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (191, 59, 'login local', 0),
  (192, 59, 'service password-encryption', 1),
  (193, 59, 'enable secret', 0),
  (194, 59, 'security passwords min-length', 0);

-- 69: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (69, 'What does the accounting part of AAA do?', 'S', 'I', 8, 'NA', 'Authentication checks identity, authorisation grants rights and accounting keeps records of use.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (223, 69, 'It decides what the user may do', 0),
  (224, 69, 'It encrypts the user''s session', 0),
  (225, 69, 'It checks who the user is', 0),
  (226, 69, 'It records what users do and when', 1);

-- 78: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (78, 'A router has both ''enable password'' and ''enable secret'' configured. Which statement is true?', 'S', 'E', 8, 'NA', 'When both exist, only the enable secret is used. It is stored as a one-way hash, while the enable password is stored in clear text or with weak encryption.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (256, 78, 'Both passwords must be typed in turn.', 0),
  (257, 78, 'The enable secret is stored as a hash and is the one that is used.', 1),
  (258, 78, 'The router refuses to accept both commands.', 0),
  (259, 78, 'The enable password is used because it was configured first.', 0);

-- 88: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (88, 'What is the aim of a MAC flooding attack?', 'S', 'I', 8, 'NA', 'With a full table the switch floods unknown unicast frames, and the attacker can capture traffic meant for others. Port security limits the addresses per port.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (288, 88, 'To exhaust the DHCP pool', 0),
  (289, 88, 'To fill the switch''s MAC address table so that it floods frames to every port', 1),
  (290, 88, 'To become the root bridge', 0),
  (291, 88, 'To overload the router''s CPU with routing updates', 0);

-- 98: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (98, 'Which three measures help to secure unused switch ports? (Choose three.)', 'M', 'E', 8, 'NA', 'Disabled ports in an unused, access-only VLAN give an intruder no path into the network.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (320, 98, 'Set them to access mode so that no trunk can be negotiated.', 1),
  (321, 98, 'Enable a discovery protocol on them.', 0),
  (322, 98, 'Shut the ports down.', 1),
  (323, 98, 'Assign them to an unused VLAN.', 1),
  (324, 98, 'Make VLAN 1 their native VLAN.', 0);

-- 108: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (108, 'Which protocol carries authentication messages between a supplicant and the switch in 802.1X?', 'S', 'I', 8, 'NA', 'The supplicant and the authenticator exchange EAPOL frames; the switch relays the authentication to the RADIUS server.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (353, 108, 'EAP over LAN (EAPOL)', 1),
  (354, 108, 'LDAP', 0),
  (355, 108, 'TACACS+', 0),
  (356, 108, 'RADIUS', 0);

-- 118: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (118, 'What does a stateful firewall keep track of?', 'S', 'B', 8, 'NA', 'A stateful firewall builds a table of sessions and lets replies of permitted sessions back in without a separate rule.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (386, 118, 'The state of each connection, so that return traffic of permitted sessions is allowed', 1),
  (387, 118, 'The spanning tree of the network', 0),
  (388, 118, 'The MAC addresses of all hosts', 0),
  (389, 118, 'Only the source address of each packet', 0);

-- 126: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (126, 'Which Wi-Fi security standard is the current recommended choice?', 'S', 'I', 8, 'NA', 'WPA3 replaces the pre-shared key exchange with SAE, which resists offline dictionary attacks. WEP and TKIP are broken.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (419, 126, 'Open authentication with MAC filtering', 0),
  (420, 126, 'WEP', 0),
  (421, 126, 'WPA3', 1),
  (422, 126, 'WPA with TKIP', 0);

-- 134: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (134, 'Which attack overwhelms a target with traffic sent from many compromised hosts at once?', 'S', 'I', 8, 'NA', 'A DDoS attack uses a botnet so that no single source can be blocked easily.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (452, 134, 'Distributed denial of service', 1),
  (453, 134, 'Brute-force password guessing', 0),
  (454, 134, 'Man in the middle', 0),
  (455, 134, 'Phishing', 0);

-- 140: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (140, 'How can VLAN hopping by double tagging be prevented?', 'S', 'E', 8, 'NA', 'Double tagging relies on the attacker''s access VLAN being the native VLAN of a trunk. A dedicated, unused native VLAN (or tagging the native VLAN) stops it.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (476, 140, 'Enable PortFast on all trunks', 0),
  (477, 140, 'Use VLAN 1 as the native VLAN everywhere', 0),
  (478, 140, 'Use a native VLAN on trunks that no access port belongs to', 1),
  (479, 140, 'Turn off spanning tree on access ports', 0);
