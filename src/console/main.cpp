// talvane-console entry point.
int main() { return 0; }
