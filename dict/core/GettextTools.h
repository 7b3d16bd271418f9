// gettext's own tools (xgettext, msgmerge, msgconv), run on copies in a folder of the dictionary
// tool's own: translators' files are read by the tool, which checks them, and only the copies
// are handed to the tools, so that no path in a contributor's folder is opened by another program.
#pragma once

#include <string>
#include <vector>

namespace dict {

// A folder made for one run (mkdtemp) and removed with everything in it.
class TScratchFolder {
public:
    TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    ~TScratchFolder();

    const std::string& Path() const { return m_path; }
    // "path/name".
    std::string PathOf(const std::string& name) const { return m_path + "/" + name; }
    // Writes `text` to `name` in the folder; its path.
    std::string Write(const std::string& name, const std::string& text) const;
    // The bytes of `name` in the folder.
    std::string Read(const std::string& name) const;

private:
    std::string m_path;
};

// Runs `arguments` (the tool's name first, found on PATH) in `directory` and waits for it. Throws
// FileError naming `about` (the file the run is for) with the tool's first line of error when it
// fails, and saying which Debian package has it when it is not installed.
void RunGettextTool(const std::vector<std::string>& arguments, const std::string& directory,
                    const std::string& about);

}  // namespace dict
