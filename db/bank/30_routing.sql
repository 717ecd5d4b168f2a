-- Sample bank: Routing.
-- Questions are numbered across the whole bank so that each exam of 60
-- questions mixes the categories and holds every kind of question.

-- 4: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (4, 'What is the default administrative distance of a static route?', 'S', 'B', 3, 'NA', 'Directly connected networks have distance 0 and static routes 1. EIGRP internal routes use 90 and OSPF 110.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (9, 4, '1', 1),
  (10, 4, '90', 0),
  (11, 4, '0', 0),
  (12, 4, '110', 0);

-- 14: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (14, 'A router holds routes to 10.0.0.0/8, 10.1.0.0/16 and 10.1.1.0/24. Which route does it use for a packet to 10.1.1.77?', 'S', 'I', 3, 'NA', 'The router chooses the longest prefix that matches the destination. Administrative distance only decides between routes to the same prefix from different sources.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (41, 14, '10.0.0.0/8', 0),
  (42, 14, '10.1.0.0/16', 0),
  (43, 14, '10.1.1.0/24', 1),
  (44, 14, 'The route with the lowest administrative distance', 0);

-- 23: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (23, 'Refer to the exhibit. To which next hop does R1 forward a packet for 172.16.5.9?', 'S', 'I', 3, 'exhibits\ex_route_table.png', '172.16.5.9 matches 172.16.0.0/16, 172.16.4.0/22 and 172.16.5.0/25. The /25 is the longest match, so the packet goes to 10.0.14.4. Administrative distance only compares routes to the same prefix.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (73, 23, '10.0.14.4', 1),
  (74, 23, '192.0.2.1', 0),
  (75, 23, '10.0.13.3', 0),
  (76, 23, '10.0.12.2', 0);

-- 33: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (33, 'Which metric does RIP use to choose a route?', 'S', 'B', 3, 'NA', 'RIP counts routers on the way to the destination. Routes of more than 15 hops are unreachable.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (105, 33, 'Hop count', 1),
  (106, 33, 'Delay', 0),
  (107, 33, 'Bandwidth', 0),
  (108, 33, 'Cost', 0);

-- 35: hotspot
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (35, 'Click the device that PC1 must use as its default gateway.', 'HS', 'B', 3, 'NA', 'The default gateway is the router interface on the host''s own subnet: R1''s G0/0, 192.168.1.1.');
-- The "Image" row is the target: left and top edge, then the right edge in
-- CtlWidth and the bottom edge in CtlHeight (twips on the picture).
INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES
  (35, 'PictureBox', 'exhibits\hs_gateway.png', 0, 0, 9000, 3300),
  (35, 'Image', 'NA', 1050, 4380, 5220, 1830);

-- 41: tree view
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (41, 'Place each routing protocol under the kind of protocol it is.', 'TW', 'I', 3, 'NA', 'RIPv2 is a distance-vector protocol, OSPF and IS-IS are link-state protocols, EIGRP is an advanced distance-vector protocol and BGP is a path-vector exterior gateway protocol.');
INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES
  (41, 1, 'Interior gateway protocols', 0),
  (41, 2, 'Distance vector', 1),
  (41, 3, 'Link state', 1),
  (41, 4, 'Advanced distance vector', 1),
  (41, 5, 'Exterior gateway protocols', 0),
  (41, 6, 'Path vector', 5);
INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES
  (41, 1, 'OSPF', 3),
  (41, 2, 'BGP', 6),
  (41, 3, 'RIPv2', 2),
  (41, 4, 'IS-IS', 3),
  (41, 5, 'EIGRP', 4);

-- 43: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (43, 'What is the largest hop count that RIP still treats as reachable?', 'S', 'I', 3, 'NA', 'RIP allows up to 15 hops; a metric of 16 means the network is unreachable.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (139, 43, '16', 0),
  (140, 43, '255', 0),
  (141, 43, '100', 0),
  (142, 43, '15', 1);

-- 52: simlet
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (52, 'Simlet: inspect the running configuration of a branch router.', 'SML', 'I', 3, 'NA', 'The running configuration shows G0/1 (Guest LAN) shut down, a default route to 198.51.100.29, and the Staff LAN and Printers networks on enabled interfaces.');
INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, Noofqus) VALUES
  (52, 'A branch router connects three LANs and an Internet link. Use show running-config in the console to answer the questions.', 'labs\sml_branch.con', 3);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES
  (52, 1, 'Which interface of the router is administratively down?', 'S'),
  (52, 2, 'Which next hop does the router''s default route use?', 'S'),
  (52, 3, 'Which two networks are directly connected through enabled LAN interfaces? (Choose two.)', 'M');
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES
  (52, 1, 1, 'GigabitEthernet0/0', 0),
  (52, 1, 2, 'GigabitEthernet0/1', 1),
  (52, 1, 3, 'Serial0/0/0', 0),
  (52, 1, 4, 'GigabitEthernet0/2', 0),
  (52, 2, 1, '0.0.0.0', 0),
  (52, 2, 2, '10.4.1.1', 0),
  (52, 2, 3, '198.51.100.29', 1),
  (52, 2, 4, '198.51.100.30', 0),
  (52, 3, 1, '10.4.1.0/24', 1),
  (52, 3, 2, '10.4.3.0/27', 1),
  (52, 3, 3, '10.4.3.0/24', 0),
  (52, 3, 4, '10.4.2.0/25', 0);

-- 53: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (53, 'Which two statements about OSPF are true? (Choose two.)', 'M', 'I', 3, 'NA', 'OSPF routers flood link-state advertisements, build the same database in an area and run the SPF algorithm. Each interface has a cost, by default the reference bandwidth divided by the interface bandwidth.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (171, 53, 'It sends its whole routing table to its neighbours every 30 seconds.', 0),
  (172, 53, 'It is a link-state routing protocol.', 1),
  (173, 53, 'Its default metric is a cost derived from interface bandwidth.', 1),
  (174, 53, 'It uses hop count as its metric.', 0);

-- 62: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (62, 'Refer to the exhibit. Which router is an area border router?', 'S', 'I', 3, 'exhibits\ex_ospf_areas.png', 'An area border router has interfaces in more than one OSPF area. R2 connects area 1 and area 0. R4 redistributes routes from RIP, which makes it an autonomous system boundary router, not an ABR.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (203, 62, 'R2', 1),
  (204, 62, 'R1', 0),
  (205, 62, 'R3', 0),
  (206, 62, 'R4', 0);

-- 63: matching (no display)
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (63, 'Match each route source with its default administrative distance.', 'D', 'I', 3, 'NA', 'Connected 0, static 1, internal EIGRP 90, OSPF 110, RIP 120.');
INSERT INTO DragNDrop (QId, [Index], AnsSrNo, Question, Answer, Quesctlvisible, Ansctlvisible, AnsCor) VALUES
  (63, 1, 1, 'Connected interface', '0', 1, 1, 1),
  (63, 2, 2, 'Static route', '1', 1, 1, 1),
  (63, 3, 3, 'Internal EIGRP', '90', 1, 1, 1),
  (63, 4, 4, 'OSPF', '110', 1, 1, 1),
  (63, 5, 5, 'RIP', '120', 1, 1, 1);

-- 68: words into the slots of a text
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (68, 'Complete the statements about OSPF.' || char(13, 10) || 'OSPF routers send *************** packets to discover neighbours and keep adjacencies alive.' || char(13, 10) || 'All routers of one area hold the same link-state ***************.' || char(13, 10) || 'The default administrative distance of OSPF is ***************.', 'DT', 'I', 3, 'NA', 'Hello packets form and keep adjacencies; every router of an area has an identical link-state database; OSPF routes have a distance of 110.');
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES
  (68, 1, 'Hello', 1, 1),
  (68, 2, 'database', 1, 2),
  (68, 3, '110', 1, 3),
  (68, 4, 'Update', 1, 0),
  (68, 5, 'table', 1, 0),
  (68, 6, '90', 1, 0),
  (68, 7, '120', 1, 0);

-- 72: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (72, 'Which command lists the OSPF neighbours of a router and the state of each adjacency?', 'S', 'I', 3, 'NA', 'show ip ospf neighbor lists each neighbour''s router ID, priority, state and the interface it was heard on.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (236, 72, 'show ip ospf database', 0),
  (237, 72, 'show ip route ospf', 0),
  (238, 72, 'show ip protocols', 0),
  (239, 72, 'show ip ospf neighbor', 1);

-- 82: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (82, 'Two routers on the same Ethernet segment do not become OSPF neighbours. Which mismatch prevents the adjacency?', 'S', 'E', 3, 'NA', 'Neighbours must agree on hello and dead intervals, area, subnet, authentication and MTU. Process IDs are local to each router, and router IDs must be different.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (268, 82, 'The routers have different router IDs.', 0),
  (269, 82, 'The interface descriptions differ.', 0),
  (270, 82, 'The OSPF process IDs differ.', 0),
  (271, 82, 'The hello and dead intervals differ.', 1);

-- 92: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (92, 'To which multicast address do OSPF routers send hello packets on a broadcast network?', 'S', 'I', 3, 'NA', '224.0.0.5 reaches all OSPF routers. 224.0.0.6 reaches the DR and BDR, 224.0.0.9 is used by RIPv2 and 224.0.0.10 by EIGRP.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (300, 92, '224.0.0.5', 1),
  (301, 92, '224.0.0.10', 0),
  (302, 92, '224.0.0.9', 0),
  (303, 92, '224.0.0.6', 0);

-- 102: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (102, 'What is the administrative distance of internal EIGRP routes?', 'S', 'I', 3, 'NA', 'Internal EIGRP routes use 90 and external EIGRP routes 170.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (333, 102, '170', 0),
  (334, 102, '110', 0),
  (335, 102, '100', 0),
  (336, 102, '90', 1);

-- 111: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (111, 'Which two values does EIGRP use in its composite metric by default? (Choose two.)', 'M', 'E', 3, 'NA', 'With the default K values only the slowest bandwidth on the path and the total delay are used. Load and reliability can be added but are off by default.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (365, 111, 'Reliability', 0),
  (366, 111, 'Load', 0),
  (367, 111, 'Delay', 1),
  (368, 111, 'Bandwidth', 1),
  (369, 111, 'MTU', 0);

-- 117: router simulation
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (117, 'Simulation: add a static route. Open the task with the Simulator button.', 'SIM', 'E', 3, 'NA', 'enable, configure terminal, ip route 10.20.0.0 255.255.0.0 172.16.1.1.');
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES
  (117, 'Hosts on R2''s server LAN cannot reach the branch networks 10.20.0.0/16 behind R1. From user mode on R2, add a static route to 10.20.0.0/16 through R1''s serial address 172.16.1.1.', 'labs\sim_route.con');
-- A word in angle brackets stands for the values CmdVal1 to CmdVal4, in order.
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response, ResPmt, CmdVal1, CmdVal2, CmdVal3, CmdVal4) VALUES
  (117, 1, 'enable', '>', 'R2', 'NA', 'R2#', 'NA', 'NA', 'NA', 'NA'),
  (117, 2, 'configure terminal', '#', 'R2', 'Enter configuration commands, one per line.', 'R2(config)#', 'NA', 'NA', 'NA', 'NA'),
  (117, 3, 'ip route <network> <mask> <next-hop>', '(config)#', 'R2', 'NA', 'R2(config)#', '10.20.0.0', '255.255.0.0', '172.16.1.1', 'NA');

-- 121: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (121, 'How is a floating static route configured?', 'S', 'I', 3, 'NA', 'A floating static route stays out of the routing table while a route with a lower distance exists, and takes over when that route disappears.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (399, 121, 'With a longer prefix than the primary route', 0),
  (400, 121, 'With an administrative distance higher than that of the primary route', 1),
  (401, 121, 'With an administrative distance of 0', 0),
  (402, 121, 'With the keyword permanent', 0);

-- 129: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (129, 'Which command configures a default route that sends all unknown traffic to 203.0.113.1?', 'S', 'B', 3, 'NA', 'A default route is a static route to 0.0.0.0 with the mask 0.0.0.0, followed by the next hop or exit interface.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (432, 129, 'ip route 0.0.0.0 0.0.0.0 203.0.113.1', 1),
  (433, 129, 'ip route 255.255.255.255 0.0.0.0 203.0.113.1', 0),
  (434, 129, 'ip default-network 203.0.113.1', 0),
  (435, 129, 'ip route 203.0.113.1 0.0.0.0 0.0.0.0', 0);

-- 137: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (137, 'How is the designated router elected on an OSPF multi-access segment?', 'S', 'E', 3, 'NA', 'The DR is the router with the highest OSPF priority on the segment, with the highest router ID as tie-breaker. A priority of 0 keeps a router out of the election.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (464, 137, 'The lowest interface priority wins; on a tie, the lowest router ID wins.', 0),
  (465, 137, 'The highest interface priority wins; on a tie, the highest router ID wins.', 1),
  (466, 137, 'The router with the most neighbours wins.', 0),
  (467, 137, 'The router with the fastest interface wins.', 0);

-- 143: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (143, 'Which routing protocol exchanges routes between autonomous systems on the Internet?', 'S', 'I', 3, 'NA', 'BGP is the exterior gateway protocol of the Internet. OSPF, EIGRP and RIP are interior gateway protocols.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (488, 143, 'RIPv2', 0),
  (489, 143, 'OSPF', 0),
  (490, 143, 'EIGRP', 0),
  (491, 143, 'BGP', 1);

-- 145: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (145, 'Which two things must a router know to forward a packet to a remote network? (Choose two.)', 'M', 'I', 3, 'NA', 'The router looks up the destination network in its routing table and sends the packet to the next hop or out the exit interface of the best match. The destination host''s MAC address matters only on the last segment.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (496, 145, 'A route to the destination network', 1),
  (497, 145, 'The host name of the destination', 0),
  (498, 145, 'The next hop or exit interface of that route', 1),
  (499, 145, 'The MAC address of the destination host', 0),
  (500, 145, 'The source port of the packet', 0);
