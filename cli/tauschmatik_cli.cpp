// tauschmatik-cli [--] MUENZEN BETRAG: the window's request from a terminal.
// The two arguments are taken exactly as they would be typed into the two
// fields. Prints the two answers, one per line; a failure prints the message
// box's text on stderr and exits with 1. --help and --version stand alone;
// "--" before the values ends the options, and any other text, even one
// beginning with "-", is a value.

#include "calculation/change_request.h"
#include "platform/runtime/exception.h"
#include "version.h"

#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage =
    "Aufruf: tauschmatik-cli [--] MUENZEN BETRAG\n"
    "        tauschmatik-cli --help | --version\n"
    "  MUENZEN    Münzwerte, mit Leerzeichen getrennt, z. B. \"1 5 10 25 50\"\n"
    "  BETRAG     der zu wechselnde Betrag, z. B. 100\n"
    "  --         beendet die Optionen: was folgt, ist MUENZEN und BETRAG, so wie\n"
    "             eingetippt (nötig nur, wenn MUENZEN \"--help\", \"--version\" oder \"--\" ist;\n"
    "             andere Texte mit \"-\" am Anfang, etwa \"-5 3\", gelten auch ohne als Werte)\n"
    "  --help     zeigt diese Hilfe\n"
    "  --version  zeigt die Version\n";

int wrong_usage()
{
    std::fputs(usage, stderr);
    return 2;
}

int change(const char* coins, const char* amount)
{
    std::string answers;
    auto collect = [&answers](const std::string& text) { answers += text + '\n'; };
    try {
        change_request(coins, amount, collect, collect);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", shown_text(failure.what()).c_str());
        return 1;
    }
    std::fputs(answers.c_str(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::span<char*> arguments(argv + 1, argc - 1);
    if (!arguments.empty()) {
        const std::string_view first = arguments.front();
        if (first == "--help" || first == "--version") {
            if (arguments.size() != 1)
                return wrong_usage();
            if (first == "--help")
                std::fputs(usage, stdout);
            else
                std::puts("tauschmatik-cli (Tauschmatik) " TAUSCHMATIK_VERSION);
            return 0;
        }
        if (first == "--")
            arguments = arguments.subspan(1);
    }
    if (arguments.size() != 2)
        return wrong_usage();
    return change(arguments[0], arguments[1]);
}
