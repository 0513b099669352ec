#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    // The standard output split into lines.
    std::vector<std::string> lines() const;
};

// Runs a built program directly (no shell, so arguments need no quoting) in `workingDir`, or
// in the current folder when it is empty, and collects what it prints.
ToolRun runTool(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& workingDir = {});

// The path of a program the build put in its bin folder.
std::filesystem::path builtProgram(const char* name);

} // namespace testsupport
