// gettext's own tools (xgettext, msgmerge, msgconv), run on copies in a folder of the dictionary
// tool's own: the files of the user's tree are read by the tool, which checks them, and only the
// copies are handed to the tools, so that no path of the user's tree is opened by another
// program. Each runs in a process group of its own, which an end signal ends and waits for, and
// what it wrote is checked by the caller before it replaces anything.
#pragma once

#include <string>
#include <vector>

namespace dict {

// A folder made for one run (mkdtemp, in TMPDIR) and removed with everything in it, also when an
// end signal ends the tool.
class TScratchFolder {
public:
    TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    ~TScratchFolder();

    const std::string& Path() const { return m_path; }
    // "path/name".
    std::string PathOf(const std::string& name) const { return m_path + "/" + name; }
    // Writes `text` to `name` (a relative path without "..", whose folders are made) in the
    // folder; its path.
    std::string Write(const std::string& name, const std::string& text) const;
    // The bytes of `name` in the folder.
    std::string Read(const std::string& name) const;

private:
    std::string m_path;
};

// Runs `arguments` (the tool's name first, found on PATH) in `folder` (or its subfolder `within`)
// and waits for it. Throws
// ToolError naming `about` (the file the run is for) when it cannot be run or is not installed
// (saying which Debian package has it), when a signal ended it, and when it exits with another
// status than 0, with its first line of error.
void RunGettextTool(const std::vector<std::string>& arguments, const TScratchFolder& folder,
                    const std::string& about, const std::string& within = {});

}  // namespace dict
