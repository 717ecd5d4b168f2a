// Links every object of the rules library and nothing of the windows: a rule
// that calls into a window fails this link.
int main() { return 0; }
