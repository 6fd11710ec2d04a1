// quarnel-cli: the window's designs, sweeps, catalogue and guide for scripts and batch work.
// Results go to standard output, messages to standard error; the exit status is 0 when
// done, 1 when the calculation cannot be completed, 2 for a wrong call.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "common/atomic_file.h"
#include "common/calculation_error.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    using namespace quarnel::cli;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto usageError = [](const std::string& message) {
        std::cerr << "quarnel-cli: " << message << "; see quarnel-cli --help\n";
        return 2;
    };
    if (args.empty())
        return usageError("no command given");
    const std::string& command = args.front();
    if (command == "--help" || command == "-h") {
        std::cout << generalHelp();
        return 0;
    }
    if (command == "--version") {
        std::cout << versionText();
        return 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const std::string& arg : rest)
        if (arg == "--help" || arg == "-h") {
            const std::string help = commandHelp(command);
            if (help.empty())
                return usageError("unknown command \"" + command + "\"");
            std::cout << help;
            return 0;
        }
    try {
        const Output output = runCommand(command, rest);
        if (!output.file.empty()) {
            quarnel::writeFileAtomically(output.file, output.text);
        } else {
            std::cout << output.text;
            std::cout.flush();
            if (!std::cout)
                throw quarnel::CalculationError("standard output cannot be written");
        }
        return 0;
    } catch (const UsageError& error) {
        return usageError(error.what());
    } catch (const quarnel::CalculationError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    } catch (const quarnel::FileError& error) {
        std::cerr << "quarnel-cli: " << error.what() << "\n";
        return 1;
    }
}
