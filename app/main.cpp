// Desktop entry point: replaced by the real start-up once the backend lands.
int main() { return 0; }
