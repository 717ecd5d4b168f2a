-- Sample bank: Switching and VLANs.
-- Questions are numbered across the whole bank so that each exam of 60
-- questions mixes the categories and holds every kind of question.

-- 5: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (5, 'What does each VLAN on a switch create?', 'S', 'B', 4, 'NA', 'Broadcasts stay within their VLAN. Traffic between VLANs must be routed.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (13, 5, 'A separate spanning tree for each port', 0),
  (14, 5, 'A separate collision domain for each port', 0),
  (15, 5, 'A separate broadcast domain', 1),
  (16, 5, 'A separate routing table', 0);

-- 8: words into the slots of a text
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (8, 'Complete the description of how a switch forwards frames.' || char(13, 10) || 'A switch learns MAC addresses from the *************** address of every frame it receives.' || char(13, 10) || 'A frame for an unknown unicast address is handled by *************** it out of every port of the VLAN except the one it arrived on.', 'DT', 'B', 4, 'NA', 'Switches learn from source addresses and flood frames whose destination is unknown.');
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES
  (8, 1, 'source', 1, 1),
  (8, 2, 'flooding', 1, 2),
  (8, 3, 'destination', 1, 0),
  (8, 4, 'routing', 1, 0),
  (8, 5, 'dropping', 1, 0);

-- 15: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (15, 'Which standard defines the tag that is added to frames on a trunk link?', 'S', 'I', 4, 'NA', '802.1Q inserts a 4-byte tag with the VLAN ID into the Ethernet frame. 802.1D is spanning tree, 802.3ad is link aggregation and 802.1X is port-based authentication.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (45, 15, 'IEEE 802.1X', 0),
  (46, 15, 'IEEE 802.1Q', 1),
  (47, 15, 'IEEE 802.3ad', 0),
  (48, 15, 'IEEE 802.1D', 0);

-- 25: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (25, 'How are frames of the native VLAN sent across an 802.1Q trunk?', 'S', 'I', 4, 'NA', 'Frames of the native VLAN cross the trunk without a tag. Both ends must agree on the native VLAN.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (77, 25, 'Untagged', 1),
  (78, 25, 'They are not allowed on the trunk', 0),
  (79, 25, 'With a double tag', 0),
  (80, 25, 'With a tag of VLAN 0', 0);

-- 34: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (34, 'Refer to the exhibit. PC1 and PC3 can communicate, but PC2 and PC4 cannot. What is the cause?', 'S', 'I', 4, 'exhibits\ex_vlan_trunk.png', 'The trunk carries VLANs 1 and 10 only. Frames of VLAN 20 are not forwarded across Gi0/1, so hosts in VLAN 20 on the two switches are cut off from each other.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (109, 34, 'VLAN 20 is not allowed on the trunk.', 1),
  (110, 34, 'The trunk uses the wrong encapsulation.', 0),
  (111, 34, 'PC2 and PC4 are in different subnets of VLAN 10.', 0),
  (112, 34, 'The native VLANs of the two switches do not match.', 0);

-- 44: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (44, 'Which two commands make an interface an access port in VLAN 30? (Choose two.)', 'M', 'I', 4, 'NA', 'The port is set to access mode and then assigned to its VLAN. The trunk commands have no effect on an access port.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (143, 44, 'switchport mode access', 1),
  (144, 44, 'switchport access vlan 30', 1),
  (145, 44, 'switchport trunk native vlan 30', 0),
  (146, 44, 'switchport trunk allowed vlan 30', 0);

-- 54: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (54, 'Which protocol prevents switching loops in a network with redundant layer 2 links?', 'S', 'B', 4, 'NA', 'STP blocks redundant ports so that only one active path exists between any two switches, and unblocks them when the active path fails.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (175, 54, 'Address Resolution Protocol', 0),
  (176, 54, 'Link Layer Discovery Protocol', 0),
  (177, 54, 'Internet Control Message Protocol', 0),
  (178, 54, 'Spanning Tree Protocol', 1);

-- 64: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (64, 'How is the root bridge of a spanning tree elected?', 'S', 'I', 4, 'NA', 'The bridge ID is the priority followed by the MAC address. The lowest value wins, so the priority decides first and the MAC address breaks ties.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (207, 64, 'The switch with the highest bridge ID wins.', 0),
  (208, 64, 'The switch with the most ports wins.', 0),
  (209, 64, 'The switch that started first wins.', 0),
  (210, 64, 'The switch with the lowest bridge ID wins: lowest priority first, then lowest MAC address.', 1);

-- 74: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (74, 'What is the default bridge priority of a switch?', 'S', 'I', 4, 'NA', 'The default priority is 32768. Priorities are set in steps of 4096 because the lower bits carry the VLAN number in per-VLAN spanning tree.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (240, 74, '32768', 1),
  (241, 74, '61440', 0),
  (242, 74, '4096', 0),
  (243, 74, '0', 0);

-- 83: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (83, 'In Rapid Spanning Tree, which port role is a discarding port that offers another path to the root bridge and can take over at once if the root port fails?', 'S', 'E', 4, 'NA', 'An alternate port receives better BPDUs from another switch and backs up the root port. A backup port backs up a designated port on the same segment.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (272, 83, 'Designated port', 0),
  (273, 83, 'Backup port', 0),
  (274, 83, 'Alternate port', 1),
  (275, 83, 'Disabled port', 0);

-- 93: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (93, 'Which feature makes an access port move to forwarding at once, without the listening and learning states?', 'S', 'I', 4, 'NA', 'PortFast is meant for ports that connect end devices. It is usually combined with BPDU guard, which shuts the port if a switch is connected to it.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (304, 93, 'BPDU filter', 0),
  (305, 93, 'UplinkFast', 0),
  (306, 93, 'PortFast', 1),
  (307, 93, 'Root guard', 0);

-- 95: hotspot
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (95, 'All switches run spanning tree with the settings shown. Click the switch that is elected root bridge.', 'HS', 'I', 4, 'NA', 'The lowest priority wins; SW-B and SW-D both have 28672, and SW-B wins the tie with the lower MAC address.');
-- The "Image" row is the target: left and top edge, then the right edge in
-- CtlWidth and the bottom edge in CtlHeight (twips on the picture).
INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES
  (95, 'PictureBox', 'exhibits\hs_root_bridge.png', 0, 0, 8400, 3900),
  (95, 'Image', 'NA', 750, 5340, 6360, 1500);

-- 103: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (103, 'Which two conditions must the member ports of an EtherChannel meet? (Choose two.)', 'M', 'E', 4, 'NA', 'Member ports must match in speed, duplex, mode and VLAN settings. Descriptions do not matter, and the ports need not be next to each other.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (337, 103, 'The same speed and duplex', 1),
  (338, 103, 'The same access VLAN or the same trunk settings', 1),
  (339, 103, 'The same port description', 0),
  (340, 103, 'Consecutive port numbers on one module', 0);

-- 106: testlet
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (106, 'Testlet: routing between the VLANs of a campus switch.', 'TL', 'E', 4, 'NA', 'Router on a stick: the switch port towards R1 is a trunk, each subinterface carries ''encapsulation dot1Q'' with its VLAN number, and hosts use their subinterface address as default gateway.');
INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES
  (106, 'SW1 carries VLAN 10 (Sales, 10.10.0.0/24) and VLAN 20 (Engineering, 10.20.0.0/24). Its port G0/1 connects to G0/0 of router R1, which routes between the VLANs with one subinterface per VLAN. Each subinterface uses the first usable address of its VLAN''s subnet.', 4, 'exhibits\tl_campus.png');
INSERT INTO Testlet_ScsubQus (SubQid, SubQname, subqtype, Qid) VALUES
  (1, 'Which command belongs on subinterface G0/0.20 of R1?', 'S', 106),
  (2, 'How must SW1''s port G0/1 be configured?', 'S', 106),
  (3, 'Which two statements about an Engineering host are true? (Choose two.)', 'M', 106),
  (4, 'Which default gateway should Sales hosts use?', 'S', 106);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES
  (106, 1, 1, 'switchport access vlan 20', 0),
  (106, 1, 2, 'encapsulation ppp', 0),
  (106, 1, 3, 'encapsulation dot1Q 20', 1),
  (106, 1, 4, 'vlan 20', 0),
  (106, 2, 1, 'As an access port in VLAN 20', 0),
  (106, 2, 2, 'As an 802.1Q trunk', 1),
  (106, 2, 3, 'As an access port in VLAN 10', 0),
  (106, 2, 4, 'As a routed port', 0),
  (106, 3, 1, 'Its frames reach R1 untagged on VLAN 20.', 0),
  (106, 3, 2, 'Its default gateway is 10.20.0.1.', 1),
  (106, 3, 3, 'Its traffic to Sales hosts passes through R1.', 1),
  (106, 3, 4, 'It can reach Sales hosts without a router.', 0),
  (106, 4, 1, '10.10.0.1', 1),
  (106, 4, 2, '10.20.0.1', 0),
  (106, 4, 3, '10.10.0.254', 0),
  (106, 4, 4, '10.10.0.0', 0);

-- 112: simlet
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (112, 'Simlet: inspect the running configuration of an access switch.', 'SML', 'E', 4, 'NA', 'Fa0/3 is an access port in VLAN 30; the trunk allows VLANs 10, 30 and 99 with native VLAN 99; the management address is 10.99.0.21 on interface Vlan99 with default gateway 10.99.0.1.');
INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, Noofqus) VALUES
  (112, 'An access switch serves two user VLANs and is managed in VLAN 99. Use show running-config in the console to answer the questions.', 'labs\sml_switch.con', 4);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES
  (112, 1, 'In which VLAN is port FastEthernet0/3?', 'S'),
  (112, 2, 'Which two VLANs may cross the trunk GigabitEthernet0/1? (Choose two.)', 'M'),
  (112, 3, 'Which address is used to manage the switch remotely?', 'S'),
  (112, 4, 'What is the native VLAN of the trunk?', 'S');
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES
  (112, 1, 1, '1', 0),
  (112, 1, 2, '10', 0),
  (112, 1, 3, '30', 1),
  (112, 1, 4, '99', 0),
  (112, 2, 1, '99', 1),
  (112, 2, 2, '10', 1),
  (112, 2, 3, '999', 0),
  (112, 2, 4, '20', 0),
  (112, 3, 1, '10.10.0.21', 0),
  (112, 3, 2, '10.99.0.254', 0),
  (112, 3, 3, '10.99.0.21', 1),
  (112, 3, 4, '10.99.0.1', 0),
  (112, 4, 1, '10', 0),
  (112, 4, 2, '99', 1),
  (112, 4, 3, '1', 0),
  (112, 4, 4, '30', 0);

-- 113: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (113, 'Which protocol is the IEEE standard for negotiating an EtherChannel?', 'S', 'I', 4, 'NA', 'LACP (IEEE 802.3ad, now 802.1AX) negotiates link bundles between devices of any vendor.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (370, 113, 'VTP', 0),
  (371, 113, 'PAgP', 0),
  (372, 113, 'LACP', 1),
  (373, 113, 'DTP', 0);

-- 122: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (122, 'How can a router with a single physical interface route between several VLANs?', 'S', 'B', 4, 'NA', 'Each subinterface takes an 802.1Q tag and an address in its VLAN''s subnet; the link to the switch is a trunk.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (403, 122, 'By assigning several native VLANs', 0),
  (404, 122, 'By turning on spanning tree on the interface', 0),
  (405, 122, 'With subinterfaces, one per VLAN, on a trunk link (router on a stick)', 1),
  (406, 122, 'With one access port per VLAN on the same interface', 0);

-- 130: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (130, 'Which command lets a multilayer switch route between its VLAN interfaces?', 'S', 'I', 4, 'NA', 'Routing between switch virtual interfaces works only once IP routing is turned on globally.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (436, 130, 'ip routing', 1),
  (437, 130, 'switchport mode trunk', 0),
  (438, 130, 'no switchport', 0),
  (439, 130, 'vlan routing enable', 0);

-- 138: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (138, 'What does a switch in VTP transparent mode do with VTP advertisements it receives on a trunk?', 'S', 'I', 4, 'NA', 'A transparent switch keeps its own VLANs and passes VTP messages on unchanged (in VTP version 2 and later).');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (468, 138, 'It drops them.', 0),
  (469, 138, 'It applies them and forwards them.', 0),
  (470, 138, 'It forwards them but does not apply them to its own VLAN database.', 1),
  (471, 138, 'It applies them but does not forward them.', 0);

-- 144: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (144, 'Which two statements about a switch''s MAC address table are true? (Choose two.)', 'M', 'B', 4, 'NA', 'A switch records the source MAC address and the incoming port of every frame. Entries age out, by default after 300 seconds without traffic.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (492, 144, 'The switch learns addresses from the destination address of received frames.', 0),
  (493, 144, 'The switch learns addresses from the source address of received frames.', 1),
  (494, 144, 'The table maps IPv4 addresses to ports.', 0),
  (495, 144, 'Dynamic entries are removed after they have not been used for some time.', 1);
