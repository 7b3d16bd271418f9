// A private folder for one test's files: made by mkdtemp under the temporary folder (a fresh
// name no other user can have taken first, mode 0700), and removed with all it holds when the
// test is done with it, however the test ended.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class TTempFolder {
public:
    // `prefix` names the folder's purpose ("langswitch-e2e").
    explicit TTempFolder(const std::string& prefix) {
        std::string name = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
        if (mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("cannot make a folder like " + name);
        }
        m_path = name;
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
