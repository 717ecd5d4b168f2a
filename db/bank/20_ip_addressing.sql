-- Sample bank: IP Addressing and Subnetting.
-- Questions are numbered across the whole bank so that each exam of 60
-- questions mixes the categories and holds every kind of question.

-- 2: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (2, 'What is the default subnet mask of a class B IPv4 address?', 'S', 'B', 2, 'NA', 'Class B addresses (first octet 128 to 191) use a 16-bit network part by default, which is the mask 255.255.0.0 or /16.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (5, 2, '255.255.255.252', 0),
  (6, 2, '255.255.0.0', 1),
  (7, 2, '255.255.255.0', 0),
  (8, 2, '255.0.0.0', 0);

-- 12: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (12, 'How many usable host addresses does a /27 subnet provide?', 'S', 'I', 2, 'NA', 'A /27 leaves 5 host bits: 2 to the power of 5 is 32 addresses, less the network and broadcast addresses, gives 30 usable hosts.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (37, 12, '62', 0),
  (38, 12, '32', 0),
  (39, 12, '14', 0),
  (40, 12, '30', 1);

-- 22: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (22, 'What is the network address of the host 172.16.45.200/20?', 'S', 'I', 2, 'NA', 'A /20 mask is 255.255.240.0; subnets step by 16 in the third octet (0, 16, 32, 48...). 45 falls in the block that starts at 32, so the network is 172.16.32.0.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (69, 22, '172.16.40.0', 0),
  (70, 22, '172.16.0.0', 0),
  (71, 22, '172.16.45.0', 0),
  (72, 22, '172.16.32.0', 1);

-- 30: boxes on a picture
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (30, 'Type the subnet mask, in dotted-decimal form, of each network in the diagram.', 'F2', 'I', 2, 'NA', '/26 is 255.255.255.192, /27 is 255.255.255.224 and /30 is 255.255.255.252.');
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES
  (30, 'exhibits\f2_masks.png', 'Type the subnet mask, in dotted-decimal form, of each network in the diagram.', 'NA');
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES
  (30, 'TextBox', 1, 2205, 1050, 330, 1650),
  (30, 'TextBox', 1, 2205, 6675, 330, 1650),
  (30, 'TextBox', 1, 3315, 5325, 330, 1650),
  (30, 'PictureBox', 1, 0, 0, 3750, 8400);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES
  (30, 1, '255.255.255.192', 1),
  (30, 2, '255.255.255.224', 1),
  (30, 3, '255.255.255.252', 1);

-- 32: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (32, 'What is the broadcast address of the subnet that holds 192.168.10.70/26?', 'S', 'I', 2, 'NA', 'A /26 steps by 64 in the last octet. 70 lies in 64 to 127, so the broadcast address is 192.168.10.127.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (101, 32, '192.168.10.63', 0),
  (102, 32, '192.168.10.255', 0),
  (103, 32, '192.168.10.191', 0),
  (104, 32, '192.168.10.127', 1);

-- 42: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (42, 'Which two addresses are private IPv4 addresses? (Choose two.)', 'M', 'B', 2, 'NA', 'The private ranges are 10.0.0.0/8, 172.16.0.0/12 (172.16.0.0 to 172.31.255.255) and 192.168.0.0/16. 172.32.1.1 and 192.169.1.1 lie just outside them.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (134, 42, '10.20.30.40', 1),
  (135, 42, '172.20.1.1', 1),
  (136, 42, '11.1.1.1', 0),
  (137, 42, '192.169.1.1', 0),
  (138, 42, '172.32.1.1', 0);

-- 51: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (51, 'A network needs subnets of at least 500 hosts each, and as many subnets as possible. Which mask should be used?', 'S', 'E', 2, 'NA', 'A /23 (255.255.254.0) leaves 9 host bits, which is 510 usable addresses. A /24 holds only 254, and shorter masks waste addresses and leave fewer subnets.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (167, 51, '255.255.255.0', 0),
  (168, 51, '255.255.252.0', 0),
  (169, 51, '255.255.248.0', 0),
  (170, 51, '255.255.254.0', 1);

-- 57: router simulation
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (57, 'Simulation: address an interface and bring it up. Open the task with the Simulator button.', 'SIM', 'I', 2, 'NA', 'enable, configure terminal, interface GigabitEthernet0/0, ip address 192.168.10.1 255.255.255.0, no shutdown.');
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES
  (57, 'LAN A hosts use 192.168.10.1 as their default gateway, but R1''s GigabitEthernet0/0 has no address and is shut down. From user mode, give GigabitEthernet0/0 the address 192.168.10.1/24 and bring the interface up. Type interface names in full.', 'labs\sim_interface.con');
-- A word in angle brackets stands for the values CmdVal1 to CmdVal4, in order.
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response, ResPmt, CmdVal1, CmdVal2, CmdVal3, CmdVal4) VALUES
  (57, 1, 'enable', '>', 'R1', 'NA', 'R1#', 'NA', 'NA', 'NA', 'NA'),
  (57, 2, 'configure terminal', '#', 'R1', 'Enter configuration commands, one per line.', 'R1(config)#', 'NA', 'NA', 'NA', 'NA'),
  (57, 3, 'interface GigabitEthernet0/0', '(config)#', 'R1', 'NA', 'R1(config-if)#', 'NA', 'NA', 'NA', 'NA'),
  (57, 4, 'ip address <address> <mask>', '(config-if)#', 'R1', 'NA', 'R1(config-if)#', '192.168.10.1', '255.255.255.0', 'NA', 'NA'),
  (57, 5, 'no shutdown', '(config-if)#', 'R1', '%LINK-3-UPDOWN: Interface GigabitEthernet0/0, changed state to up', 'R1(config-if)#', 'NA', 'NA', 'NA', 'NA');

-- 61: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (61, 'In classic subnetting, which prefix length gives exactly two usable host addresses, as needed on a point-to-point link?', 'S', 'I', 2, 'NA', 'A /30 has four addresses: network, two hosts and broadcast. A /29 has six usable addresses and a /32 identifies a single host.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (199, 61, '/29', 0),
  (200, 61, '/32', 0),
  (201, 61, '/30', 1),
  (202, 61, '/28', 0);

-- 71: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (71, 'Refer to the exhibit. PC-A reaches hosts on its own subnet but no remote network. What is the cause?', 'S', 'I', 2, 'exhibits\ex_gateway.png', '192.168.10.45/27 lies in the subnet 192.168.10.32 to 192.168.10.63. The gateway 192.168.10.65 belongs to the next subnet, so PC-A cannot reach it; it should be R1''s address 192.168.10.33.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (232, 71, 'PC-A''s address is the network address of the subnet.', 0),
  (233, 71, 'The default gateway of PC-A is not in PC-A''s subnet.', 1),
  (234, 71, 'R1''s G0/0 address is the broadcast address of the subnet.', 0),
  (235, 71, 'The subnet mask of PC-A does not match the mask of R1.', 0);

-- 73: labels onto a picture
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (73, 'Use the router console to find the address of each interface of R1, then drag each address onto its interface. Open the task with the Simulator button.', 'DT1', 'I', 2, 'NA', 'R1''s running configuration gives G0/0 192.168.10.1, G0/1 192.168.20.1 and S0/0/0 203.0.113.6.');
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES
  (73, 'exhibits\dt1_addressing.png', 'Use show running-config in the console to find the address of each interface of R1, then drag each address onto its interface in the diagram.', 'labs\dt1_addressing.con');
INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES
  (73, 'Label', 1, 600, 1800, 330, 1650),
  (73, 'Label', 1, 600, 4950, 330, 1650),
  (73, 'Label', 1, 2100, 4950, 330, 1650);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES
  (73, 1, '192.168.10.1', 1, 1),
  (73, 2, '192.168.20.1', 1, 2),
  (73, 3, '203.0.113.6', 1, 3);

-- 79: items matched to targets
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (79, 'Drag each IPv4 address onto the kind of address it is. One address is not used.', 'DT2', 'I', 2, 'NA', '127.0.0.1 is the loopback, 169.254.10.20 a link-local (automatic) address, 10.45.2.1 a private address, 224.0.0.5 a multicast address and 255.255.255.255 the limited broadcast. 172.32.0.1 is a public address and has no target.');
INSERT INTO DragNDrop (QId, [Index], AnsSrNo, Question, Answer, Quesctlvisible, Ansctlvisible, AnsCor) VALUES
  (79, 1, 1, '127.0.0.1', 'Loopback address', 1, 1, 1),
  (79, 2, 2, '169.254.10.20', 'Link-local address', 1, 1, 1),
  (79, 3, 3, '10.45.2.1', 'Private address', 1, 1, 1),
  (79, 4, 4, '224.0.0.5', 'Multicast address', 1, 1, 1),
  (79, 5, 5, '255.255.255.255', 'Limited broadcast address', 1, 1, 1),
  (79, 6, 6, '172.32.0.1', 'Public address', 1, 0, 0);

-- 81: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (81, 'Which two statements about IPv6 link-local addresses are true? (Choose two.)', 'M', 'I', 2, 'NA', 'Every IPv6 interface creates a link-local address in FE80::/10 on its own. It is used on the local link only, for example for neighbour discovery and as the next hop of routes.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (264, 81, 'They begin with FE80::/10.', 1),
  (265, 81, 'They are globally unique and routable on the Internet.', 0),
  (266, 81, 'Routers do not forward packets whose source or destination is link-local.', 1),
  (267, 81, 'They can only be assigned by a DHCPv6 server.', 0);

-- 84: blanks in a text
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (84, 'Complete the sentence with numbers.' || char(13, 10) || 'A /28 prefix leaves *************** bits for hosts,' || char(13, 10) || 'which gives *************** usable host addresses in each subnet.', 'F1', 'B', 2, 'NA', '32 - 28 = 4 host bits; 2 to the power of 4 is 16 addresses, of which 14 can be given to hosts.');
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES
  (84, 1, '4', 1),
  (84, 2, '14', 1);

-- 91: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (91, 'How many bits long is an IPv6 address?', 'S', 'B', 2, 'NA', 'An IPv6 address has 128 bits, written as eight groups of four hexadecimal digits.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (296, 91, '32', 0),
  (297, 91, '128', 1),
  (298, 91, '64', 0),
  (299, 91, '48', 0);

-- 100: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (100, 'Which is the shortest valid way to write the IPv6 address 2001:0DB8:0000:0000:0000:00A0:0000:0001?', 'S', 'I', 2, 'NA', 'Leading zeros of each group may be left out and one run of all-zero groups may be replaced by ''::''. Two ''::'' in one address are not allowed, and zeros at the end of a group must stay.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (329, 100, '2001:DB8::A0:0:1', 1),
  (330, 100, '2001:DB8::A:0:1', 0),
  (331, 100, '2001:DB8:0::A0:1', 0),
  (332, 100, '2001:DB8::A0::1', 0);

-- 110: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (110, 'The network 10.10.0.0/16 is divided into /21 subnets. How many subnets are there?', 'S', 'E', 2, 'NA', 'Going from /16 to /21 borrows 5 bits, and 2 to the power of 5 is 32 subnets.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (361, 110, '64', 0),
  (362, 110, '32', 1),
  (363, 110, '16', 0),
  (364, 110, '8', 0);

-- 120: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (120, 'Which address can be assigned to a host in the subnet 192.168.1.128/25?', 'S', 'I', 2, 'NA', 'The subnet runs from 192.168.1.128 (network) to 192.168.1.255 (broadcast). 192.168.1.127 belongs to the previous subnet.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (395, 120, '192.168.1.128', 0),
  (396, 120, '192.168.1.127', 0),
  (397, 120, '192.168.1.200', 1),
  (398, 120, '192.168.1.255', 0);

-- 128: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (128, 'Which three addresses are in the same subnet as 10.1.12.9/22? (Choose three.)', 'M', 'E', 2, 'NA', 'A /22 steps by 4 in the third octet. 12 starts a block, so the subnet spans 10.1.12.0 to 10.1.15.255.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (427, 128, '10.1.14.100', 1),
  (428, 128, '10.1.15.1', 1),
  (429, 128, '10.1.13.250', 1),
  (430, 128, '10.1.16.2', 0),
  (431, 128, '10.1.11.254', 0);

-- 136: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (136, 'A Windows host shows the address 169.254.23.7. What does this usually mean?', 'S', 'B', 2, 'NA', '169.254.0.0/16 is the IPv4 link-local range. A host falls back to it when its DHCP requests go unanswered.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (460, 136, 'The host is using network address translation.', 0),
  (461, 136, 'The host received its address from a DHCP server in another site.', 0),
  (462, 136, 'The host is configured with a static public address.', 0),
  (463, 136, 'The host could not reach a DHCP server and assigned itself a link-local address.', 1);

-- 142: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (142, 'Which kind of IPv6 address is delivered to the nearest of several interfaces that share the same address?', 'S', 'I', 2, 'NA', 'An anycast address is configured on several devices; routing delivers each packet to the nearest one. IPv6 has no broadcast.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (484, 142, 'Unique local', 0),
  (485, 142, 'Link-local', 0),
  (486, 142, 'Multicast', 0),
  (487, 142, 'Anycast', 1);
