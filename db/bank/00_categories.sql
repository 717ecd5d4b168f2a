-- Sample bank: subject categories.
INSERT INTO Categories ([Index], CatName) VALUES (1, 'Network Fundamentals');
