-- Sample bank: Network Fundamentals.
-- Questions are numbered across the whole bank so that each exam of 60
-- questions mixes the categories and holds every kind of question.

-- 1: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (1, 'Which layer of the OSI model is responsible for logical addressing and for choosing the path a packet takes between networks?', 'S', 'B', 1, 'NA', 'The network layer (layer 3) carries logical addresses such as IPv4 and IPv6 addresses, and routers work at this layer to select the best path to a destination network.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (1, 1, 'Transport layer', 0),
  (2, 1, 'Data link layer', 0),
  (3, 1, 'Network layer', 1),
  (4, 1, 'Session layer', 0);

-- 3: matching (no display)
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (3, 'Match each OSI layer with the name of its protocol data unit.', 'D', 'B', 1, 'NA', 'Transport: segment; network: packet; data link: frame; physical: bits.');
INSERT INTO DragNDrop (QId, [Index], AnsSrNo, Question, Answer, Quesctlvisible, Ansctlvisible, AnsCor) VALUES
  (3, 1, 1, 'Transport', 'Segment', 1, 1, 1),
  (3, 2, 2, 'Network', 'Packet', 1, 1, 1),
  (3, 3, 3, 'Data link', 'Frame', 1, 1, 1),
  (3, 4, 4, 'Physical', 'Bits', 1, 1, 1);

-- 11: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (11, 'What is the protocol data unit called at the transport layer when TCP is used?', 'S', 'B', 1, 'NA', 'TCP hands segments to the network layer. The network layer PDU is the packet, the data link layer PDU is the frame and the physical layer carries bits.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (33, 11, 'Packet', 0),
  (34, 11, 'Frame', 0),
  (35, 11, 'Segment', 1),
  (36, 11, 'Bit', 0);

-- 13: labels onto a picture
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (13, 'Drag the cable type onto each connection of the diagram. Open the picture with the Simulator button.', 'DT1', 'B', 1, 'NA', 'Host to switch: straight-through; switch to switch: crossover (unless the ports detect it automatically); laptop to console port: rollover; router to router over a WAN: serial.');
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES
  (13, 'exhibits\dt1_cables.png', 'Drag the correct cable type onto each connection of the diagram.', 'NA');
INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES
  (13, 'Label', 1, 450, 1725, 330, 1650),
  (13, 'Label', 1, 450, 5025, 330, 1650),
  (13, 'Label', 1, 2175, 1725, 330, 1650),
  (13, 'Label', 1, 2175, 5025, 330, 1650);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES
  (13, 1, 'Straight-through', 1, 1),
  (13, 2, 'Crossover', 1, 2),
  (13, 3, 'Rollover', 1, 3),
  (13, 4, 'Serial', 1, 4);

-- 21: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (21, 'Which device gives every one of its ports a separate collision domain but keeps all ports of a VLAN in one broadcast domain?', 'S', 'I', 1, 'NA', 'Each switch port is its own collision domain. Broadcasts are still flooded to every port of the same VLAN, so a switch does not split broadcast domains; a router does.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (65, 21, 'A hub', 0),
  (66, 21, 'A switch', 1),
  (67, 21, 'A router', 0),
  (68, 21, 'A repeater', 0);

-- 31: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (31, 'How many bits long is an Ethernet MAC address?', 'S', 'B', 1, 'NA', 'A MAC address has 48 bits, usually written as 12 hexadecimal digits. The first 24 bits identify the manufacturer (OUI).');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (97, 31, '64', 0),
  (98, 31, '32', 0),
  (99, 31, '48', 1),
  (100, 31, '128', 0);

-- 40: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (40, 'Which two statements describe UDP? (Choose two.)', 'M', 'I', 1, 'NA', 'UDP sends datagrams without setting up a session and without acknowledgments, retransmission, sequencing or flow control. Those features belong to TCP.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (129, 40, 'It uses a three-way handshake before sending data.', 0),
  (130, 40, 'It numbers bytes so that the receiver can reorder them.', 0),
  (131, 40, 'It does not retransmit lost datagrams.', 1),
  (132, 40, 'It provides flow control through a sliding window.', 0),
  (133, 40, 'It is connectionless.', 1);

-- 50: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (50, 'Which TCP flag is set in the first segment of the three-way handshake?', 'S', 'I', 1, 'NA', 'The client opens a connection with a SYN segment, the server answers with SYN-ACK and the client completes the handshake with ACK.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (163, 50, 'FIN', 0),
  (164, 50, 'ACK', 0),
  (165, 50, 'RST', 0),
  (166, 50, 'SYN', 1);

-- 60: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (60, 'Which cable connects a technician''s laptop to the console port of a router?', 'S', 'B', 1, 'NA', 'The console port is reached with a rollover cable, often with a USB-to-serial adapter on the laptop side.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (195, 60, 'Rollover (console) cable', 1),
  (196, 60, 'Coaxial cable', 0),
  (197, 60, 'Crossover cable', 0),
  (198, 60, 'Straight-through cable', 0);

-- 70: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (70, 'Which three fields are part of an Ethernet II frame header? (Choose three.)', 'M', 'E', 1, 'NA', 'The Ethernet II header holds the destination address, the source address and the EtherType that names the payload protocol. TTL belongs to the IP header and ports to the transport header.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (227, 70, 'Source MAC address', 1),
  (228, 70, 'Source port', 0),
  (229, 70, 'Destination MAC address', 1),
  (230, 70, 'EtherType', 1),
  (231, 70, 'Time to live', 0);

-- 80: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (80, 'A host sends a frame to the destination address FFFF.FFFF.FFFF. What kind of frame is it?', 'S', 'I', 1, 'NA', 'All ones in the destination MAC address is the broadcast address; every device in the broadcast domain receives the frame.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (260, 80, 'Broadcast', 1),
  (261, 80, 'Unicast', 0),
  (262, 80, 'Multicast', 0),
  (263, 80, 'Anycast', 0);

-- 89: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (89, 'What is the purpose of ARP in an IPv4 network?', 'S', 'B', 1, 'NA', 'ARP resolves a layer 3 address to a layer 2 address on the local segment. DNS resolves names, DHCP assigns addresses and ICMP reports errors.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (292, 89, 'To find the MAC address that belongs to a known IPv4 address', 1),
  (293, 89, 'To report delivery errors back to the sender', 0),
  (294, 89, 'To find the IPv4 address that belongs to a host name', 0),
  (295, 89, 'To assign IPv4 addresses to hosts automatically', 0);

-- 99: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (99, 'A switch port runs full duplex and the connected host runs half duplex. What is the most likely symptom?', 'S', 'I', 1, 'NA', 'With a duplex mismatch the link comes up, but the half-duplex side sees collisions, including late collisions, while the full-duplex side sends at will. Throughput drops sharply.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (325, 99, 'The link stays down', 0),
  (326, 99, 'Late collisions and poor throughput on the link', 1),
  (327, 99, 'Frames are tagged with the wrong VLAN', 0),
  (328, 99, 'The switch port is put into the error-disabled state', 0);

-- 101: tree view
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (101, 'Place each protocol or address under the OSI layer where it belongs.', 'TW', 'B', 1, 'NA', 'HTTP and DNS are application layer protocols, TCP and UDP transport layer protocols, IPv4 and ICMP network layer protocols, and Ethernet and MAC addresses belong to the data link layer.');
INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES
  (101, 1, 'OSI reference model', 0),
  (101, 2, 'Layer 7 - Application', 1),
  (101, 3, 'Layer 4 - Transport', 1),
  (101, 4, 'Layer 3 - Network', 1),
  (101, 5, 'Layer 2 - Data link', 1);
INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES
  (101, 1, 'DNS', 2),
  (101, 2, 'Ethernet', 5),
  (101, 3, 'ICMP', 4),
  (101, 4, 'HTTP', 2),
  (101, 5, 'MAC address', 5),
  (101, 6, 'TCP', 3),
  (101, 7, 'IPv4', 4),
  (101, 8, 'UDP', 3);

-- 109: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (109, 'Which TCP mechanism lets a receiver limit how much data the sender may have outstanding before an acknowledgment arrives?', 'S', 'E', 1, 'NA', 'The receiver advertises its window size; the sender may not have more unacknowledged bytes in flight than this window. This is TCP flow control.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (357, 109, 'The urgent pointer', 0),
  (358, 109, 'The checksum', 0),
  (359, 109, 'The sequence number', 0),
  (360, 109, 'The window size', 1);

-- 119: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (119, 'Which two protocols operate at the transport layer? (Choose two.)', 'M', 'B', 1, 'NA', 'TCP and UDP are the transport protocols of the TCP/IP suite. IP and ICMP are network layer protocols; ARP sits between the network and data link layers.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (390, 119, 'UDP', 1),
  (391, 119, 'ARP', 0),
  (392, 119, 'ICMP', 0),
  (393, 119, 'TCP', 1),
  (394, 119, 'IP', 0);

-- 127: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (127, 'What does a switch do with a unicast frame whose destination MAC address is not in its MAC address table?', 'S', 'I', 1, 'NA', 'An unknown unicast frame is flooded within the VLAN. When the destination answers, the switch learns its address from the source field of the reply.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (423, 127, 'It sends an ARP request for the destination', 0),
  (424, 127, 'It drops the frame', 0),
  (425, 127, 'It sends the frame back out the port it came in on', 0),
  (426, 127, 'It floods the frame out every port of the same VLAN except the port it came in on', 1);

-- 135: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (135, 'What is the maximum length of a 1000BASE-T link over twisted-pair copper cable?', 'S', 'B', 1, 'NA', 'Twisted-pair Ethernet, from 10BASE-T to 1000BASE-T, allows 100 metres per segment.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (456, 135, '100 metres', 1),
  (457, 135, '55 metres', 0),
  (458, 135, '500 metres', 0),
  (459, 135, '185 metres', 0);

-- 141: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (141, 'Refer to the exhibit. A frame arrives on port Fa0/1 in VLAN 10 with the destination address 0050.7966.6804. What does SW1 do with it?', 'S', 'E', 1, 'exhibits\ex_mac_table.png', 'The destination address is in the MAC address table for VLAN 10 on Fa0/4, so the switch forwards the frame out that port alone.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (480, 141, 'It forwards the frame out Fa0/4 only.', 1),
  (481, 141, 'It forwards the frame out Gi0/1 only.', 0),
  (482, 141, 'It drops the frame because the destination is in another VLAN.', 0),
  (483, 141, 'It floods the frame out every port in VLAN 10 except Fa0/1.', 0);
