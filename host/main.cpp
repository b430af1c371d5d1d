// Process entry: the window host is filled in by the shell.
int main() { return 0; }
