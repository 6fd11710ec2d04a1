// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quarnel-cli: the window's designs, sweeps, catalogue and guide for scripts and batch work.
// Results go to standard output, messages to standard error; the exit status is 0 when
// done, 1 when the calculation cannot be completed, a file it reads is refused or its output
// not written, 2 for a wrong call.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "common/atomic_file.h"
#include "common/calculation_error.h"
#include "common/utf8.h"
#include "results/design_file.h"
#include "soils/user_soils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A standard stream the caller closed (">&-") gets a descriptor that takes no writes, so that
// no file opened later takes its number and receives what was meant for the stream, and
// writing to it fails as it should.
void holdClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int opened = open("/dev/null", O_RDONLY);
            if (opened >= 0 && opened != fd)
                close(opened);
        }
}

// Writes `text` to standard output and makes sure it got there.
void print(const std::string& text)
{
    errno = 0;
    std::cout << text;
    std::cout.flush();
    if (!std::cout) {
        const std::string reason = errno ? std::strerror(errno) : "the output was refused";
        throw quarnel::FileError("standard output cannot be written: " + reason, reason);
    }
}

// A message for standard error, where a soil name, a file name or a value given in a call may
// carry a control character: written out as \u{XXXX} so that it reaches a terminal as text.
std::string terminalText(const std::string& message)
{
    return quarnel::escapeControls(message, "\n");
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace quarnel::cli;
    quarnel::ignoreFileSizeSignal();
    quarnel::ignoreBrokenPipeSignal();
    holdClosedStandardStreams();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto usageError = [](const std::string& message) {
        std::cerr << "quarnel-cli: " << terminalText(message) << "; see quarnel-cli --help\n";
        return 2;
    };
    try {
        if (args.empty())
            return usageError("no command given");
        const std::string& command = args.front();
        if (command == "--help" || command == "-h") {
            print(generalHelp());
            return 0;
        }
        if (command == "--version") {
            print(versionText());
            return 0;
        }
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (asksForHelp(command, rest)) {
            const std::string help = commandHelp(command);
            if (help.empty())
                return usageError("unknown command \"" + command + "\"");
            print(help);
            return 0;
        }
        const Output output = runCommand(command, rest);
        quarnel::FileTransaction files;
        for (const auto& [name, contents] : output.files)
            files.add(name, contents);
        // Before the files replace theirs: a reader that went away leaves them as they were.
        files.addStandardOutput(output.text);
        files.commit();
        std::cerr << terminalText(output.message);
        return output.status;
    } catch (const UsageError& error) {
        return usageError(error.what());
    } catch (const quarnel::CalculationError& error) {
        std::cerr << terminalText(error.what()) << "\n";
        return 1;
    } catch (const quarnel::FileError& error) {
        std::cerr << "quarnel-cli: " << terminalText(error.what()) << "\n";
        return 1;
    } catch (const quarnel::DesignFileError& error) {
        std::cerr << "quarnel-cli: " << terminalText(error.what()) << "\n";
        return 1;
    } catch (const quarnel::UserSoilError& error) {
        std::cerr << "quarnel-cli: " << terminalText(error.what()) << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        // Said without taking more memory; a file being written was left as it was.
        std::cerr << "quarnel-cli: out of memory: the system would give no more\n";
        return 1;
    }
}
