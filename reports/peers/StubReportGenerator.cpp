// A report generator for the report job tests: started under the name of a real generator
// ("Repolin", "SrnReportRoute"), it does what the file stub_mode.txt in the program folder
// (KORVAN_HOME) says, and writes its arguments, one a line, to stub_args.txt there.
//
//   pages <n>              writes n page files into the generator's screen page folder, exit 0
//   badpages               page0001 a page, page0002 no SVG document, page0003 empty, exit 0
//   exit <code>            exit code <code>, no error file
//   error <code> <text>    the error file holding <text>, then exit code <code>
//   bigerror               an error file of 1 MB of one line, exit 1
//   binaryerror            an error file of binary bytes, exit 1
//   crash                  ends by SIGSEGV
//   hang                   sleeps until killed

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    const char* home = std::getenv("KORVAN_HOME");
    if (home == nullptr) return 3;
    const fs::path folder(home);
    const std::string name = fs::path(argv[0]).filename().string();
    std::ofstream(folder / "stub_pid.txt", std::ios::trunc) << ::getpid() << "\n";
    {
        std::ofstream args(folder / "stub_args.txt", std::ios::trunc);
        for (int i = 1; i < argc; ++i) args << argv[i] << "\n";
    }
    std::ifstream modeFile(folder / "stub_mode.txt");
    std::string mode;
    modeFile >> mode;
    const fs::path errorFile = folder / (name + "_error.txt");
    if (mode == "pages") {
        int count = 0;
        modeFile >> count;
        const fs::path screen = folder / "Temp" / (name == "Repolin" ? "Charts" : "Route") / "Screen";
        fs::create_directories(screen);
        for (int n = 1; n <= count; ++n) {
            char file[32];
            std::snprintf(file, sizeof file, "page%04d.emf", n);
            std::ofstream(screen / file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" height=\"297mm\"/>";
        }
        return 0;
    }
    if (mode == "badpages") {
        const fs::path screen = folder / "Temp" / (name == "Repolin" ? "Charts" : "Route") / "Screen";
        fs::create_directories(screen);
        std::ofstream(screen / "page0001.emf") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"297mm\" height=\"210mm\" viewBox=\"0 0 297 210\"><rect width=\"297\" height=\"210\" fill=\"#00ff00\"/></svg>";
        std::ofstream(screen / "page0002.emf") << "%PDF-1.4 not a page";
        std::ofstream(screen / "page0003.emf");
        return 0;
    }
    if (mode == "exit") {
        int code = 0;
        modeFile >> code;
        return code;
    }
    if (mode == "error") {
        int code = 0;
        modeFile >> code;
        std::string text;
        std::getline(modeFile >> std::ws, text);
        std::ofstream(errorFile) << text << "\r\nsecond line\r\n";
        return code;
    }
    if (mode == "bigerror") {
        std::ofstream(errorFile) << std::string(1 << 20, 'x');
        return 1;
    }
    if (mode == "binaryerror") {
        std::ofstream out(errorFile, std::ios::binary);
        for (int b = 1; b < 32; ++b) out << char(b == 10 || b == 13 ? 'A' : b);
        return 1;
    }
    if (mode == "crash") std::raise(SIGSEGV);
    if (mode == "hang")
        while (true) std::this_thread::sleep_for(std::chrono::seconds(1));
    return 2;
}
