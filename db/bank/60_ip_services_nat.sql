-- Sample bank: IP Services and NAT.
-- Questions are numbered across the whole bank so that each exam of 60
-- questions mixes the categories and holds every kind of question.

-- 7: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (7, 'What does NAT overload (PAT) use to tell apart many inside hosts that share one public address?', 'S', 'B', 6, 'NA', 'PAT maps each inside address and port pair to the shared public address with a unique port.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (21, 7, 'IP header checksums', 0),
  (22, 7, 'MAC addresses', 0),
  (23, 7, 'VLAN IDs', 0),
  (24, 7, 'Transport layer port numbers', 1);

-- 17: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (17, 'Refer to the exhibit. Which address is the inside global address of PC1?', 'S', 'I', 6, 'exhibits\ex_nat.png', 'The inside global address is the address that represents an inside host on the outside network, here the public address of R1''s outside interface.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (53, 17, '198.51.100.20', 0),
  (54, 17, '192.168.1.1', 0),
  (55, 17, '192.168.1.10', 0),
  (56, 17, '203.0.113.5', 1);

-- 19: items matched to targets
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (19, 'Drag each protocol onto the service it provides.', 'DT2', 'B', 6, 'NA', 'DHCP leases addresses, DNS resolves names, NTP synchronises clocks, SNMP polls devices for management data and syslog collects event messages.');
INSERT INTO DragNDrop (QId, [Index], AnsSrNo, Question, Answer, Quesctlvisible, Ansctlvisible, AnsCor) VALUES
  (19, 1, 1, 'DHCP', 'Leases IP addresses to hosts', 1, 1, 1),
  (19, 2, 2, 'DNS', 'Resolves names to addresses', 1, 1, 1),
  (19, 3, 3, 'NTP', 'Synchronises device clocks', 1, 1, 1),
  (19, 4, 4, 'SNMP', 'Polls devices for management data', 1, 1, 1),
  (19, 5, 5, 'Syslog', 'Collects event messages', 1, 1, 1);

-- 27: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (27, 'Which NAT term names the address assigned to a host on the inside network, as seen from the inside?', 'S', 'I', 6, 'NA', 'Inside local is the host''s own (usually private) address. The router translates it to an inside global address.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (85, 27, 'Outside local', 0),
  (86, 27, 'Outside global', 0),
  (87, 27, 'Inside global', 0),
  (88, 27, 'Inside local', 1);

-- 37: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (37, 'Which interface command marks an interface as facing the inside network for NAT?', 'S', 'I', 6, 'NA', 'Each interface that takes part in NAT is marked ip nat inside or ip nat outside; the translation rule itself is a global command.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (117, 37, 'ip nat pool', 0),
  (118, 37, 'ip nat inside', 1),
  (119, 37, 'ip nat inside source', 0),
  (120, 37, 'ip nat outside', 0);

-- 47: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (47, 'Which two DHCP messages are sent by the client when it obtains an address? (Choose two.)', 'M', 'I', 6, 'NA', 'The exchange is Discover (client), Offer (server), Request (client) and Acknowledgment (server).');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (151, 47, 'DHCPDISCOVER', 1),
  (152, 47, 'DHCPOFFER', 0),
  (153, 47, 'DHCPREQUEST', 1),
  (154, 47, 'DHCPACK', 0);

-- 56: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (56, 'Refer to the exhibit. Which command on R1 G0/1 lets the hosts obtain their addresses from the DHCP server?', 'S', 'I', 6, 'exhibits\ex_dhcp.png', 'DHCP discovers are broadcasts and routers do not forward broadcasts. The helper address on the interface facing the clients relays them as unicasts to the server.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (183, 56, 'ip helper-address 192.168.20.1', 0),
  (184, 56, 'ip nat inside', 0),
  (185, 56, 'ip dhcp pool 10.10.10.5', 0),
  (186, 56, 'ip helper-address 10.10.10.5', 1);

-- 66: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (66, 'Which transport and port do ordinary DNS queries use?', 'S', 'B', 6, 'NA', 'DNS queries use UDP port 53; large replies and zone transfers use TCP port 53.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (215, 66, 'UDP port 53', 1),
  (216, 66, 'TCP port 110', 0),
  (217, 66, 'UDP port 67', 0),
  (218, 66, 'TCP port 25', 0);

-- 76: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (76, 'What does a lower NTP stratum number mean?', 'S', 'I', 6, 'NA', 'Stratum 1 servers are attached to a reference clock; each step away adds one.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (248, 76, 'The clock is less accurate.', 0),
  (249, 76, 'The clock is closer to an authoritative time source.', 1),
  (250, 76, 'The device is an NTP client only.', 0),
  (251, 76, 'The device has more NTP peers.', 0);

-- 86: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (86, 'Which syslog severity level is the most severe?', 'S', 'I', 6, 'NA', 'Levels run from 0, emergencies, to 7, debugging. Logging at a level includes every more severe level.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (280, 86, '3 (errors)', 0),
  (281, 86, '7 (debugging)', 0),
  (282, 86, '5 (notifications)', 0),
  (283, 86, '0 (emergencies)', 1);

-- 90: boxes on a picture
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (90, 'Type the well-known port number of each protocol in the table.', 'F2', 'B', 6, 'NA', 'SSH uses TCP 22, DNS queries UDP 53, HTTPS TCP 443 and SNMP polling UDP 161.');
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES
  (90, 'exhibits\f2_ports.png', 'Type the well-known port number of each protocol in the table.', 'NA');
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES
  (90, 'TextBox', 1, 750, 4500, 330, 1500),
  (90, 'TextBox', 1, 1260, 4500, 330, 1500),
  (90, 'TextBox', 1, 1770, 4500, 330, 1500),
  (90, 'TextBox', 1, 2280, 4500, 330, 1500),
  (90, 'PictureBox', 1, 0, 0, 2850, 6300);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES
  (90, 1, '22', 1),
  (90, 2, '53', 1),
  (90, 3, '443', 1),
  (90, 4, '161', 1);

-- 96: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (96, 'Which two statements about the command ''ip dhcp excluded-address 192.168.1.1 192.168.1.10'' are true? (Choose two.)', 'M', 'E', 6, 'NA', 'The command takes a range, from the first to the last address given, and is a global command, not a pool command.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (312, 96, 'It excludes only the two addresses named.', 0),
  (313, 96, 'It is entered in global configuration mode.', 1),
  (314, 96, 'The server will not lease the addresses 192.168.1.1 to 192.168.1.10.', 1),
  (315, 96, 'It is entered inside the DHCP pool.', 0);

-- 105: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (105, 'Which SNMP message does an agent send to the manager without being asked?', 'S', 'I', 6, 'NA', 'Traps (and informs) report events to the manager. Get and Set are requests from the manager.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (345, 105, 'Trap', 1),
  (346, 105, 'GetNext', 0),
  (347, 105, 'Get', 0),
  (348, 105, 'Set', 0);

-- 115: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (115, 'Which standards-based protocol lets a device advertise its identity and capabilities to directly connected neighbours?', 'S', 'B', 6, 'NA', 'LLDP (IEEE 802.1AB) sends periodic advertisements to neighbours on each link.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (378, 115, 'SNMP', 0),
  (379, 115, 'LLDP', 1),
  (380, 115, 'DHCP', 0),
  (381, 115, 'NTP', 0);

-- 124: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (124, 'What does ''ip nat inside source list 1 interface G0/1 overload'' configure?', 'S', 'I', 6, 'NA', 'The list selects the inside hosts, the interface provides the public address and overload turns on port translation.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (411, 124, 'Translation of outside addresses to inside addresses', 0),
  (412, 124, 'A pool of public addresses named list 1', 0),
  (413, 124, 'Static translation of one host to the address of G0/1', 0),
  (414, 124, 'Port address translation of the hosts that list 1 permits to the address of G0/1', 1);

-- 132: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (132, 'Which queuing method gives voice traffic a strict-priority queue while the remaining classes share the rest of the bandwidth?', 'S', 'E', 6, 'NA', 'LLQ adds a strict-priority queue to class-based weighted fair queuing. WRED drops packets early to avoid congestion; it does not schedule queues.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (444, 132, 'First in, first out (FIFO)', 0),
  (445, 132, 'Round robin', 0),
  (446, 132, 'Low latency queuing (LLQ)', 1),
  (447, 132, 'Weighted random early detection (WRED)', 0);

-- 139: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (139, 'Which first-hop redundancy protocol is an open standard?', 'S', 'I', 6, 'NA', 'VRRP is defined by the IETF. HSRP and GLBP are vendor-specific, and RSTP is not a first-hop redundancy protocol.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (472, 139, 'RSTP', 0),
  (473, 139, 'GLBP', 0),
  (474, 139, 'VRRP', 1),
  (475, 139, 'HSRP', 0);
