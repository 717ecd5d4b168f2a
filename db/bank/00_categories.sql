-- Sample bank: subject categories. Every question's CatInd names one of them.
INSERT INTO Categories ([Index], CatName) VALUES
  (1, 'Network Fundamentals'),
  (2, 'IP Addressing and Subnetting'),
  (3, 'Routing'),
  (4, 'Switching and VLANs'),
  (5, 'Access Control Lists'),
  (6, 'IP Services and NAT'),
  (7, 'WAN Technologies'),
  (8, 'Network Security');
