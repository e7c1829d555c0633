// The yardstick for the application's own share of the time before main:
// a main() that does nothing, linked (with -Wl,--no-as-needed) against
// every library the application links, so it maps and relocates the same
// libraries and runs their initialisers, without the application's code,
// data and initialisers. Only built stopped at main (startup_to_main.cpp).
int main()
{
    return 0;
}
