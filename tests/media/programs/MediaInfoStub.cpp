// A stand-in for the MediaInfo program in the runner's tests. It writes its
// arguments, one a line, to the file named by KIVO_STUB_ARGS, then prints the
// file named by KIVO_STUB_REPORT (nothing when unset); with KIVO_STUB_HANG
// set it sleeps for a minute first.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

int main(int argc, char** argv)
{
    if (const char* argsFile = std::getenv("KIVO_STUB_ARGS")) {
        std::ofstream out(argsFile, std::ios::binary | std::ios::trunc);
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
    }
    if (std::getenv("KIVO_STUB_HANG"))
        std::this_thread::sleep_for(std::chrono::seconds(60));
    if (const char* reportFile = std::getenv("KIVO_STUB_REPORT")) {
        std::ifstream in(reportFile, std::ios::binary);
        std::cout << in.rdbuf();
    }
    return 0;
}
